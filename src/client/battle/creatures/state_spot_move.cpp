// SPOTMOVE: a straight walk to the spawn point of the creature's slot, between spots, into a wave or after the server
// moved it. On arrival the creature takes its slot, the battle screen hears of it, and the creature rests.
#include <glm/geometric.hpp>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/line_data.h"
#include "client/tables/model/const.h"
#include "platform/engine/core/engine.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// The walk counts as over within this distance of the goal; Arrive then puts the creature exactly
// on it, so the gap never stays.
constexpr float kArrivalDistance = 0.1f;

}  // namespace

void CreatureState_SpotMove::OnEnter(FsmParam param1, FsmParam, FsmParam) {
    _pause = false;
    characterSpeed = static_cast<float>(Const::SPOT_MOVE_SPEED);
    ListenFor({eType::NextSpotMove, eType::SpotMovePause});
    startRotation = GetObject()->LocalRotation();
    _facingChanged = false;
    const Ref<Creature> creature = Self();
    target = creature->MoveTarget;
    pEnd = nullptr;
    // The pointer form of any_cast gives null for another type instead of throwing, so the state
    // can also be entered without an order and then keeps the defaults set above.
    if (const auto* order = std::any_cast<Msg::NextSpotMove>(&param1)) {
        pEnd = order->pEndedDelegate;
        if (order->moveSpeed > 0) characterSpeed = order->moveSpeed;
        _pause = order->Pause;
    }
    // IsCollision measures the distance covered from here, so it has to be stored before the
    // routine starts.
    _myStartPos = GetObject()->Position();
    // Without a goal (summons that the round end sends here) the creature stays and rests.
    if (!target) {
        // pEnd is emptied before the call, so a callback that leads back into this state cannot be
        // run a second time.
        if (pEnd) std::exchange(pEnd, nullptr)();
        return ChangeToRest();
    }
    Run(MoveToTarget(), "MoveToTarget");
}

// A walk left or restarted takes back the facing it started with.
void CreatureState_SpotMove::Exit() {
    // Arrive clears the flag, so this applies to walks cut short. Their pEnd is dropped below
    // without being called.
    if (_facingChanged) GetObject()->SetLocalRotation(startRotation);
    _facingChanged = false;
    CreatureState::Exit();
    pEnd = nullptr;
}

// Needs a target, which OnEnter has checked. The first test catches a step past the goal: from x 0
// to a goal at 5, a step from 4.8 to 5.2 misses the 0.1 radius, but 5.2 > 5 ends the walk.
bool CreatureState_SpotMove::IsCollision() const {
    const Vec3 at = GetObject()->Position();
    const Vec3 goal = target->Position();
    return glm::distance(_myStartPos, at) > glm::distance(_myStartPos, goal) ||
           glm::distance(at, goal) < kArrivalDistance;
}

Routine CreatureState_SpotMove::MoveToTarget() {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    const Ref<CreatureAnimator> animator = creature->Animator();
    if (animator) animator->PlayAnimation(eAndroidAnimationType::idle01, true);
    const Vec3 toTarget = target->Position() - self->Position();
    // Normalizing a zero vector would give NaN. With a zero direction the creature stays put and
    // the first IsCollision ends the walk.
    const Vec3 d = glm::length(toTarget) > 0 ? glm::normalize(toTarget) : Vec3(0);
    const eCreatureType type = creature->CreatureType();
    if (type != eCreatureType::SUMMON) {
        // Monsters turn for a goal at greater x, characters for one at smaller or equal x; summons
        // keep their facing.
        const bool turns = type == eCreatureType::MONSTER ? d.x > 0 : d.x <= 0;
        if (turns) self->SetLocalRotation(TurnedAbout(startRotation));
        _facingChanged = turns;
    }
    const float speed =
        type == eCreatureType::CHARACTER ? characterSpeed : static_cast<float>(Const::SPOT_MONSTERMOVE_SPEED);
    while (true) {
        if (_pause) {
            // Asking first keeps the looping animation from being started anew each frame.
            if (animator && !animator->IsCurrentPlay(eAndroidAnimationType::idle01)) {
                animator->PlayAnimation(eAndroidAnimationType::idle01, true);
            }
        } else {
            if (animator && !animator->IsCurrentPlay(eAndroidAnimationType::move)) {
                animator->PlayAnimation(eAndroidAnimationType::move, true);
            }
            // The direction was fixed at the start; frame time sets the step, so speed 4 at 0.05 s
            // moves 0.2.
            self->SetPosition(self->Position() + d * speed * Time::Delta());
        }
        if (IsCollision()) break;
        Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = creature});
        co_await NextFrame();
    }
    Arrive();
}

// Facing and position are settled before pEnd runs, so the callback finds the creature on its
// goal. The slot is taken before the broadcasts, and the state change comes last because it ends
// this walk.
void CreatureState_SpotMove::Arrive() {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    if (_facingChanged) self->SetLocalRotation(startRotation);
    _facingChanged = false;
    self->SetLocalScale(Vec3(1));
    self->SetPosition(target->Position());
    if (pEnd) std::exchange(pEnd, nullptr)();
    if (const Ref<LineData> record = target->Get<LineData>()) creature->TakeSlot(record);
    Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = {creature}});
    Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = creature});
    if (creature->CurIdle == eAndroidAnimationType::skill2_loop) {
        Fsm()->ChangeState(eFSM_Creature_State::CHARGEIDLE);
    } else if (creature->CurIdle == eAndroidAnimationType::idle01) {
        Fsm()->ChangeState(eFSM_Creature_State::IDLE);
    }
}

void CreatureState_SpotMove::HandleEvent(Msg::Base& msg) {
    if (msg.Type == eType::SpotMovePause) {
        // The pause is not tied to one creature: each walk that hears it stops or goes on.
        _pause = static_cast<const Msg::SpotMovePause&>(msg).pause;
        return;
    }
    if (msg.Type != eType::NextSpotMove) return;
    const auto& order = static_cast<const Msg::NextSpotMove&>(msg);
    if (order.creature != Self()) return;
    Fsm()->SetEqualsExit(false);
    // The order travels as param1, from which OnEnter reads the speed, pause and callback of the
    // new walk.
    Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE, order);
}

}  // namespace corvane
