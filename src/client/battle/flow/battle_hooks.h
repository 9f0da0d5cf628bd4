// The steps of a battle that need models, templates and effects, which the creatures' and the presentation's folders
// provide. Each folder fills its entries when it starts; until then each entry makes nothing, so the flow runs alone.
#pragma once

#include <functional>
#include <vector>

#include "client/net/model/battle_records.h"
#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
enum class eCreatureSpecialPositionType : int32_t;
namespace CVEventSystem::Msg {
struct AttackHited;
}

struct BattleHooks {
    // The monster of an entry, beside its cell on the current spot (not yet on the battle's list).
    std::function<Ref<Creature>(const Shared<MonsterEnterInfo>& entry)> MakeMonster;
    // The characters of a squad (255: the support friend's) on their cells of the current spot.
    std::function<std::vector<Ref<Creature>>(int squadIndex)> MakeSquad;
    // An announced summon on its slot.
    std::function<Ref<Creature>(const Shared<SummonEnterInfo>& entry)> MakeSummon;
    // One hit on its target, or a miss, passed on to the damage display.
    std::function<void(CVEventSystem::Msg::AttackHited& hit)> ApplyHit;
    // The buff effects that a creature carries.
    std::function<void(uint64_t aid)> SpawnBuffEffects;
    // Tells the effect animator of a spawned hit effect, if it has one, where it plays and between whom.
    std::function<void(const Ref<Object>& effect, eCreatureSpecialPositionType hit, const Ref<Creature>& attacker,
                       const Ref<Creature>& target)>
        AimEffect;
};

BattleHooks& BattleHook();

}  // namespace corvane
