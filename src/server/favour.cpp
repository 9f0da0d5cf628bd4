/*
 * Works out how much favour an event gives from the game tables, and applies signed changes to a
 * character within the limits. CrewFavour scales the base value of ReactionFavour by the crew
 * member's own ratio but changes nothing itself; ChangeFavour does the writing, through
 * FavourAfter.
 */
#include "server/favour.h"

#include <algorithm>

#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/records.h"
#include "platform/base/numbers.h"

namespace corvane {

uint32_t FavourAfter(uint32_t favour, int64_t change) {
    // The sum is signed and 64 bits wide, so a loss beyond what is left stops at 0 instead of
    // wrapping: 30 with -50 gives 0.
    return static_cast<uint32_t>(std::clamp<int64_t>(int64_t{favour} + change, 0, Const::MAX_FAVOR_POINT));
}

int32_t ChangeFavour(PCInfo& pc, int64_t change) {
    const uint32_t before = pc.FavorPoint;
    pc.FavorPoint = FavourAfter(before, change);
    // The real movement, not the one asked for: 30 with -50 returns -30.
    return static_cast<int32_t>(int64_t{pc.FavorPoint} - before);
}

int32_t ReactionFavour(const GameTables& tables, FAVOR_EVENT kind) {
    const Shared<Table_FavorReact> row = tables.TableManager()._Table_FavorReact.First(
        [&](const Table_FavorReact& reaction) { return reaction.FavorEvent == static_cast<int32_t>(kind); });
    return row ? TryParse<int32_t>(row->FavorValue).value_or(0) : 0;
}

int32_t CrewFavour(const GameTables& tables, std::string_view pcKey, FAVOR_EVENT kind) {
    const Shared<Table_PC> row = tables.GetTablePC(pcKey);
    if (!row || row->ActorBodyType == static_cast<int>(ACTOR_BODY_TYPE::ROBOT)) return 0;
    // Events other than these three get ratio 0 and so no favour. A ratio of 1.5 on a reaction of
    // 25 gives 37.
    const double ratio = kind == FAVOR_EVENT::BATTLE_CLEAR      ? row->BattleClearFavorRatio
                         : kind == FAVOR_EVENT::DEATH           ? row->DeathFavorRatio
                         : kind == FAVOR_EVENT::ASSISTANT_LOGIN ? row->AssistantLoginFavorRatio
                                                                : 0.0;
    return TruncateToInt(ratio * ReactionFavour(tables, kind));
}

}  // namespace corvane
