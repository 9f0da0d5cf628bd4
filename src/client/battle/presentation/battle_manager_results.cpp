// The battle manager's pending damage results: the server's results wait here until the creatures show them, one per
// Trid, in arrival order. The presentation's packets are registered here too.
#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"

namespace corvane {

namespace {

// Keeps the S2C_HP results that are still to be shown in TargetResult and finds them by target, by
// attacker or by both. AddTargetResult fills the list, the getters read it without removing
// anything, and RemoveTargetResult takes one result out. For a resurrection, removal also uses up
// the creature's entry in ApplyBuffPassive and shows its pop-up and effect. EndRound sends what is
// left through DamageCalcAttackHit, the path of an ordinary blow.
constexpr uint8_t kResurrection = 'R';

// Returns the earliest match in list order, or null. Entries are dereferenced unchecked, so the
// list must hold no null results.
Shared<S2C_HP> FirstResult(const std::vector<Shared<S2C_HP>>& results, auto matches) {
    const auto found = std::ranges::find_if(results, [&](const Shared<S2C_HP>& r) { return matches(*r); });
    return found == results.end() ? nullptr : *found;
}

}  // namespace

void BattleManager::RegisterPresentationHandlers() {
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketHP);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketApplyBuff);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketApplyBuffList);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketUpdateBuff);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketRemoveBuff);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketRemoveBuffList);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketCurrentFavorPoint);
    _HitEffect.clear();
    _throwEffect.clear();
    // The hooks look the manager up on each call instead of capturing this, so one that fires
    // while no battle manager exists does nothing rather than reach a destroyed object.
    BattleHook().ApplyHit = [](CVEventSystem::Msg::AttackHited& hit) {
        if (const Ref<BattleManager> battle = GetInstance()) battle->DamageCalcAttackHit(hit);
    };
    BattleHook().SpawnBuffEffects = [](uint64_t aid) {
        if (const Ref<BattleManager> battle = GetInstance()) battle->SpwanBuffect(aid);
    };
}

// Sets the HP in the stored enter info to the packet's value outright; TargetResult is not
// touched. An unknown Aid or an empty entry is ignored.
void BattleManager::HandlerPacketHP(const Shared<S2C_HP>& result) {
    const auto character = _dicPcEnterInfo.find(result->Aid);
    if (character != _dicPcEnterInfo.end() && character->second) character->second->HP = result->HP;
}

// A repeated Trid replaces its entry in place and keeps its turn: after 5, 6 and a new 5, the list
// is still 5, 6, with the newer 5 in front. The result must not be null.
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

// With several results pending for one creature, this gives the oldest until it is removed.
Shared<S2C_HP> BattleManager::GetTargetDamage(uint64_t aid) const {
    return FirstResult(TargetResult, [&](const S2C_HP& r) { return r.Aid == aid; });
}

// A null attacker widens the search to results from anyone; a given attacker must match Aid_Doer
// as well.
Shared<S2C_HP> BattleManager::GetTargetDamageFromAttacker(const Ref<Creature>& target,
                                                          const Ref<Creature>& attacker) const {
    if (!attacker) return GetTargetDamage(target);
    return GetTargetMissCheckDamage(target, attacker);
}

// Has no fallback: null means that a creature is missing or that nothing from this attacker is
// pending for the target.
Shared<S2C_HP> BattleManager::GetTargetMissCheckDamage(const Ref<Creature>& target,
                                                       const Ref<Creature>& attacker) const {
    if (!target || !attacker) return nullptr;
    const uint64_t aid = target->GetAid();
    const uint64_t doer = attacker->GetAid();
    return FirstResult(TargetResult, [&](const S2C_HP& r) { return r.Aid == aid && r.Aid_Doer == doer; });
}

// Matches the doer, not the target. The list returned is separate and shares the results, so a
// caller can remove them from TargetResult while walking it.
std::vector<Shared<S2C_HP>> BattleManager::GetTargetFromAidDamage(const Ref<Creature>& doer) const {
    std::vector<Shared<S2C_HP>> results;
    if (!doer) return results;
    const uint64_t aid = doer->GetAid();
    std::ranges::copy_if(TargetResult, std::back_inserter(results), [&](const auto& r) { return r->Aid_Doer == aid; });
    return results;
}

std::vector<Shared<S2C_HP>> BattleManager::GetAidDoerDamage(const Ref<Creature>& doer) const {
    return GetTargetFromAidDamage(doer);
}

// True means that a resurrection was carried out, not merely that something was removed: an
// ordinary result is erased and still gives false. The match is by Trid, so a second call with the
// same result stops early and repeats no pop-up.
bool BattleManager::RemoveTargetResult(const Shared<S2C_HP>& result) {
    if (!result) return false;
    const auto listed = std::ranges::find_if(TargetResult, [&](const auto& r) { return r->Trid == result->Trid; });
    if (listed == TargetResult.end()) return false;
    TargetResult.erase(listed);
    if (result->BuffEffectType != kResurrection) return false;
    const auto passive = std::ranges::find_if(ApplyBuffPassive, [&](const auto& b) { return b->Aid == result->Aid; });
    if (passive == ApplyBuffPassive.end()) return false;
    // Holds the buff before erase, which invalidates the iterator and drops the list's own
    // reference.
    const Shared<S2C_APPLY_BUFF> buff = *passive;
    ApplyBuffPassive.erase(passive);
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(buff->BuffTableKeyString);
    const Shared<Table_BuffEffect_Client::BuffDesc> desc = row ? row->GetBuffDesc(buff->BuffSortIndex) : nullptr;
    const Ref<Creature> creature = GetCreature(buff->Aid);
    // Without a description there is nothing to say in a pop-up, but the creature still comes back.
    if (creature) ShowBuffPopup(creature, buff, desc, true);
    if (creature) {
        PlayHitEffect_SkillAttack(nullptr, creature, eCreatureSpecialPositionType::_buff, "FX_Hit_RailGun", 1, 0);
    }
    // True even if the creature was not found, since the passive buff has been used up by now.
    return true;
}

void BattleManager::EndRound() {
    actionQueue.clear();
    // Works on a copy, because applying a hit may change TargetResult. The walk goes from newest
    // to oldest: results 1, 2, 3 are applied as 3, 2, 1. Those whose creature is gone are skipped.
    const std::vector<Shared<S2C_HP>> pending = TargetResult;
    for (auto result = pending.rbegin(); result != pending.rend(); ++result) {
        const Ref<Creature> target = GetCreature((*result)->Aid);
        if (!target) continue;
        // No attacker is named, and with a time of 0 an empty effect name falls back to the
        // default effect in ExplosionEffectTarget.
        CVEventSystem::Msg::AttackHited hit{
            .pTarget = target, .hitPos = eCreatureSpecialPositionType::_hit_1, .hitEffettTime = 0, .hitScale = 1};
        DamageCalcAttackHit(hit);
    }
}

}  // namespace corvane
