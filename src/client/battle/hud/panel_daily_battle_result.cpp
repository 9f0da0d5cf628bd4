/*
 * Fills the result screen of a daily stage and carries the player out of the battle.
 * SetDailyBattleResult turns the clear packet into reward cells and adds the won resources to the
 * shared data store. Start opens the screen and, with automatic repeat on, schedules the same exit
 * that the button runs. That exit asks the world server for its time and starts a timer beside the
 * request; reply and timer meet in HandlePakcetServerTime, where _loggingOut lets the first one
 * through to the logout. LeaveBattle chooses the scene to load.
 */
#include "client/battle/hud/panel_daily_battle_result.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/rows.h"
#include "client/title/title_services.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/panel_daily_training.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_DailyBattleResult);

namespace {

// Entries grouped by key, in the order each key first appears, with how many entries share it.
template <class Entry, class KeyOf>
std::vector<std::pair<std::string, int>> CountByKey(const Records<Entry>& entries, KeyOf keyOf) {
    // A linear search over the groups keeps the order of first appearance, which a sorted map
    // would lose. Keys A, B, A come back as A with 2 and B with 1; an empty list gives no groups.
    std::vector<std::pair<std::string, int>> groups;
    for (const Shared<Entry>& entry : entries) {
        const std::string& key = keyOf(*entry);
        auto found = std::ranges::find(groups, key, &std::pair<std::string, int>::first);
        if (found == groups.end()) {
            groups.emplace_back(key, 1);
        } else {
            ++found->second;
        }
    }
    return groups;
}

}  // namespace

void Panel_DailyBattleResult::Describe(Binder<Panel_DailyBattleResult>& b) {
    b.FIELD(_lblDailyName).FIELD(_lblPerent).FIELD(_lblGetExp).FIELD(_tbReward).FIELD(_goNoneReward);
    b.FIELD(_btnEscape).OPTIONAL(_animator).METHOD(OnBtnEscape);
}

// Needs a packet whose StageClearRewardInfo is set. Call it once for a result: another call would
// add the same resources to the store again and append a second set of cells.
void Panel_DailyBattleResult::SetDailyBattleResult(const std::string& persent, const std::string& getexp,
                                                   const S2C_STAGE_CLEAR& clearData) {
    const Ref<GameManager> game = GameManager::Instance();
    if (game->MapDailyStage) _lblDailyName->SetText(game->MapDailyStage->Daily_MainName);
    _lblGetExp->SetText(getexp);
    _lblPerent->SetText(persent);
    // The sign for an empty reward list starts visible and addCell hides it, so it stays up when
    // nothing was won.
    _goNoneReward->SetActive(true);
    const GiveRewardInfo& reward = *clearData.StageClearRewardInfo;
    const Ref<Object> holder = _tbReward->GetObject();
    const auto addCell = [&] {
        _goNoneReward->SetActive(false);
        const Ref<Object> cell = AddShellTemplate(UIDailyBattleReward::kTemplate, holder);
        return cell ? cell->Get<UIDailyBattleReward>() : nullptr;
    };
    const std::pair<std::string_view, uint32_t> resources[] = {{Const::METAL_RESOURCE_NAME, reward.Metal},
                                                               {Const::NUTRIENT_RESOURCE_NAME, reward.Nutrient},
                                                               {Const::POWER_RESOURCE_NAME, reward.Power}};
    for (const auto& [sprite, amount] : resources) {
        // A zero amount gets no cell: 50 metal, 0 nutrient and 20 power make two cells.
        if (amount == 0) continue;
        if (const Ref<UIDailyBattleReward> cell = addCell()) {
            cell->SetDailyBattleRewardResource(std::string(sprite), amount);
        }
    }
    DataManager& store = TitleServices::Store();
    // The totals rise even where a cell could not be made, since the cells are display alone.
    store.Metal += reward.Metal;
    store.Nutrient += reward.Nutrient;
    store.Power += reward.Power;
    for (const auto& [key, count] : CountByKey(reward.PCRewardList, [](const auto& pc) { return pc.PCKeyString; })) {
        const Shared<Table_PC> pc = Common::Tables().GetTablePC(key);
        const Ref<UIDailyBattleReward> cell = addCell();
        if (cell && pc) cell->SetDailyBattleRewardPc(*pc, static_cast<uint32_t>(count));
    }
    for (const auto& [key, count] :
         CountByKey(reward.ItemRewardList, [](const auto& item) { return item.ItemKeyString; })) {
        const Shared<ItemRow> row = Common::Tables().GetTableItem(key);
        const Ref<UIDailyBattleReward> cell = addCell();
        // Materials show their own picture too, rather than the cell's empty plate.
        if (cell && row) cell->SetDailyBattleRewardItem(*row, static_cast<uint32_t>(count));
    }
    // Asked for once, after the last cell is in, so that the layout takes in the whole list.
    _tbReward->RepositionNow = true;
}

void Panel_DailyBattleResult::Start() {
    Show(true, false, false);
    if (_btnEscape) _btnEscape->SetInteractable(true);
    // The delayed exit is the button's own handler, so both ways out share the request, the timer
    // and the guard.
    if (GameOption::BattleRepeatAuto) CallAfter("OnBtnEscape", kRepeatDelay, [this] { OnBtnEscape(); });
    ListenForLogout();
    EventManager::StartListening(this, &Panel_DailyBattleResult::HandlePakcetServerTime);
}

void Panel_DailyBattleResult::OnBtnEscape() {
    // Disabled before the request goes out, so that a second press cannot send another while the
    // answer is awaited.
    if (_btnEscape) _btnEscape->SetInteractable(false);
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_SERVER_TIME(store.AccessToken, store.WID);
    StartRoutine(LogOutWithoutTheServerTime(), "LogOutWithoutTheServerTime");
}

Routine Panel_DailyBattleResult::LogOutWithoutTheServerTime() {
    co_await RealSeconds(kLogoutAnswerSeconds);
    // An empty reply stands in for the missing one, which works because the handler ignores the
    // contents. If the real reply came first, _loggingOut is already true and nothing more
    // happens.
    if (!_loggingOut) HandlePakcetServerTime(W2C_SERVER_TIME{});
}

// Whatever the world server answers, the battle is left.
void Panel_DailyBattleResult::HandlePakcetServerTime(const W2C_SERVER_TIME&) {
    // Testing and setting in one step: the first caller reads false and logs out, a later one
    // reads true and returns.
    if (std::exchange(_loggingOut, true)) return;
    SendLogout();
}

void Panel_DailyBattleResult::LeaveBattle() {
    GameManager::Instance()->BattleLoadeScene(BattleExit::TakeReturnScene(true), eBattleLoadingType::BattleOutScreen,
                                              true);
}

}  // namespace corvane
