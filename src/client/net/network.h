// The one object through which the client reaches its three servers. Each frame it lets the world-server client
// deliver a reply and send the next request, watches requests that stay unanswered, and hands the packets of the
// battle and chat connections to EventManager. It owns the connect retries, the battle reconnect and the boxes that
// tell the player about a lost link (through Shell(), network_shell.h).
//
//     Network::Instance()->SendBattle(C2S_BATTLE_LOGOUT{});
//
// Battle connection: connect (10 tries 5 s apart, then another server is asked for) -> version sent -> connected
// -> lost (a send found it down, or it dropped after the version check and before the logout: box "899") ->
// reconnect (up to 11 tries, box "899" after each failure, "900" at the end) -> connected again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/net/model/packet_codec.h"
#include "client/net/net_client.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class WebManager;

class Network : public Component {
public:
    static constexpr int kBattleConnectTries = 10;
    static constexpr float kBattleConnectPause = 5;
    static constexpr int kReconnectRounds = 10;
    static constexpr float kReconnectPause = 10;
    static constexpr int kChatConnectTries = 3;
    static constexpr float kChatConnectPause = 5;
    static constexpr float kTitleWatchdogSeconds = 30;
    static constexpr float kWatchdogSeconds = 15;
    static constexpr int kMaxReSends = 5;

    // Finds or makes the one instance, on an object kept across scenes.
    static Ref<Network> Instance();
    static Ref<Network> GetInstance();

    Network();

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    // Both connections down, their sockets closed; the lost state is forgotten.
    void InitConnect();
    void OnConnectedToBattleServer(std::string ip, int32_t port, std::string instantKey);
    // The reconnect, once the player has confirmed box "899".
    void OnConnectedToBattleServer();
    void OnConnectedToChatServer(std::string ip, int32_t port, std::function<void()> callbackConnect = {});

    // A packet too long for one frame is a checked error, and nothing is queued.
    template <class Packet>
    requires BattleRequest<Packet>
    void SendBattle(const Packet& packet) { SendBattleFrame(Packet::kId, AssemblePacket(packet)); }
    template <class Packet>
    requires ChatRequest<Packet>
    void SendChat(const Packet& packet) { _chat->Send(AssemblePacket(packet)); }

    // The battle server keeps the line open but has stopped answering: the line is closed and counts as lost, and the
    // player is asked to reach the server again; nothing more arrives on the closed line.
    void DropSilentBattleServer();

    // The version check of a new battle connection has gone out and nothing has come back on that connection yet.
    bool IsAwaitingBattleVersion() const { return _awaitingVersion; }

    NetClient& Battle() const { return *_battle; }
    NetClient& Chat() const { return *_chat; }

    std::string BattleServerIP;
    int32_t BattleServerPort = 0;
    std::string BattleInstantKey;  // kept for readers; the login sends the data store's copy
    std::string ChatServerIP;
    int32_t ChatServerPort = 0;
    // Battle sends are dropped while set: the connection is lost and the player has been told.
    bool IsReconnect = false;

private:
    void SendBattleFrame(C2S id, std::string frame);
    void OnVersionSuccess(const S2C_PACKET_VERSION_SUCCESS& packet);
    void OnVersionFail(const S2C_PACKET_VERSION_FAIL& packet);
    void TendWatchdog();
    void CloseWatchdog();
    void OnWatchdogConfirmed();
    void NoticeBattleDrop();
    void LoseBattleConnection();
    void AskToReconnect(Callback<> onConfirm);

    Routine ConnectBattleServer();
    Routine ReconnectBattleServer();
    Routine ConnectChatServer(std::function<void()> callbackConnect);
    Routine WatchWorldRequests();

    WebManager* const _webManager;
    std::unique_ptr<NetClient> _battle = std::make_unique<NetClient>(TYPE_SERVER::BATTLESERVER);
    std::unique_ptr<NetClient> _chat = std::make_unique<NetClient>(TYPE_SERVER::CHATSERVER);
    // Between the version check and the logout a drop is noticed at once, not at the next send.
    bool _battleSessionLive = false;
    bool _awaitingVersion = false;

    RoutineHandle _coWait;
    RoutineHandle _coBattleConnect;
    RoutineHandle _coBattleWait;
    RoutineHandle _coChatConnect;
    int waitCount = 0;
    int nWaitConnectCount = 0;
    Ref<Object> _msg;
    Ref<Object> _battleMsg;
    Ref<Object> _goWait;
};

}  // namespace corvane
