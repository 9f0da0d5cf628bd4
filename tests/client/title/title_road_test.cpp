// The road from the title against the local server in its other moods: several stations, a boarding queue, a
// protocol it no longer speaks, a suspended pilot and a station that does not answer. Each ends in its box with a
// way on.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/datastore/data_manager.h"
#include "client/net/web_manager.h"
#include "client/road_settings.h"
#include "client/title/title_panels.h"
#include "client/title/title_services.h"
#include "drive/driver.h"
#include "drive/game_surface.h"
#include "drive/road_scripts.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/whole_client.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/preferences/preferences.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace corvane {
namespace {

using drive::JourneyClock;
using Client = drive::WholeClient;

using drive::kSignInAgain;
using drive::kToGuest;
using drive::kToLobby;

class TitleRoad : public ::testing::Test {
protected:
    // Plays the script against a fresh server with these gate settings, or against `gate` when it is given.
    // `whileRunning` looks at the client before it closes.
    bool Play(const std::string& script, GateSettings gateSettings, std::string gate = {},
              const std::function<void()>& whileRunning = nullptr) {
        std::filesystem::create_directories(_data.Location() / "server");
        std::unique_ptr<LocalServer> server;
        // The roads end in the lobby: new pilots start past the tutorial, and those that resume it are set there.
        gateSettings.tutorialDone = true;
        if (gate.empty()) {
            server = std::make_unique<LocalServer>(ServerOptions{.dataFolder = _data.Location() / "server",
                                                                 .bundleFolder = ExecutableFolder() / "bundles",
                                                                 .gate = gateSettings},
                                                   _clock, _random);
            gate = "127.0.0.1:" + std::to_string(server->HttpPort());
        }
        Client client(RoadSettings(_data.Location(), gate), server ? &server->Battles() : nullptr);
        drive::Surface surface;
        drive::AddGameSurface(surface);
        drive::Driver driver(client, surface, {.seed = 1, .outFolder = _data.Location(), .journeyName = "road"});
        const bool passed = driver.Run(drive::ReadScript(script, "road"));
        if (passed && whileRunning) whileRunning();
        _failure = driver.Failure();
        _quit = Engine::IsQuitRequested();
        return passed;
    }

    // The account of the guest that the first road made, as the server keeps it, to change between two roads.
    void EditAccount(const std::function<void(Account&)>& change) {
        AccountStore accounts(_data.Location() / "server" / "accounts.sqlite");
        std::optional<Account> account = accounts.Load(1);
        ASSERT_TRUE(account);
        change(*account);
        accounts.Save(*account);
    }
    // A new guest's road to the lobby, the account changed on the server, and a second road up to the end of `then`.
    bool PlayAgainAfter(const std::function<void(Account&)>& change, std::string_view then) {
        if (!Play(std::string(kToGuest) + std::string(kToLobby), {})) return false;
        EditAccount(change);
        return Play(std::string(kSignInAgain) + std::string(then), {});
    }
    Account SavedAccount() {
        AccountStore accounts(_data.Location() / "server" / "accounts.sqlite");
        std::optional<Account> account = accounts.Load(1);
        return account ? *account : Account{};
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

// Once a station is chosen, its row stays on screen under the road but no longer starts one.
TEST_F(TitleRoad, AStationsRowChosenAgainDuringTheRoadSendsNothing) {
    const std::string script = std::string(kToGuest) + R"(
wait Panel_ServerList(Clone) 30
tap btnServerSelect
wait Panel_Terms(Clone) 30
)";
    bool quiet = false;
    EXPECT_TRUE(Play(script, {.serverCount = 2}, {}, [&] {
        const Ref<UIServerList> row = Object::FindComponent<UIServerList>();
        ASSERT_TRUE(row);
        row->OnBtnServerSelect();
        quiet = !WebManager::Instance()->IsBusy();
    })) << _failure;
    EXPECT_TRUE(quiet) << "a second version check went out";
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
                                                   "This pilot is suspended: use of unfair tools"},
                                           // A kind of block that has no reason of its own still says until when.
                                           Refusal{"BlockedWithoutAReason",
                                                   {.block = LoginBlock{.type = 9, .until = 1894100000}},
                                                   "Suspended until 2030-01-08"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused login that does not end the run puts the pilot back where a new road starts: touch to start and then
// the sign-in choice after a refused kind of sign-in, the choice at once after a reset record. Each new road reaches
// the login again.
struct TurnBack {
    const char* name;
    int32_t code;
    const char* message;
    const char* again;
};

class TitleTurnBack : public TitleRoad, public ::testing::WithParamInterface<TurnBack> {};

TEST_P(TitleTurnBack, ShowsItsBoxAndLeadsBackToANewRoad) {
    const TurnBack& turn = GetParam();
    const std::string script = std::string(kToGuest) + "see \"" + turn.message + "\" 30\ntap \"OK\"\n" +
                               "gone Panel_Wait(Clone) 5\ngone Panel_Puzzle(Clone) 5\n" + turn.again + "see \"" +
                               turn.message + "\" 30\n";
    EXPECT_TRUE(Play(script, {.loginRefusal = turn.code})) << _failure;
    EXPECT_FALSE(_quit);
}

INSTANTIATE_TEST_SUITE_P(Codes, TitleTurnBack,
                         ::testing::Values(TurnBack{"RefusedSignIn", 28, "This kind of sign-in is not accepted",
                                                    "wait \"Touch to start\" 10\ntap goTouch\ntap \"Guest\"\n"},
                                           TurnBack{"ResetRecord", 15, "record was reset", "tap \"Guest\"\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a running tutorial left off, the road goes on: in its battle, or in its squad with the two pilots placed.
TEST_F(TitleRoad, ATutorialThatResumesInItsSquadPlacesTheFirstLeaderAndWingmate) {
    uint64_t leader = 0, wingmate = 0;
    const auto change = [&](Account& account) {
        account.TutorialSqIndex = 101;
        for (const Shared<PCInfo>& pc : account.Characters) {
            if (pc->Index == "Char_TU_Leader_N" && !leader) leader = pc->PCId;
            if (pc->Index == "Char_TU_Wingmate_N" && !wingmate) wingmate = pc->PCId;
        }
    };
    ASSERT_TRUE(PlayAgainAfter(change, "wait Scene_Formation2 60\n")) << _failure;
    ASSERT_TRUE(leader && wingmate);
    const Account saved = SavedAccount();
    const SquadInfo& first = *saved.Squads.at(0);
    EXPECT_EQ(first.SquadSlotList.at(4)->PCId, leader);
    EXPECT_EQ(first.SquadSlotList.at(5)->PCId, wingmate);
    EXPECT_EQ(first.LeaderPCID, leader);
}

// Every character of the leader's key is placed in the leader's cell, one after the other; their two replies count as
// both placements, so the formation opens with the last of them there.
TEST_F(TitleRoad, ATutorialSquadWithTwoLeadersAndNoWingmatePlacesEachLeaderInTurn) {
    uint64_t leader = 0, second = 0;
    const auto change = [&](Account& account) {
        account.TutorialSqIndex = 101;
        std::erase_if(account.Characters, [](const auto& pc) { return pc->Index == "Char_TU_Wingmate_N"; });
        for (const Shared<SquadInfo>& squad : account.Squads) {
            for (const Shared<SquadSlotInfo>& slot : squad->SquadSlotList) {
                const bool gone =
                    std::ranges::none_of(account.Characters, [&](const auto& pc) { return pc->PCId == slot->PCId; });
                if (gone) slot->PCId = 0;
            }
        }
        const auto first =
            std::ranges::find_if(account.Characters, [](const auto& pc) { return pc->Index == "Char_TU_Leader_N"; });
        leader = (*first)->PCId;
        auto copy = MakeShared<PCInfo>(**first);
        copy->PCId = second = account.NextId();
        account.Characters.push_back(std::move(copy));
    };
    ASSERT_TRUE(PlayAgainAfter(change, "wait Scene_Formation2 60\n")) << _failure;
    const Account saved = SavedAccount();
    const SquadInfo& first = *saved.Squads.at(0);
    EXPECT_EQ(first.SquadSlotList.at(4)->PCId, second);
    EXPECT_EQ(first.LeaderPCID, second);
    EXPECT_TRUE(std::ranges::none_of(first.SquadSlotList, [&](const auto& slot) { return slot->PCId == leader; }));
}

// A stored kind of sign-in that this device does not know counts as none: the touch offers the choice.
TEST_F(TitleRoad, AStoredSignInOfAnUnknownKindOffersTheChoice) {
    ASSERT_TRUE(Play(std::string(kToGuest) + std::string(kToLobby), {})) << _failure;
    Preferences& preferences = Preferences::Get();
    preferences.Open(_data.Location() / "client" / "preferences.json");
    preferences.SetInt("OPTION_AUTH_TYPE_LAST", 4);
    preferences.Save();
    EXPECT_TRUE(Play(std::string(kSignInAgain) + "tap \"Guest\"\nwait Scene_Lobby 60\n", {})) << _failure;
}

// An account that the server keeps differently on the second road, and where that road ends.
struct Resumed {
    const char* name;
    std::function<void(Account&)> change;
    const char* then;
};

class TitleResumed : public TitleRoad, public ::testing::WithParamInterface<Resumed> {};

TEST_P(TitleResumed, GoesOnWhereTheAccountSays) {
    EXPECT_TRUE(PlayAgainAfter(GetParam().change, GetParam().then)) << _failure;
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, TitleResumed,
    ::testing::Values(
        // The tutorial's first battle: the title enters the stage once the battle server has let the pilot in.
        Resumed{"TutorialBattle", [](Account& account) { account.TutorialSqIndex = 1; },
                "wait Panel_StageBattle(Clone) 90\n"},
        // A lesson that resumes at the workbench opens the workbench's scene.
        Resumed{"TutorialWorkbench", [](Account& account) { account.TutorialSqIndex = 602; },
                "wait Scene_WorkBench 60\n"},
        // A first squad that the server will not change (it is away exploring) is asked a few times; then the
        // formation opens as it stands, rather than the title waiting for good.
        Resumed{"TutorialSquadRefused",
                [](Account& account) {
                    account.TutorialSqIndex = 101;
                    auto away = MakeShared<ExplorationInfo>();
                    away->StageKeyString = "Ch01Stage01";
                    away->SquadIndex = 1;
                    away->EnterTime = 1;
                    away->EndTime = 4'000'000'000;
                    account.Explorations.push_back(std::move(away));
                },
                "wait Scene_Formation2 60\n"},
        // A master squad that names no squad of the list has no power to report, and the road goes on without it.
        Resumed{"MasterSquadOutsideTheList", [](Account& account) { account.User->MasterSquadIndex = 9; },
                "wait Scene_Lobby 60\n"}),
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

// A silent station is asked again a few times; then the pilot is back at touch to start.
TEST_F(TitleRoad, AStationThatDoesNotAnswerOffersToTryAgainThenLeadsBackToTheTitle) {
    std::string script = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
)";
    // Five tries again, and the sixth answer of the box gives up.
    for (int ask = 0; ask < 6; ++ask) script += "see \"The station is not answering\" 45\ntap \"Try again\"\n";
    script += "see \"Returning to the title\" 45\ntap \"OK\"\nwait \"Touch to start\" 30\n";
    EXPECT_TRUE(Play(script, {}, "127.0.0.1:1")) << _failure;
}

}  // namespace
}  // namespace corvane
