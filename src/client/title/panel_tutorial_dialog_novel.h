// The interface of a tutorial dialogue: the speaker's name plate, the line written out letter by letter, the tap
// marker, the choices, the still image, the backlog, and the buttons that advance by themselves or fast. The nodes
// of the tutorial dialogue scene reach it only through the client event bus; every press goes to the running
// conversation, once per debounce of real time. A choice may carry an end action that changes how the tutorial goes
// on. Unlike the story's own panel it asks for no name and offers no skip.
#pragma once

#include <string>
#include <vector>

#include "client/story/novel_panel.h"

namespace corvane {

class Panel_TutorialDialogNovel : public NovelPanel {
public:
    static void Describe(Binder<Panel_TutorialDialogNovel>& b);
    static constexpr std::string_view kTemplate = "Panel_TutorialDialogNovel";

    Ref<Object> _goBot;
    bool _bBtnDelay = false;

    void Start() override;

    void OnBtnPressed() { Press(); }
    // The fast button: the game runs at `_skipTimeScale` until it is pressed again.
    void OnBtnSkip() { ToggleFast(); }

    void OnTalk(const CVEventSystem::Msg::NovelTalk& talk) override;
    void OnChoice(const CVEventSystem::Msg::NovelChocie& choice) override;

protected:
    // A press counts once per debounce of real time.
    void Press() override;
    float RestingTimeScale() const override;
    bool EmptyTouchClosesHistory() const override { return false; }

private:
    void Choose(size_t index, const CVEventSystem::Msg::NovelChocie& choice);
    Routine CoDebounce();

    // An automatic or fast press that came while a touch was being debounced: it is made once the debounce ends.
    bool _pressAfterDelay = false;
};

}  // namespace corvane
