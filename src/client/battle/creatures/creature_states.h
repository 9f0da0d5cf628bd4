// The twelve states of a creature's machine, one component each on the creature's object. The battle flow and the
// screens order actions by changing a creature's state; the states play the action and, through the client event bus,
// react to blows, dodges, throws, the stand motion and the order to walk on. A state hears the bus only while it is
// current, and leaving it stops every routine it started.
//
// No state may hang the battle: a routine or an entry that fails returns its creature to rest (or removes it when it
// is dead), and every wait for a clip or a jump gives up, with a warning, when the model cannot deliver it.
//
// Sources: creature_state.cpp (the shared base), state_idle.cpp (IDLE, CHARGEIDLE, VICTORY, WAIT), state_hit.cpp,
// state_die.cpp, state_move.cpp, state_evade.cpp, state_skill_attack.cpp, state_line_move.cpp (the line move attack of
// the skill state), state_jump_move.cpp, state_spot_move.cpp.
#pragma once

#include <optional>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature_types.h"
#include "client/battle/flow/fsm.h"
#include "client/net/model/battle_packets.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Creature;
class CreatureAnimator;
class LineData;

class CreatureState : public FSMState<eFSM_Creature_State> {
public:
    // The creature turned about its vertical axis from a facing, for a walk towards the other side.
    static Quat TurnedAbout(Quat facing) { return facing * FromEuler({0, 180, 0}); }

public:
    // Runs the state's own entry; a checked error in it sends the creature back to rest.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) final;
    void Exit() override;

    // The creature component beside the state.
    Ref<Creature> Self() const;

protected:
    virtual void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) = 0;
    // After a failure: back to rest, or out of the battle when dead.
    virtual void Recover();
    // Starts a routine of the state whose failure recovers the creature.
    RoutineHandle Run(Routine routine, std::string_view name = {});

    // A blow on this creature: an AttackHited or a ProjectileHited that does not miss it.
    bool IsBlow(const CVEventSystem::Msg::Base& msg) const;
    // The grab messages that IDLE, CHARGEIDLE, HIT and EVADE answer alike; true when the message was one of them.
    bool HandleWeaponGrab(const CVEventSystem::Msg::Base& msg) const;
    // A throw to another slot of the own grid; an index outside 0 to 8 is ignored before anything changes.
    void MoveGrab(float endTime, int gridIndex);
    // Whether the message is a GrabThrow of this creature with a destination.
    std::optional<std::pair<float, int>> ThrowOf(const CVEventSystem::Msg::Base& msg) const;
    // Back to rest, by the rest pose.
    void ChangeToRest();
    void ListenFor(std::initializer_list<CVEventSystem::eType> types);

    // Waits until the animator plays one of `kinds` and has reached its end. A clip the model lacks is skipped with a
    // warning, and an animator replaced meanwhile (a transformation) counts as ended.
    Routine WaitClipEnd(std::vector<eAndroidAnimationType> kinds);
    // Waits until the animator plays `kind`; false when it never will (no clip, or the animator was replaced).
    Routine WaitClipStart(eAndroidAnimationType kind, bool* started);
    // Whether the clip's jump events will report a jump's length.
    static bool HasJumpEvents(const Ref<CreatureAnimator>& animator, eAndroidAnimationType clip);
    // The jump time to wait for: 0 until a JumpMove tells it, or at once a time that puts the creature on its goal
    // when the clip has no jump events.
    float JumpTimeFor(const Ref<CreatureAnimator>& animator, eAndroidAnimationType clip) const;
    // Plays the death clip, giving it the death event at half its length when it has none.
    static void PlayDeathClip(const Ref<CreatureAnimator>& animator);
};

// Rest. A blow sends the creature to HIT or DIE, a walk order to SPOTMOVE (after its delay), the stand to WAIT.
class CreatureState_Idle : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;
    void Recover() override {}
    // The rest pose and the state a blow or the stand returns to.
    virtual void ShowRest();
    virtual eFSM_Creature_State RestId() const { return eFSM_Creature_State::IDLE; }
    virtual bool ThrowsAfterBlow() const { return true; }

private:
    Routine DelayedSpotMove(Shared<CVEventSystem::Msg::NextSpotMove> order);
};

// The rest pose of a creature that charges a skill.
class CreatureState_ChargeIdle : public CreatureState_Idle {
protected:
    void ShowRest() override;
    eFSM_Creature_State RestId() const override { return eFSM_Creature_State::CHARGEIDLE; }
    bool ThrowsAfterBlow() const override { return false; }
};

class CreatureState_Victory : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;
};

// The stand motion; when it ends the pending buffs show and the action is over.
class CreatureState_Wait : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Recover() override { Finish(); }

private:
    Routine coCheckAnim();
    void Finish();

    eFSM_Creature_State _beforeIdle = eFSM_Creature_State::NONE;
    bool _finished = false;
};

class CreatureState_Hit : public CreatureState {
public:
    void HitAnim();
    // The action's damage has ended: a creature still counting hits that will never land rests again.
    void StopWaitingForHits();

protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine coCheckAnim();
    void ReturnToRest();

    eFSM_Creature_State _beforeIdle = eFSM_Creature_State::NONE;
    bool _returning = false;
};

class CreatureState_Die : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Recover() override;

private:
    void ShowFavourLoss();
    Routine coDie();
};

// A walk to a slot of the own grid: an ordered move, or a move the server made.
class CreatureState_Move : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

private:
    Routine MoveToTarget();
    void RestoreFacing();

    Ref<Object> target;
    Vec3 _myStartPos{0};
    Callback<> pEnd;
    Quat startRotation = kNoRotation;
    bool _facingChanged = false;
};

// A dodge: hop back from the slot, wait for the attack's last blow, hop home, return.
class CreatureState_Evade : public CreatureState {
public:
    // Back under the creatures' parent, unrotated, undoing a grab skill's attachment.
    void DetachToEnemy();

protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine evadeLoop();
    Routine MoveBackEvade();
    Routine MoveOriPos();
    Routine Glide(Vec3 start, Vec3 end);
    void Leave();

    float JumpMoveTime = 0;
    bool _originalPositionEvade = false;
    Vec3 originalPos{0};
    eFSM_Creature_State _preCreature_Stage = eFSM_Creature_State::NONE;
};

// One server action played by its actor (state_skill_attack.cpp, and state_line_move.cpp for the line move).
class CreatureState_SkillAttack : public CreatureState {
public:
    void Exit() override;
    void PlayBullet(const std::string& effectName, eCreatureSpecialPositionType posType, bool isDamage, int attackType);
    void ApplyBuffChect();
    void MoveAttackToEnemy(float endTime, float range, bool back);
    void MoveSummonLine(const Ref<LineData>& line, float endTime, bool back);

protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;
    // A failed action still ends its damage, so that guards jump home and the round goes on.
    void Recover() override;

private:
    void SetHitCounts();
    void ChooseSequence();
    bool IsDelaySkill() const;
    bool IsInPlace() const;
    void ShowCutins(bool withSpecialEntries);
    void LogSkill();
    void EndDamage();
    Routine Attack();
    Routine BuffSkill();
    Routine DelaySkill();
    Routine AttackToEnemy(eAndroidAnimationType skillType);
    Routine LateDamage();

    // The line move attack (state_line_move.cpp).
    Routine LineMoveAttack();
    void AimAtTargetRow();
    void FindOccupant();
    Routine MoveToTargetRow(bool attackWhileJumping);
    Routine MoveBackkToTargetRow(bool afterAttackingJump);
    // The jump itself: the attacker glides from `start` to `end` (and attacks on the way when asked), the occupant
    // to its end; after one second both stand on their goals, the attacker in `landing` unless that is NONE.
    Routine JumpTo(Vec3 start, Vec3 end, bool attackWhileJumping, eAndroidAnimationType landing, bool occupantRests);
    // A charge that ends the action in the target's row: the attacker and the occupant that stepped aside are put
    // back on their own cells, where the charged pose waits for the release.
    void ReturnFromTargetRow();

    Ref<Creature> target;
    Vec3 _myStartPos{0};
    Vec3 _targetPos{0};
    Ref<corvane::LineData> lineData;
    Ref<Creature> lineIsPc;
    float JumpMoveTime = 0;
    float JumpLineMoveTime = 0;
    int32_t _CenterTargetGrid = -1;
    Shared<AttackTargetInfo> _attackTargetInfo;
    uint8_t _isNotRemoveCreature = 0;
    EndActionType _endActionType = EndActionType::Normal;
    bool _damageEnded = false;
    Vec3 _occupantStart{0};
    Vec3 _occupantEnd{0};
    bool _occupantMoves = false;
    bool _inTargetRow = false;
    RoutineHandle _jumpAttack;
};

// Reached by no order; the grab is shown without a change of state.
class CreatureState_Grabbed : public CreatureState {
protected:
    void OnEnter(FsmParam, FsmParam, FsmParam) override {}
};

// The guard: jump onto the shielded creature's place, take the blows, jump home once the damage has ended.
class CreatureState_JumpMove : public CreatureState {
protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;
    void Recover() override;

private:
    void OnBlow();
    void HitAnim();
    void Die();
    void ChangeLineSpot(const Ref<Creature>& other);
    bool IsAlive() const;
    void EndGuard();
    void StartStep(Vec3 end, eAndroidAnimationType clip);
    void MoveShielded(float elapsed);
    void PlaceShielded(bool playRest);
    Routine LineMove();
    Routine LineMoveBack();
    Routine LineGrabMoveBack();
    Routine MoveToTargetRow();
    Routine MoveBackkToTargetRow();
    Routine MoveBackkToTargetRow2();
    Routine coCheckAnim();
    Routine coDie();

    Ref<Creature> _target;
    Vec3 vOriPos{0};
    float JumpMoveTime = 0;
    float JumpLineMoveTime = 0;
    Ref<Creature> lineIsPc;
    bool isLineMoveBack = false;
    RoutineHandle _coroutinehit;
    Vec3 _lineStart{0};
    Vec3 _lineEnd{0};
};

// A straight walk to the spawn point of the creature's slot: between spots, into a wave, after a server move.
class CreatureState_SpotMove : public CreatureState {
public:
    bool IsCollision() const;

protected:
    void OnEnter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine MoveToTarget();
    void Arrive();

    Ref<Object> target;
    Vec3 _myStartPos{0};
    Quat startRotation = kNoRotation;
    Callback<> pEnd;
    float characterSpeed = 10;
    bool _pause = false;
    bool _facingChanged = false;
};

}  // namespace corvane
