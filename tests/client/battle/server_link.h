// The battle server's end of the link for the flow's tests: the client's network object connects to a scripted peer,
// packets from the server are delivered as the network would deliver them, and what the client sent is read back in
// order, up to a marker that the test sends itself so that "nothing sent" needs no waiting.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/packet_codec.h"
#include "client/net/network.h"
#include "client/net/scripted_peer.h"
#include "engine_test.h"

namespace corvane {

inline constexpr float kLinkFrame = 1.0f / 60;

class ServerLink {
public:
    ServerLink() {
        network = Object::Create("Network")->Add<Network>();
        peer.whileWaiting = [] { Engine::Step(kLinkFrame); };
        network->OnConnectedToBattleServer("127.0.0.1", peer.Port(), "key");
        peer.Accept();
        peer.ReadFrame();
        EXPECT_TRUE(Eventually([&] { return network->Battle().IsConnected(); }, [] { Engine::Step(kLinkFrame); }));
        // Reading back must not move the game's clock.
        peer.whileWaiting = nullptr;
    }

    // Every frame the client sent since the last call.
    std::vector<std::string> Sent() {
        const std::string marker = AssemblePacket(C2S_PING_PONG{.sendTick = -7});
        network->SendBattle(C2S_PING_PONG{.sendTick = -7});
        std::vector<std::string> frames;
        for (std::string frame = peer.ReadFrame(); frame != marker && !frame.empty(); frame = peer.ReadFrame()) {
            frames.push_back(std::move(frame));
        }
        return frames;
    }

    template <class Packet>
    static void Deliver(Packet packet) {
        EventManager::TriggerBattleEvent(MakeShared<Packet>(std::move(packet)));
    }

    template <class Packet>
    static std::string Frame(const Packet& packet) {
        return AssemblePacket(packet);
    }

    ScriptedPeer peer;
    Ref<Network> network;
};

}  // namespace corvane
