// The local stand-in for the game's servers, as one object: the gate, the world server and the bundles on one HTTP
// port, the chat server, and the battle server. It runs on threads of its own from
// construction to destruction, on the clock and random source it is given, so that a test can step both.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "server/battle/battle_keys.h"
#include "server/chat_service.h"
#include "server/world_service.h"

namespace corvane {

class BattleService;

struct ServerOptions {
    Path dataFolder;    // The accounts live in dataFolder / "accounts.sqlite".
    Path bundleFolder;  // Empty: no bundles are served.
    // The game tables: "data.bin" itself, or a bundle holding it. Empty: the bundle "textassets" in any folder of the
    // bundle folder, else dataFolder / "data.bin".
    Path tablesFile;
    int httpPort = 0;  // 0 picks free ports for all three.
    int battlePort = 0;
    int chatPort = 0;
    GateSettings gate;  // its address and ports are filled in by the server
    std::vector<ChatNotice> greeting;
    // The server's settings file ({"Coupons": {"CODE": "REWARD"}, "ResourceChargeSeconds": 180}); empty or missing:
    // none. `coupons` ("CODE=REWARD") add to its codes and win over them.
    Path settingsFile;
    std::vector<std::string> coupons;
    // The seconds between two resource charges; unset: the settings file's, else 180.
    std::optional<uint32_t> chargeSeconds;
};

class LocalServer {
public:
    // Ready to answer once this returns. Throws SocketError when a port is taken.
    LocalServer(ServerOptions options, const Clock& clock, Random& random);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int HttpPort() const;
    int BattlePort() const;
    int ChatPort() const;
    ChatService& Chat();
    // Accounts made from now on get the test start (ServerOptions::gate.testStart does so from the first).
    void UseTestStart(TestStart start);
    void StartPastTutorial();
    // The one-time keys that the world server hands out with a battle-server address.
    BattleKeys& BattleLogins();
    BattleService& Battles();
    const BattleService& Battles() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace corvane
