// The lobby's event board: a tab for each active event, the chosen event's banner and description, and one button
// that leads to the event's place in the game: the story map, the event dungeon, the workbench, the shop or the
// log-in calendar.
#pragma once

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Grid;
class Label;
class Picture;
class UIEventBtn;
struct Table_EventDesc;

class Panel_Event : public Panel_Base {
public:
    static void Describe(Binder<Panel_Event>& b);
    static constexpr std::string_view kTemplate = "Panel_Event";

    // Where an event's shortcut leads, by its Event_QuickLink.
    enum class QUICKLINK : int32_t { STORY, EVENT_DUNGEON, WORKBENCH, SHOP, ATTENDANCE };

    Ref<Grid> _grid;
    Ref<Label> _lblTime;
    Ref<Label> _lblContents;
    Ref<Picture> _texBanner;

    void OnBtnQuickLink();

    void Start() override;
    void OnDestroy() override;

private:
    void BuildTabs();
    void Select(const Ref<UIEventBtn>& button);
    void HandlePacketAttendanceList(W2C_ATTENDANCE_LIST& reply);

    Ref<UIEventBtn> _selectEvent;
};

}  // namespace corvane
