// Favour: how a crew member feels about the pilot, kept in hundredths of the points that screens show. Every gain and
// loss that the server gives goes through these, held between none and the cap.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/tables/model/enums.h"
#include "client/webapi/model/records_fwd.h"

namespace corvane {

class GameTables;

// The favour that a change leaves, held between 0 and MAX_FAVOR_POINT.
uint32_t FavourAfter(uint32_t favour, int64_t change);
// Changes the character's favour by a signed amount, held as FavourAfter holds it; says how much it moved.
int32_t ChangeFavour(PCInfo& pc, int64_t change);
// The favour, in hundredths of a shown point, that the reaction table's row of the kind gives; 0 without a row.
int32_t ReactionFavour(const GameTables& tables, FAVOR_EVENT kind);
// What an event does to a crew member of the kind: the reaction row of a clear (BATTLE_CLEAR), a wreck (DEATH) or the
// day's first log-in as the lobby's aide (ASSISTANT_LOGIN) times the kind's own ratio of that event, truncated. Robots
// and kinds without a row: nothing.
int32_t CrewFavour(const GameTables& tables, std::string_view pcKey, FAVOR_EVENT kind);

}  // namespace corvane
