/*
 * Drives the connections from two sides: Update runs once a frame on state that can be polled,
 * while routines carry the connects, pauses and timeouts that span many frames. A lost battle
 * link, whether found by a send, by the per-frame check or by a caller, ends in
 * LoseBattleConnection, which sets IsReconnect and asks the player. IsReconnect then blocks battle
 * sends and further loss reports until a connect clears it. Confirming a box starts the next
 * routine, so the retry cycle passes through the player.
 */
#include "client/net/network.h"

#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/network_shell.h"
#include "client/net/web_manager.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

Ref<Network> instance;

}  // namespace

// Looks in the cached reference first, then for an existing component, and creates a holder only
// when both come up empty.
Ref<Network> Network::Instance() {
    if (instance) return instance;
    instance = Object::FindComponent<Network>();
    if (instance) return instance;
    const Ref<Object> holder = Object::Create("Network");
    holder->KeepAcrossScenes();
    instance = holder->Add<Network>();
    return instance;
}

// Never creates: null until Instance() has been called.
Ref<Network> Network::GetInstance() {
    return instance;
}

Network::Network() : _webManager(WebManager::Instance()) {}

void Network::OnCreate() {
    EventManager::BattleStartListening(this, &Network::OnVersionSuccess);
    EventManager::BattleStartListening(this, &Network::OnVersionFail);
}

void Network::Update() {
    // A late reply closes the watchdog's box before the screens hear it: a screen that closes the top popup on its
    // reply must close itself, not the box.
    if (_msg && _webManager->HasReply()) CloseWatchdog();
    if (!_webManager->Update()) _webManager->OnUpdate();
    // Runs after the web manager's turn, so it goes by the request count that this frame leaves.
    TendWatchdog();
    _battle->DoProcess();
    if (!_battle->IsConnected()) _awaitingVersion = false;
    _chat->DoProcess();
    // Comes after DoProcess, so a version success that arrived just before the drop has already
    // marked the session live.
    NoticeBattleDrop();
}

void Network::OnDestroy() {
    EventManager::StopListening(this);
    _battle->Disconnect();
    _chat->Disconnect();
}

void Network::InitConnect() {
    _battle->Disconnect();
    _chat->Disconnect();
    IsReconnect = false;
    _battleSessionLive = false;
    _awaitingVersion = false;
}

void Network::OnConnectedToBattleServer(std::string ip, int32_t port, std::string instantKey) {
    BattleServerIP = std::move(ip);
    BattleServerPort = port;
    BattleInstantKey = std::move(instantKey);
    // A new battle server starts afresh, even after a reconnect that failed for good.
    IsReconnect = false;
    _battleSessionLive = false;
    _awaitingVersion = false;
    // Either routine, if left waiting, would later call Connect on the same NetClient and cut off
    // the new connection.
    _coBattleConnect.Stop();
    _coBattleWait.Stop();
    _coBattleConnect = StartRoutine(ConnectBattleServer());
}

void Network::OnConnectedToBattleServer() {
    nWaitConnectCount = 0;
    _coBattleConnect.Stop();
    _coBattleWait.Stop();
    _coBattleWait = StartRoutine(ReconnectBattleServer());
}

void Network::OnConnectedToChatServer(std::string ip, int32_t port, std::function<void()> callbackConnect) {
    ChatServerIP = std::move(ip);
    ChatServerPort = port;
    _coChatConnect.Stop();
    _coChatConnect = StartRoutine(ConnectChatServer(std::move(callbackConnect)));
}

void Network::SendBattleFrame(C2S id, std::string frame) {
    if (IsReconnect) return;
    // Cleared before the send, so that the server closing the line after a logout is not taken for
    // a drop.
    if (id == C2S::C2S_BATTLE_LOGOUT) _battleSessionLive = false;
    // Send also returns true while a connect is under way, so only a connection that is down
    // counts as lost here.
    if (_battle->Send(std::move(frame))) return;
    LoseBattleConnection();
}

void Network::OnVersionSuccess(const S2C_PACKET_VERSION_SUCCESS&) {
    _battleSessionLive = true;
    _awaitingVersion = false;
}

void Network::OnVersionFail(const S2C_PACKET_VERSION_FAIL&) {
    _awaitingVersion = false;
}

void Network::NoticeBattleDrop() {
    if (!_battleSessionLive || IsReconnect || _battle->IsConnected() || _battle->IsConnecting()) return;
    // None means the client closed the connection itself. NetClient stores the code before it
    // changes the state, so the code is ready once the connection shows as down.
    if (_battle->GetErrorCode() == TCPErrorCode::None) return;
    LogWarning("the battle connection dropped ({})", static_cast<int>(_battle->GetErrorCode()));
    LoseBattleConnection();
}

void Network::DropSilentBattleServer() {
    if (IsReconnect || !_battle->IsConnected()) return;
    LogWarning("the battle server stopped answering; its line is closed");
    _battle->Disconnect();
    // Called directly because Disconnect leaves the close code at None, which NoticeBattleDrop
    // ignores.
    LoseBattleConnection();
}

void Network::LoseBattleConnection() {
    IsReconnect = true;
    _battleSessionLive = false;
    NetworkShell& shell = Shell();
    shell.StopBattleConnectionCheck();
    shell.DestroyIndicators();
    AskToReconnect(Bind([this] { OnConnectedToBattleServer(); }));
}

void Network::AskToReconnect(Callback<> onConfirm) {
    _battleMsg = Shell().ShowMessage(
        {.textKey = "899", .buttonKey = "895", .kind = NetMessageKind::BATTLEWAIT, .onConfirm = std::move(onConfirm)});
}

Routine Network::ConnectBattleServer() {
    // Ten tries have nine pauses between them, 45 seconds in all, on top of up to 10 seconds for
    // each connect.
    for (int attempt = 1;; ++attempt) {
        const Shared<ConnectAttempt> connect = _battle->Connect(BattleServerIP, BattleServerPort);
        co_await connect;
        if (connect->Succeeded()) {
            SendBattle(C2S_PACKET_VERSION{.nPacketVersion = 1, .nDataVersion = 1});
            // Read back from the connection, since it may already have dropped again by the time
            // the version is queued.
            _awaitingVersion = _battle->IsConnected();
            co_return;
        }
        if (attempt == kBattleConnectTries) {
            Shell().AskForAnotherBattleServer();
            co_return;
        }
        co_await Seconds(kBattleConnectPause);
    }
}

Routine Network::ReconnectBattleServer() {
    Shell().ShowWaitOverlay(true);
    const Shared<ConnectAttempt> connect = _battle->Connect(BattleServerIP, BattleServerPort);
    co_await connect;
    if (connect->Succeeded()) {
        // Must be cleared before SendBattle below, because SendBattleFrame discards everything
        // while it is set.
        IsReconnect = false;
        // No version check follows a reconnect, so the session is marked live here rather than in
        // OnVersionSuccess.
        _battleSessionLive = true;
        Shell().HideWaitOverlay();
        SendBattle(C2S_RECONNECT{.Wid = Shell().AccountId()});
        co_return;
    }
    // The count is 0 on the first try and grows by one after each failure, so the eleventh failure
    // finds it at 10 and ends the cycle.
    if (nWaitConnectCount == kReconnectRounds) {
        Shell().StopBattleConnectionCheck();
        _battleMsg = Shell().ShowMessage({.textKey = "900", .onConfirm = [] { Shell().ReturnToTitle(); }});
        Shell().HideWaitOverlay();
        co_return;
    }
    co_await Seconds(kReconnectPause);
    ++nWaitConnectCount;
    Shell().HideWaitOverlay();
    Shell().StopBattleConnectionCheck();
    // The same reconnect tried once more: the count goes on.
    AskToReconnect(Bind([this] { _coBattleWait = StartRoutine(ReconnectBattleServer()); }));
}

Routine Network::ConnectChatServer(std::function<void()> callbackConnect) {
    for (int attempt = 1;; ++attempt) {
        const Shared<ConnectAttempt> connect = _chat->Connect(ChatServerIP, ChatServerPort);
        co_await connect;
        if (connect->Succeeded()) {
            if (callbackConnect) callbackConnect();
            co_return;
        }
        // Gives up without a message, and the callback is never called.
        if (attempt == kChatConnectTries) co_return;
        co_await Seconds(kChatConnectPause);
    }
}

void Network::TendWatchdog() {
    // During play the battle has its own connection check; once the stage has ended the result screens wait on
    // world-server replies again.
    if (Shell().CurrentScene() == NetScene::BattlePlaying) return;
    // One routine watches however many requests are outstanding; when the count falls to zero, the
    // box, the timer and the overlay all go together.
    if (_webManager->GetRequsetCount() >= 1) {
        if (!_coWait) _coWait = StartRoutine(WatchWorldRequests());
        return;
    }
    CloseWatchdog();
}

void Network::CloseWatchdog() {
    if (_msg) Shell().CloseMessage(_msg);
    _msg = nullptr;
    _coWait.Stop();
    _coWait = nullptr;
    if (_goWait) Destroy(_goWait);
    _goWait = nullptr;
}

Routine Network::WatchWorldRequests() {
    // The scene is read once, as the wait begins: 30 seconds on the title screen, 15 elsewhere,
    // even if the scene changes meanwhile.
    co_await RealSeconds(Shell().CurrentScene() == NetScene::Title ? kTitleWatchdogSeconds : kWatchdogSeconds);
    NetworkShell& shell = Shell();
    shell.DestroyIndicators();
    shell.HideWaitOverlay();
    _msg =
        shell.ShowMessage({.textKey = "894", .buttonKey = "895", .onConfirm = Bind([this] { OnWatchdogConfirmed(); })});
}

void Network::OnWatchdogConfirmed() {
    // The confirmed box is let go first, so that CloseWatchdog does not try to close it later.
    _msg = nullptr;
    NetworkShell& shell = Shell();
    // Confirmations that find the count at 0 to 4 send again; the one that finds 5 resets it and
    // offers only the way back to the title.
    if (waitCount >= kMaxReSends) {
        waitCount = 0;
        _msg = shell.ShowMessage({.textKey = "896", .onConfirm = Bind([this] {
                                                        _msg = nullptr;
                                                        Shell().ReturnToTitle();
                                                    })});
        return;
    }
    // The back key stays as the screen that sent the request left it.
    _goWait = shell.ShowWaitOverlay(false);
    // The new watch replaces the finished one, so the box returns if the repeated request stays
    // unanswered as well.
    _coWait = StartRoutine(WatchWorldRequests());
    _webManager->ReSendPacket();
    ++waitCount;
}

}  // namespace corvane
