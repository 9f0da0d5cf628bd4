// The line move attack of SKILLATTACK: an attacker whose target stands in another row, and whose clip has no dash of
// its own, jumps within its grid to the slot in the target's row, attacks from there and jumps home. A creature that
// stands in that slot steps aside for the visit and back afterwards.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_motion.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/line_data.h"
#include "client/tables/model/character_rows.h"
#include "platform/engine/core/engine.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

using motion::kJumpSeconds;
using motion::Lerp;
constexpr float kLowering = 0.001f;

void Play(const Ref<Creature>& creature, eAndroidAnimationType type) {
    if (creature && creature->Animator()) creature->Animator()->PlayAnimation(type, true);
}

// The skill's variant that plays during the jump.
eAndroidAnimationType NoDelay(eAndroidAnimationType skill) {
    if (skill == eAndroidAnimationType::skill2) return eAndroidAnimationType::skill2_nodelay;
    if (skill == eAndroidAnimationType::skill1) return eAndroidAnimationType::skill1_nodelay;
    return skill;
}

}  // namespace

// Two shapes: a model with skill1_nodelay attacks during the jump itself, any other lands, attacks
// and then jumps home. Late results are shown once the attacker is home, before the change to
// IDLE.
Routine CreatureState_SkillAttack::LineMoveAttack() {
    // OnEnter does not list JumpMove; this sequence needs it for the step times of both creatures.
    ListenFor({eType::JumpMove});
    const Ref<CreatureAnimator>& animator = Self()->Animator();
    const bool attacksWhileJumping = animator && animator->HasClip(eAndroidAnimationType::skill1_nodelay);
    if (attacksWhileJumping) {
        co_await MoveToTargetRow(true);
        co_await MoveBackkToTargetRow(true);
    } else {
        co_await MoveToTargetRow(false);
        co_await AttackToEnemy(eAndroidAnimationType::NONE);
        co_await MoveBackkToTargetRow(false);
    }
    co_await LateDamage();
    Fsm()->ChangeState(eFSM_Creature_State::IDLE);
}

// The slot in the attacker's column and the target's row (or the centre cell's row) of the attacker's own grid.
void CreatureState_SkillAttack::AimAtTargetRow() {
    const Ref<Creature> creature = Self();
    // The grid has nine cells, three to a row, counted from 0. From slot 2 own is 1: a target two
    // rows further gives 1 + 3 * 2 = 7, and centre cell 5 gives 1 + 3 * 1 = 4.
    const int own = creature->LineSpot() - 1;
    const int index =
        _CenterTargetGrid == -1 ? own + 3 * (target->Row() - creature->Row()) : own % 3 + 3 * (_CenterTargetGrid / 3);
    lineData = creature->OwnLineData(std::clamp(index, 0, 8));
    // Without a slot record the goal is the attacker's own position, so it jumps in place.
    _targetPos = lineData ? lineData->GetObject()->Position() - Vec3(0, kLowering, 0) : GetObject()->Position();
}

// The slot's occupant, or an autopilot summon standing there alone; it steps aside only when it has a back step.
void CreatureState_SkillAttack::FindOccupant() {
    lineIsPc = nullptr;
    if (lineData) {
        lineIsPc = lineData->LineCreature();
        const std::vector<Ref<Summon>>& summons = lineData->ListLineSummon();
        if (!lineIsPc && !summons.empty() && summons.front() && summons.front()->TableSummon &&
            summons.front()->TableSummon->SummonType == static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT)) {
            lineIsPc = summons.front();
        }
    }
    // lineIsPc can be set while this is false; the occupant then stays put, and the later steps
    // test this flag before moving it.
    _occupantMoves = lineIsPc && lineIsPc != Self() && lineIsPc->Animator() &&
                     lineIsPc->Animator()->HasClip(eAndroidAnimationType::backstep);
    if (_occupantMoves) _occupantStart = lineIsPc->GetObject()->Position();
}

Routine CreatureState_SkillAttack::MoveToTargetRow(bool attackWhileJumping) {
    const Ref<Creature> creature = Self();
    JumpMoveTime = 0;
    JumpLineMoveTime = 0;
    AimAtTargetRow();
    Play(creature, eAndroidAnimationType::frontstep);
    JumpMoveTime = JumpTimeFor(creature->Animator(), eAndroidAnimationType::frontstep);
    const Vec3 start = GetObject()->Position();
    FindOccupant();
    // Set before the jump begins, so that ReturnFromTargetRow also brings the attacker home when a
    // charge breaks off the visit midway.
    _inTargetRow = true;
    if (_occupantMoves) {
        _occupantEnd = _occupantStart + motion::StepAside(lineIsPc->CreatureType() != eCreatureType::MONSTER);
        Play(lineIsPc, eAndroidAnimationType::backstep);
    }
    // No landing clip for an attacking jump: a rest clip would replace the skill still playing.
    co_await JumpTo(start, _targetPos, attackWhileJumping,
                    attackWhileJumping ? eAndroidAnimationType::NONE : creature->CurIdle, true);
}

Routine CreatureState_SkillAttack::MoveBackkToTargetRow(bool afterAttackingJump) {
    const Ref<Creature> creature = Self();
    JumpMoveTime = 0;
    JumpLineMoveTime = 0;
    if (!afterAttackingJump) Play(creature, eAndroidAnimationType::idle01);
    // The visit does not change LineSpot, unlike the guard's swap, so it still names the home
    // slot.
    const Ref<Object> home = creature->OwnSpawnPoint(creature->LineSpot() - 1);
    const Vec3 start = GetObject()->Position();
    const Vec3 end = home ? home->Position() : start;
    // Looked up again, because the slot's occupant may have changed during the attack; its start
    // is then where it stands now.
    FindOccupant();
    if (_occupantMoves) {
        _occupantEnd = lineData->GetObject()->Position();
        if (!afterAttackingJump) lineIsPc->PlayAnimation(eAndroidAnimationType::idle01, true);
    }
    if (!afterAttackingJump) co_await EndOfFrame();
    Play(creature, eAndroidAnimationType::frontstep);
    JumpMoveTime = JumpTimeFor(creature->Animator(), eAndroidAnimationType::frontstep);
    if (_occupantMoves) Play(lineIsPc, eAndroidAnimationType::frontstep);
    co_await JumpTo(start, end, false, afterAttackingJump ? eAndroidAnimationType::NONE : eAndroidAnimationType::idle01,
                    !afterAttackingJump);
    _inTargetRow = false;
}

// Ends a visit at once, without a jump, and does nothing when there is none. The charge event uses
// it before the state changes, as CHARGEIDLE records the creature's position on entry.
void CreatureState_SkillAttack::ReturnFromTargetRow() {
    if (!_inTargetRow) return;
    _inTargetRow = false;
    const Ref<Creature> creature = Self();
    if (const Ref<Object> home = creature->OwnSpawnPoint(creature->LineSpot() - 1)) {
        GetObject()->SetPosition(home->Position());
    }
    if (!_occupantMoves || !lineIsPc || !lineData) return;
    lineIsPc->GetObject()->SetPosition(lineData->GetObject()->Position());
    Play(lineIsPc, lineIsPc->CurIdle);
}

Routine CreatureState_SkillAttack::JumpTo(Vec3 start, Vec3 end, bool attackWhileJumping, eAndroidAnimationType landing,
                                          bool occupantRests) {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    while (JumpMoveTime == 0) co_await NextFrame();
    // The attack runs beside the jump as a routine of its own, started once the step time is
    // known; its handle is kept for the wait at the end.
    if (attackWhileJumping) _jumpAttack = Run(AttackToEnemy(NoDelay(creature->ReadySkill)), "JumpAttack");
    float elapsed = 0;
    float lineElapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        self->SetPosition(Lerp(start, end, elapsed / JumpMoveTime));
        // kJumpSeconds ends the loop whatever the step time was; with 0.4 s reported, 0.1 s is a
        // quarter of the way. The exact goals are set below.
        if (elapsed > kJumpSeconds) break;
        if (_occupantMoves && lineIsPc && JumpLineMoveTime != 0) {
            lineElapsed += Time::Delta();
            lineIsPc->GetObject()->SetPosition(Lerp(_occupantStart, _occupantEnd, lineElapsed / JumpLineMoveTime));
        }
        co_await NextFrame();
    }
    if (landing != eAndroidAnimationType::NONE) Play(creature, landing);
    self->SetLocalScale(Vec3(1));
    self->SetPosition(end);
    if (_occupantMoves && lineIsPc) {
        if (occupantRests) Play(lineIsPc, lineIsPc->CurIdle);
        lineIsPc->GetObject()->SetPosition(_occupantEnd);
    }
    // An attacking jump returns once the skill is over too; otherwise the jump home would start
    // while it plays.
    if (attackWhileJumping) {
        while (_jumpAttack.IsRunning()) co_await NextFrame();
    } else if (landing != eAndroidAnimationType::NONE) {
        co_await EndOfFrame();
    }
}

}  // namespace corvane
