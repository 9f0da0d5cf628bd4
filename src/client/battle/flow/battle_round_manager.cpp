/*
 * Sets up the round machine on the manager's own object and passes it the packets that end a
 * round. The states must be registered before any request, because a change to an unknown state is
 * ignored.
 */
#include "client/battle/flow/battle_round_manager.h"

#include "client/battle/flow/round_states.h"

namespace corvane {

void BattleRoundManager::OnCreate() {
    const Ref<Object>& object = GetObject();
    _fsm->AddState<BattleState_Battle>(object, eFSM_BattleRound_State::Battle);
    _fsm->AddState<BattleState_RoundStarting>(object, eFSM_BattleRound_State::RoundStarting);
    _fsm->AddState<BattleState_RoundCharacterTurn>(object, eFSM_BattleRound_State::RoundCharacterTurn);
    _fsm->AddState<BattleState_RoundEnemyTurn>(object, eFSM_BattleRound_State::RoundEnemyTurn);
    _fsm->AddState<BattleState_RoundEnding>(object, eFSM_BattleRound_State::RoundEnding);
    _fsm->AddState<BattleState_ReadyToGame>(object, eFSM_BattleRound_State::ReadyToGame);
}

void BattleRoundManager::RequestRoundEnding(FsmParam packet) {
    const Ref<BattleState_RoundEnding> ending = _fsm->GetCurrentState().As<BattleState_RoundEnding>();
    // Handed over directly, because ChangeState returns early for the state that is already
    // current and the packet would be lost.
    if (ending && ending->WaitsForPacket()) return ending->TakePacket(packet);
    _fsm->ChangeState(eFSM_BattleRound_State::RoundEnding, std::move(packet));
}

}  // namespace corvane
