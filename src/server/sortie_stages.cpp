/*
 * Resolves stage keys for battle and keeps the account's climb of the endless war. Floors are
 * compared by their position in the floor table, so the row order there decides which floor is
 * higher. RecordClimb raises the stored climb after a battle, EndlessWarStanding reads it against
 * the period running now, and IsFloorOpen builds on that standing. Once a period is over,
 * SettleEndedPeriod pays the climb and clears it; this has to happen before RecordClimb meets a
 * new period, because RecordClimb overwrites an old climb without paying it.
 */
#include "server/sortie_stages.h"

#include <algorithm>
#include <array>
#include <optional>

#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/item_records.h"
#include "server/turn.h"

namespace corvane {

namespace {

using Wave = std::vector<std::string>;

// The mob groups of the difficulties named, in table order.
Wave GroupsOf(const GameTables& tables, const std::vector<int32_t>& difficulties) {
    Wave groups;
    for (const Shared<Table_MobGroup>& group : tables.Store()._TableManager._Table_MobGroup) {
        // The loop runs over the table and not over the difficulties, so a group is added once
        // even when its difficulty is listed twice.
        if (std::ranges::count(difficulties, group->mobGroupDifficulty) > 0) groups.push_back(group->Key);
    }
    return groups;
}

// Builds a new stage on each call, so the table rows stay untouched. Fields that are not copied
// here keep the defaults of Table_MapStage.
Shared<Table_MapStage> FloorAsStage(const GameTables& tables, const Table_MapStageEW& floor) {
    auto stage = MakeShared<Table_MapStage>();
    stage->Key = floor.Key;
    stage->StageName = floor.StageName;
    stage->StageDesc = floor.StageDesc;
    stage->GameModeType = floor.GameModeType;
    stage->StartCutsceneIndex = floor.StartCutsceneIndex;
    stage->EndCutsceneIndex = floor.EndCutsceneIndex;
    stage->RewardIndex = floor.RewardIndex;
    stage->BattlePower = floor.BattlePower;
    stage->NumberOfSquad = floor.NumberOfSquad;
    stage->SquadShiftLimit = floor.SquadShiftLimit;
    stage->StageIdxString = floor.StageIdxString;
    stage->StageBG = floor.StageBG;
    const std::array<const std::vector<int32_t>*, 9> floorWaves = {
        &floor.mobGroupDifficulty01, &floor.mobGroupDifficulty02, &floor.mobGroupDifficulty03,
        &floor.mobGroupDifficulty04, &floor.mobGroupDifficulty05, &floor.mobGroupDifficulty06,
        &floor.mobGroupDifficulty07, &floor.mobGroupDifficulty08, &floor.mobGroupDifficulty09};
    // Paired with floorWaves by position: entry 0 of both is wave 1. A change to the order of one
    // list must be made in the other.
    const std::array<Wave*, 9> stageWaves = {&stage->WaveMobGroup1, &stage->WaveMobGroup2, &stage->WaveMobGroup3,
                                             &stage->WaveMobGroup4, &stage->WaveMobGroup5, &stage->WaveMobGroup6,
                                             &stage->WaveMobGroup7, &stage->WaveMobGroup8, &stage->WaveMobGroup9};
    for (size_t wave = 0; wave < floorWaves.size(); ++wave) {
        if (!floorWaves[wave]->empty()) *stageWaves[wave] = GroupsOf(tables, *floorWaves[wave]);
    }
    if (!floor.BossMobGroup.empty()) stage->BossMobGroup = GroupsOf(tables, floor.BossMobGroup);
    return stage;
}

// The position of a floor on the ladder, from 0; none for a key that names no floor.
std::optional<size_t> FloorIndex(const GameTables& tables, std::string_view key) {
    // The list is held in a local so that the iterators below share one container for the whole
    // search.
    const Records<Table_MapStageEW> ladder = tables.GetTableEWStage();
    const auto found = std::ranges::find(ladder, key, &Table_MapStageEW::Key);
    if (found == ladder.end()) return std::nullopt;
    return static_cast<size_t>(found - ladder.begin());
}

std::string PeriodAt(const GameTables& tables, DateTime now) {
    const Shared<Table_EWRewardDay> period = tables.GetTableEWRewardDayCurrent(now);
    return period ? period->Key : std::string();
}

// A period is over once its end has passed, or, when its end cannot be read, once a later period has begun.
bool IsClimbOver(const EndlessWarClimb& climb, const GameTables& tables, DateTime now) {
    // An empty period key means that no climb is under way, so there is nothing to end.
    if (climb.PeriodKey.empty()) return false;
    const Shared<Table_EWRewardDay> period = tables.GetTableEWRewardDay(climb.PeriodKey);
    const std::optional<DateTime> end = period ? DateTime::Parse(period->EW_EndDay) : std::nullopt;
    // The end itself is already outside the period: at exactly that moment the climb is over.
    return end ? now >= *end : PeriodAt(tables, now) != climb.PeriodKey;
}

}  // namespace

Shared<Table_MapStage> BattleStage(const GameTables& tables, std::string_view key) {
    // Chapter stages are asked first, so a key found in both tables gives the chapter stage.
    if (Shared<Table_MapStage> stage = tables.GetTableChapterStage(key)) return stage;
    const Shared<Table_MapStageEW> floor = tables.GetTableEWStage(key);
    return floor ? FloorAsStage(tables, *floor) : nullptr;
}

int32_t DailyTicketCost(const GameTables& tables, std::string_view stageKey) {
    for (const Shared<Table_DailyStage>& daily : tables.Store()._TableManager._Table_DailyStage) {
        for (const DailyLevel& level : daily->Levels()) {
            // The first level with this stage key decides, and a negative cost counts as 0.
            if (level.StageKey == stageKey) return std::max(0, level.TokenCost);
        }
    }
    return 0;
}

bool RecordClimb(EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey,
                 int32_t wavesCleared, bool cleared) {
    const std::optional<size_t> floor = FloorIndex(tables, floorKey);
    if (!floor) return false;
    const std::string period = PeriodAt(tables, now);
    // The reset comes before the comparison below, so a record from another period cannot hold
    // back the first battle of this one.
    if (climb.PeriodKey != period) climb = EndlessWarClimb{period, {}, 0, 0};
    const std::optional<size_t> best = FloorIndex(tables, climb.LastStageKey);
    // A stored key that names no floor in the table leaves best empty, and then any known floor
    // counts as higher.
    const bool higher = !best || *floor > *best;
    // With 3 waves stored on an uncleared floor, 2 waves there change nothing, while 4 waves, or 3
    // with the clear, make a record.
    const bool further = best && *floor == *best && (wavesCleared > climb.LastWave || (cleared && !climb.IsClear));
    if (!higher && !further) return false;
    climb.LastStageKey = std::string(floorKey);
    // A higher floor replaces the wave count even with a smaller one: after 5 waves on one floor,
    // 1 wave on the next stores 1. On the same floor the larger count stays.
    climb.LastWave = higher ? wavesCleared : std::max(climb.LastWave, wavesCleared);
    // A clear already won on this floor survives a later battle that adds waves without clearing;
    // a higher floor starts with its own result.
    climb.IsClear = cleared || (!higher && climb.IsClear) ? 1 : 0;
    return true;
}

bool IsFloorOpen(const EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey) {
    // Works from the standing and not from the climb itself, so progress of an earlier period
    // opens no floors.
    const EternityStageClearInfoResult standing = EndlessWarStanding(climb, tables, now);
    if (standing.IsClose != 0) return false;
    const Shared<Table_MapStageEW> challenge =
        tables.GetTableEWStageToChallenge(standing.LastEternityStageKey, standing.IsClear == 1);
    const std::optional<size_t> floor = FloorIndex(tables, floorKey);
    const std::optional<size_t> top = challenge ? FloorIndex(tables, challenge->Key) : std::nullopt;
    // Both positions must exist. With the challenge at position 4, floors 0 to 4 are open and 5 is
    // not.
    return floor && top && *floor <= *top;
}

EternityStageClearInfoResult EndlessWarStanding(const EndlessWarClimb& climb, const GameTables& tables, DateTime now) {
    EternityStageClearInfoResult standing;
    const Shared<Table_EWRewardDay> period = tables.GetTableEWRewardDayCurrent(now);
    standing.EternityStageDivisionKey = period ? period->Key : std::string();
    // A period whose end cannot be read leaves this empty, and the war then counts as closed.
    const std::optional<DateTime> end = period ? DateTime::Parse(period->EW_EndDay) : std::nullopt;
    // Between the end of one period and the start of the next the war is closed.
    standing.IsClose = end && now < *end ? 0 : 1;
    standing.UpdateTime = static_cast<uint64_t>(now.UnixSeconds());
    // A climb of an earlier period is over: the new one starts at the foot.
    if (period && climb.PeriodKey == period->Key) {
        standing.LastEternityStageKey = climb.LastStageKey;
        standing.LastEternityStageWave = climb.LastWave;
        standing.IsClear = climb.IsClear;
    }
    return standing;
}

std::optional<PeriodPay> EndedPeriodPay(const EndlessWarClimb& climb, const GameTables& tables, DateTime now) {
    if (!IsClimbOver(climb, tables, now)) return std::nullopt;
    const Shared<Table_MapStageEW> floor = tables.GetTableEWStage(climb.LastStageKey);
    // The reward item must be a known consumable, or there is no pay.
    if (!floor || !tables.GetTableItemConsumable(floor->Reward_Consumable)) return std::nullopt;
    const int64_t count = floor->WaveReward(climb.LastWave);
    if (count <= 0) return std::nullopt;
    // The cap comes before the narrowing cast, so a huge reward cannot wrap: 5,000,000,000 becomes
    // 2,147,483,647.
    return PeriodPay{floor->Reward_Consumable, static_cast<uint32_t>(std::min<int64_t>(count, INT32_MAX))};
}

Records<UpdateItemInfo> SettleEndedPeriod(const Turn& turn) {
    EndlessWarClimb& climb = turn.account.EndlessWar;
    if (!IsClimbOver(climb, turn.tables, turn.now)) return {};
    // The pay is worked out before the climb is cleared, since it reads the climb's floor and
    // waves.
    const std::optional<PeriodPay> pay = EndedPeriodPay(climb, turn.tables, turn.now);
    // Cleared even when there is no pay. The empty period key makes the next call return early, so
    // a climb is paid once at most.
    climb = EndlessWarClimb{};
    return pay ? turn.Give(pay->itemKey, pay->count) : Records<UpdateItemInfo>{};
}

}  // namespace corvane
