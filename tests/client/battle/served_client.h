// The whole client, headless under the journey driver, against a local server of its own behind a gate that can be
// told to fail, so that a test can play journeys and look into the accounts.
#pragma once

#include "server/http_library.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/app/game_option.h"
#include "client/net/web_manager.h"
#include "client/road_settings.h"
#include "drive/driver.h"
#include "drive/game_surface.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/friendships.h"
#include "server/local_server.h"

namespace corvane {

// Gone: nothing answers. Rubbish: an answer cut short. Paused: the server does the request but its answer is held back
// until the gate lets it out, long after the client stopped waiting for it. Late: the request itself is held back, and
// reaches the server only when the gate lets it out, after the client gave up on it and went on.
enum class Fault { None, Gone, Rubbish, Paused, Late };

inline std::string_view FaultName(Fault fault) {
    switch (fault) {
        case Fault::Gone: return "Gone";
        case Fault::Rubbish: return "Rubbish";
        case Fault::Paused: return "Paused";
        case Fault::Late: return "Late";
        case Fault::None: break;
    }
    return "None";
}

}  // namespace corvane

#include "battle_gate.h"

namespace corvane {

// Stands between the client and the server on a port of its own. Once armed, the next world request whose path
// holds the cue fails as told, and every one after it, until the gate is mended; answers held back stay held until
// the gate answers late.
class FailingGate {
public:
    explicit FailingGate(int serverPort) : _serverPort(serverPort), _server("127.0.0.1", serverPort) {
        _gate.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response);
        });
        _gate.Get(R"(/.*)",
                  [this](const httplib::Request& request, httplib::Response& response) { Forward(request, response); });
        // As the real server does, the gate closes each exchange's connection as it answers: see local_server.cpp.
        _gate.set_keep_alive_max_count(1);
        // The gate waits for the server as long as the client would. The library's own five seconds ran out on a
        // loaded machine under the sanitizers: the gate then failed a request it was not told to fail.
        _server.set_read_timeout(kServerPatience);
        _server.set_write_timeout(kServerPatience);
        _port = BindWithLongQueue(_gate, "127.0.0.1");
        _thread = std::thread([this] { _gate.listen_after_bind(); });
    }
    ~FailingGate() {
        AnswerLate();
        _gate.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    // The world server's answers name the battle port `to` in place of `from`.
    void RouteBattle(int from, int to) {
        _routes.emplace_back(fmt::format("\"ServerPort\":{},", from), fmt::format("\"ServerPort\":{},", to));
    }
    // The login's answer names the chat port `to` in place of `from`.
    void RouteChat(int from, int to) {
        _routes.emplace_back(fmt::format("\"ChatServerPort\":\"{}\"", from),
                             fmt::format("\"ChatServerPort\":\"{}\"", to));
    }
    void Arm(std::string cue, Fault fault) {
        const std::scoped_lock lock(_mutex);
        _cue = std::move(cue);
        _armed = fault;
        _late = false;
    }
    void Mend() {
        const std::scoped_lock lock(_mutex);
        _armed = _failing = Fault::None;
    }
    // Lets out the answers held back, to clients that may have long given up on them.
    void AnswerLate() {
        const std::scoped_lock lock(_mutex);
        _late = true;
        _answered.notify_all();
    }
    // Requests that the gate failed.
    int Failed() const { return _failed; }
    // Requests held back that have since reached the server.
    int PassedLate() const { return _passedLate; }
    // Answers that the gate holds back: the server looks paused, and the client's clock must run on.
    bool Holding() const { return _holding > 0; }
    // Requests on their way to the server and back that the gate does not hold: a re-send while the first attempt
    // is still held back, say.
    bool Passing() const { return _passing > 0; }

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        const Fault fault = FaultFor(request);
        if (fault == Fault::Paused) {
            ++_failed;
            Pass(request, response);
            HoldBack();
            return;
        }
        if (fault == Fault::Late) {
            ++_failed;
            HoldBack();
            Pass(request, response);
            ++_passedLate;
            return;
        }
        if (fault != Fault::None) {
            ++_failed;
            // A server that is gone answers nothing at all; the client sees the exchange fail.
            if (fault == Fault::Gone) return void(response.status = 503);
            return response.set_content(R"({"ErrorCode":0,"Seq)", "application/json");
        }
        // Answered in its turn: the client's clock waits for this one even while an earlier answer is held back.
        ++_passing;
        Pass(request, response);
        --_passing;
    }

    void Pass(const httplib::Request& request, httplib::Response& response) {
        const httplib::Result forwarded = request.method == "POST"
                                              ? _server.Post(request.path, request.body, "application/json")
                                              : _server.Get(request.path);
        if (!forwarded) return void(response.status = 502);
        response.status = forwarded->status;
        response.set_content(ThroughTheGate(forwarded->body), forwarded->get_header_value("Content-Type"));
    }

    void HoldBack() {
        std::unique_lock lock(_mutex);
        ++_holding;
        _answered.wait(lock, [this] { return _late; });
        --_holding;
    }

    // The server list names the world server's port, quoted; the client must keep coming through here.
    std::string ThroughTheGate(std::string body) const {
        for (const auto& [from, to] : _routes) {
            if (const size_t at = body.find(from); at != std::string::npos) body.replace(at, from.size(), to);
        }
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

    static constexpr std::chrono::seconds kServerPatience{WebManager::kStallSeconds};

    int _serverPort;
    // What the answers name of the other servers' ports, and what the gate names in their place.
    std::vector<std::pair<std::string, std::string>> _routes;
    httplib::Client _server;
    httplib::Server _gate;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _cue;
    Fault _armed = Fault::None;
    Fault _failing = Fault::None;
    std::atomic<int> _failed = 0;
    std::atomic<int> _passedLate = 0;
    std::condition_variable _answered;
    std::atomic<int> _holding = 0;
    std::atomic<int> _passing = 0;
    bool _late = false;
};

struct Stored {
    Wallet money;
    int clears = 0;  // of the first stage
    size_t characters = 0;
    std::map<std::string, int32_t> items;  // stacks by key
    int loginDays = 0;
    std::vector<uint64_t> friends, asked, askedBy;  // WIDs

    // What a test compares: every currency, item stack, clear and rewarded login, the friends and the requests.
    std::string Summary() const {
        std::string summary = fmt::format(
            "coin {} cash {} metal {} nutrient {} power {} tickets {}; clears {}; "
            "characters {}; login days {}; friends {}; asked {}; asked by {}; items",
            money.Coin, money.Cash, money.Metal, money.Nutrient, money.Power, money.TrainingTicket, clears, characters,
            loginDays, fmt::join(friends, " "), fmt::join(asked, " "), fmt::join(askedBy, " "));
        for (const auto& [key, count] : items) summary += fmt::format(" {}x{}", key, count);
        return summary;
    }
};

inline Stored StoredAccount(const Path& accounts) {
    AccountStore store(accounts);
    const std::optional<Account> account = store.Load(1);
    if (!account) return {};
    Stored stored{account->Money};
    stored.characters = account->Characters.size();
    stored.loginDays = account->Attendance.DayCount;
    for (const Shared<StageClearInfo>& clear : account->StageClears) {
        if (clear->StageKeyString == "Ch01Stage01") stored.clears = clear->ClearCount;
    }
    for (const Shared<ItemInfo>& item : account->Items) stored.items[item->ItemKeyString] += item->StackCount;
    stored.friends = FriendWids(store, account->User->WID);
    stored.asked = store.Linked(account->User->WID, AccountStore::Link::Asked);
    stored.askedBy = store.AskedBy(account->User->WID);
    return stored;
}

// The client as the driver sees it: while the gate holds an answer back the server seems paused, and the game's clock
// runs on so that its watchdogs can notice; a request that the gate lets through meanwhile is waited for as ever,
// however long a loaded machine takes to answer it.
class GatedClient final : public drive::Subject {
public:
    GatedClient(drive::Subject& client, const FailingGate& gate, const BattleGate& battle)
        : _client(client), _gate(gate), _battle(battle) {}
    void Step(float seconds) override { _client.Step(seconds); }
    void Restart() override { _client.Restart(); }
    bool IsAwaitingReply() const override {
        if (_battle.Holding() || !_client.IsAwaitingReply()) return false;
        return !_gate.Holding() || _gate.Passing();
    }

private:
    drive::Subject& _client;
    const FailingGate& _gate;
    const BattleGate& _battle;
};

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

// From the lobby into the first stage's battle, on auto.
constexpr std::string_view kIntoAutoBattle = R"(
include parts/story_map.journey
tap "1-1"
tap btnEnter
include parts/sortie_squad_1.journey
wait Panel_StageBattle(Clone) 40
gone UIRoundStart(Clone) 10
tap "AUTO"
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

// A lost battle link raises its box, which counts down and reaches the server again by itself.
constexpr Step kLinkLost{R"(see "The link to the battle server was lost" 150)",
                         R"(gone "The link to the battle server was lost" 30)"};

// The client started again on the same player folder, back in the lobby by the next sign-in.
constexpr std::string_view kSignInAgain = R"(
restart
wait Panel_Title(Clone) 20
wait "Touch to start" 10
tap goTouch
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
gone Panel_MessageBox(Clone)
)";

class ServedClient : public ::testing::Test {
protected:
    ServedClient() {
        std::filesystem::create_directories(_data.Location() / "server");
        _client = std::make_unique<drive::WholeClient>(
            RoadSettings(_data.Location(), "127.0.0.1:" + std::to_string(_gate.Port())), &_server.Battles());
        drive::AddGameSurface(_surface);
        _gate.RouteBattle(_server.BattlePort(), _battleGate.Port());
        _gated = std::make_unique<GatedClient>(*_client, _gate, _battleGate);
        _driver = std::make_unique<drive::Driver>(
            *_gated, _surface, drive::DriveOptions{.seed = 1, .outFolder = _data.Location(), .journeyName = "served"});
    }

    bool Play(std::string_view script) {
        return _driver->Run(drive::ReadScript(script, Path(CORVANE_JOURNEYS) / "served"));
    }
    // Once the lost link's box is up: the client is back in by itself and the battle plays on to its end.
    bool PlayBackInToTheEnd() { return Play(kLinkLost.then) && Play(kBattleEnd.actions) && Play(kBattleEnd.then); }
    Stored Account() const { return StoredAccount(_data.Location() / "server" / "accounts.sqlite"); }
    const std::string& Failure() const { return _driver->Failure(); }

    struct KeepAuto {
        bool saved = GameOption::BattleAuto;
        ~KeepAuto() { GameOption::BattleAuto = saved; }
    } _keepAuto;
    TemporaryFolder _data;
    drive::JourneyClock _clock;
    Random _random{1};
    LocalServer _server{ServerOptions{.dataFolder = _data.Location() / "server",
                                      .bundleFolder = ExecutableFolder() / "bundles",
                                      .gate = {.tutorialDone = true},
                                      .settingsFile = ExecutableFolder() / "corvane-server.settings.json"},
                        _clock, _random};
    FailingGate _gate{_server.HttpPort()};
    BattleGate _battleGate{_server.BattlePort()};
    drive::Surface _surface;
    std::unique_ptr<drive::WholeClient> _client;
    std::unique_ptr<GatedClient> _gated;
    std::unique_ptr<drive::Driver> _driver;
};

}  // namespace corvane
