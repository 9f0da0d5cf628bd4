// What the story's panel and the tutorial's dialogue panel are alike: the widgets that both templates bind by the same
// names, and the playing of a node where the two do not differ (the messages they hear, a line's end, the place's
// caption, the still image, auto and fast mode, the backlog). Each panel keeps what is its own: how a press reaches
// the conversation, what a choice does, the time scale it comes back to, and its buttons as its template names them.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Button;
class Image;
class Label;
class Picture;
class ScrollView;
class Table;
class Typewriter;
class Widget;

class NovelPanel : public Panel_Base, public CVEventSystem::Listener {
public:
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
    int _widgetWrapperheight = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnNovelAuto();
    void OnBtnHistory();
    // The typewriter's end: the whole line shows.
    void NovelTalkFinish();
    void SetBg(const std::string& textureName);
    const Ref<Image>& GetBG() const { return _texBG; }

    bool IsFast() const { return _fast; }
    bool IsHistoryOpen() const;
    int ChoiceCount() const;

    // The story messages, as the bus hands them over.
    virtual void OnTalk(const CVEventSystem::Msg::NovelTalk& talk) = 0;
    void OnTalkFinish();
    void OnBgName(const CVEventSystem::Msg::NovelBgName& caption);
    virtual void OnChoice(const CVEventSystem::Msg::NovelChocie& choice) = 0;
    void OnStatic(const CVEventSystem::Msg::NovelStaticFadeInOut& still);

protected:
    // The delayed press of auto and fast mode, which a press made sooner cancels.
    static constexpr std::string_view kPressCall = "press";

    // A press for the running conversation: the reader's, or auto's or fast mode's for him.
    virtual void Press() = 0;
    // The time scale outside fast mode: the battle's under a battle, else 1.
    virtual float RestingTimeScale() const = 0;
    // Whether a touch that selects nothing closes the backlog, as one on any other object does.
    virtual bool EmptyTouchClosesHistory() const = 0;
    // A touch outside the backlog has just closed it.
    virtual void OnHistoryClosedByTouch() {}
    virtual void ShowLit();
    // The fast button: the game runs at `_skipTimeScale` until it is pressed again.
    void ToggleFast();
    // The choice's destination, where it names a node, is where the conversation goes on.
    void GoToChoice(const std::vector<std::string>& destinations, size_t index);

private:
    // Fast mode has a flag of its own: over a battle the time scale is the battle's, and must come back as it was.
    void SetFast(bool fast);
    Routine CoWatchHistoryClose();

    bool _fast = false;
};

}  // namespace corvane
