// The interface of a tutorial dialogue: the speaker's name plate, the line written out letter by letter, the tap
// marker, the choices, the still image, the backlog, and the buttons that advance by themselves or fast. The nodes
// of the tutorial dialogue scene reach it only through the client event bus; every press goes to the running
// conversation, once per debounce of real time. A choice may carry an end action that changes how the tutorial goes
// on. Unlike the story's own panel it asks for no name and offers no skip.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Button;
class Image;
class Label;
class Picture;
class ScrollView;
class Table;
class Typewriter;
class Widget;

class Panel_TutorialDialogNovel : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_TutorialDialogNovel>& b);
    static constexpr std::string_view kTemplate = "Panel_TutorialDialogNovel";
    static constexpr float kPressDelay = 0.5f;
    static constexpr float kCaptionFadeSeconds = 2;
    static constexpr float kChoiceRowHeight = 100;

    Ref<Image> _texBG;
    Ref<Typewriter> _typewriter;
    Ref<Label> _lblTalk;
    std::vector<Ref<Label>> _lblSpeakerName;
    std::vector<Ref<Object>> _goSpeakerWrapper;
    Ref<Object> _goBot;
    Ref<Label> _lblBGname;
    Ref<Label> _lblBGDesc;
    Ref<Table> _wrapperTable;
    Ref<Widget> _widgetWrapper;
    Ref<Object> _goChoiceBg;
    Ref<Picture> _texStatic;
    Ref<Object> _playTween;
    Ref<Object> _goTouch;
    Ref<Object> _goBtnSkip;
    Ref<Button> _btnSkip;
    Ref<Object> _goAutoLit;
    Ref<Object> _goFastLit;
    float _skipTimeScale = 3;
    Ref<Table> _tableHistory;
    Ref<ScrollView> _scrollViewHistory;
    Ref<Object> _goHistory;
    Ref<Object> _goBtnHistory;
    bool _bAuto = false;
    bool _bBtnDelay = false;
    int _widgetWrapperheight = 0;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnPressed();
    void OnBtnNovelAuto();
    // The fast button: the game runs at `_skipTimeScale` until it is pressed again.
    void OnBtnSkip();
    void OnBtnHistory();
    // The typewriter's end: the whole line shows.
    void NovelTalkFinish();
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
    void Choose(size_t index, const CVEventSystem::Msg::NovelChocie& choice);
    void SetFast(bool fast);
    void ShowLit();
    Routine CoDebounce();
    Routine CoWatchHistoryClose();

    bool _fast = false;
    // An automatic or fast press that came while a touch was being debounced: it is made once the debounce ends.
    bool _pressAfterDelay = false;
};

}  // namespace corvane
