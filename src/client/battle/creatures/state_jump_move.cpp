// JUMPMOVE: the guard. The guardian jumps onto the shielded creature's place while that one steps back, the two swap
// slots, the guardian takes the attack's blows, and once the damage has ended both go home and swap back; a guardian
// that died is removed then.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_motion.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/creatures/creature_ui.h"
#include "client/battle/flow/battle_manager.h"
#include "platform/base/random.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/engine.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

using motion::kJumpSeconds;
using motion::Lerp;

// Characters step back up and to the left, every other creature up and to the right.
Vec3 StepBack(const Creature& creature) {
    return motion::StepAside(creature.CreatureType() == eCreatureType::CHARACTER);
}

void Play(const Ref<Creature>& creature, eAndroidAnimationType type) {
    if (creature && creature->Animator()) creature->Animator()->PlayAnimation(type, true);
}

bool InHit(const Ref<Creature>& creature) {
    return creature->CurrentState() == eFSM_Creature_State::HIT;
}

}  // namespace

// The three parameters are independent and a missing one skips its block: the shielded creature
// starts the jump, an AttackingDamageEnd sends the guard home again, and the server's record
// supplies the special action to announce.
void CreatureState_JumpMove::OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) {
    ListenFor({eType::AttackingDamageEnd, eType::AttackHited, eType::ProjectileHited, eType::AnimSkillEnded,
               eType::JumpMove, eType::GrabWeaponThrow, eType::GrabWeaponMoveThrow, eType::GrabThrow});
    isLineMoveBack = false;
    lineIsPc = nullptr;
    JumpMoveTime = 0;
    _coroutinehit = nullptr;
    const Ref<Creature> guardian = Self();
    if (const auto* shielded = std::any_cast<Ref<Creature>>(&param1)) {
        _target = *shielded;
        // Slots count from 1 and spawn points from 0, so slot 5 has point 4. Home must be read
        // before the jump, because ChangeLineSpot later gives the guardian the other slot number.
        const Ref<Object> home = guardian->OwnSpawnPoint(guardian->LineSpot() - 1);
        vOriPos = home ? home->Position() : GetObject()->Position();
        Run(LineMove(), "LineMove");
    }
    if (std::any_cast<Msg::AttackingDamageEnd>(&param2)) {
        Msg::AttackingDamageEnd ended;
        // ListenFor has already run, so this broadcast comes back to the state's own HandleEvent,
        // which starts the move back.
        Handler::Broadcast(ended);
    }
    if (const auto* entry = std::any_cast<Shared<AttackTargetInfo>>(&param3);
        entry && *entry && !(*entry)->SsInfoList.empty()) {
        Handler::Broadcast(Msg::SpecialAction{.targetCreature = guardian,
                                              .skillKeyString = (*entry)->SsInfoList.front()->SkillKeyString});
        ShowMarkOver("UIBattleProtect", *guardian, eCreatureSpecialPositionType::_Breast);
    }
}

void CreatureState_JumpMove::Exit() {
    CreatureState::Exit();
    // A tween still running on the object would go on moving it in the next state.
    Tween::CancelAll(GetObject());
}

// A guard that fails still lets the attack start and ends its own part.
void CreatureState_JumpMove::Recover() {
    Handler::Broadcast(Msg::JumpMoveEnd{});
    EndGuard();
}

void CreatureState_JumpMove::HandleEvent(Msg::Base& msg) {
    const Ref<Creature> guardian = Self();
    if (IsBlow(msg)) return OnBlow();
    if (HandleWeaponGrab(msg)) return;
    if (const auto thrown = ThrowOf(msg)) {
        if (!isLineMoveBack) Run(LineGrabMoveBack(), "LineGrabMoveBack");
        return MoveGrab(thrown->first, thrown->second);
    }
    if (msg.Type == eType::JumpMove) {
        const auto& jump = static_cast<const Msg::JumpMove&>(msg);
        // The step clips report their times through this message. Zero means not reported yet: the
        // guardian's time holds up its jump, the shielded creature's holds up just its own step.
        if (jump.pCreature == guardian) {
            JumpMoveTime = jump.moveTime;
        } else if (jump.pCreature && jump.pCreature == lineIsPc) {
            JumpLineMoveTime = jump.moveTime;
        }
        return;
    }
    if (msg.Type == eType::AttackingDamageEnd && !isLineMoveBack) Run(LineMoveBack(), "LineMoveBack");
}

void CreatureState_JumpMove::OnBlow() {
    const Ref<Creature> guardian = Self();
    if (guardian->Live() != eCreatureState::LIVE) return Die();
    // On the way home the reaction is left out, since it would replace the step clip; the knock
    // back below still goes out after the last blow.
    if (!isLineMoveBack) HitAnim();
    if (guardian->hitCount <= 0) {
        Msg::GrabThrow knockBack{.target = guardian, .time = 0.25f, .gridIndex = -1};
        Handler::Broadcast(knockBack);
    }
}

void CreatureState_JumpMove::HitAnim() {
    const Ref<Creature> guardian = Self();
    const Ref<CreatureAnimator>& animator = guardian->Animator();
    if (!animator || animator->IsCurrentPlay(eAndroidAnimationType::die)) return;
    const bool second = Random::Global().Range(0, 2) == 0 && animator->HasClip(eAndroidAnimationType::hit02);
    animator->PlayAnimation(second ? eAndroidAnimationType::hit02 : eAndroidAnimationType::hit01, true);
    // With blows still to come, the next reaction replaces this one, so just the last one is
    // followed to its end. The move back waits on that routine.
    if (guardian->hitCount > 0) return;
    _coroutinehit.Stop();
    _coroutinehit = Run(coCheckAnim(), "coCheckAnim");
}

Routine CreatureState_JumpMove::coCheckAnim() {
    // Named first: a braced list inside a co_await expression does not compile.
    Routine clipEnd = WaitClipEnd({eAndroidAnimationType::hit01, eAndroidAnimationType::hit02});
    co_await clipEnd;
    Play(Self(), eAndroidAnimationType::idle01);
}

// Alive by the creature's own answer: a summon reports no hit points of its own.
bool CreatureState_JumpMove::IsAlive() const {
    const Ref<Creature> guardian = Self();
    const Ref<CreatureAnimator>& animator = guardian->Animator();
    return guardian->Live() == eCreatureState::LIVE &&
           !(animator && animator->IsCurrentPlay(eAndroidAnimationType::die));
}

void CreatureState_JumpMove::EndGuard() {
    // The awaited moves take several frames, and the creature may have left the state meanwhile;
    // changing state then would override the newer one.
    if (Fsm()->GetCurrentState().Get() != this) return;
    if (IsAlive()) return Fsm()->ChangeState(eFSM_Creature_State::IDLE);
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveCreature(Self());
}

// The slot numbers swap through the slot setter, which moves the occupants with them.
void CreatureState_JumpMove::ChangeLineSpot(const Ref<Creature>& other) {
    const Ref<Creature> guardian = Self();
    if (!other) return;
    // Saved first because the next line overwrites it. With the guardian in 2 and the shielded
    // creature in 5, mine is 2, the guardian gets 5 and the other gets 2; a second call restores
    // both.
    const int mine = guardian->LineSpot();
    guardian->SetLineSpot(other->LineSpot());
    other->SetLineSpot(mine);
    guardian->CalcSpecialPosition();
    guardian->CurrentPos = GetObject()->Position();
}

// Sets up the shielded creature's step. lineIsPc lets HandleEvent match its JumpMove message, and
// the zeroed time keeps MoveShielded idle until that message arrives. A creature in its hit
// reaction keeps that clip, except for a back step.
void CreatureState_JumpMove::StartStep(Vec3 end, eAndroidAnimationType clip) {
    lineIsPc = _target;
    JumpLineMoveTime = 0;
    if (!_target) return;
    _lineStart = _target->GetObject()->Position();
    _lineEnd = end;
    if (clip == eAndroidAnimationType::backstep) {
        Play(_target, clip);
    } else if (!InHit(_target)) {
        _target->PlayAnimation(clip, true);
    }
}

void CreatureState_JumpMove::MoveShielded(float elapsed) {
    if (_target && JumpLineMoveTime != 0) {
        // After 0.1 s of a 0.4 s step the fraction is 0.25. The check above keeps a time of zero
        // out of the division.
        _target->GetObject()->SetPosition(Lerp(_lineStart, _lineEnd, elapsed / JumpLineMoveTime));
    }
}

void CreatureState_JumpMove::PlaceShielded(bool playRest) {
    if (!_target) return;
    if (playRest) _target->PlayAnimation(_target->CurIdle, true);
    _target->GetObject()->SetPosition(_lineEnd);
}

Routine CreatureState_JumpMove::LineMove() {
    co_await MoveToTargetRow();
    Handler::Broadcast(Msg::JumpMoveEnd{});
}

Routine CreatureState_JumpMove::MoveToTargetRow() {
    const Ref<Creature> guardian = Self();
    const Ref<Object>& self = GetObject();
    JumpMoveTime = 0;
    const Vec3 start = self->Position();
    // Read before the shielded creature starts to move, so it is the place it gives up. Without a
    // target the end equals the start and the jump stays in place.
    const Vec3 end = _target ? _target->GetObject()->Position() : start;
    Play(guardian, eAndroidAnimationType::frontstep);
    JumpMoveTime = JumpTimeFor(guardian->Animator(), eAndroidAnimationType::frontstep);
    if (_target) StartStep(_target->GetObject()->Position() + StepBack(*_target), eAndroidAnimationType::backstep);
    while (JumpMoveTime == 0) co_await NextFrame();
    // Two clocks: the shielded creature's starts when its own step time is known, which may be
    // some frames after the guardian's.
    float elapsed = 0;
    float lineElapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        self->SetPosition(Lerp(start, end, elapsed / JumpMoveTime));
        // The jump ends on kJumpSeconds, not on JumpMoveTime, so both creatures are set exactly
        // onto their goals here. The swap comes last because ChangeLineSpot records the guardian's
        // position as CurrentPos.
        if (elapsed > kJumpSeconds) {
            guardian->PlayAnimation(guardian->CurIdle, true);
            self->SetLocalScale(Vec3(1));
            self->SetPosition(end);
            PlaceShielded(true);
            ChangeLineSpot(_target);
            co_await NextFrame();
            co_return;
        }
        if (JumpLineMoveTime != 0) MoveShielded(lineElapsed += Time::Delta());
        co_await NextFrame();
    }
}

Routine CreatureState_JumpMove::LineMoveBack() {
    // Set before the first wait, so that a throw or a second damage end during the move does not
    // start another return.
    isLineMoveBack = true;
    co_await MoveBackkToTargetRow();
    EndGuard();
}

Routine CreatureState_JumpMove::MoveBackkToTargetRow() {
    const Ref<Creature> guardian = Self();
    const Ref<Object>& self = GetObject();
    co_await NextFrame();
    while (_coroutinehit.IsRunning()) co_await NextFrame();
    JumpMoveTime = 0;
    // Decided once for the whole move. A dead guardian stays where it fell while the shielded
    // creature steps home and the slots swap back; EndGuard then removes it. It gets no step time,
    // hence the alive test in the wait loop.
    const bool alive = IsAlive();
    if (alive) Play(guardian, eAndroidAnimationType::idle01);
    const Vec3 start = self->Position();
    const Vec3 end = vOriPos;
    // The guardian stands on the shielded creature's place, so its start is the other's goal.
    StartStep(start, eAndroidAnimationType::frontstep);
    if (alive) {
        Play(guardian, eAndroidAnimationType::frontstep);
        JumpMoveTime = JumpTimeFor(guardian->Animator(), eAndroidAnimationType::frontstep);
    }
    while (JumpMoveTime == 0 && alive) co_await NextFrame();
    float elapsed = 0;
    float lineElapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        if (alive) self->SetPosition(Lerp(start, end, elapsed / JumpMoveTime));
        if (elapsed > kJumpSeconds) {
            if (alive) {
                Play(guardian, eAndroidAnimationType::idle01);
                self->SetLocalScale(Vec3(1));
                self->SetPosition(end);
            }
            PlaceShielded(_target && !InHit(_target));
            ChangeLineSpot(_target);
            co_return;
        }
        if (JumpLineMoveTime != 0) MoveShielded(lineElapsed += Time::Delta());
        co_await NextFrame();
    }
}

Routine CreatureState_JumpMove::LineGrabMoveBack() {
    isLineMoveBack = true;
    co_await MoveBackkToTargetRow2();
    EndGuard();
}

// The guardian is thrown elsewhere by MoveGrab; here only the shielded creature goes home, with the step time that
// its jump out reported.
Routine CreatureState_JumpMove::MoveBackkToTargetRow2() {
    const Ref<Creature> guardian = Self();
    const Vec3 start = GetObject()->Position();
    // StartStep zeroes JumpLineMoveTime. Without the saved value put back, MoveShielded would do
    // nothing and the creature would arrive home in one frame at the end.
    const float stepTime = JumpLineMoveTime;
    StartStep(start, eAndroidAnimationType::frontstep);
    JumpLineMoveTime = stepTime;
    ChangeLineSpot(_target);
    float elapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        if (elapsed > kJumpSeconds) {
            PlaceShielded(_target && !InHit(_target));
            co_await NextFrame();
            co_return;
        }
        MoveShielded(elapsed);
        co_await NextFrame();
    }
}

void CreatureState_JumpMove::Die() {
    // Stopped so that coCheckAnim cannot play idle01 over the death clip, and so that a move back
    // waiting on it can go on.
    _coroutinehit.Stop();
    _coroutinehit = nullptr;
    Self()->PlayAnimation(eAndroidAnimationType::idle01, true);
    Run(coDie(), "coDie");
}

// The guardian falls and fades but stays in the state; the move back that the attack's end starts removes it.
Routine CreatureState_JumpMove::coDie() {
    const Ref<Creature> guardian = Self();
    bool started = false;
    co_await WaitClipStart(eAndroidAnimationType::idle01, &started);
    PlayDeathClip(guardian->Animator());
    co_await WaitClipStart(eAndroidAnimationType::die, &started);
    // If the death clip did not start, its length is not waited for and the fade begins at once.
    if (started && guardian->Animator()) co_await Seconds(guardian->Animator()->GetCurAnimLength());
    const RoutineHandle fade = guardian->DieFadeOut();
    co_await fade;
}

}  // namespace corvane
