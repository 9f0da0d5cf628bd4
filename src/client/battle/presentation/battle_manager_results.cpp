// The battle manager's pending damage results: the server's results wait here until the creatures show them. The
// presentation's owner completes this family (hits and their effects, buffs, effect preloading, favour points).
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"

namespace corvane {

void BattleManager::AddTargetResult(const Shared<S2C_HP>& result) {
    for (Shared<S2C_HP>& pending : TargetResult) {
        if (pending->Trid == result->Trid) {
            pending = result;
            return;
        }
    }
    TargetResult.push_back(result);
}

Shared<S2C_HP> BattleManager::GetTargetDamage(const Ref<Creature>& creature) const {
    if (!creature) return nullptr;
    for (const Shared<S2C_HP>& pending : TargetResult) {
        if (pending->Aid == creature->GetAid()) return pending;
    }
    return nullptr;
}

void BattleManager::EndRound() {
    actionQueue.clear();
    const std::vector<Shared<S2C_HP>> pending = TargetResult;
    for (auto result = pending.rbegin(); result != pending.rend(); ++result) {
        const Ref<Creature> target = GetCreature((*result)->Aid);
        if (!target) continue;
        CVEventSystem::Msg::AttackHited hit{
            .pTarget = target, .hitPos = eCreatureSpecialPositionType::_hit_1, .hitEffettTime = 0, .hitScale = 1};
        BattleHook().ApplyHit(hit);
    }
}

bool BattleManager::IsChangeMotion(uint64_t aid) const {
    return std::ranges::any_of(
        ApplyBuff, [&](const Shared<S2C_APPLY_BUFF>& buff) { return buff->IsTransform == 1 && buff->Aid == aid; });
}

}  // namespace corvane
