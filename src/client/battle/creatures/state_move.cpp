// MOVE: a walk to one slot of the creature's own grid, ordered by the player or made by the server. The walker turns
// towards its goal for the walk and takes its first facing back whenever the walk ends.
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

constexpr float kArrivalDistance = 1.0f;

}  // namespace

void CreatureState_Move::OnEnter(FsmParam param1, FsmParam, FsmParam) {
    startRotation = GetObject()->LocalRotation();
    _facingChanged = false;
    const Ref<Creature> creature = Self();
    if (creature->Animator()) creature->Animator()->PlayAnimation(eAndroidAnimationType::move, true);
    target = creature->MoveTarget;
    creature->LeaveSlot();
    if (const auto* order = std::any_cast<Msg::NextSpotMove>(&param1)) {
        pEnd = order->pEndedDelegate;
    } else {
        pEnd = nullptr;
        creature->CurrentTurnValue -= Const::MOVE_POINT;
        creature->NetTurnValue = creature->CurrentTurnValue;
    }
    _myStartPos = GetObject()->Position();
    // Without a goal the creature stays where it is and rests.
    if (!target) {
        if (const Ref<LineData>& record = creature->LineData()) creature->TakeSlot(record);
        return ChangeToRest();
    }
    Run(MoveToTarget(), "MoveToTarget");
}

void CreatureState_Move::Exit() {
    RestoreFacing();
    CreatureState::Exit();
    pEnd = nullptr;
}

void CreatureState_Move::RestoreFacing() {
    if (!_facingChanged) return;
    _facingChanged = false;
    GetObject()->SetLocalRotation(startRotation);
}

Routine CreatureState_Move::MoveToTarget() {
    const Ref<Creature> creature = Self();
    const Ref<Object>& self = GetObject();
    const Vec3 toTarget = target->Position() - self->Position();
    const Vec3 d = glm::length(toTarget) > 0 ? glm::normalize(toTarget) : Vec3(0);
    const bool monster = creature->CreatureType() == eCreatureType::MONSTER;
    const bool turns = monster ? d.x > 0 : d.x <= 0;
    if (turns) self->SetLocalRotation(TurnedAbout(startRotation));
    _facingChanged = turns;
    while (true) {
        self->SetPosition(self->Position() + d * static_cast<float>(Const::SPOT_MOVE_SPEED) * Time::Delta());
        const float travelled = glm::distance(_myStartPos, self->Position());
        const bool arrived = travelled > glm::distance(_myStartPos, target->Position()) ||
                             glm::distance(self->Position(), target->Position()) < kArrivalDistance;
        if (arrived) break;
        Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = creature});
        co_await NextFrame();
    }
    RestoreFacing();
    self->SetLocalScale(Vec3(1));
    self->SetPosition(target->Position());
    // The info widget follows the creature onto its goal.
    Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = creature});
    if (pEnd) {
        std::exchange(pEnd, nullptr)();
    } else {
        if (const Ref<LineData> record = target->Get<LineData>()) creature->TakeSlot(record);
        Handler::Broadcast(
            Msg::RoundActionEndCreateure{.endCreature = creature, .endActionType = EndActionType::Normal});
    }
    Fsm()->ChangeState(eFSM_Creature_State::IDLE);
}

}  // namespace corvane
