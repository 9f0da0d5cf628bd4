// The battle manager's pending damage results: the server's results wait here until the creatures show them. The
// presentation's owner completes this family (hits and their effects, buffs, effect preloading, favour points).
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
    return creature ? GetTargetDamage(creature->GetAid()) : nullptr;
}

Shared<S2C_HP> BattleManager::GetTargetDamage(uint64_t aid) const {
    for (const Shared<S2C_HP>& pending : TargetResult) {
        if (pending->Aid == aid) return pending;
    }
    return nullptr;
}

Shared<S2C_HP> BattleManager::GetTargetDamageFromAttacker(const Ref<Creature>& target,
                                                          const Ref<Creature>& attacker) const {
    if (!attacker) return GetTargetDamage(target);
    return GetTargetMissCheckDamage(target, attacker);
}

Shared<S2C_HP> BattleManager::GetTargetMissCheckDamage(const Ref<Creature>& target,
                                                       const Ref<Creature>& attacker) const {
    if (!target || !attacker) return nullptr;
    for (const Shared<S2C_HP>& pending : TargetResult) {
        if (pending->Aid == target->GetAid() && pending->Aid_Doer == attacker->GetAid()) return pending;
    }
    return nullptr;
}

std::vector<Shared<S2C_HP>> BattleManager::GetTargetFromAidDamage(const Ref<Creature>& doer) const {
    std::vector<Shared<S2C_HP>> results;
    if (!doer) return results;
    for (const Shared<S2C_HP>& pending : TargetResult) {
        if (pending->Aid_Doer == doer->GetAid()) results.push_back(pending);
    }
    return results;
}

// The resurrection pop-up belongs to the buff presentation; without it no resurrection is shown here.
bool BattleManager::RemoveTargetResult(const Shared<S2C_HP>& result) {
    if (result)
        std::erase_if(TargetResult, [&](const Shared<S2C_HP>& pending) { return pending->Trid == result->Trid; });
    return false;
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

}  // namespace corvane
