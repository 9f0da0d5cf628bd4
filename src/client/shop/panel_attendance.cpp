/*
 * Draws a log-in calendar under its tab and, right after login, pops up the reward of the day just
 * granted. A calendar is handed over before Start, which draws it; a tab press then asks the
 * server for another, and the reply handler stores that one and draws again. RefreshReward chooses
 * between monthly and event rows and makes one UIAttendance for each. The day rows and the result
 * popup both take icon and amount from AttendanceRewardOf, so a reward looks the same in either
 * place.
 */
#include "client/shop/panel_attendance.h"

#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIAttendance);
REGISTER_COMPONENT(Panel_Attendance);
REGISTER_COMPONENT(Panel_AttendanceResult);

namespace {

constexpr int kTitleText = 577;
constexpr int kDailyMessageText = 579;
constexpr int kDayText = 581;
constexpr int kPeriodText = 740;
constexpr std::string_view kMonthlyResult = "Panel_AttendanceResult";
constexpr std::string_view kEventResult = "Panel_AttendanceEventResult";

std::string Amount(int64_t count) {
    return "X " + std::to_string(count);
}

// What a pressed item reward describes: a consumable or an equipment; a material has no card of its own.
TooltipTarget ItemTooltipOf(std::string_view key) {
    const DataManager& store = Common::Store();
    if (Shared<Table_ItemConsumable> consumable = store.GetTableItemConsumable(key)) return consumable;
    if (Shared<Table_ItemEquip> equipment = store.GetTableItemEquip(key)) return equipment;
    return {};
}

// One of these amounts above zero is enough to set all the others aside: a reward of 100 coins and
// 5 metal counts as plain currency, and the day keeps its template look.
bool IsPlainCurrency(const Table_Reward& reward) {
    return reward.AccountExpMax > 0 || reward.CoinMax > 0 || reward.CashMax > 0;
}

}  // namespace

// The first kind that matches wins, in the order metal, nutrient, power, item, character, so a
// reward with 3 metal and an item shows only the metal icon and "X 3". No value means there is
// nothing to draw, and the callers then leave icon and amount as they are.
std::optional<AttendanceRewardLook> AttendanceRewardOf(const Table_Reward& reward) {
    if (IsPlainCurrency(reward)) return std::nullopt;
    if (reward.MetalMax >= 1) return AttendanceRewardLook{Const::METAL_RESOURCE_NAME, Amount(reward.MetalMax)};
    if (reward.NutrientMax >= 1) return AttendanceRewardLook{Const::NUTRIENT_RESOURCE_NAME, Amount(reward.NutrientMax)};
    if (reward.PowerMax >= 1) return AttendanceRewardLook{Const::POWER_RESOURCE_NAME, Amount(reward.PowerMax)};
    const DataManager& store = Common::Store();
    // Both lists need an entry, since their first entries are read as a pair; further items of the
    // same reward are not shown.
    if (!reward.ItemCount.empty() && !reward.ItemIndexString.empty()) {
        const Shared<ItemRow> item = store.GetTableItem(reward.ItemIndexString.front());
        if (!item) return std::nullopt;
        return AttendanceRewardLook{item->ImgName, Amount(reward.ItemCount.front()),
                                    ItemTooltipOf(reward.ItemIndexString.front()), true};
    }
    if (!reward.CharIndexString.empty()) {
        const Shared<Table_PC> pc = store.GetTablePC(reward.CharIndexString.front());
        if (!pc) return std::nullopt;
        return AttendanceRewardLook{pc->PCInvenIconID, Amount(1), pc};
    }
    return std::nullopt;
}

void UIAttendance::Describe(Binder<UIAttendance>& b) {
    b.FIELD(_sprIcon).FIELD(_lblDay).FIELD(_lblAmount).FIELD(_goReward);
}

void UIAttendance::OnCreate() {
    _widget = GetObject();
}

void UIAttendance::SetAttendanceData(const Shared<Table_Reward>& reward) {
    // Kept even when null or without a look, because OpenResult passes it on to the popup.
    _tReward = reward;
    if (!reward) return;
    const std::optional<AttendanceRewardLook> look = AttendanceRewardOf(*reward);
    if (!look) return;
    Common::ShowSprite(*_sprIcon, look->sprite);
    _lblAmount->SetPlainText(look->amount);
    if (!std::holds_alternative<std::monostate>(look->tooltip)) Common::AddTooltip(*_widget, look->tooltip);
}

// Shared by the monthly and the event overloads, whose rows name the day number differently. The
// received mark goes on each day up to the count: with RewardDayCount 3, days 1 to 3 have it and
// day 4 does not.
void UIAttendance::ShowDay(int day, std::string_view rewardKey, const ClientAttendance& calendar) {
    _lblDay->SetPlainText(Localization::Format(kDayText, day));
    SetAttendanceData(Common::Store().GetTableReward(rewardKey));
    _goReward->SetActive(calendar.RewardDayCount >= day);
}

void UIAttendance::SetAttendanceData(const Table_LoginReward& day, const ClientAttendance& calendar) {
    ShowDay(day.Login_Reward_Day, day.Login_Reward, calendar);
}

void UIAttendance::SetAttendanceData(const Table_EventLoginReward& day, const ClientAttendance& calendar) {
    ShowDay(day.LoginRewardDay, day.Login_Reward, calendar);
}

void UIAttendance::SetAttendanceDataDay(const Table_LoginReward& day, const ClientAttendance& calendar) {
    ShowDay(day.Login_Reward_Day, day.Login_Reward, calendar);
    // ShowDay has to run first, as it sets the _tReward that the popup shows. The test is for
    // equality so that one day number matches: with a count of 3, days 1 and 2 are marked but open
    // nothing.
    if (calendar.RewardDayCount == day.Login_Reward_Day) OpenResult(kMonthlyResult, calendar);
}

void UIAttendance::SetAttendanceDataDay(const Table_EventLoginReward& day, const ClientAttendance& calendar) {
    ShowDay(day.LoginRewardDay, day.Login_Reward, calendar);
    if (calendar.RewardDayCount == day.LoginRewardDay) OpenResult(kEventResult, calendar);
}

void UIAttendance::OpenResult(std::string_view popup, const ClientAttendance& calendar) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(popup);
    Require(prefab, "the reward popup of the log-in calendar is missing");
    prefab->Instantiate(FirstUIRootObject())->Get<Panel_AttendanceResult>()->SetAttendanceResult(_tReward, calendar);
}

void Panel_Attendance::Describe(Binder<Panel_Attendance>& b) {
    b.FIELD(_tb).FIELD(_toggleTab).FIELD(_lblTitle).FIELD(_lblLimitDay).FIELD(_lblGetDay).FIELD(_goEventTab);
    b.METHOD(OnBtnAtt).METHOD(OnBtnEvent).METHOD(OnBack);
}

// Has to come before Start, which draws with the flag set here and clears it right after.
void Panel_Attendance::SetFirstAttendace(const AttendanceInfo& calendar) {
    _currentAttendance = ClientAttendance(calendar);
    _tabType = calendar.Type;
    _isFirstLogin = true;
}

void Panel_Attendance::SetAttendace(const AttendanceListResult& calendar) {
    _currentAttendance = ClientAttendance(calendar);
    _tabType = calendar.AttendanceType;
}

void Panel_Attendance::Start() {
    GameManager::Instance()->PanelName = GetObject()->Name();
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // All tabs go off before the current one goes on. A type that is negative or past the last
    // toggle leaves them all off, though RefreshReward still draws the calendar in table 0.
    for (const Ref<Toggle>& tab : _toggleTab) tab->Set(false, false);
    if (static_cast<size_t>(_tabType) < _toggleTab.size()) _toggleTab[_tabType]->Set(true, false);
    for (const Ref<Object>& tab : _goEventTab) tab->SetActive(false);
    const std::vector<int32_t>& types = Common::Store().AttendanceType;
    // Entry 0 is the monthly calendar and has no object in _goEventTab, so entry n shows object n
    // - 1: with three types, objects 0 and 1 appear. The second bound stops at the objects the
    // template has.
    for (size_t entry = 1; entry < types.size() && entry - 1 < _goEventTab.size(); ++entry) {
        _goEventTab[entry - 1]->SetActive(true);
    }
    RefreshReward();
    // Cleared only after the draw that needed it, so calendars fetched later through the tabs open
    // no popup.
    _isFirstLogin = false;
    EventManager::StartListening(this, &Panel_Attendance::PacketHandlerAttendanceList);
}

void Panel_Attendance::OnDestroy() {
    Panel_Base::OnDestroy();
    // Pairs with StartListening in Start, so that no reply is delivered to a destroyed panel.
    EventManager::StopListening(this);
    GameManager::Instance()->PanelName.clear();
}

void Panel_Attendance::RunCallbackOnBack() {
    if (callbackOnBack) callbackOnBack();
}

void Panel_Attendance::OnBack() {
    Panel_Base::OnBack();
    RunCallbackOnBack();
}

void Panel_Attendance::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    RunCallbackOnBack();
}

void Panel_Attendance::AskCalendar(int32_t type) {
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_ATTENDANCE_LIST(Common::Store().AccessToken, Common::Store().WID, type);
}

// The tabs report both turning on and turning off: only the tab turned on to another calendar asks.
bool Panel_Attendance::IsTabTurnedOn(size_t tab, int32_t type) const {
    return tab < _toggleTab.size() && _toggleTab[tab]->IsOn() && type != _tabType;
}

void Panel_Attendance::OnBtnAtt() {
    if (IsTabTurnedOn(0, 0)) AskCalendar(0);
}

void Panel_Attendance::OnBtnEvent(int entry) {
    const std::vector<int32_t>& types = Common::Store().AttendanceType;
    // The entry indexes the store's types directly, and 0 belongs to OnBtnAtt. With types {0, 4,
    // 7}, entry 2 looks at tab 2 and asks for type 7. Testing for less than 1 first keeps a
    // negative value from turning into a huge index.
    if (entry < 1 || static_cast<size_t>(entry) >= types.size()) return;
    if (IsTabTurnedOn(static_cast<size_t>(entry), types[entry])) AskCalendar(types[entry]);
}

void Panel_Attendance::PacketHandlerAttendanceList(W2C_ATTENDANCE_LIST& reply) {
    ShowWaitMessage(false, false);
    // The wait message is down by now, and a refused request leaves the stored calendar and its
    // type untouched.
    if (reply.result->ErrorCode != 0) return;
    SetAttendace(*reply.result);
    RefreshReward();
}

Ref<UIAttendance> Panel_Attendance::AddDay(const Ref<Object>& table) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(UIAttendance::kTemplate);
    Require(prefab, "the day template of the log-in calendar is missing");
    return prefab->Instantiate(table)->Get<UIAttendance>();
}

void Panel_Attendance::RefreshReward() {
    // All tables are emptied, as the previous calendar may have been drawn in a different one.
    for (const Ref<Grid>& table : _tb) table->GetObject()->DestroyChildren();
    // A type without a table of its own falls back to table 0, so with 6 tables type 9 is drawn in
    // the first. At least one table must be bound, or at() throws.
    const size_t tab = static_cast<size_t>(_tabType) < _tb.size() ? static_cast<size_t>(_tabType) : 0;
    const Ref<Object> table = _tb.at(tab)->GetObject();
    if (_currentAttendance.Type != 0) {
        ShowEvent(table);
    } else {
        ShowMonthly(table);
    }
    for (const Ref<Grid>& each : _tb) each->Reposition();
}

void Panel_Attendance::ShowEvent(const Ref<Object>& table) {
    const DataManager& store = Common::Store();
    for (const Shared<Table_EventLoginReward>& day : store.GetTableEventLoginReward(_currentAttendance.Type)) {
        const Ref<UIAttendance> row = AddDay(table);
        if (_isFirstLogin) {
            row->SetAttendanceDataDay(*day, _currentAttendance);
        } else {
            row->SetAttendanceData(*day, _currentAttendance);
        }
    }
    // Even for an event the title comes from the monthly table of the same year and month; without
    // such rows it stays as it was.
    const Records<Table_LoginReward> month =
        store.GetTableLoginReward(_currentAttendance.RewardYear, _currentAttendance.RewardMonth);
    if (!month.empty()) _lblTitle->SetPlainText(Localization::Format(kTitleText, month.front()->Login_Reward_Month));
}

void Panel_Attendance::ShowMonthly(const Ref<Object>& table) {
    const Records<Table_LoginReward> month =
        Common::Store().GetTableLoginReward(_currentAttendance.RewardYear, _currentAttendance.RewardMonth);
    for (const Shared<Table_LoginReward>& day : month) {
        const Ref<UIAttendance> row = AddDay(table);
        if (_isFirstLogin) {
            row->SetAttendanceDataDay(*day, _currentAttendance);
        } else {
            row->SetAttendanceData(*day, _currentAttendance);
        }
        // Each day reached overwrites the label, so the last one in table order stays: a count of
        // 3 ends on "Day 3".
        if (_currentAttendance.RewardDayCount >= day->Login_Reward_Day) {
            Common::SetStringBuilder(*_lblGetDay, {"Day ", day->Login_Reward_Day});
        }
    }
    if (month.empty()) return;
    const Table_LoginReward& first = *month.front();
    _lblTitle->SetPlainText(Localization::Format(kTitleText, first.Login_Reward_Month));
    // The first and last rows give the span, which relies on the rows coming in day order. Month 4
    // with days 1 to 30 reads "4.1 - 4.30" after the year.
    _lblLimitDay->SetPlainText(fmt::format("{}.{}.{} - {}.{} {}", first.Login_Reward_Year, first.Login_Reward_Month,
                                           first.Login_Reward_Day, first.Login_Reward_Month,
                                           month.back()->Login_Reward_Day, Localization::Get(kPeriodText)));
}

void Panel_AttendanceResult::Describe(Binder<Panel_AttendanceResult>& b) {
    b.FIELD(_sprReward).FIELD(_lblAmount).FIELD(_lblDailyMsg).FIELD(_goItemInfo).FIELD(_lblItemName);
    b.FIELD(_lblItemDesc).METHOD(OnBtnClose);
}

void Panel_AttendanceResult::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    BackGroundClose();
}

void Panel_AttendanceResult::SetAttendanceResult(const Shared<Table_Reward>& reward, const ClientAttendance& calendar) {
    // The item texts and their box are cleared first, because the early returns below leave them
    // that way: for a missing reward, one without a look, or one that is not an item.
    _lblItemName->SetPlainText("");
    _lblItemDesc->SetPlainText("");
    _goItemInfo->SetActive(false);
    _lblDailyMsg->SetPlainText(Localization::Format(kDailyMessageText, calendar.RewardDayCount));
    if (!reward) return;
    const std::optional<AttendanceRewardLook> look = AttendanceRewardOf(*reward);
    if (!look) return;
    Common::ShowSprite(*_sprReward, look->sprite);
    _lblAmount->SetPlainText(look->amount);
    if (!look->isItem) return;
    // AttendanceRewardOf sets isItem only after finding a row for this same key, so neither the
    // list nor the row needs another test.
    const Shared<ItemRow> item = Common::Store().GetTableItem(reward->ItemIndexString.front());
    _lblItemName->SetPlainText(item->ItemName);
    _lblItemDesc->SetPlainText(item->ItemDesc);
    _goItemInfo->SetActive(true);
}

}  // namespace corvane
