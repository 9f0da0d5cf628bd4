// What every creature state shares: the guarded entry, recovery after a failure, the blow test, the grab answers,
// the throw to another slot, and the waits for clips that give up when the model cannot deliver them.
#include "client/battle/creatures/creature_states.h"

#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/line_data.h"
#include "platform/base/log.h"
#include "platform/engine/animation/tween.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// A glide this short puts the creature on its goal in the first frame.
constexpr float kNoGlide = 1e-4f;

}  // namespace

// Errors of other types than CheckedError are not caught here and pass on to the caller.
void CreatureState::Enter(FsmParam param1, FsmParam param2, FsmParam param3) {
    try {
        OnEnter(std::move(param1), std::move(param2), std::move(param3));
    } catch (const CheckedError& error) {
        LogError("{}: entering state {} failed: {}", GetObject()->Path(), static_cast<int>(Id()), error.what());
        // The entry may already have changed the state before it failed; recovering then would
        // pull the creature out of the newer state.
        if (Fsm()->GetCurrentState().Get() == this) Recover();
    }
}

// An override of Exit has to call this one, or the routines of the state left behind keep running
// beside those of the next.
void CreatureState::Exit() {
    FSMState::Exit();
    StopAllRoutines();
}

Ref<Creature> CreatureState::Self() const {
    return GetObject()->Get<Creature>();
}

// The rest pose decides, so a creature interrupted while charging goes back to its charge and not
// to plain idle.
void CreatureState::ChangeToRest() {
    const Ref<Creature> creature = Self();
    if (!creature) return;
    Fsm()->ChangeState(creature->CurIdle == eAndroidAnimationType::skill2_loop ? eFSM_Creature_State::CHARGEIDLE
                                                                               : eFSM_Creature_State::IDLE);
}

// The resting states override this with an empty body, since the way out here leads into them. A
// dead creature is never sent to rest; without a battle it is left as it is.
void CreatureState::Recover() {
    const Ref<Creature> creature = Self();
    if (!creature || Fsm()->GetCurrentState().Get() != this) return;
    if (creature->Live() == eCreatureState::DIE) {
        if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveCreature(creature);
        return;
    }
    ChangeToRest();
}

RoutineHandle CreatureState::Run(Routine routine, std::string_view name) {
    const RoutineHandle handle = StartRoutine(std::move(routine), name);
    // The check for the current state is made here as well because overrides of Recover need not
    // make it themselves.
    handle.OnFailure(Bind([this] {
        if (Fsm()->GetCurrentState().Get() == this) Recover();
    }));
    return handle;
}

void CreatureState::ListenFor(std::initializer_list<eType> types) {
    for (eType type : types) Handler::RegListner(this, type);
}

// A projectile can strike several creatures at once, and a listed target without an entry in
// DicMisss counts as struck. With targets A and B and a single entry B = true, this is a blow for
// A and none for B.
bool CreatureState::IsBlow(const Msg::Base& msg) const {
    const Creature* creature = GetObject()->Get<Creature>().Get();
    if (msg.Type == eType::AttackHited) {
        const auto& hit = static_cast<const Msg::AttackHited&>(msg);
        return !hit.miss && hit.pTarget.Get() == creature;
    }
    if (msg.Type != eType::ProjectileHited) return false;
    const auto& hit = static_cast<const Msg::ProjectileHited&>(msg);
    const bool listed = std::ranges::any_of(hit.Target, [&](const Ref<Creature>& c) { return c.Get() == creature; });
    if (!listed) return false;
    const auto missed = hit.DicMisss.find(creature);
    return missed == hit.DicMisss.end() || !missed->second;
}

// True tells that the kind of message was recognised, even when the grab is aimed at another
// creature, so it must not be read as "this creature was grabbed". The attacker does the moving,
// since the point carried is its own; the first message places it at once, the second glides it
// over the given time.
bool CreatureState::HandleWeaponGrab(const Msg::Base& msg) const {
    const Ref<Creature> creature = Self();
    if (msg.Type == eType::GrabWeaponThrow) {
        const auto& grab = static_cast<const Msg::GrabWeaponThrow&>(msg);
        if (grab.target == creature && grab.owner) grab.owner->AttackToEnemy(creature, false, 0, false);
        return true;
    }
    if (msg.Type == eType::GrabWeaponMoveThrow) {
        const auto& grab = static_cast<const Msg::GrabWeaponMoveThrow&>(msg);
        if (grab.target == creature && grab.owner) grab.owner->AttackToEnemy(creature, true, grab.time, grab.onlyX);
        return true;
    }
    return false;
}

// Only -1 is filtered out as "no destination". Other bad indexes are passed on, and MoveGrab
// rejects them.
std::optional<std::pair<float, int>> CreatureState::ThrowOf(const Msg::Base& msg) const {
    if (msg.Type != eType::GrabThrow) return std::nullopt;
    const auto& thrown = static_cast<const Msg::GrabThrow&>(msg);
    if (thrown.target.Get() != GetObject()->Get<Creature>().Get() || thrown.gridIndex == -1) return std::nullopt;
    return std::pair{thrown.time, static_cast<int>(thrown.gridIndex)};
}

// The index is checked before the creature leaves its slot, so a bad one leaves everything as it was.
void CreatureState::MoveGrab(float endTime, int gridIndex) {
    const Ref<Creature> creature = Self();
    if (!creature) return;
    const Ref<Object> spawn = creature->OwnSpawnPoint(gridIndex);
    const Ref<LineData> record = creature->OwnLineData(gridIndex);
    if (!spawn || !record) {
        LogWarning("{}: a throw to slot index {} is ignored", GetObject()->Path(), gridIndex);
        return;
    }
    // The slot changes hands before the glide starts, so for endTime seconds the creature already
    // belongs to the new slot while its object is still on the way.
    creature->TakeSlot(record);
    Tween::Move(GetObject(), spawn->Position(), endTime);
}

bool CreatureState::HasJumpEvents(const Ref<CreatureAnimator>& animator, eAndroidAnimationType clip) {
    return animator && animator->GetEventCount(clip, "EventJumpMoveStart") > 0;
}

// Zero means "not known yet" to the waiting state, so a clip without jump events must give a small
// positive time instead; with zero the state would wait for a JumpMove that the clip never sends.
float CreatureState::JumpTimeFor(const Ref<CreatureAnimator>& animator, eAndroidAnimationType clip) const {
    if (HasJumpEvents(animator, clip)) return 0;
    LogWarning("{}: the step clip {} has no jump events; the jump is not glided", GetObject()->Path(),
               static_cast<int>(clip));
    return kNoGlide;
}

void CreatureState::PlayDeathClip(const Ref<CreatureAnimator>& animator) {
    if (!animator) return;
    animator->PlayAnimation(eAndroidAnimationType::die, true);
    const Shared<AnimationClip> clip = animator->GetClip(eAndroidAnimationType::die);
    // The count test keeps a clip that already has the event from getting a second one. A clip of
    // 2 seconds without it gets EventDie at 1 second.
    if (clip && animator->GetEventCount(eAndroidAnimationType::die, "EventDie") == 0) {
        AnimationEvent death;
        death.name = "EventDie";
        death.time = clip->Length / 2;
        clip->AddEvent(std::move(death));
    }
    animator->HideSelfEffect();
}

// The answer is written through `started`, so the caller's flag must outlive the routine. It is
// cleared first and set only once the clip is seen playing, which leaves it false on each early
// return.
Routine CreatureState::WaitClipStart(eAndroidAnimationType kind, bool* started) {
    *started = false;
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator> animator = creature ? creature->Animator() : nullptr;
    if (!animator || !animator->HasClip(kind)) {
        LogWarning("{}: the model has no clip {}; it is passed over", GetObject()->Path(), static_cast<int>(kind));
        co_return;
    }
    while (!animator->IsCurrentPlay(kind)) {
        if (!animator || creature->Animator() != animator) co_return;
        co_await NextFrame();
    }
    *started = true;
}

// The kinds are taken by value because the routine outlives the call, and a reference to a
// temporary list would dangle after the first wait. One clip that the model has is enough to start
// waiting; an empty list is passed over at once.
Routine CreatureState::WaitClipEnd(std::vector<eAndroidAnimationType> kinds) {
    const Ref<Creature> creature = Self();
    const Ref<CreatureAnimator> animator = creature ? creature->Animator() : nullptr;
    if (!animator || std::ranges::none_of(kinds, [&](eAndroidAnimationType k) { return animator->HasClip(k); })) {
        LogWarning("{}: the model has none of the clips waited for; they are passed over", GetObject()->Path());
        co_return;
    }
    const auto playing = [&] {
        return std::ranges::any_of(kinds, [&](eAndroidAnimationType k) { return animator->IsCurrentPlay(k); });
    };
    while (true) {
        // A transformation replaced the model: its clip counts as ended.
        if (!animator || creature->Animator() != animator) co_return;
        // Both tests are needed: the end reached may belong to some other clip that is still
        // showing, such as the one played before.
        if (playing() && animator->EndAnimationDone()) break;
        co_await NextFrame();
    }
    co_await NextFrame();
}

}  // namespace corvane
