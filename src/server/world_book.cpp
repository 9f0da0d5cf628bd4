// The collection book: a troop's reward, once, when enough of its members have been collected.
#include <algorithm>

#include "client/tables/model/rows.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The members collected, counted over the collection rows of each member kind, as the book counts them.
int CollectedMembers(const GameTables& tables, const Table_TroopCategory& troop,
                     const std::vector<std::string>& collection) {
    int collected = 0;
    for (const std::string& member : troop.Squad_Member) {
        for (const Shared<Table_CharCollection>& row : tables.GetTableCharCollection()) {
            if (row->Char_Key == member && std::ranges::find(collection, member) != collection.end()) ++collected;
        }
    }
    return collected;
}

}  // namespace

ResultOf<C2W_COLLECTION_REWARD> Answer(Turn& turn, const C2W_COLLECTION_REWARD& request) {
    const Shared<Table_TroopCategory> troop = turn.tables.GetTableTroopCategory().Find(request.TroopKeyString);
    Demand(troop != nullptr, WorldError::NotFound, "no such troop");
    Demand(std::ranges::find(turn.account.RewardedTroops, troop->Squad_Index) == turn.account.RewardedTroops.end(),
           WorldError::NotAllowed, "the troop's reward was claimed");
    turn.account.CollectHeld();
    const int needed = std::max(1, troop->Req_Squad_Member);
    Demand(CollectedMembers(turn.tables, *troop, turn.account.Collection) >= needed, WorldError::NotAllowed,
           "the troop is not complete");
    CollectionRewardResult reply;
    reply.TroopKeyString = troop->Key;
    for (const std::string& reward : troop->Squad_CompleteReward) GrantReward(turn, *reply.RewardInfo, reward);
    turn.account.RewardedTroops.push_back(troop->Squad_Index);
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace corvane
