// SKILLATTACK: one server action played by its actor, from the round's order until the actor rests again. The state
// decides nothing: it picks how the action shows (a delayed skill, an own-side skill, an attack in place or a line
// move), plays the skill clip whose events deal the hits, and once the clip, the projectiles and the effects are over
// shows every result of the action still pending.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/presentation/projectile.h"
#include "client/battle/presentation/projectile_explosion.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/log.h"
#include "platform/engine/animation/tween.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr uint8_t kCounterAttack = 2;
constexpr uint8_t kDelayedSkill = 3;
constexpr uint8_t kAssistMark = 200;
constexpr uint8_t kFieldResult = 'F';
constexpr float kLowering = 0.001f;
constexpr float kFallHeight = 50;
constexpr int32_t kShotDamage = 10;

}  // namespace

// Takes the centre cell (-1 for none), the flag that Exit reports as IsNotRemoveCreature, and the
// server's record. The fields are reset first, as they may still hold the previous action's
// values, and the hit counts are set before a sequence starts the clip that deals the hits.
void CreatureState_SkillAttack::OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) {
    ListenFor({eType::ChargeAttackStarted, eType::ChargeIdleChange, eType::SummonLineMove});
    _CenterTargetGrid = ParamOr(param1, int32_t{-1});
    _isNotRemoveCreature = ParamOr(param2, uint8_t{0});
    _endActionType = EndActionType::Normal;
    _damageEnded = false;
    lineIsPc = nullptr;
    _inTargetRow = false;
    JumpMoveTime = 0;
    target = nullptr;
    const Ref<Creature> creature = Self();
    creature->PlayAnimation(creature->CurIdle, true);
    // An entry without the server's record (a directed summoning, a preview) has no special entries.
    _attackTargetInfo = ParamOr<Shared<AttackTargetInfo>>(param3, nullptr);
    if (_attackTargetInfo) {
        creature->ReadySkillTable = Common::Tables().GetTableSkill(_attackTargetInfo->AttackerSkillKeyString);
        const auto& specials = _attackTargetInfo->SsInfoList;
        if (!specials.empty() && (specials.front()->Type == kCounterAttack || specials.front()->Type == kAssistMark)) {
            _isNotRemoveCreature = 1;
        }
    }
    creature->MultiTarget.clear();
    if (!creature->MultiTargetEnemy.empty()) target = creature->MultiTargetEnemy.front();
    SetHitCounts();
    ChooseSequence();
}

// The first source that is not zero counts: throw events, then throws, then melee blows. With 0, 0
// and 3 every victim expects 3. Without an animator the old counts stay.
void CreatureState_SkillAttack::SetHitCounts() {
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator>& animator = creature->Animator();
    if (!animator) return;
    int hits = animator->EventThrowCount();
    if (hits == 0) hits = animator->ThrowCount();
    if (hits == 0) hits = animator->MeleeAttackCount();
    for (const Ref<Creature>& victim : creature->MultiTargetEnemy) {
        // HIT, IDLE and JUMPMOVE read this count to tell the last blow, which triggers the knock
        // back and the return to rest.
        if (victim) victim->hitCount = hits;
    }
}

bool CreatureState_SkillAttack::IsDelaySkill() const {
    return _attackTargetInfo &&
           std::ranges::any_of(_attackTargetInfo->SsInfoList,
                               [](const Shared<SpecialSkillInfo>& special) { return special->Type == kDelayedSkill; });
}

// Needs a target unless the creature is a summon; ChooseSequence has ruled out null before it
// asks.
bool CreatureState_SkillAttack::IsInPlace() const {
    const Ref<Creature> creature = Self();
    if (creature->CreatureType() == eCreatureType::SUMMON) return true;
    const Ref<CreatureAnimator>& animator = creature->Animator();
    const bool dashes = animator && animator->GetEventCount(creature->ReadySkill, "EventMoveMotionStart") > 0;
    // Slots count from 1, centre cells from 0. Slot 4 gives (4 - 1) / 3 = 1, the same row as slot
    // 6; centre cell 7 lies in row 7 / 3 = 2.
    const int row = (creature->LineSpot() - 1) / 3;
    return dashes || (target->LineSpot() - 1) / 3 == row || (_CenterTargetGrid != -1 && _CenterTargetGrid / 3 == row);
}

void CreatureState_SkillAttack::ChooseSequence() {
    const Ref<Creature> creature = Self();
    // No target, or one of the actor's own type, means an own-side skill. The delayed skill is
    // tested first in both branches, so it wins over any other way to play the action.
    if (!target || target->CreatureType() == creature->CreatureType()) {
        if (IsDelaySkill()) {
            Run(DelaySkill(), "DelaySkill");
            return;
        }
        ApplyBuffChect();
        Run(BuffSkill(), "BuffSkill");
        return;
    }
    _myStartPos = GetObject()->Position();
    _targetPos = target->GetObject()->Position();
    if (IsDelaySkill()) {
        Run(DelaySkill(), "DelaySkill");
    } else if (IsInPlace()) {
        Run(Attack(), "Attack");
    } else {
        Run(LineMoveAttack(), "LineMoveAttack");
    }
}

// Shows the buffs here when the clip has no EventApplyBuff of its own; with the event present it
// is left to the clip.
void CreatureState_SkillAttack::ApplyBuffChect() {
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator>& animator = creature->Animator();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && (!animator || animator->GetEventCount(creature->ReadySkill, "EventApplyBuff") == 0)) {
        battle->AnimatorSpwanBuffect(creature->GetAid());
    }
}

Routine CreatureState_SkillAttack::Attack() {
    const Ref<Object>& self = GetObject();
    // The home position is kept across the attack, so that putting it back also undoes whatever a
    // dash left behind. That comes after LateDamage, which still waits for shots and effects.
    const Vec3 home = self->LocalPosition();
    self->SetLocalPosition(home - Vec3(0, kLowering, 0));
    co_await AttackToEnemy(eAndroidAnimationType::NONE);
    co_await LateDamage();
    self->SetLocalPosition(home);
    Fsm()->ChangeState(eFSM_Creature_State::IDLE);
}

Routine CreatureState_SkillAttack::BuffSkill() {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    const Vec3 home = self->LocalPosition();
    self->SetLocalPosition(home - Vec3(0, kLowering, 0));
    const bool monsters = target && target != creature && target->CreatureType() == eCreatureType::MONSTER &&
                          creature->CreatureType() == eCreatureType::MONSTER;
    // A monster that helps another in a different column turns towards it; creatures stand upright, so the facing
    // is a turn about the vertical axis alone.
    if (monsters && target->Cell() != creature->Cell()) {
        const bool right = target->GetObject()->Position().x > self->Position().x;
        self->SetLocalRotation(right ? TurnedAbout(kNoRotation) : kNoRotation);
    }
    co_await AttackToEnemy(eAndroidAnimationType::NONE);
    co_await LateDamage();
    self->SetLocalPosition(home);
    self->SetLocalRotation(kNoRotation);
    Fsm()->ChangeState(eFSM_Creature_State::IDLE);
}

Routine CreatureState_SkillAttack::DelaySkill() {
    // Exit sends this with the end message, so that the round learns the action was a delayed one.
    // No skill clip plays here; LateDamage waits until the falling shots are gone.
    _endActionType = EndActionType::Delay;
    PlayBullet({}, eCreatureSpecialPositionType::_fire_1, true, 0);
    co_await LateDamage();
    Fsm()->ChangeState(eFSM_Creature_State::IDLE);
}

// Reads ReadySkillTable unchecked, so the caller tests it first. A skill on the actor itself, or
// without a target, uses the text without a target name.
void CreatureState_SkillAttack::LogSkill() {
    const Ref<Creature> creature = Self();
    const std::string& skill = creature->ReadySkillTable->SkillName;
    const std::string text = target && target != creature
                                 ? Localization::Format("634", creature->GetName(), target->GetName(), skill)
                                 : Localization::Format("635", creature->GetName(), skill);
    Handler::Broadcast(Msg::BattleLogText{.logText = text});
}

// Tries the cut-ins in a fixed order and stops at the first that OnBattleCutin accepts: skill
// used, success, critical, then counter or support. A critical one is therefore asked for only
// when the success one was not accepted.
void CreatureState_SkillAttack::ShowCutins(bool withSpecialEntries) {
    const Ref<Character> character = Self().As<Character>();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!character || !battle || !character->GetPcInfo() || !character->ReadySkillTable) return;
    const ClientPcInfo& pc = *character->GetPcInfo();
    const std::string& key = character->ReadySkillTable->Key;
    if (pc.OnBattleCutin(CUT_IN_CONDITION::USE_SKILL, key)) return;
    const std::vector<Shared<S2C_HP>> results = battle->GetTargetFromAidDamage(character);
    // none_of is true for an empty list as well, so an action without results, or whose results
    // all have zero damage, gets no further cut-in.
    if (std::ranges::none_of(results, [](const Shared<S2C_HP>& r) { return r->Damage != 0; })) return;
    if (pc.OnBattleCutin(CUT_IN_CONDITION::SKILL_SUCCESS, key)) return;
    if (std::ranges::any_of(results, [](const Shared<S2C_HP>& r) { return r->IsCri == 1; }) &&
        pc.OnBattleCutin(CUT_IN_CONDITION::SKILL_CRITICAL, key)) {
        return;
    }
    if (!withSpecialEntries || !_attackTargetInfo || _attackTargetInfo->SsInfoList.empty()) return;
    const bool counter = _attackTargetInfo->SsInfoList.front()->Type == kCounterAttack;
    pc.OnBattleCutin(counter ? CUT_IN_CONDITION::ON_COUNTER : CUT_IN_CONDITION::ON_SUPPORT_ATK, "0");
}

// The attack step: the skill clip plays to its end. A clip the model lacks is passed over, so that the action still
// ends; a charging clip is ended by its own event instead.
Routine CreatureState_SkillAttack::AttackToEnemy(eAndroidAnimationType skillType) {
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator> animator = creature->Animator();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && animator && animator->GetEventCount(creature->ReadySkill, "EventApplyBuff") == 0) {
        battle->AnimatorMySpwanBuffect(creature->GetAid());
    }
    const eAndroidAnimationType played = skillType == eAndroidAnimationType::NONE ? creature->ReadySkill : skillType;
    creature->PlayAnimation(played, true);
    if (creature->ReadySkillTable) {
        LogSkill();
        ShowCutins(true);
    }
    // There is no clip end to wait for when the model lacks the clip. Returning lets the caller go
    // on to LateDamage, which shows the results without any clip event.
    if (!animator || !animator->HasClip(played)) {
        LogWarning("{}: the model has no clip {} for its skill; it is passed over", GetObject()->Path(),
                   static_cast<int>(played));
        co_return;
    }
    std::vector<eAndroidAnimationType> ends{eAndroidAnimationType::missskill1, eAndroidAnimationType::missskill2,
                                            eAndroidAnimationType::skill1, eAndroidAnimationType::skill2,
                                            eAndroidAnimationType::skill1_nodelay};
    // With a charge event in the clip, the end of skill2_nodelay must not end this step: the
    // sequence would go on to LateDamage and IDLE, while the event leads to CHARGEIDLE.
    if (animator->GetEventCount(creature->ReadySkill, "EventChargeIdleChange") == 0) {
        ends.push_back(eAndroidAnimationType::skill2_nodelay);
    }
    Routine clipEnd = WaitClipEnd(std::move(ends));
    co_await clipEnd;
    // Beams that no clip event told to fade end with the clip.
    if (const Ref<ProjectileManager> projectiles = battle ? battle->ProjecTileManager() : nullptr) {
        projectiles->EndUnfadedRazers();
    }
}

// Runs after the attack in this order: wait until no projectile or effect is left, drop the
// remaining projectiles, show the results still pending, then end the damage. EndDamage is last
// because it sends guards home, who must still be there for the late blows.
Routine CreatureState_SkillAttack::LateDamage() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<ProjectileManager> projectiles = battle ? battle->ProjecTileManager() : nullptr;
    const auto inFlight = [&battle, &projectiles] {
        return (projectiles && projectiles->NumOfProjectilesInCurRound() > 0) ||
               (battle && (battle->GetThrowEffectCount() > 0 || battle->GetHitEffectCount() > 0));
    };
    while (inFlight()) co_await NextFrame();
    if (projectiles) projectiles->removeAllProjectile();
    co_await NextFrame();
    const Ref<Creature> creature = Self();
    if (battle) {
        for (const Shared<S2C_HP>& result : battle->GetAidDoerDamage(creature)) {
            if (result->BuffEffectType == kFieldResult) continue;
            const Ref<Creature> victim = battle->GetCreature(result->Aid);
            if (!victim) continue;
            // Zero makes this the victim's last blow, so its HIT state returns to rest after the
            // reaction instead of waiting for more.
            victim->hitCount = 0;
            Msg::AttackHited hit{
                .pTarget = victim, .hitPos = eCreatureSpecialPositionType::_hit_1, .hitEffettTime = 0, .hitScale = 1};
            battle->DamageCalcAttackHit(hit);
        }
        battle->SpwanBuffect(creature->GetAid());
    }
    if (creature->Animator()) creature->Animator()->EventSkillEnd();
    EndDamage();
}

// Every target still counting blows that will not land stops counting, and the guards may go home.
void CreatureState_SkillAttack::EndDamage() {
    // LateDamage, a charge and Recover can each get here in one action; the flag lets the first
    // one through, so the counts are cleared and the message sent once.
    if (_damageEnded) return;
    _damageEnded = true;
    for (const Ref<Creature>& victim : Self()->MultiTargetEnemy) {
        if (victim) victim->hitCount = 0;
    }
    // HIT stops waiting for blows on this message and JUMPMOVE starts its move back on it; without
    // it both would stay as they are.
    Handler::Broadcast(Msg::AttackingDamageEnd{});
}

void CreatureState_SkillAttack::Recover() {
    EndDamage();
    CreatureState::Recover();
}

// Whatever way the action ends, the change of state comes through here, so the round gets its end
// message from one place. _endActionType is Normal unless DelaySkill set it.
void CreatureState_SkillAttack::Exit() {
    CreatureState::Exit();
    Tween::CancelAll(GetObject());
    Handler::Broadcast(Msg::RoundActionEndCreateure{
        .endCreature = Self(), .IsNotRemoveCreature = _isNotRemoveCreature, .endActionType = _endActionType});
}

// These messages are broadcast, so each case first checks that its creature is this one, or the
// occupant of the visited slot for a jump time.
void CreatureState_SkillAttack::HandleEvent(Msg::Base& msg) {
    const Ref<Creature> creature = Self();
    switch (msg.Type) {
        case eType::ChargeAttackStarted: {
            const auto& dash = static_cast<const Msg::ChargeAttackStarted&>(msg);
            if (dash.pCreature == creature) MoveAttackToEnemy(dash.moveTime, dash.range, dash.moveBack);
            break;
        }
        case eType::SummonLineMove: {
            const auto& move = static_cast<const Msg::SummonLineMove&>(msg);
            if (move.pCreature == creature) MoveSummonLine(move.moveLine, move.moveTime, move.moveBack);
            break;
        }
        // A charge ends the action here, and its damage with it, so that guards jump home.
        case eType::ChargeIdleChange:
            if (static_cast<const Msg::ChargeIdleChange&>(msg).creature == creature) {
                // CHARGEIDLE records the object's position as CurrentPos on entry, so the attacker
                // must be back in its own slot before the change.
                ReturnFromTargetRow();
                EndDamage();
                Fsm()->ChangeState(eFSM_Creature_State::CHARGEIDLE);
            }
            break;
        case eType::JumpMove: {
            const auto& jump = static_cast<const Msg::JumpMove&>(msg);
            if (jump.pCreature == creature) {
                JumpMoveTime = jump.moveTime;
            } else if (jump.pCreature && jump.pCreature == lineIsPc) {
                JumpLineMoveTime = jump.moveTime;
            }
            break;
        }
        default: break;
    }
}

// Tweens x and y and leaves z as it is. A dash back swaps the roles: it heads for _myStartPos and
// stores the present position there.
void CreatureState_SkillAttack::MoveAttackToEnemy(float endTime, float range, bool back) {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    if (back) {
        _targetPos = _myStartPos;
        _myStartPos = self->Position();
        Tween::MoveX(self, _targetPos.x, endTime);
        Tween::MoveY(self, _targetPos.y, endTime);
        return;
    }
    if (!target) return;
    Vec3 destination = target->CurrentPos;
    Ref<Creature> reference = target;
    // With a centre cell the dash aims at that cell instead of the first target: at its occupant's
    // CurrentPos, or at the slot itself when nobody stands there. reference is then null, so the
    // melee position below is not consulted.
    if (_CenterTargetGrid != -1) {
        const Ref<StageMapData> map = StageMapData::GetInstance();
        const Ref<LineData> slot = !map ? nullptr
                                   : target->CreatureType() == eCreatureType::MONSTER
                                       ? map->GetMonsterLineData(_CenterTargetGrid)
                                       : map->GetCharacterLineData(_CenterTargetGrid);
        if (slot) {
            reference = slot->LineCreature();
            destination = reference ? reference->CurrentPos : slot->GetObject()->Position();
        }
    }
    const bool monster = creature->CreatureType() == eCreatureType::MONSTER;
    // Monsters stop to the right of the goal and others to the left. With range 20 and a goal at x
    // 300, a character stops at 300 - 25 = 275; a target with a melee position drops the extra 5
    // and measures from that position.
    float offset = monster ? range + 5 : -(range + 5);
    if (reference && reference->IsSpecialPos(eCreatureSpecialPositionType::_meleePos)) {
        destination.x = reference->GetSpecialPos(eCreatureSpecialPositionType::_meleePos).x;
        offset = monster ? range : -range;
    }
    Tween::MoveX(self, destination.x + offset, endTime);
    Tween::MoveY(self, destination.y, endTime);
    _myStartPos = self->Position();
}

void CreatureState_SkillAttack::MoveSummonLine(const Ref<LineData>& line, float endTime, bool back) {
    // A null line is treated as a move back. The range is not read on the way back, so 0 serves.
    if (back || !line) return MoveAttackToEnemy(endTime, 0, true);
    const Ref<Object>& self = GetObject();
    const Vec3 to = line->GetObject()->Position();
    _myStartPos = self->Position();
    Tween::MoveX(self, to.x, endTime);
    Tween::MoveY(self, to.y, endTime);
}

// A delayed skill's projectiles fall from above the screen onto their targets; the template is the one its clip
// names, and the damage value of every shot is 10.
void CreatureState_SkillAttack::PlayBullet(const std::string&, eCreatureSpecialPositionType posType, bool isDamage,
                                           int) {
    const Ref<Creature> creature = Self();
    // DelaySkill does not pass through AttackToEnemy, so its cut-ins are shown from here, without
    // the counter and support ones.
    if (creature->CreatureType() == eCreatureType::CHARACTER && creature->ReadySkillTable) ShowCutins(false);
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<ProjectileManager> projectiles = battle ? battle->ProjecTileManager() : nullptr;
    if (!_attackTargetInfo || !projectiles) return;
    const std::string& key = _attackTargetInfo->AttackerSkillKeyString;
    const Shared<Table_Skill> skill = Common::Tables().GetTableSkill(key);
    const Ref<CreatureAnimator>& animator = creature->Animator();
    const std::string bullet =
        animator ? animator->GetEventString(creature->GetSkillAnim(key, {}), "EventDelaySkillBullet") : std::string();
    if (!skill || bullet.empty() || creature->MultiTargetEnemy.empty()) return;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Ref<Object> anchor = map ? map->GetCamPositon() : nullptr;
    const Vec3 camera = anchor ? anchor->Position() : Vec3(0);
    const std::vector<Ref<Creature>>& targets = creature->MultiTargetEnemy;
    const int32_t center = creature->CenterTargetGrid;
    switch (static_cast<Multi_Attack_Type>(skill->MultiAttackType)) {
        case Multi_Attack_Type::PIERCING:
            projectiles->ThrowProjectilePiercing(creature, {}, targets, kShotDamage, bullet, posType, isDamage);
            break;
        case Multi_Attack_Type::EXPLOSION: {
            const Ref<ProjectileExplosion> shot = projectiles->ThrowProjectileExplosion(
                creature, center, targets, kShotDamage, bullet, posType, isDamage);
            if (!shot) break;
            // Starts kFallHeight above the camera anchor: at a camera y of 100 that is 150. The
            // centre slot, when there is one, supplies x, and it supplies z when there is no
            // target.
            Vec3 start{camera.x, camera.y + kFallHeight, target ? target->GetObject()->Position().z : camera.z};
            // center counts on the opposing side's grid: a monster's shot looks in the characters'
            // slots, any other in the monsters'.
            const Ref<LineData> slot = center == -1 || !map ? nullptr
                                       : creature->CreatureType() == eCreatureType::MONSTER
                                           ? map->GetCharacterLineData(center)
                                           : map->GetMonsterLineData(center);
            if (slot) {
                start.x = slot->GetObject()->Position().x;
                if (!target) start.z = slot->GetObject()->Position().z;
            }
            // Routines already running on the shot could go on moving it from its old start, so
            // they are stopped before it is placed; Init then follows with the new position in
            // effect.
            shot->StopAllRoutines();
            shot->GetObject()->SetPosition(start);
            shot->Init(creature, center, targets, bullet, kShotDamage, true, nullptr);
            break;
        }
        case Multi_Attack_Type::MULTIPLE:
            // One shot per target, placed over that target's x. A shot that could not be made is
            // skipped without stopping the rest.
            for (const Ref<Creature>& victim : targets) {
                if (!victim) continue;
                const Ref<Projectile> shot =
                    projectiles->ThrowProjectile(creature, nullptr, victim, kShotDamage, bullet, posType, isDamage);
                if (!shot) continue;
                shot->StopAllRoutines();
                shot->GetObject()->SetPosition({victim->GetObject()->Position().x, camera.y + kFallHeight, camera.z});
                shot->Init(creature, nullptr, victim, bullet, kShotDamage, isDamage,
                           creature->GetSpecialTransform(posType));
            }
            break;
        default: break;
    }
}

}  // namespace corvane
