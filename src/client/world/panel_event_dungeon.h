// The running events, one entry each, with the picture of the entry last pointed at. Choosing one opens its chapters
// on the world map, after its opening story the first time. UIEventBtn is a tab of the event notice panel: one
// event's title, and a tap that the panel hears of.
#pragma once

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class Picture;
class ScrollView;
class Table;
class Toggle;
struct Table_EventChapter;
struct Table_EventDesc;

class UIEventDungeon : public Component {
public:
    static void Describe(Binder<UIEventDungeon>& b);
    static constexpr std::string_view kTemplate = "UIEventDungeon";

    Ref<Label> _lblTitle;
    Ref<Label> _lblDesc;
    Shared<Table_EventChapter> _eventChapter;
    Callback<> callbackSelect;
    Callback<void(Shared<Table_EventChapter>)> callbackBannerSelect;

    void SetEventDungeon(Shared<Table_EventChapter> row, Callback<> select);
    void SetEventBanner(Callback<void(Shared<Table_EventChapter>)> banner) { callbackBannerSelect = std::move(banner); }
    void OnBtnEventSelect();
    void OnBtnEventBanner();
};

class UIEventBtn : public Component {
public:
    static void Describe(Binder<UIEventBtn>& b);
    static constexpr std::string_view kTemplate = "UIEventBtn";

    Ref<Picture> _texImg;
    Ref<Label> _lblTitle;
    Ref<Toggle> _toggel;
    Shared<Table_EventDesc> _tableEventDesc;
    Callback<> callback;

    void SetEvent(Shared<Table_EventDesc> row, Callback<> tapped);
    const Shared<Table_EventDesc>& TableEventDesc() const { return _tableEventDesc; }
    const Ref<Toggle>& GetToggle() const { return _toggel; }
    void OnBtnEventClick();
};

class Panel_EventDungeon : public Panel_Base {
public:
    static void Describe(Binder<Panel_EventDungeon>& b);
    static constexpr std::string_view kTemplate = "Panel_EventDungeon";

    Ref<Picture> _txEventIcon;
    Ref<ScrollView> _scrollView;
    Ref<Table> _table;

    void SetEventDungeon(const Records<Table_EventChapter>& events);
    void SetCallbackBack(Callback<> back) { _callbackBack = std::move(back); }
    void Start() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;

private:
    void ChooseEvent(const Shared<Table_EventChapter>& row);
    void ShowBanner(const Shared<Table_EventChapter>& row);
};

}  // namespace corvane
