// The screen of a story: the text box with the speaker's name plate and a typewriter, the marker that asks for a tap,
// the place's caption, the choices, the still image, the backlog, the Auto, Fast, Log and Skip buttons, and the name
// input of the pilot's first story. Every tap, automatic press and fast press goes to the running conversation; the
// nodes reach the panel only through the client event bus.
#pragma once

#include <string>
#include <vector>

#include "client/story/novel_panel.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class TextInput;

class Panel_DialogNovel : public NovelPanel {
public:
    static void Describe(Binder<Panel_DialogNovel>& b);
    static constexpr std::string_view kTemplate = "Panel_DialogNovel";

    Ref<Object> _goNickName;
    Ref<TextInput> _inputNickName;
    Ref<Object> _goHistoryLit;
    Callback<> callbackDialogEnd;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void OnBtnPressed();
    void OnBtnFast() { ToggleFast(); }
    void OnBtnSkip();
    void OnBtnNicknameOk();
    void OnNickNameInputShow();
    void DialogPlayTweenFinish();

    void OnTalk(const CVEventSystem::Msg::NovelTalk& talk) override;
    void OnChoice(const CVEventSystem::Msg::NovelChocie& choice) override;

protected:
    void Press() override;
    float RestingTimeScale() const override;
    bool EmptyTouchClosesHistory() const override { return true; }
    // The touch that closed the log does not also move the story on.
    void OnHistoryClosedByTouch() override;
    void ShowLit() override;

private:
    void Choose(size_t index, std::vector<std::string> destinations, Callback<> callback);
    void HandlePakcetChangeNickName(W2C_CHANGE_NICKNAME& reply);
    Routine CoSwallowTouch();

    bool _waitingForName = false;
    bool _swallowPress = false;
};

// One row of the choice list.
class UINovelChoice : public Component {
public:
    static void Describe(Binder<UINovelChoice>& b);
    static constexpr std::string_view kTemplate = "UINovelChoice";

    Ref<Label> _lblChoice;
    Callback<> callBackSelect;

    void SetChoiceName(const std::string& text, Callback<> select);
    void OnBtnChoiceSelect();
};

// One entry of the backlog: who spoke, and the line.
class UIDilogNovelHistory : public Component {
public:
    static void Describe(Binder<UIDilogNovelHistory>& b);
    static constexpr std::string_view kTemplate = "UIDilogNovelHistory";

    Ref<Label> _lblName;
    Ref<Label> _lbl;

    void SetDialogNovelHistory(const std::string& speaker, const std::string& talk);
};

}  // namespace corvane
