// EVADE: the dodge of a blow that the server made miss. The creature hops back and up from its slot, waits until the
// attack has dealt its last blow, hops home and returns to the state it came from. While anyone dodges, every
// creature's hit points stay where they were, so that blows still fly to the spot the creature left.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_motion.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/stage_map_data.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr float kHomeDelay = 0.5f;

}  // namespace

void CreatureState_Evade::OnEnter(FsmParam param1, FsmParam, FsmParam) {
    DetachToEnemy();
    _originalPositionEvade = false;
    JumpMoveTime = 0;
    // Stored before anything can leave the state, so that a dodge without step clips returns where it should.
    _preCreature_Stage = ParamOr(param1, eFSM_Creature_State::NONE);
    ListenFor({eType::AnimSkillEnded, eType::GrabWeaponThrow, eType::GrabWeaponMoveThrow, eType::JumpMove,
               eType::OriginalPositionEvade, eType::AttackingDamageEnd});
    Handler::Broadcast(Msg::SetPlay{.setPlay = true});
    Handler::Broadcast(Msg::BattleLogText{.logText = Localization::Format("638", Self()->GetName())});
    Run(evadeLoop(), "evadeLoop");
}

void CreatureState_Evade::Exit() {
    CreatureState::Exit();
    Handler::Broadcast(Msg::SetPlay{.setPlay = false});
}

void CreatureState_Evade::DetachToEnemy() {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (map && map->_creatureParent) GetObject()->SetParent(map->_creatureParent);
    GetObject()->SetEulerAngles(Vec3(0));
}

void CreatureState_Evade::HandleEvent(Msg::Base& msg) {
    const Ref<Creature> creature = Self();
    if (HandleWeaponGrab(msg)) return;
    switch (msg.Type) {
        case eType::AnimSkillEnded:
            if (static_cast<const Msg::AnimSkillEnded&>(msg).pPlayerType == creature) DetachToEnemy();
            break;
        case eType::JumpMove:
            if (const auto& jump = static_cast<const Msg::JumpMove&>(msg); jump.pCreature == creature) {
                JumpMoveTime = jump.moveTime;
            }
            break;
        case eType::OriginalPositionEvade:
            if (static_cast<const Msg::OriginalPositionEvade&>(msg).pCreature == creature)
                _originalPositionEvade = true;
            break;
        // The attack's damage is over even when its last blow never reached this creature.
        case eType::AttackingDamageEnd: _originalPositionEvade = true; break;
        default: break;
    }
}

Routine CreatureState_Evade::evadeLoop() {
    const Ref<CreatureAnimator> animator = Self()->Animator();
    if (animator && animator->HasClip(eAndroidAnimationType::backstep) &&
        animator->HasClip(eAndroidAnimationType::frontstep)) {
        co_await MoveBackEvade();
        co_await MoveOriPos();
    }
    Leave();
}

void CreatureState_Evade::Leave() {
    if (_preCreature_Stage != eFSM_Creature_State::NONE) {
        return Fsm()->ChangeState(_preCreature_Stage, FsmParam(), Msg::AttackingDamageEnd{});
    }
    ChangeToRest();
}

// Waits for the step clip's jump time, then glides for the fixed second of a hop.
Routine CreatureState_Evade::Glide(Vec3 start, Vec3 end) {
    while (JumpMoveTime == 0) co_await NextFrame();
    float elapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        GetObject()->SetPosition(motion::Lerp(start, end, elapsed / JumpMoveTime));
        if (elapsed > motion::kJumpSeconds) break;
        co_await NextFrame();
    }
}

Routine CreatureState_Evade::MoveBackEvade() {
    const Ref<Creature> creature = Self();
    const Vec3 offset = motion::StepAside(creature->CreatureType() == eCreatureType::CHARACTER);
    const Ref<Object> slot = creature->OwnSpawnPoint(creature->LineSpot() - 1);
    const Vec3 start = slot ? slot->Position() : GetObject()->Position();
    const Vec3 end = start + offset;
    originalPos = start;
    creature->Animator()->PlayAnimation(eAndroidAnimationType::backstep, true);
    JumpMoveTime = JumpTimeFor(creature->Animator(), eAndroidAnimationType::backstep);
    co_await Glide(start, end);
    creature->PlayAnimation(creature->CurIdle, true);
    GetObject()->SetPosition(end);
    co_await EndOfFrame();
}

Routine CreatureState_Evade::MoveOriPos() {
    const Ref<Creature> creature = Self();
    JumpMoveTime = 0;
    const Vec3 start = GetObject()->Position();
    const Vec3 end = originalPos;
    while (!_originalPositionEvade) co_await NextFrame();
    co_await Seconds(kHomeDelay);
    creature->Animator()->PlayAnimation(eAndroidAnimationType::frontstep, true);
    JumpMoveTime = JumpTimeFor(creature->Animator(), eAndroidAnimationType::frontstep);
    co_await Glide(start, end);
    GetObject()->SetPosition(end);
    co_await EndOfFrame();
}

}  // namespace corvane
