/*
 * Lists the events that apply as tabs and shows the chosen one's text and banner, with a button
 * that leads to the matching part of the game. BuildTabs makes the buttons and selects the first;
 * after that, a toggle turned on goes through Select, which stores the button that OnBtnQuickLink
 * reads. The calendar link only sends a request and leaves it to the reply to close the board,
 * while the other links act at once.
 */
#include "client/shop/panel_event.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/quest_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/panel_event_dungeon.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Event);

namespace {

constexpr std::string_view kWorldScene = "Scene_World";
constexpr std::string_view kWorkbenchScene = "Scene_WorkBench";
constexpr std::string_view kShopScreen = "Panel_Shop";

}  // namespace

void Panel_Event::Describe(Binder<Panel_Event>& b) {
    b.FIELD(_grid).OPTIONAL(_lblTime).FIELD(_lblContents).FIELD(_texBanner).METHOD(OnBtnQuickLink).METHOD(OnBack);
}

void Panel_Event::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
    BuildTabs();
    EventManager::StartListening(this, &Panel_Event::HandlePacketAttendanceList);
}

void Panel_Event::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_Event::BuildTabs() {
    Records<Table_EventDesc> events = Common::Store().GetTableEventApply();
    // Highest Event_Activation first: values 1, 3, 3 become 3, 3, 1, and the two equal ones keep
    // their table order.
    std::ranges::stable_sort(events, std::greater{}, [](const auto& row) { return row->Event_Activation; });
    for (const Shared<Table_EventDesc>& row : events) {
        const Ref<Object> made = WorldUi::Open(UIEventBtn::kTemplate, _grid->GetObject());
        if (!made) continue;
        const Ref<UIEventBtn> button = made->Get<UIEventBtn>();
        // The tab's toggle also reports being turned off and its starting state; only the one turned on is chosen.
        button->SetEvent(row, Unowned([self = Ref<Panel_Event>(this), button] {
                             // Either object may be gone by the time the toggle reports, so both
                             // Refs are tested before use.
                             if (self && button && button->GetToggle()->IsOn()) self->Select(button);
                         }));
        // The list is sorted by now, so this is the top event. Select is called directly, which
        // fills text and banner from the start without relying on the toggle's callback.
        if (row == events.front()) {
            button->GetToggle()->StartsActive = true;
            button->GetToggle()->Set(true, false);
            Select(button);
        }
    }
    _grid->Reposition();
}

void Panel_Event::Select(const Ref<UIEventBtn>& button) {
    _selectEvent = button;
    // Needs a button that has been through SetEvent with a row, as the row is read without a null
    // test.
    const Table_EventDesc& row = *button->TableEventDesc();
    _lblContents->SetText(row.Event_Desc);
    WorldUi::SetTexture(_texBanner, BundleNames::EventDungeon, row.Event_BannerImg);
}

void Panel_Event::OnBtnQuickLink() {
    // With no events there is no selected tab, and the button does nothing.
    if (!_selectEvent || !_selectEvent->TableEventDesc()) return;
    GameManager& game = *GameManager::Instance();
    const DataManager& store = Common::Store();
    // A link value outside these cases matches none of them and leaves the board open.
    switch (static_cast<QUICKLINK>(_selectEvent->TableEventDesc()->Event_QuickLink)) {
        case QUICKLINK::STORY:
            game.MapInit();
            ShowScene(std::string(kWorldScene));
            game.RemoveAllOpenUI();
            game.GameMode = static_cast<int32_t>(GAME_MODE::STORY);
            return;
        case QUICKLINK::EVENT_DUNGEON: {
            OnBack();
            game.GameMode = static_cast<int32_t>(GAME_MODE::EVENT);
            const Ref<Panel_EventDungeon> events = WorldUi::OpenScreen<Panel_EventDungeon>(FirstUIRootObject());
            if (events) events->SetEventDungeon(store.GetTableEventChapterApplyEvent());
            return;
        }
        case QUICKLINK::WORKBENCH:
            OnBack();
            ShowScene(std::string(kWorkbenchScene));
            return;
        case QUICKLINK::SHOP:
            OnBack();
            WorldUi::Open(kShopScreen, FirstUIRootObject());
            return;
        case QUICKLINK::ATTENDANCE:
            // The board stays open behind the wait message until HandlePacketAttendanceList takes
            // both down. Type 0 asks for the monthly calendar.
            ShowWaitMessage(true, false);
            C2WPacket::Send_C2W_ATTENDANCE_LIST(store.AccessToken, store.WID, int32_t{0});
            return;
    }
}

// The lobby opens the calendar on the same reply; this board steps aside for it, whatever the reply says.
void Panel_Event::HandlePacketAttendanceList(W2C_ATTENDANCE_LIST&) {
    ShowWaitMessage(false, false);
    OnBack();
}

}  // namespace corvane
