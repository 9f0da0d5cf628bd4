// The states of the round machine. The client rests in ReadyToGame while the player chooses orders, plays each server
// action from Battle through a turn state, closes the round in RoundEnding and acknowledges it from RoundStarting.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/battle/flow/battle_spot_state.h"
#include "client/battle/flow/fsm.h"
#include "client/net/model/battle_packets.h"
#include "platform/base/shared.h"

namespace corvane {

class BattleManager;
class Creature;

using RoundState = FSMState<eFSM_BattleRound_State>;

// A resting mark between the ready-to-game display and the first play turn of a wave.
class BattleState_ReadyToGame : public RoundState {
public:
    void Exit() override;
};

// Acknowledges the round change once the creatures stand on their cells for the next round.
class BattleState_RoundStarting : public RoundState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
};

// Receives the server's actions and results and hands each entry of an action to its actor's turn state.
class BattleState_Battle : public RoundState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
    void WaitEnd();

private:
    void HandlerPacketHP(const Shared<S2C_HP>& packet);
    void HandlerPacketAttackTarget(const Shared<S2C_ATTACK_TARGET>& packet);
    void PlayFurtherEntry();
    Routine Dispatch(Shared<S2C_ATTACK_TARGET> packet);
    void PlayEntry(const Shared<S2C_ATTACK_TARGET>& packet, const Shared<AttackTargetInfo>& entry);
    // The action is over or abandoned: whatever is left of it is never played later, and the server hears of it.
    void FinishAction();
    void AbandonRound();

    Ref<Creature> turnCreature;
    Shared<S2C_ATTACK_TARGET> s2c_Attack_Target;
};

// Plays one entry of an action for one actor: guards jump first, then the skill or the move, and once nothing moves
// any more the round goes back to Battle.
class BattleState_RoundTurn : public RoundState {
public:
    // The actor as a Ref<Creature>, its Shared<AttackTargetInfo> or none, the Shared<S2C_ATTACK_TARGET> or none.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

protected:
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;
    // Sends the guards that jumped; none when no guard could.
    virtual void StartGuards() = 0;
    void StartSkill();
    void Guard(const Ref<Creature>& guard, uint64_t protectedAid);
    const Ref<Creature>& Actor() const { return _actor; }
    const Shared<AttackTargetInfo>& Entry() const { return attackTargetInfo; }
    virtual bool ClearsTargetAfterMove() const = 0;

private:
    void StartSkillOrGuards();
    Routine MoveCheck();
    Routine TurnCheck();
    void ReturnToBattle();
    void TurnBack();

    Ref<Creature> _actor;
    std::vector<Ref<Creature>> listDefenceCreature;
    std::vector<Ref<Creature>> Target;
    eActionType actionType = eActionType::NONE;
    Shared<AttackTargetInfo> attackTargetInfo;
    Shared<S2C_ATTACK_TARGET> res;
    bool _skillStarted = false;
};

class BattleState_RoundCharacterTurn : public BattleState_RoundTurn {
protected:
    void StartGuards() override;
    bool ClearsTargetAfterMove() const override { return true; }
};

class BattleState_RoundEnemyTurn : public BattleState_RoundTurn {
protected:
    void StartGuards() override;
    bool ClearsTargetAfterMove() const override { return false; }
};

// Closes a round (with the server's round change), a wave (with its wave change) or, without a packet, only counts
// the buffs down and lets the characters do their round-end bookkeeping.
class BattleState_RoundEnding : public RoundState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;
    // Entered without a packet: a round or wave packet that arrives now still runs its steps.
    bool WaitsForPacket() const { return _withoutPacket; }
    void TakePacket(const FsmParam& packet);

private:
    void RunPacketSteps(const FsmParam& packet);
    void EndWave(const Shared<S2C_CHANGE_WAVE_BEGIN>& packet);
    Routine LineCheck(std::vector<Shared<GridPosInfo>> gridPosList);

    bool _withoutPacket = false;
};

}  // namespace corvane
