/*
 * Keeps one table of battle steps, built on the first call; AimEffect starts empty, so it must be
 * tested before it is called.
 */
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
        .AimEffect = nullptr,
    };
    return hooks;
}

}  // namespace corvane
