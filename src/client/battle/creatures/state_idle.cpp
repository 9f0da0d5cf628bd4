// The rest states (IDLE and CHARGEIDLE), the victory pose and the stand motion.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/battle_manager.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr float kKnockBackTime = 0.25f;

void PlayOnAnimator(const Ref<Creature>& creature, eAndroidAnimationType type) {
    if (creature && creature->Animator()) creature->Animator()->PlayAnimation(type, true);
}

}  // namespace

void CreatureState_Idle::OnEnter(FsmParam, FsmParam, FsmParam) {
    ListenFor({eType::NextSpotMove, eType::GrabWeaponThrow, eType::AttackHited, eType::ProjectileHited,
               eType::GrabThrow, eType::ShowCreatureWait, eType::GrabWeaponMoveThrow});
    ShowRest();
}

void CreatureState_Idle::ShowRest() {
    Fsm()->SetEqualsExit(true);
    const Ref<Creature> creature = Self();
    creature->CurIdle = eAndroidAnimationType::idle01;
    // A dashing attacker aims at CurrentPos rather than at the object's live position, so entering
    // the rest state records where the creature now stands.
    creature->CurrentPos = GetObject()->Position();
    creature->PlayAnimation(eAndroidAnimationType::idle01, true);
    creature->CalcSpecialPosition();
}

// CurIdle becomes the charge loop, so code that restores the rest clip through it, such as
// PlaceShielded in the guard, puts a charging creature back into its loop and not into idle01.
void CreatureState_ChargeIdle::ShowRest() {
    const Ref<Creature> creature = Self();
    PlayOnAnimator(creature, eAndroidAnimationType::skill2_loop);
    creature->CurIdle = eAndroidAnimationType::skill2_loop;
    creature->CurrentPos = GetObject()->Position();
}

void CreatureState_Idle::HandleEvent(Msg::Base& msg) {
    const Ref<Creature> creature = Self();
    if (IsBlow(msg)) {
        if (creature->Live() != eCreatureState::LIVE) return Fsm()->ChangeState(eFSM_Creature_State::DIE);
        // The empty parameter reaches HIT as NONE, which it turns into IDLE on the way back; a
        // charging creature names CHARGEIDLE, or the blow would cost it its charge pose.
        const FsmParam back = RestId() == eFSM_Creature_State::CHARGEIDLE ? FsmParam(RestId()) : FsmParam();
        Fsm()->ChangeState(eFSM_Creature_State::HIT, back);
        // SetHitCounts gave the victim the number of blows in the clip; below 1 none is left to
        // come, so the knock back follows. It is sent after the change, and HIT listens for throws
        // too.
        if (ThrowsAfterBlow() && creature->hitCount < 1) {
            Msg::GrabThrow knockBack{.target = creature, .time = kKnockBackTime, .gridIndex = -1};
            Handler::Broadcast(knockBack);
        }
        return;
    }
    if (HandleWeaponGrab(msg)) return;
    if (const auto thrown = ThrowOf(msg)) return MoveGrab(thrown->first, thrown->second);
    if (msg.Type == eType::NextSpotMove) {
        const auto& order = static_cast<const Msg::NextSpotMove&>(msg);
        // The message is broadcast, so orders for other creatures arrive here as well.
        if (order.creature != creature) return;
        if (order.delay <= 0) return Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE, order);
        // A newer order replaces one still waiting; otherwise the older routine would run out its
        // own delay and start its walk too.
        StopRoutine("DelayedSpotMove");
        // The routine outlives this call, so it gets a copy of the order, in shared storage that
        // the pause watch can write into.
        Run(DelayedSpotMove(MakeShared<Msg::NextSpotMove>(order)), "DelayedSpotMove");
        return;
    }
    if (msg.Type == eType::ShowCreatureWait) {
        if (static_cast<const Msg::ShowCreatureWait&>(msg).creature != creature) return;
        if (!creature->Animator() || !creature->Animator()->HasClip(eAndroidAnimationType::wait)) return;
        const FsmParam back = RestId() == eFSM_Creature_State::CHARGEIDLE ? FsmParam(RestId()) : FsmParam();
        Fsm()->ChangeState(eFSM_Creature_State::WAIT, back);
    }
}

// The walk order waits out its delay here; the latest word on holding the walk, the order's or a later pause
// message's, is the one the walk starts with.
Routine CreatureState_Idle::DelayedSpotMove(Shared<Msg::NextSpotMove> order) {
    // Lives in the routine's frame, so its destructor takes it off the handler when the frame is
    // destroyed, whether the delay ran out or not. Without that the handler would keep a pointer
    // to a dead object.
    struct PauseWatch : Listener {
        Shared<Msg::NextSpotMove> order;
        ~PauseWatch() override { Handler::RemoveListner(this); }
        // The cast needs no type check because the watch is registered for SpotMovePause alone.
        void OnEvent(Msg::Base& msg) override { order->Pause = static_cast<Msg::SpotMovePause&>(msg).pause; }
    };
    PauseWatch watch;
    watch.order = order;
    Handler::RegListner(&watch, eType::SpotMovePause);
    co_await Seconds(order->delay);
    Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE, *order);
}

void CreatureState_Victory::OnEnter(FsmParam, FsmParam, FsmParam) {
    ListenFor({eType::NextSpotMove});
    PlayOnAnimator(Self(), eAndroidAnimationType::victory);
}

void CreatureState_Victory::HandleEvent(Msg::Base& msg) {
    if (msg.Type != eType::NextSpotMove) return;
    const auto& order = static_cast<const Msg::NextSpotMove&>(msg);
    if (order.creature == Self()) Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE, order);
}

void CreatureState_Wait::OnEnter(FsmParam param1, FsmParam, FsmParam) {
    _finished = false;
    _beforeIdle = ParamOr(param1, eFSM_Creature_State::NONE);
    PlayOnAnimator(Self(), eAndroidAnimationType::wait);
    Run(coCheckAnim(), "coCheckAnim");
}

Routine CreatureState_Wait::coCheckAnim() {
    // Named first: a braced list inside a co_await expression does not compile.
    Routine clipEnd = WaitClipEnd({eAndroidAnimationType::wait});
    co_await clipEnd;
    Finish();
}

// Guarded by _finished so that the buff display, the state change and the end messages happen once
// per stay in the state, however often it is called.
void CreatureState_Wait::Finish() {
    if (_finished) return;
    _finished = true;
    const Ref<Creature> creature = Self();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (creature && battle) battle->SpwanBuffect(creature->GetAid());
    if (creature && creature->IsChangeTransform) creature->ChangeCharacter(nullptr, false);
    Fsm()->ChangeState(_beforeIdle == eFSM_Creature_State::NONE ? eFSM_Creature_State::IDLE : _beforeIdle);
    Handler::Broadcast(Msg::RoundActionEndCreateure{.endCreature = creature, .endActionType = EndActionType::Normal});
    if (!battle) return;
    // The message takes its values from the battle manager before they are cleared below; once
    // cleared, they are not reported again by the next wait pose.
    Handler::Broadcast(Msg::ActionDirectingFinish{.directingCreature = battle->ActionDirectingFinishCreature,
                                                  .Aid = battle->ActionDirectingFinishCreatureAid});
    battle->ActionDirectingFinishCreature = nullptr;
    battle->ActionDirectingFinishCreatureAid = 0;
}

}  // namespace corvane
