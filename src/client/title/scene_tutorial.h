// The tutorial's dialogue scene, loaded additively over the battle or the lobby that stays beneath it: it turns the
// rows of the tutorial row's dialogue group into story nodes and plays them on its own stage, with
// Panel_TutorialDialogNovel in front. A line may light the guide's ring on what it names, and a choice may carry an
// end action for the tutorial. The tutorial manager hears when the conversation ends; the scene then hides its
// interface and stays loaded until the next dialogue, a won battle or the end of the tutorial unloads it.
#pragma once

#include <string_view>

#include "client/story/scene_dialog_novel.h"

namespace corvane {

class Panel_TutorialDialogNovel;
struct Table_TutorialDialog;

class Scene_Tutorial : public Scene_DialogNovel {
public:
    static void Describe(Binder<Scene_Tutorial>& b);
    static constexpr std::string_view kScene = "Scene_Tutorial";

    Ref<Panel_TutorialDialogNovel> _panelTutorialDialogNovel;
    Ref<Object> _goUiRoot;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // The nodes of one row: the story's own, with the line's guide action and the choice's end actions.
    void CreateNode(const Ref<Object>& conversation, const Table_TutorialDialog& row);
    // The action of a line: for GUIDE_UI_SHOW, lighting that guide ring.
    static Callback<> GetTalkAction(int32_t talkAction, int32_t guideIndex);
};

}  // namespace corvane
