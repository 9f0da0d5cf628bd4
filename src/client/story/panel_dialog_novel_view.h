// The story viewer: a choice of chapter and of cutscene, and a button that plays the chosen one in viewer mode. It
// stands on a showcase scene of its own; nothing of the game opens it.
#pragma once

#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"

namespace corvane {

class DropDown;

class Panel_DialogNovelView : public Component {
public:
    static void Describe(Binder<Panel_DialogNovelView>& b);
    static constexpr std::string_view kScene = "Showcase_Story";

    Ref<DropDown> _uiPopupListChapter;
    Ref<DropDown> _uiPopupList;
    // The chosen cutscene's conversation, once; the chosen chapter, every time.
    Callback<void(const std::string&)> callback;
    Callback<void(const std::string&)> callbackKey;

    void Start() override;

    void CallBackSelect(Callback<void(const std::string&)> chapter, Callback<void(const std::string&)> cutscene);
    // Lists the conversations of the cutscenes whose keys begin with the prefix.
    void AddItemCutScene(const std::string& prefix);
    void OnChapterChange();
    void OnCutsceneChange();
    void OnBtnPlay();
};

}  // namespace corvane
