// Hit resolution: a landed blow or an arriving projectile reaches its targets' damage steps, draws its hit effect and
// is announced to the creature states, the last registered first.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/presentation/projectile_explosion.h"
#include "client/resources/object_pools.h"
#include "client/ui/auto_despawn.h"
#include "platform/base/random.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Turns AttackHited and ProjectileHited messages into damage, hit effects and follow-up
// broadcasts. A blow has one target; a projectile takes each of its targets through
// ProjectileHitOn, and one that carries a ProjectileExplosion gets a shared effect after that
// loop. Both ExplosionEffect and ExplosionEffectTarget end in SpawnHitEffect, which does the
// spawning, sorting and timed removal. Misses are written back into the message before
// BroadcastLast sends it, so damage has to be settled first for listeners to read the outcome.
constexpr std::string_view kDefaultHitEffect = "Hit";

// The character whose damage cut-in this hit brings on, or none.
Ref<Character> CutinCharacter(const Ref<Creature>& target) {
    // Both callers ask only after DoDamage has run, so hitCount is read as the damage step left
    // it; a count above zero rules the cut-in out.
    if (!target || target->CreatureType() != eCreatureType::CHARACTER || target->hitCount > 0) return nullptr;
    const Ref<Character> character = dynamic_cast<Character*>(target.Get());
    return character && character->IsCutinDestroy() ? character : nullptr;
}

// The order is assigned rather than added to, so an effect that already has a SortingGroup from an
// earlier use does not climb higher with each hit.
void SortAbove(const Ref<Object>& effect, int order) {
    Ref<SortingGroup> group = effect->GetInChildren<SortingGroup>(Search::All);
    if (!group) group = effect->Add<SortingGroup>();
    group->SortingOrder = order;
}

}  // namespace

void BattleManager::DamageCalcAttackHit(Msg::AttackHited& hit) {
    // DoDamage gets the drawn point even when the message names its own; hit.hitPos only overrides
    // where the effect appears. With hitPos at _hit_1, the effect is placed there whatever was
    // drawn.
    const auto drawn = static_cast<eCreatureSpecialPositionType>(Random::Global().Range(4, 7));
    const Ref<Creature> target = hit.pTarget;
    if (target) {
        if (target->DoDamage(0, drawn, hit.pAttacker)) {
            const eCreatureSpecialPositionType point =
                hit.hitPos != eCreatureSpecialPositionType::_None ? hit.hitPos : drawn;
            PlayHitEffect_SkillAttack(hit.pAttacker, target, point, hit.hitEffectName, hit.hitScale, hit.hitEffettTime);
        } else {
            // A false result from DoDamage is a miss: no effect is drawn, and the flag travels on
            // with the message.
            hit.miss = true;
        }
    }
    // Sent even without a target, so a listener can receive a null creature here.
    Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = target});
    if (const Ref<Character> character = CutinCharacter(target)) {
        Handler::Broadcast(Msg::BattleCutinDestroy{.Characters = {character}});
    }
    Handler::BroadcastLast(hit);
}

// Without a projectile nothing is damaged or drawn, but the message is still broadcast.
void BattleManager::DamageCalcProjectileHit(Msg::ProjectileHited& hit) {
    const Ref<ProjectileBase> projectile = hit.pProjectile;
    if (projectile) {
        const bool explosion = bool(projectile->GetObject()->Get<ProjectileExplosion>());
        // Copied because ProjectileHitOn gets the message by mutable reference and runs its
        // callback; a change to hit.Target cannot upset this loop or the cut-in pass below.
        const std::vector<Ref<Creature>> targets = hit.Target;
        for (const Ref<Creature>& target : targets) ProjectileHitOn(hit, target, explosion);
        // ProjectileHitOn draws nothing for targets struck by an explosion, so three struck
        // targets share the one effect drawn here. The grid cell is preferred as its place, then
        // the first target; with neither, nothing is drawn.
        if (explosion) {
            if (hit.callbackDestroy) hit.callbackDestroy();
            const Ref<Creature>& thrower = projectile->Thrower();
            if (!projectile->HitEffectName.empty()) {
                if (hit.TargetGrid) {
                    ExplosionEffect(thrower, hit.TargetGrid->GetObject(), projectile->Hit(), projectile->HitEffectName,
                                    projectile->ScaleHitEffect, 0);
                } else if (!targets.empty()) {
                    ExplosionEffectTarget(thrower, targets.front(), projectile->Hit(), projectile->HitEffectName,
                                          projectile->ScaleHitEffect, 0);
                }
            }
        }
        // Collected after all targets took their damage, so two qualifying characters among four
        // targets come in one message, not two.
        std::vector<Ref<Character>> cutins;
        for (const Ref<Creature>& target : targets) {
            if (const Ref<Character> character = CutinCharacter(target)) cutins.push_back(character);
        }
        if (!cutins.empty()) Handler::Broadcast(Msg::BattleCutinDestroy{.Characters = std::move(cutins)});
    }
    Handler::BroadcastLast(hit);
}

// Requires a non-null hit.pProjectile, which DamageCalcProjectileHit has checked. A projectile
// that deals no damage, or a null target, counts as struck without DoDamage being called, so only
// a refused DoDamage is a miss.
void BattleManager::ProjectileHitOn(Msg::ProjectileHited& hit, const Ref<Creature>& target, bool explosion) {
    const ProjectileBase& projectile = *hit.pProjectile;
    const bool struck = !projectile.IsDamage() || !target ||
                        target->DoDamage(projectile.Damage(), projectile.Hit(), projectile.Thrower());
    // Reads hit.TargetGrid unchecked, so it may be called only where the grid is known to be set.
    const auto cellEffect = [&] {
        const Ref<Object> effect = ExplosionEffect(projectile.Thrower(), hit.TargetGrid->GetObject(), projectile.Hit(),
                                                   projectile.HitEffectName, projectile.ScaleHitEffect, 0);
        if (!effect) return;
        SortAbove(effect, 1);
        // ExplosionEffect spawns at the cell's position; the effect is then moved to the point the
        // projectile was aimed at.
        effect->SetPosition(projectile.GetGoal());
    };
    if (!struck) {
        // The target cannot be null here, since a null target counts as struck above.
        hit.DicMisss[target.Get()] = true;
        if (hit.TargetGrid) {
            cellEffect();
            if (hit.callbackDestroy) hit.callbackDestroy();
        }
    } else if (!explosion) {
        if (hit.TargetGrid) {
            cellEffect();
        } else if (target && !projectile.HitEffectName.empty()) {
            // The test for an empty name matters: with a removal time of 0, ExplosionEffectTarget
            // would replace it with the default effect.
            PlayHitEffect_SkillAttack(projectile.Thrower(), target, projectile.Hit(), projectile.HitEffectName,
                                      projectile.ScaleHitEffect, 0);
        }
        if (hit.callbackDestroy) hit.callbackDestroy();
    }
    Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = target});
}

Ref<Object> BattleManager::PlayHitEffect_SkillAttack(const Ref<Creature>& attacker, const Ref<Creature>& target,
                                                     eCreatureSpecialPositionType hit, const std::string& effectName,
                                                     float scale, float removalTime) {
    if (!target) return nullptr;
    return ExplosionEffectTarget(attacker, target, hit, effectName, scale, removalTime);
}

Ref<Object> BattleManager::ExplosionEffectTarget(const Ref<Creature>& attacker, const Ref<Creature>& target,
                                                 eCreatureSpecialPositionType hit, const std::string& effectName,
                                                 float scale, float removalTime) {
    // An empty name becomes "Hit" only when removalTime is exactly 0. With an empty name and a
    // time of 1.5 the name stays empty and nothing is spawned.
    const std::string name = effectName.empty() && removalTime == 0 ? std::string(kDefaultHitEffect) : effectName;
    if (name.empty() || !target) return nullptr;
    return SpawnHitEffect(attacker, target, target->GetSpecialPos(hit), target->GetObject()->EulerAngles(), hit, name,
                          scale, removalTime, true);
}

// Unlike ExplosionEffectTarget, this has no default name and no creature to sort over, so an empty
// name draws nothing and the AimEffect hook receives a null target.
Ref<Object> BattleManager::ExplosionEffect(const Ref<Creature>& attacker, const Ref<Object>& target,
                                           eCreatureSpecialPositionType hit, const std::string& effectName, float scale,
                                           float removalTime) {
    if (effectName.empty() || !target) return nullptr;
    return SpawnHitEffect(attacker, nullptr, target->Position(), Vec3(0), hit, effectName, scale, removalTime, false);
}

Ref<Object> BattleManager::SpawnHitEffect(const Ref<Creature>& attacker, const Ref<Creature>& target, Vec3 position,
                                          Vec3 angles, eCreatureSpecialPositionType hit, const std::string& name,
                                          float scale, float removalTime, bool sortOverTarget) {
    const Ref<Object> effect =
        ObjectPools::Instance()->SpawnEffect(name, _BattleObj, position, angles, true, scale, true, true);
    if (!effect) return nullptr;
    AddHitEffect(effect);
    if (sortOverTarget && target) SortAbove(effect, target->GetSortingOrder() + 1);
    // A time of 0 or less adds no timed removal here; GetOrAdd avoids a second component on an
    // effect that already has one.
    if (removalTime > 0) effect->GetOrAdd<AutoDespawnAfterEffect>()->DoAutoDespawn(removalTime);
    // Runs last, so the hook gets the effect already listed and sorted. The hook may be unset.
    if (BattleHook().AimEffect) BattleHook().AimEffect(effect, hit, attacker, target);
    return effect;
}

}  // namespace corvane
