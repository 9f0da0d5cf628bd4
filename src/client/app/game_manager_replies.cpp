// The battle-server replies that the app state answers itself.
#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/net/model/battle_requests.h"
#include "client/net/model/battle_session_messages.h"
#include "client/net/network.h"

namespace corvane {

void GameManager::RegisterReplyHandlers() {
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetLoadingStage);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetEnterStageSuccess);
    EventManager::BattleStartListening(this, &GameManager::HandlerPacketPingPong);
}

void GameManager::HandlePakcetLoadingStage(const S2C_STAGE_RESOURCE_LOADING_STATE&) {}

void GameManager::HandlePakcetEnterStageSuccess(const S2C_ENTER_STAGE_SUCCESS&) {
    SetAllowSceneActivation(true);
}

void GameManager::HandlerPacketPingPong(const S2C_PING_PONG& packet) {
    Network::Instance()->SendBattle(C2S_PING_PONG{.sendTick = packet.sendTick});
}

}  // namespace corvane
