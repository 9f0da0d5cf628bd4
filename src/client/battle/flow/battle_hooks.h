// The steps of a battle that need models, templates and effects, which the creatures' and the presentation's folders
// provide. Each folder fills its entries when it starts; until then each entry makes nothing, so the flow runs alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/net/model/battle_records.h"
#include "platform/base/shared.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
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
    // The buffs of the actor's skill, shown when its clip does not show them itself, and the actor's own.
    std::function<void(uint64_t aid)> SpawnSkillBuffEffects;
    std::function<void(uint64_t aid)> SpawnOwnBuffEffects;
    // Throw and hit effects still alive; an action's damage waits for them.
    std::function<int()> LiveEffectCount;
    std::function<void()> RemoveAllProjectiles;
    // A delayed skill's projectile of that template (a Multi_Attack_Type kind) falling onto its targets, from
    // `start` when given; damage is 10 and shown when `isDamage`.
    std::function<void(const Ref<Creature>& attacker, int multiAttackType, const std::vector<Ref<Creature>>& targets,
                       const std::string& bullet, std::optional<Vec3> start, eCreatureSpecialPositionType fire,
                       bool isDamage)>
        ThrowFallingProjectile;
};

BattleHooks& BattleHook();

}  // namespace corvane
