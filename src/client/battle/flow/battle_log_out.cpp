#include "client/battle/flow/battle_log_out.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"

namespace corvane {

void BattleLogOut::OnCreate() {
    EventManager::BattleStartListening(this, &BattleLogOut::HandlerPacketBattleLogOut);
}

void BattleLogOut::OnDestroy() {
    EventManager::StopListening(this);
}

void BattleLogOut::HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT&) {
    // The title and lodging are not places to come back to from a battle: both lead to the lobby.
    std::string target = KeyListener::Instance()->TakeBattleExitScene();
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
    GameManager::Instance()->BattleLoadeScene(std::move(target), eBattleLoadingType::BattleOutScreen, true);
}

}  // namespace corvane
