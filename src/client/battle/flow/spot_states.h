// The states of the squad's road through a stage: the opening walk and banner, the walks between spots, the halt
// where a wave's monsters appear, the ready call to the server, the fight, the retreat and the squad change.
#pragma once

#include <string>
#include <vector>

#include "client/battle/flow/battle_spot_state.h"
#include "client/battle/flow/fsm.h"
#include "client/net/model/battle_packets.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Creature;
class Panel_StageBattle;

using SpotState = FSMState<eBATTLESPOTSTATE>;

// Sends each character walking to its own cell on the current spot, one after another; only the last one's order
// carries `lastArrived`.
void WalkToOwnCells(const std::vector<Ref<Creature>>& walkers, float speed, Callback<> lastArrived = {},
                    bool pause = false);

// Shows an interface template that tells when it has played out, and calls `ended` then, or at once without one.
void ShowUntilFinished(std::string_view templateName, Callback<> ended);

class StageBattleSpot_BattleStart : public SpotState {
public:
    void Start() override;
    void OnDestroy() override;
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

protected:
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine OpeningWalk();
    void ShowMissionStart();
    void OnMissionStartEnded();
};

class StageBattleSpot_Stop : public SpotState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

private:
    Routine WaitForMonsters();
};

class StageBattleSpot_ReadyToPlay : public SpotState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

private:
    void HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet);
    void HandlerPacketChangeRound(const S2C_CHANGE_ROUND& packet);
    void HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF& packet);
};

class StageBattleSpot_Play : public SpotState {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

protected:
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine AcknowledgeWhenStill(uint64_t aid);
    static void CallOffHeldWalk(const std::vector<Ref<Creature>>& squad);

    Ref<Panel_StageBattle> stageBattle;
};

class StageBattleSpot_Move : public SpotState {
public:
    // Next stage (bool, absent false), open the squad screen (bool, absent true), the wave's S2C_CHANGE_WAVE_BEGIN.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

protected:
    void HandleEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void ContinueAfterWave(bool openSquadScreen, Shared<S2C_CHANGE_WAVE_BEGIN> wave);
    void ReleaseWalk();
    void GiveWalkOrders();
    void OnLastArrived();
    Routine CameraWalk();

    bool _stateStop = false;
    bool _pause = false;
    bool _nextStage = false;
};

class StageBattleSpot_PullBack : public SpotState {
public:
    // The scene to return to after the logout, as a std::string.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

private:
    Routine RetreatWalk();
    static void PlayLeaderRetreatVoice();
    void HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT& packet);

    std::string sceneName;
};

class StageBattleSpot_ChangeSquad : public SpotState {
public:
    // The squad index to bring in (255: the support friend's), boxed as an int.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override;
    void Exit() override;

private:
    Routine Exchange();
    void GiveWalkOrder(const Ref<Creature>& walker, int place, Callback<> arrived);

    int _enterSquadIndex = 0;
    int _endCount = 0;
};

}  // namespace corvane
