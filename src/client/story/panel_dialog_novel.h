// The screen of a story: the text box with the speaker's name plate and a typewriter, the marker that asks for a tap,
// the place's caption, the choices, the still image, the backlog, the Auto, Fast, Log and Skip buttons, and the name
// input of the pilot's first story. Every tap, automatic press and fast press goes to the running conversation; the
// nodes reach the panel only through the client event bus.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Button;
class Image;
class Label;
class Picture;
class ScrollView;
class Table;
class TextInput;
class Typewriter;
class Widget;

class Panel_DialogNovel : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_DialogNovel>& b);
    static constexpr std::string_view kTemplate = "Panel_DialogNovel";
    static constexpr float kPressDelay = 0.5f;
    static constexpr float kCaptionFadeSeconds = 2;
    // Each choice past the first makes the box this much taller.
    static constexpr float kChoiceRowHeight = 100;

    Ref<Image> _texBG;
    Ref<Typewriter> _typewriter;
    Ref<Label> _lblTalk;
    std::vector<Ref<Label>> _lblSpeakerName;
    std::vector<Ref<Object>> _goSpeakerWrapper;
    Ref<Label> _lblBGname;
    Ref<Label> _lblBGDesc;
    Ref<Table> _wrapperTable;
    Ref<Widget> _widgetWrapper;
    Ref<Object> _goChoiceBg;
    Ref<Object> _goNickName;
    Ref<TextInput> _inputNickName;
    Ref<Picture> _texStatic;
    Ref<Object> _playTween;
    Ref<Object> _goTouch;
    Ref<Object> _goBtnSkip;
    Ref<Button> _btnSkip;
    Ref<Object> _goAutoLit;
    Ref<Object> _goFastLit;
    Ref<Object> _goHistoryLit;
    float _skipTimeScale = 3;
    Ref<Table> _tableHistory;
    Ref<ScrollView> _scrollViewHistory;
    Ref<Object> _goHistory;
    Ref<Object> _goBtnHistory;
    bool _bAuto = false;
    int _widgetWrapperheight = 0;
    Callback<> callbackDialogEnd;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnPressed();
    void OnBtnNovelAuto();
    void OnBtnFast();
    void OnBtnSkip();
    void OnBtnHistory();
    void OnBtnNicknameOk();
    void OnNickNameInputShow();
    // The typewriter's end: the whole line shows.
    void NovelTalkFinish();
    void DialogPlayTweenFinish();
    void SetBg(const std::string& textureName);
    const Ref<Image>& GetBG() const { return _texBG; }

    bool IsFast() const { return _fast; }
    bool IsHistoryOpen() const;
    int ChoiceCount() const;

    // The story messages, as the bus hands them over.
    void OnTalk(const CVEventSystem::Msg::NovelTalk& talk);
    void OnTalkFinish();
    void OnBgName(const CVEventSystem::Msg::NovelBgName& caption);
    void OnChoice(const CVEventSystem::Msg::NovelChocie& choice);
    void OnStatic(const CVEventSystem::Msg::NovelStaticFadeInOut& still);

private:
    void Choose(size_t index, std::vector<std::string> destinations, Callback<> callback);
    void SchedulePress();
    // A press for the running conversation: the reader's, or auto's or fast mode's for him.
    void Press();
    void SetFast(bool fast);
    // The time scale outside fast mode: the battle's under a battle, else 1.
    float RestingTimeScale() const;
    void ShowLit();
    void HandlePakcetChangeNickName(W2C_CHANGE_NICKNAME& reply);
    Routine CoWatchHistoryClose();

    bool _fast = false;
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
