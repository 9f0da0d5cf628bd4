// The road from the title against the local server in its other moods: several stations, a boarding queue, a
// protocol it no longer speaks, a suspended pilot and a station that does not answer. Each ends in its box with a
// way on.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/datastore/data_manager.h"
#include "client/title/title_services.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/toolkit.h"
#include "drive/whole_client.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/engine/core/engine.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace corvane {
namespace {

using drive::JourneyClock;
using Client = drive::WholeClient;

// From the logo to the sign-in choice, as a guest.
constexpr std::string_view kToGuest = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
wait "Download" 20
tap "Download"
)";

// From the accepted download to the lobby.
constexpr std::string_view kToLobby = R"(
wait Panel_Terms(Clone) 30
tap toggleLeft
tap toggleRight
tap "Start flying"
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
)";

class TitleRoad : public ::testing::Test {
protected:
    // Plays the script against a fresh server with these gate settings, or against `gate` when it is given.
    // `whileRunning` looks at the client before it closes.
    bool Play(const std::string& script, GateSettings gateSettings, std::string gate = {},
              const std::function<void()>& whileRunning = nullptr) {
        std::filesystem::create_directories(_data.Location() / "server");
        std::unique_ptr<LocalServer> server;
        if (gate.empty()) {
            server = std::make_unique<LocalServer>(ServerOptions{.dataFolder = _data.Location() / "server",
                                                                 .bundleFolder = ExecutableFolder() / "bundles",
                                                                 .gate = gateSettings},
                                                   _clock, _random);
            gate = "127.0.0.1:" + std::to_string(server->HttpPort());
        }
        ClientSettings settings = ClientSettings::Read();
        settings.Data = (_data.Location() / "client").string();
        settings.Gate = gate;
        settings.Bundles = "http://" + gate + "/bundles/";
        // Quitting for a newer client must not open a browser on the machine that runs the tests.
        settings.Services.StoreAppLink.clear();
        settings.Services.StoreWebLink.clear();
        Client client(std::move(settings));
        drive::Surface surface;
        drive::AddToolkit(surface);
        drive::Driver driver(client, surface, {.seed = 1, .outFolder = _data.Location(), .journeyName = "road"});
        const bool passed = driver.Run(drive::ReadScript(script, "road"));
        if (passed && whileRunning) whileRunning();
        _failure = driver.Failure();
        _quit = Engine::IsQuitRequested();
        return passed;
    }

    TemporaryFolder _data;
    JourneyClock _clock;
    Random _random{1};
    std::string _failure;
    bool _quit = false;
};

TEST_F(TitleRoad, TwoStationsWaitForTheChoiceAndTheChosenOneLeadsToTheLobby) {
    const std::string script = std::string(kToGuest) + R"(
wait Panel_ServerList(Clone) 30
see "Choose a station"
see "1"
see "2"
tap btnServerSelect
)" + std::string(kToLobby);
    EXPECT_TRUE(Play(script, {.serverCount = 2})) << _failure;
}

TEST_F(TitleRoad, TheBoardingQueueShowsThoseAheadAndLetsThePilotIn) {
    const std::string script = std::string(kToGuest) + R"(
see "Boarding queue" 30
see "Pilots ahead of you"
gone "Boarding queue" 30
)" + std::string(kToLobby);
    EXPECT_TRUE(Play(script, {.queueTurns = 2})) << _failure;
}

// Each refusal ends in its box, whose button ends the run: there is no way on but a newer client or the end of the
// suspension.
struct Refusal {
    const char* name;
    GateSettings gate;
    const char* message;
};

class TitleRefusal : public TitleRoad, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TitleRefusal, EndsInItsBoxWhoseButtonQuits) {
    const std::string script = std::string(kToGuest) + "see \"" + GetParam().message + "\" 30\ntap \"OK\"\n";
    EXPECT_TRUE(Play(script, GetParam().gate)) << _failure;
    EXPECT_TRUE(_quit);
}

INSTANTIATE_TEST_SUITE_P(Refusals, TitleRefusal,
                         ::testing::Values(Refusal{"OutOfDate", {.packetVersion = 396}, "A newer version"},
                                           Refusal{"Blocked",
                                                   {.block = LoginBlock{.type = 1, .until = 1894100000}},
                                                   "This pilot is suspended: use of unfair tools"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The roster comes in pages of 20: a last page of exactly 20 asks once more, and the road still ends in the lobby
// with every character on board.
class TitleRoster : public TitleRoad, public ::testing::WithParamInterface<size_t> {};

TEST_P(TitleRoster, ArrivesWholeAndTheRoadGoesOn) {
    const size_t owned = GetParam();
    {
        ASSERT_TRUE(Play(std::string(kToGuest) + std::string(kToLobby), {})) << _failure;
        {
            AccountStore accounts(_data.Location() / "server" / "accounts.sqlite");
            std::optional<Account> account = accounts.Load(1);
            ASSERT_TRUE(account);
            while (account->Characters.size() < owned) {
                auto copy = MakeShared<PCInfo>(*account->Characters.back());
                copy->PCId = account->NextId();
                account->Characters.push_back(std::move(copy));
            }
            accounts.Save(*account);
        }
        size_t arrived = 0;
        const std::string again = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
)";
        ASSERT_TRUE(Play(again, {}, {}, [&] { arrived = TitleServices::Store().GetAllPc().size(); })) << _failure;
        EXPECT_EQ(arrived, owned);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TitleRoster, ::testing::Values(size_t{20}, size_t{21}));

TEST_F(TitleRoad, AStationThatDoesNotAnswerOffersToTryAgain) {
    const std::string script = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
see "The station is not answering" 45
see "Try again"
)";
    EXPECT_TRUE(Play(script, {}, "127.0.0.1:1")) << _failure;
}

}  // namespace
}  // namespace corvane
