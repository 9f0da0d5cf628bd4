// The battle manager's connection watch and logout. While the squad stands at a spot the client proves every 15
// seconds of game time that it is alive; each answer restarts the period. The watch rests while the squad walks,
// after a logout and while the network layer finds the link down, and never runs in the tutorial. A server that has
// not answered one check by the time the next is due has stopped answering without closing the line (a paused or
// hung process): the link counts as lost, so that the player is asked to reach the server again rather than left
// waiting for a round that never comes.
#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/battle/flow/battle_log_out.h"
#include "client/battle/flow/battle_manager.h"
#include "client/net/network.h"

namespace corvane {

namespace {

constexpr std::string_view kCheckCall = "InvokeCheckConnect";
constexpr uint64_t kCheckTrid = 10;
// After a long frame two checks fall due one frame apart; the first one's answer may still be on its way.
constexpr std::chrono::seconds kCheckAnswerPatience{1};

}  // namespace

void BattleManager::OnCheckConnect() {
    if (IsTutorialRunning()) return;
    ScheduleCheck();
}

void BattleManager::ScheduleCheck() {
    CancelAllCalls();
    _checkUnanswered = false;
    CallEvery(kCheckCall, kConnectionCheckSeconds, kConnectionCheckSeconds, [this] { InvokeCheckConnect(); });
}

void BattleManager::InvokeCheckConnect() {
    if (GameManager::Instance()->CurrentSceneType != eSceneType::BATTLESTAGE) return;
    const Ref<Network> network = Network::Instance();
    if (_checkUnanswered) {
        if (network->Battle().AwaitsAnswer(kCheckAnswerPatience)) return;
        _checkUnanswered = false;
        network->DropSilentBattleServer();
        return;
    }
    _checkUnanswered = !network->IsReconnect;
    network->SendBattle(C2S_CHECK_CONNECTION{.TRID = kCheckTrid});
}

void BattleManager::HandlerPakcetcheckConnection(const S2C_CHECK_CONNECTION&) {
    if (GameManager::Instance()->IsSendLogout) return;
    ScheduleCheck();
}

void BattleManager::HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF&) {
    ShowBuffsLeftWaiting();
    OnCheckConnect();
}

void BattleManager::StopCheckConnect() {
    CancelAllCalls();
    _checkUnanswered = false;
}

void BattleManager::StopInvokeConnect() {
    StopCheckConnect();
}

void BattleManager::HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT&) {
    CancelAllCalls();
}

void BattleManager::AddBattleLogOut() {
    GetObject()->Add<BattleLogOut>();
}

void BattleManager::RemoveBattleLogOut() {
    if (const Ref<BattleLogOut> logOut = GetObject()->Get<BattleLogOut>()) logOut->RemoveNow();
}

// The back key confirmed while a round plays: the server ends the battle, and the listener leaves on its answer.
void BattleManager::LogOutDuringRound() {
    AddBattleLogOut();
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
    GameManager::Instance()->IsSendLogout = true;
    Network::Instance()->SendBattle(C2S_BATTLE_LOGOUT{});
    StopCheckConnect();
}

}  // namespace corvane
