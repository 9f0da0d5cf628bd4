#include "client/battle/flow/battle_hooks.h"

#include "client/battle/creatures/creature_factory.h"

namespace corvane {

BattleHooks& BattleHook() {
    static BattleHooks hooks{
        .MakeMonster = MakeBattleMonster,
        .MakeSquad = MakeBattleSquad,
        .MakeSummon = MakeBattleSummon,
        .ApplyHit = [](CVEventSystem::Msg::AttackHited&) {},
        .SpawnBuffEffects = [](uint64_t) {},
        .SpawnSkillBuffEffects = [](uint64_t) {},
        .SpawnOwnBuffEffects = [](uint64_t) {},
        .LiveEffectCount = [] { return 0; },
        .RemoveAllProjectiles = [] {},
        .ThrowFallingProjectile = [](const Ref<Creature>&, int, const std::vector<Ref<Creature>>&, const std::string&,
                                     std::optional<Vec3>, eCreatureSpecialPositionType, bool) {},
    };
    return hooks;
}

}  // namespace corvane
