// The whole client against the local server behind a gate that fails on cue: at the login, the sortie and the
// battle's end the world server is gone or answers rubbish. Each time the player gets the box that offers to try
// again, and once the server is back the road goes on to where it led, with the account charged and rewarded once.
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
namespace {

using drive::JourneyClock;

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

Stored StoredAccount(const Path& accounts) {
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

// Each step is the player's actions that send a request, and what follows once it is answered.
struct Step {
    std::string_view actions;
    std::string_view then;
};

// The sign-in, after the download; then the loading of the pilot's records, after the terms.
constexpr Step kLogin{R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
wait "Download" 20
tap "Download"
)",
                      R"(
wait Panel_Terms(Clone) 30
)"};

constexpr Step kLoading{R"(
tap toggleLeft
tap toggleRight
tap "Start flying"
)",
                        R"(
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
)"};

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
tap "AUTO"
)"};

constexpr Step kBattleEnd{R"(
wait Panel_MissionComplete(Clone) 300
run 3
tap "Return"
)",
                          R"(
wait Scene_World 30
gone Panel_Wait(Clone) 20
)"};

class WorldFaults : public ::testing::TestWithParam<Fault> {
protected:
    WorldFaults() {
        std::filesystem::create_directories(_data.Location() / "server");
        ClientSettings settings = ClientSettings::Read();
        settings.Data = (_data.Location() / "client").string();
        settings.Gate = "127.0.0.1:" + std::to_string(_gate.Port());
        settings.Bundles = "http://" + settings.Gate + "/bundles/";
        _client = std::make_unique<drive::WholeClient>(std::move(settings));
        drive::AddToolkit(_surface);
        _driver = std::make_unique<drive::Driver>(
            *_client, _surface, drive::DriveOptions{.seed = 1, .outFolder = _data.Location(), .journeyName = "faults"});
    }

    bool Play(std::string_view script) {
        return _driver->Run(drive::ReadScript(script, Path(CORVANE_JOURNEYS) / "world_faults"));
    }
    // The step's request fails until the box is up; then the server comes back, the player tries again and the
    // step goes on.
    bool FailAndTryAgain(std::string cue, const Step& step) {
        _gate.Arm(std::move(cue), GetParam());
        if (!Play(step.actions) || !Play(fmt::format("see \"{}\" 40", kLostText))) return false;
        EXPECT_GT(_gate.Failed(), 0) << "the gate never failed";
        _gate.Mend();
        return Play(fmt::format("tap \"{}\"", kTryAgainButton)) && Play(step.then);
    }
    Stored Account() const { return StoredAccount(_data.Location() / "server" / "accounts.sqlite"); }

    static constexpr std::string_view kLostText = "The station is not answering";
    static constexpr std::string_view kTryAgainButton = "Try again";

    struct KeepAuto {
        bool saved = GameOption::BattleAuto;
        ~KeepAuto() { GameOption::BattleAuto = saved; }
    } _keepAuto;
    TemporaryFolder _data;
    JourneyClock _clock;
    Random _random{1};
    LocalServer _server{
        ServerOptions{.dataFolder = _data.Location() / "server", .bundleFolder = ExecutableFolder() / "bundles"},
        _clock, _random};
    FailingGate _gate{_server.HttpPort()};
    drive::Surface _surface;
    std::unique_ptr<drive::WholeClient> _client;
    std::unique_ptr<drive::Driver> _driver;
};

TEST_P(WorldFaults, TheLoginAsksAgainAndMakesOnePilot) {
    ASSERT_TRUE(FailAndTryAgain("/login", kLogin)) << _driver->Failure();
    ASSERT_TRUE(FailAndTryAgain("/currency", kLoading)) << _driver->Failure();
    EXPECT_GT(Account().characters, 0u);
    EXPECT_FALSE(AccountStore(_data.Location() / "server" / "accounts.sqlite").Load(2)) << "a second pilot was made";
}

TEST_P(WorldFaults, TheSortieAndTheBattleEndAskAgainAndCountOnce) {
    ASSERT_TRUE(Play(kToSortie)) << _driver->Failure();
    const Stored before = Account();
    ASSERT_TRUE(FailAndTryAgain("/getbattleserver", kSortie)) << _driver->Failure();
    ASSERT_TRUE(FailAndTryAgain("/", kBattleEnd)) << _driver->Failure();
    const Stored after = Account();
    EXPECT_EQ(after.clears, before.clears + 1);
    EXPECT_EQ(after.characters, before.characters);
}

INSTANTIATE_TEST_SUITE_P(Faults, WorldFaults, ::testing::Values(Fault::Gone, Fault::Rubbish),
                         [](const auto& info) { return info.param == Fault::Gone ? "Gone" : "Rubbish"; });

}  // namespace
}  // namespace corvane
