// The stages that a sortie can enter on this server: chapter stages, daily training, which costs tickets, and the
// floors of the endless war, whose climb the account keeps for the running period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/tables/model/game_tables.h"
#include "client/webapi/model/stage_records.h"
#include "platform/base/date_time.h"
#include "platform/base/shared.h"
#include "server/account.h"

namespace corvane {

// The stage of a key as the battle rules fight it: a chapter stage as it stands, a floor of the endless war with
// each wave drawn from the mob groups of the difficulties that the floor names; none for a key of neither.
Shared<Table_MapStage> BattleStage(const GameTables& tables, std::string_view key);

// The training tickets that a daily level's stage costs; 0 for any other stage.
int32_t DailyTicketCost(const GameTables& tables, std::string_view stageKey);

// Counts a battle on a floor of the endless war: the climb of a new period starts from the foot, and only a higher
// floor, more waves or the clear of the same floor raise it.
void RecordClimb(EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey,
                 int32_t wavesCleared, bool cleared);

// Whether the floor is open to the climb: every floor up to the one to challenge now, in a period that is running.
bool IsFloorOpen(const EndlessWarClimb& climb, const GameTables& tables, DateTime now, std::string_view floorKey);

// The account's standing in the period that `now` falls in.
EternityStageClearInfoResult EndlessWarStanding(const EndlessWarClimb& climb, const GameTables& tables, DateTime now);

}  // namespace corvane
