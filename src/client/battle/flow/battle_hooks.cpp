#include "client/battle/flow/battle_hooks.h"

namespace corvane {

BattleHooks& BattleHook() {
    static BattleHooks hooks{
        .MakeMonster = [](const Shared<MonsterEnterInfo>&) { return Ref<Creature>(); },
        .MakeSquad = [](int) { return std::vector<Ref<Creature>>(); },
        .MakeSummon = [](const Shared<SummonEnterInfo>&) { return Ref<Creature>(); },
        .ApplyHit = [](CVEventSystem::Msg::AttackHited&) {},
        .SpawnBuffEffects = [](uint64_t) {},
        .AimEffect = nullptr,
    };
    return hooks;
}

}  // namespace corvane
