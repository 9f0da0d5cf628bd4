// How the battle makes its creatures from the server's entries: the defaults of the battle's creation hooks.
#pragma once

#include <vector>

#include "client/net/model/battle_records.h"
#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;

// A monster on its spawn point, set up from its entry; none (with a warning) for an entry the tables or the stage
// cannot place.
Ref<Creature> MakeBattleMonster(const Shared<MonsterEnterInfo>& entry);
// The characters of one of the player's squads (255: the support friend's) on their spawn points, each holding its
// entry record.
std::vector<Ref<Creature>> MakeBattleSquad(int squadIndex);
// A summon on its spawn point, among the summons of its slot.
Ref<Creature> MakeBattleSummon(const Shared<SummonEnterInfo>& entry);

}  // namespace corvane
