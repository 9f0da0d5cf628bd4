// The stages that a sortie can enter on this server: chapter stages, daily training, which costs tickets, and the
// floors of the endless war, whose climb the account keeps for the running period.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/tables/model/game_tables.h"
#include "client/webapi/model/stage_records.h"
#include "platform/base/date_time.h"
#include "platform/base/shared.h"
#include "server/account.h"

namespace corvane {

struct Turn;
struct UpdateItemInfo;

// The stage of a key as the battle rules fight it: a chapter stage as it stands, a floor of the endless war with
// each wave drawn from the mob groups of the difficulties that the floor names; none for a key of neither.
Shared<Table_MapStage> BattleStage(const GameTables& tables, std::string_view key);

// The training tickets that a daily level's stage costs; 0 for any other stage.
int32_t DailyTicketCost(const GameTables& tables, std::string_view stageKey);

// Counts a battle on a floor of the endless war: the climb of a new period starts from the foot, and only a higher
// floor, more waves or the clear of the same floor raise it. Says whether it did: a new record.
bool RecordClimb(EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey,
                 int32_t wavesCleared, bool cleared);

// Whether the floor is open to the climb: every floor up to the one to challenge now, in a period that is running.
bool IsFloorOpen(const EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey);

// The account's standing in the period that `now` falls in.
EternityStageClearInfoResult EndlessWarStanding(const EndlessWarClimb& climb, const GameTables& tables, DateTime now);

// What a climb earns once its period is over: the wave reward of the highest floor fought, EWWaveReward +
// EWWaveRewardR x the waves cleared there, in that floor's reward item. None while the period runs, for a climb
// that never left the foot, or for a floor or item that the tables lack.
struct PeriodPay {
    std::string itemKey;
    uint32_t count = 0;
    bool operator==(const PeriodPay&) const = default;
};
std::optional<PeriodPay> EndedPeriodPay(const EndlessWarClimb& climb, const GameTables& tables, DateTime now);

// Pays the climb of a period that is over into the account's items, once, and starts the account afresh at the
// foot; what was given, for a reply that shows it. Nothing changes while the climb's period runs.
Records<UpdateItemInfo> SettleEndedPeriod(const Turn& turn);

}  // namespace corvane
