// The creature animator's hits, hit counts and launches. The server has decided every hit; the clip decides when it is
// shown: its events land hits on the attacker's targets, launch projectiles and beams, and say how many hits each
// target is to expect before its pending result shows.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/model/creature_clips.h"
#include "client/battle/presentation/fx_animator.h"
#include "client/battle/presentation/fx_param.h"
#include "client/battle/presentation/projectile_base.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

using Type = eAndroidAnimationType;
using Point = eCreatureSpecialPositionType;

// Every launch passes this damage: the amount shown always comes from the target's pending result.
constexpr int32_t kLaunchDamage = 10;
// Number asked of the pools for a bullet or effect that a clip event names.
constexpr int kPreloadedShots = 9;
// Number asked of the pools for the counted-fire bullet, which PreLoadBulletHit takes from
// _fireEffectName.
constexpr int kPreloadedCountedShots = 3;
// Marks in the clip where a hit effect is over; HitEffectDuration measures up to the last one.
constexpr std::string_view kHitEffectEnd = "EventHitEffectEndTime";

// The hits that an effect deals through its own clip, or 0 when it has none.
int EffectHits(const Shared<Template>& effect) {
    if (!effect) return 0;
    const Ref<FxAnimator> animator = effect->Inspect()->GetInChildren<FxAnimator>(Search::All);
    // Adds up two kinds of hit event: two EventHit and one EventHitFxParamString make 3. Other
    // event names in the effect's clip add nothing.
    return animator ? animator->GetEventCount("EventHit") + animator->GetEventCount("EventHitFxParamString") : 0;
}

int EffectHits(std::string_view effect) {
    // An empty name is answered without a load. An effect that does not load arrives as null and
    // counts 0 as well.
    return effect.empty() ? 0 : EffectHits(ResourceManager::LoadFrom<Template>(BundleNames::FxEffect, effect));
}

// The hit effect that a bullet's projectile shows on arrival; empty when it has none.
std::string BulletHitEffect(std::string_view bullet) {
    const Shared<Template> shot = ResourceManager::LoadFrom<Template>(BundleNames::BulletEffect, bullet);
    if (!shot) return {};
    const Ref<ProjectileBase> projectile = shot->Inspect()->GetInChildren<ProjectileBase>(Search::All);
    // The name is read from the template, without launching anything. An empty result is harmless
    // to callers: EffectHits counts it as 0 and the preloaders skip it.
    return projectile ? projectile->HitEffectName : std::string();
}

// Shared by EventThrowCount and PreLoadFxBullet, so an event added to kLaunchEvents is both
// counted and pooled.
bool IsLaunch(std::string_view name) {
    return creature_clips::Among(creature_clips::kLaunchEvents, name);
}

}  // namespace

// Returns a fresh list with the null entries left out, so callers can use the entries without a
// check and their loops do not depend on MultiTargetEnemy staying unchanged while messages go out.
// Order and duplicates are kept: A, null, A becomes A, A, and A is then handled twice.
std::vector<Ref<Creature>> CreatureAnimator::Targets() const {
    std::vector<Ref<Creature>> targets;
    if (!_AndroidCreature) return targets;
    for (const Ref<Creature>& target : _AndroidCreature->MultiTargetEnemy) {
        if (target) targets.push_back(target);
    }
    return targets;
}

Shared<AnimationClip> CreatureAnimator::ReadyClip() const {
    return _AndroidCreature ? GetClip(_AndroidCreature->ReadySkill) : nullptr;
}

// How long the hit effect of this kind of hit stays: from the first such event to the clip's last end marker.
float CreatureAnimator::HitEffectDuration(std::string_view eventName) const {
    const Shared<AnimationClip> clip = ReadyClip();
    if (!clip) return 0;
    // Searched from the back, so the last end marker is found even when the clip has several.
    const auto end =
        std::ranges::find(clip->Events.rbegin(), clip->Events.rend(), kHitEffectEnd, &AnimationEvent::name);
    if (end == clip->Events.rend()) return 0;
    const auto first = std::ranges::find(clip->Events, eventName, &AnimationEvent::name);
    // With hits at 0.3 and 0.6 and end markers at 0.8 and 1.2, the duration is 1.2 - 0.3 = 0.9,
    // for the second hit too. If the clip has no event of this name the span starts at 0 and gives
    // 1.2.
    return end->time - (first == clip->Events.end() ? 0 : first->time);
}

// Common path of the clip's hit events. The event name does not choose the hit; it finds the first
// such event for the duration, so a handler has to pass its own name.
void CreatureAnimator::HitTargets(std::string_view eventName, const std::string& effect, float scale, Point point) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    const float duration = HitEffectDuration(eventName);
    for (const Ref<Creature>& target : Targets()) {
        CVEventSystem::Msg::AttackHited hit{.pTarget = target,
                                            .pAttacker = _AndroidCreature,
                                            .hitPos = point,
                                            .hitEffectName = effect,
                                            .hitEffettTime = duration,
                                            .hitScale = scale};
        // The message carries no damage amount; it says who was hit, where and with what effect,
        // and the battle manager takes it from there.
        battle->DamageCalcAttackHit(hit);
    }
}

void CreatureAnimator::EventHit(const std::string& hitEffectName) {
    HitTargets("EventHit", hitEffectName, 1, Point::_None);
}

void CreatureAnimator::EventHitFxParam(const Ref<Object>& fxParam) {
    // The event hands over an object, and the FxParam on it supplies effect and scale. With no
    // object, or none of that component, no hit is landed.
    const Ref<FxParam> param = fxParam ? fxParam->Get<FxParam>() : nullptr;
    if (param) HitTargets("EventHitFxParam", param->hitEffet, param->scale, Point::_None);
}

void CreatureAnimator::EventHitFxParamString(const std::string& fxParamName) {
    // Looks the parameter up by the name of its object and takes the first match. Null entries are
    // passed over, and an unknown name lands no hit.
    const auto found = std::ranges::find_if(
        _listFxParam, [&](const Ref<FxParam>& param) { return param && param->GetObject()->Name() == fxParamName; });
    if (found != _listFxParam.end())
        HitTargets("EventHitFxParamString", (*found)->hitEffet, (*found)->scale, Point::_None);
}

// Differs from EventHit in aiming at the breast point and in measuring its duration from the first
// EventGrabHit.
void CreatureAnimator::EventGrabHit(const std::string& hitEffectName) {
    HitTargets("EventGrabHit", hitEffectName, 1, Point::_Breast);
}

void CreatureAnimator::EventEffect(const std::string& effectName) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    for (const Ref<Creature>& target : Targets()) {
        // Plays the effect without calling DamageCalcAttackHit, so this event itself lands no hit.
        battle->PlayHitEffect_SkillAttack(_AndroidCreature, target, Point::_Breast, effectName, 1, 0);
    }
}

void CreatureAnimator::EventThrowEffect(const std::string& effectName) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    for (const Ref<Creature>& target : Targets()) {
        const Ref<Object> effect =
            battle->PlayHitEffect_SkillAttack(_AndroidCreature, target, Point::_Breast, effectName, 1, 0);
        // The hits of a thrown effect come from the effect's own clip, which is why
        // EventThrowCount adds that clip's hits for this event. An effect without an animator is
        // still shown but goes no further.
        const Ref<FxAnimator> animator = effect ? effect->GetInChildren<FxAnimator>() : nullptr;
        if (!animator) continue;
        // Owner and target are set before the battle manager receives the animator, so it is never
        // registered without them.
        animator->SetOwner(_AndroidCreature, target);
        battle->AddThrowEffect(animator);
    }
}

void CreatureAnimator::EventEvadeCheck() {
    if (!_AndroidCreature) return;
    for (const Ref<Creature>& target : Targets()) target->MissCheckAfterMotion(_AndroidCreature);
}

void CreatureAnimator::EventDie() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    // Walks the results this attacker caused instead of Targets(), so a creature that was hurt
    // without being on the target list is reached too.
    for (const Shared<S2C_HP>& result : battle->GetAidDoerDamage(_AndroidCreature)) {
        const Ref<Creature> target = battle->GetCreature(result->Aid);
        if (!target) continue;
        // Clears the hits still expected, so the pending result is not held back for hits that the
        // clip will no longer deliver.
        target->hitCount = 0;
        // The attacker, effect name and duration are not filled in and keep the message's
        // defaults.
        CVEventSystem::Msg::AttackHited hit{.pTarget = target, .hitPos = Point::_hit_1, .hitScale = 1};
        battle->DamageCalcAttackHit(hit);
    }
}

void CreatureAnimator::EventSelfDie() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    const Shared<S2C_HP> result = battle->GetTargetDamage(_AndroidCreature);
    // Works on the result aimed at this creature itself. A result that leaves HP above 0 is left
    // pending for the usual path.
    if (!result || result->HP != 0) return;
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::HideCreatureInfo{.creature = _AndroidCreature, .hide = false});
    // Taken off the pending results once it has been acted on, so a later event does not find it
    // again.
    battle->RemoveTargetResult(result);
}

// Counted fire: one shot now, the rest `_firetTime` apart in scaled time, several in one long frame.
Routine CreatureAnimator::EventThrowProjectileFire(int shotCount) {
    if (!_AndroidCreature || shotCount <= 0) co_return;
    // The first shot goes out before any wait, so a count of 1 finishes within the same frame.
    PlayBullet(_fireEffectName, Point::_fire_1, true, Multi_Attack_Type::MULTIPLE, false, 0);
    int left = shotCount - 1;
    float waited = 0;
    while (left > 0) {
        co_await NextFrame();
        waited += Time::Delta();
        // With _firetTime at 0.1 and 4 shots, a frame of 0.25 fires two and keeps 0.05; a next
        // frame of 0.06 brings 0.11 and fires the last. The test on left stops a long frame from
        // firing more than asked, and ends the loop when the interval is 0.
        while (waited >= _firetTime && left > 0) {
            PlayBullet(_fireEffectName, Point::_fire_1, true, Multi_Attack_Type::MULTIPLE, false, 0);
            --left;
            // Subtracting keeps the remainder, so the pace does not drift with the frame rate;
            // resetting to 0 would lose 0.05 in the case above.
            waited -= _firetTime;
        }
    }
}

// The four numbered handlers differ just in the fire point. MULTIPLE applies when the creature has
// no ready skill row.
void CreatureAnimator::FireFrom(const std::string& bullet, Point firePoint) {
    if (_AndroidCreature) PlayBullet(bullet, firePoint, true, Multi_Attack_Type::MULTIPLE, false, 0);
}

void CreatureAnimator::EventThrowProjectileFire1(const std::string& bullet) {
    FireFrom(bullet, Point::_fire_1);
}

void CreatureAnimator::EventThrowProjectileFire2(const std::string& bullet) {
    FireFrom(bullet, Point::_fire_2);
}

void CreatureAnimator::EventThrowProjectileFire3(const std::string& bullet) {
    FireFrom(bullet, Point::_fire_3);
}

void CreatureAnimator::EventThrowProjectileFire4(const std::string& bullet) {
    FireFrom(bullet, Point::_fire_4);
}

// A target that dodges takes one hit from the projectile itself rather than the hits of its hit effect. The flag that
// the last target leaves decides whether the shots carry damage.
void CreatureAnimator::EventThrowProjectileNoDamageFire1(const std::string& bullet) {
    if (!_AndroidCreature) return;
    // These hits were counted in by EventThrowCount, so they are what has to be taken back below.
    const int effectHits =
        GetEventCountParmeterFireHitEffect(_AndroidCreature->ReadySkill, "EventThrowProjectileNoDamageFire1");
    bool damage = false;
    const auto judge = [&](const Ref<Creature>& target) {
        if (!target) return;
        damage = target->MissCheck(_AndroidCreature);
        // Swaps the effect's hits for a single one: with 3 expected and an effect of 3 hits, the
        // count becomes 3 + 1 - 3 = 1.
        if (damage) target->hitCount += 1 - effectHits;
    };
    // Creatures on the aimed lines are judged first and the enemy list after them, so the last
    // non-null enemy settles the flag: true followed by false fires without damage. Null entries
    // leave it as it was.
    for (const Ref<LineData>& line : _AndroidCreature->MultiTarget) {
        if (line) judge(line->LineCreature());
    }
    for (const Ref<Creature>& target : _AndroidCreature->MultiTargetEnemy) judge(target);
    PlayBullet(bullet, Point::_fire_1, damage, Multi_Attack_Type::MULTIPLE, false, 0);
}

void CreatureAnimator::PlayBullet(const std::string& effectName, Point firePoint, bool damage, Multi_Attack_Type kind,
                                  bool razer, float razerTime) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<ProjectileManager> projectiles = battle ? battle->ProjecTileManager() : nullptr;
    const Ref<Creature>& attacker = _AndroidCreature;
    if (!projectiles || !attacker) return;
    // The skill's table row overrides the type the caller passed in.
    if (attacker->ReadySkillTable) kind = static_cast<Multi_Attack_Type>(attacker->ReadySkillTable->MultiAttackType);
    std::vector<Ref<Creature>>& targets = attacker->MultiTargetEnemy;
    // A beam goes to the last target; one that is gone draws none.
    const Ref<Creature> last = targets.empty() ? nullptr : targets.back();
    // A shot is aimed either at a line or at a creature; the callers below give one and pass null
    // for the other.
    const auto at = [&](const Ref<LineData>& line, const Ref<Creature>& creature) {
        if (razer) {
            projectiles->ThrowProjectileRazer(attacker, line, creature, kLaunchDamage, effectName, firePoint,
                                              razerTime);
        } else {
            projectiles->ThrowProjectile(attacker, line, creature, kLaunchDamage, effectName, firePoint, damage);
        }
    };

    switch (kind) {
        case Multi_Attack_Type::PIERCING:
            // One throw covers the whole row instead of one per target. Aimed lines take
            // precedence, for a beam too; without them a projectile gets the whole target list and
            // a beam just the last target.
            if (!attacker->MultiTarget.empty()) {
                projectiles->ThrowProjectilePiercing(attacker, attacker->MultiTarget, {}, kLaunchDamage, effectName,
                                                     firePoint, damage);
            } else if (!targets.empty() && !razer) {
                projectiles->ThrowProjectilePiercing(attacker, {}, targets, kLaunchDamage, effectName, firePoint,
                                                     damage);
            } else if (razer && last) {
                projectiles->ThrowProjectileRazer(attacker, nullptr, last, kLaunchDamage, effectName, firePoint,
                                                  razerTime);
            }
            return;
        case Multi_Attack_Type::EXPLOSION: {
            // A burst needs a cell to go off on: the skill's centre, or else its first target.
            const int centre = attacker->CenterTargetGrid;
            const Ref<Creature> first = targets.empty() ? nullptr : targets.front();
            if (!razer) {
                // A centre of -1 means that no cell was chosen. The burst then needs a first
                // target that still exists; with neither, nothing is thrown.
                if (centre != -1 || first) {
                    projectiles->ThrowProjectileExplosion(attacker, centre, targets, kLaunchDamage, effectName,
                                                          firePoint, damage);
                }
                return;
            }
            if (!last) return;
            // Without a centre cell there is no line to aim at, so the beam goes to the last
            // target itself.
            if (centre == -1) {
                projectiles->ThrowProjectileRazer(attacker, nullptr, last, kLaunchDamage, effectName, firePoint,
                                                  razerTime);
                return;
            }
            const Ref<StageMapData> map = StageMapData::GetInstance();
            const Ref<LineData> line = map ? map->GetMonsterLineData(centre) : nullptr;
            // The line was looked up on the monster side, so it fits just when the first target is
            // a monster. Otherwise, or when the cell has no line, no beam is drawn.
            if (first && first->CreatureType() == eCreatureType::MONSTER && line) {
                projectiles->ThrowProjectileRazer(attacker, line, last, kLaunchDamage, effectName, firePoint,
                                                  razerTime);
            }
            return;
        }
        case Multi_Attack_Type::MULTIPLE:
            // Must run before MultiTarget is read below, since it replaces that list. Without a
            // centre cell the list is used as it stands.
            if (attacker->CenterTargetGrid != -1) RebuildSkillArea();
            if (attacker->MultiTarget.empty()) {
                for (const Ref<Creature>& target : targets) {
                    if (target) at(nullptr, target);
                }
                return;
            }
            // Targets get a shot at the line they stand on, and the loop after this one fires at
            // the area's empty lines. An area of 5 cells with 2 targets on it gives 2 + 3 = 5
            // shots.
            for (const Ref<Creature>& target : targets) {
                if (target) at(target->LineData(), nullptr);
            }
            // Occupied lines are left out so that a target is not fired at a second time. The loop
            // walks a copy, so a change to MultiTarget during a throw does not disturb it.
            for (const Ref<LineData>& line : std::vector<Ref<LineData>>(attacker->MultiTarget)) {
                if (line && !line->LineCreature()) at(line, nullptr);
            }
            return;
        // A table value outside the three types launches nothing.
        default: return;
    }
}

// The cells of a MULTIPLE skill aimed at an enemy cell: its level's area laid with its anchor on the centre cell,
// every cell of it whether or not someone stands there.
void CreatureAnimator::RebuildSkillArea() {
    // Relies on the caller having checked the creature, as PlayBullet does.
    Creature& attacker = *_AndroidCreature;
    const Shared<Table_Skill> skill = attacker.ReadySkillTable;
    std::vector<Ref<LineData>> area;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    constexpr int32_t kEnemyGrid = 4;
    if (!skill || !map || skill->TargetType != kEnemyGrid) {
        // Other target types end with an empty list, which sends PlayBullet down its branch of one
        // shot per target creature.
        attacker.MultiTarget = area;
        return;
    }
    // The level 1 row is the fallback. A Character replaces it with its own row for the same
    // skill; if several match, the last one wins. Other creatures keep level 1.
    Shared<Table_SkillLevel> level = Common::Tables().GetTableSkillLevel(skill->Key, 1);
    if (const auto* character = dynamic_cast<const Character*>(&attacker)) {
        for (const Shared<Table_SkillLevel>& own : character->TableSkillLevel()) {
            if (own && own->SkillIndex == skill->Key) level = own;
        }
    }
    const Shared<Table_Grid> grid = level ? Common::Tables().GetTableGrid(level->GridIndex) : nullptr;
    // The area lies on the side facing the attacker: a monster's cells are looked up among the
    // character lines, another creature's among the monster lines.
    const bool onPlayers = attacker.CreatureType() == eCreatureType::MONSTER;
    const auto lineAt = [&](int index) {
        return onPlayers ? map->GetCharacterLineData(index) : map->GetMonsterLineData(index);
    };
    const Ref<LineData> centre = lineAt(attacker.CenterTargetGrid);
    if (grid && centre) {
        for (const TargetGridData& cell : GameTables::GetTargetGridData(grid)) {
            // Shifts the table cell so that the grid's standard point falls on the centre line's
            // row and cell. A cell for which this gives no index is dropped, so the area can be
            // smaller than its table row.
            const std::optional<int> index =
                grid::StampArea(centre->Row(), centre->Cell(), cell.pos, grid->StandardPoint);
            if (!index) continue;
            if (const Ref<LineData> line = lineAt(*index)) area.push_back(line);
        }
    }
    // Assigned even when the grid or the centre was not found, so lines from an earlier shot do
    // not linger.
    attacker.MultiTarget = area;
}

// Adds up the hits the ready clip will bring. Two launches, a counted fire of 4, one direct hit
// and a thrown effect with 3 hits of its own give 2 + 4 + 1 + 3 = 10. The tests run in order and
// an event counts by the first one it meets.
int CreatureAnimator::EventThrowCount() const {
    const Shared<AnimationClip> clip = ReadyClip();
    int count = 0;
    if (!clip) return count;
    for (const AnimationEvent& event : clip->Events) {
        const std::string_view name = event.name;
        if (IsLaunch(name)) {
            ++count;
        } else if (name == creature_clips::kCountedFire) {
            // The integer is the number of shots asked for, and each shot counts as one hit.
            count += event.integer;
        } else if (creature_clips::Among(creature_clips::kHitEvents, name)) {
            ++count;
        } else if (name == "EventThrowEffect") {
            count += EffectHits(event.text);
        } else if (name == "EventThrowProjectileNoDamageFire1" && !event.text.empty()) {
            // Counts the hits of the bullet's hit effect, not the launch itself;
            // EventThrowProjectileNoDamageFire1 later trades them for one hit where needed.
            count += EffectHits(BulletHitEffect(event.text));
        }
    }
    return count;
}

int CreatureAnimator::ThrowCount() const {
    return _AndroidCreature ? GetEventCountParmeterInt(_AndroidCreature->ReadySkill, "EventThrowProjectileFire") : 0;
}

// Sums three event names of the ready clip; launches, thrown effects and EventGrabHit do not enter
// into it.
int CreatureAnimator::MeleeAttackCount() const {
    if (!_AndroidCreature) return 0;
    const Type skill = _AndroidCreature->ReadySkill;
    return GetEventCount(skill, "EventHit") + GetEventCount(skill, "EventHitFxParam") +
           GetEventCount(skill, "EventHitFxParamString");
}

int CreatureAnimator::GetEventCountParmeterEffect(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    int count = 0;
    if (!clip) return count;
    for (const AnimationEvent& event : clip->Events) {
        // The event's text names the effect directly. Two events naming an effect of 2 hits give
        // 4, and an empty text adds 0.
        if (event.name == name) count += EffectHits(event.text);
    }
    return count;
}

int CreatureAnimator::GetEventCountParmeterFireHitEffect(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    int count = 0;
    if (!clip) return count;
    for (const AnimationEvent& event : clip->Events) {
        // Here the text names a bullet, so the hit effect is looked up first and its hits are
        // counted. Empty text is sorted out beforehand because BulletHitEffect would go straight
        // to a load.
        if (event.name == name && !event.text.empty()) count += EffectHits(BulletHitEffect(event.text));
    }
    return count;
}

// Pools what a kind's clip fires and shows, one load a frame, before the clip needs it.
Routine CreatureAnimator::PreLoadFxBullet(eAndroidAnimationType type) {
    Shared<AnimationClip> clip = GetClip(type);
    // The two skill kinds have a second source for their clip; for other kinds a missing clip ends
    // the routine.
    if (!clip && (type == Type::skill1 || type == Type::skill2)) clip = GetClipInEditor(type);
    const Ref<ObjectPools> pools = ObjectPools::Instance();
    if (!clip || !pools) co_return;
    // The loop stretches over many frames, so it walks its own copy of the events and does not
    // depend on the clip's list staying as it was.
    const std::vector<AnimationEvent> events = clip->Events;
    for (const AnimationEvent& event : events) {
        if (event.text.empty()) continue;
        if (IsLaunch(event.name)) {
            // A bullet that cannot be pooled ends the routine, and the events after it are not
            // preloaded. The result for its hit effect, by contrast, is not looked at.
            if (!pools->PreLoadBulletEffect(event.text, kPreloadedShots)) co_return;
            const std::string hit = BulletHitEffect(event.text);
            if (!hit.empty()) pools->PreLoadFxEffect(hit, kPreloadedShots);
        } else if (event.name == "EventHit" || event.name == "EventHitFxParam" || event.name == "EventThrowEffect") {
            if (!pools->PreLoadFxEffect(event.text, kPreloadedShots)) co_return;
        } else {
            // Skips the wait below, so events with nothing to pool cost no frame.
            continue;
        }
        // A launch pools its bullet and the hit effect before this wait, so both fall in the same
        // frame.
        co_await NextFrame();
    }
}

void CreatureAnimator::PreLoadBulletHit() {
    const Ref<ObjectPools> pools = ObjectPools::Instance();
    // The last condition is itself the load, so it has to come after the checks for a name and for
    // the pools. When it fails, the hit effect is not pooled either.
    if (_fireEffectName.empty() || !pools || !pools->PreLoadBulletEffect(_fireEffectName, kPreloadedCountedShots))
        return;
    const std::string hit = BulletHitEffect(_fireEffectName);
    if (!hit.empty()) pools->PreLoadFxEffect(hit, kPreloadedCountedShots);
}

}  // namespace corvane
