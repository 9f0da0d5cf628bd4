// HIT: the hit reaction. The creature returns to the state it came from once the reaction of the action's last blow
// has played, or once the action's damage has ended with blows still counted that will never land.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "platform/base/random.h"

namespace corvane {

using namespace CVEventSystem;

void CreatureState_Hit::OnEnter(FsmParam param1, FsmParam, FsmParam) {
    ListenFor({eType::AttackHited, eType::ProjectileHited, eType::GrabThrow, eType::GrabWeaponThrow,
               eType::GrabWeaponMoveThrow, eType::AttackingDamageEnd});
    _beforeIdle = ParamOr(param1, eFSM_Creature_State::NONE);
    _returning = false;
    HitAnim();
}

// The second reaction is optional in a model: without it the first plays.
void CreatureState_Hit::HitAnim() {
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator>& animator = creature->Animator();
    if (animator) {
        const bool second = Random::Global().Range(0, 2) == 0 && animator->HasClip(eAndroidAnimationType::hit02);
        animator->PlayAnimation(second ? eAndroidAnimationType::hit02 : eAndroidAnimationType::hit01, true);
    }
    if (creature->hitCount < 1) ReturnToRest();
}

void CreatureState_Hit::ReturnToRest() {
    if (_returning) return;
    _returning = true;
    Run(coCheckAnim(), "coCheckAnim");
}

Routine CreatureState_Hit::coCheckAnim() {
    // Named first: a braced list inside a co_await expression does not compile.
    Routine clipEnd = WaitClipEnd({eAndroidAnimationType::hit01, eAndroidAnimationType::hit02});
    co_await clipEnd;
    Fsm()->ChangeState(_beforeIdle == eFSM_Creature_State::NONE ? eFSM_Creature_State::IDLE : _beforeIdle);
}

void CreatureState_Hit::StopWaitingForHits() {
    Self()->hitCount = 0;
    ReturnToRest();
}

void CreatureState_Hit::HandleEvent(Msg::Base& msg) {
    const Ref<Creature> creature = Self();
    if (IsBlow(msg)) {
        if (creature->Live() != eCreatureState::LIVE) return Fsm()->ChangeState(eFSM_Creature_State::DIE);
        HitAnim();
        if (creature->hitCount <= 0) {
            Msg::GrabThrow knockBack{.target = creature, .time = 0.25f, .gridIndex = -1};
            Handler::Broadcast(knockBack);
        }
        return;
    }
    // Fewer blows landed than were counted (no result for them, or one the late step leaves out): the action is
    // over all the same.
    if (msg.Type == eType::AttackingDamageEnd) return StopWaitingForHits();
    if (HandleWeaponGrab(msg)) return;
    if (const auto thrown = ThrowOf(msg)) MoveGrab(thrown->first, thrown->second);
}

}  // namespace corvane
