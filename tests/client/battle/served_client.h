// The whole client, headless under the journey driver, against a local server of its own behind a gate that can be
// told to fail, so that a test can play journeys and look into the accounts.
#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/app/game_option.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/toolkit.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace corvane {

enum class Fault { None, Gone, Rubbish };

// Stands between the client and the server on a port of its own. Once armed, the next world request whose path
// holds the cue fails as told, and every one after it, until the gate is mended.
class FailingGate {
public:
    explicit FailingGate(int serverPort) : _serverPort(serverPort), _server("127.0.0.1", serverPort) {
        _gate.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response);
        });
        _gate.Get(R"(/.*)",
                  [this](const httplib::Request& request, httplib::Response& response) { Forward(request, response); });
        _port = _gate.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _gate.listen_after_bind(); });
    }
    ~FailingGate() {
        _gate.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    void Arm(std::string cue, Fault fault) {
        const std::scoped_lock lock(_mutex);
        _cue = std::move(cue);
        _armed = fault;
    }
    void Mend() {
        const std::scoped_lock lock(_mutex);
        _armed = _failing = Fault::None;
    }
    // Requests that the gate failed.
    int Failed() const { return _failed; }

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        if (const Fault fault = FaultFor(request); fault != Fault::None) {
            ++_failed;
            // A server that is gone answers nothing at all; the client sees the exchange fail.
            if (fault == Fault::Gone) return void(response.status = 503);
            return response.set_content(R"({"ErrorCode":0,"Seq)", "application/json");
        }
        const httplib::Result forwarded = request.method == "POST"
                                              ? _server.Post(request.path, request.body, "application/json")
                                              : _server.Get(request.path);
        if (!forwarded) return void(response.status = 502);
        response.status = forwarded->status;
        response.set_content(ThroughTheGate(forwarded->body), forwarded->get_header_value("Content-Type"));
    }

    // The server list names the world server's port, quoted; the client must keep coming through here.
    std::string ThroughTheGate(std::string body) const {
        const std::string server = fmt::format("\"{}\"", _serverPort);
        const std::string gate = fmt::format("\"{}\"", _port);
        for (size_t at = body.find(server); at != std::string::npos; at = body.find(server, at + gate.size()))
            body.replace(at, server.size(), gate);
        return body;
    }

    Fault FaultFor(const httplib::Request& request) {
        const std::scoped_lock lock(_mutex);
        if (request.method == "POST" && _armed != Fault::None && request.path.find(_cue) != std::string::npos)
            _failing = _armed;
        return request.method == "POST" ? _failing : Fault::None;
    }

    int _serverPort;
    httplib::Client _server;
    httplib::Server _gate;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _cue;
    Fault _armed = Fault::None;
    Fault _failing = Fault::None;
    std::atomic<int> _failed = 0;
};

struct Stored {
    Wallet money;
    int clears = 0;  // of the first stage
    size_t characters = 0;
};

inline Stored StoredAccount(const Path& accounts) {
    AccountStore store(accounts);
    const std::optional<Account> account = store.Load(1);
    if (!account) return {};
    Stored stored{account->Money};
    stored.characters = account->Characters.size();
    for (const Shared<StageClearInfo>& clear : account->StageClears) {
        if (clear->StageKeyString == "Ch01Stage01") stored.clears = clear->ClearCount;
    }
    return stored;
}

// A journey step: the player's actions that send a request, and what follows once it is answered.
struct Step {
    std::string_view actions;
    std::string_view then;
};

// From the story map to the first stage's sortie screen, and from there into its battle on auto.
constexpr std::string_view kToSortie = R"(
include parts/story_map.journey
tap "1-1"
tap btnEnter
)";

constexpr Step kSortie{R"(
wait Panel_SquadSelect(Clone)
run 1
tap Panel_SquadSelect(Clone)/Window/body/squads/UISquadSelectSlot(Clone)/frame
run 0.5
tap btnBattleEnter
)",
                       R"(
wait Scene_StageBattle 60
wait Panel_StageBattle(Clone) 40
gone UIRoundStart(Clone) 10
)"};

// From the battle to its end, and back to the map with the sortie screen on top.
constexpr Step kBattleEnd{R"(
wait Panel_MissionComplete(Clone) 300
run 3
tap "Return"
)",
                          R"(
wait Scene_World 30
gone Panel_Wait(Clone) 20
)"};

class ServedClient : public ::testing::Test {
protected:
    ServedClient() {
        std::filesystem::create_directories(_data.Location() / "server");
        ClientSettings settings = ClientSettings::Read();
        settings.Data = (_data.Location() / "client").string();
        settings.Gate = "127.0.0.1:" + std::to_string(_gate.Port());
        settings.Bundles = "http://" + settings.Gate + "/bundles/";
        _client = std::make_unique<drive::WholeClient>(std::move(settings), &_server.Battles());
        drive::AddToolkit(_surface);
        _driver = std::make_unique<drive::Driver>(
            *_client, _surface, drive::DriveOptions{.seed = 1, .outFolder = _data.Location(), .journeyName = "served"});
    }

    bool Play(std::string_view script) {
        return _driver->Run(drive::ReadScript(script, Path(CORVANE_JOURNEYS) / "served"));
    }
    Stored Account() const { return StoredAccount(_data.Location() / "server" / "accounts.sqlite"); }

    struct KeepAuto {
        bool saved = GameOption::BattleAuto;
        ~KeepAuto() { GameOption::BattleAuto = saved; }
    } _keepAuto;
    TemporaryFolder _data;
    drive::JourneyClock _clock;
    Random _random{1};
    LocalServer _server{
        ServerOptions{.dataFolder = _data.Location() / "server", .bundleFolder = ExecutableFolder() / "bundles"},
        _clock, _random};
    FailingGate _gate{_server.HttpPort()};
    drive::Surface _surface;
    std::unique_ptr<drive::WholeClient> _client;
    std::unique_ptr<drive::Driver> _driver;
};

}  // namespace corvane
