// The whole client against the local server, with the battle link cut in mid-battle: the client offers to reach
// the server again, takes the battle up where the server left it, plays it to the stage clear, and the account is
// rewarded once.
#include <filesystem>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/net/model/battle_packets.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/toolkit.h"
#include "drive/whole_client.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "served_client.h"
#include "server/account_store.h"
#include "server/battle/battle_service.h"
#include "server/local_server.h"

namespace corvane {
namespace {

using drive::JourneyClock;
using Client = drive::WholeClient;

// What the client heard of the stage's end, as the battle server told it.
struct ClearWatch : Entity {
    void OnClear(const S2C_STAGE_CLEAR& clear) {
        ++clears;
        metal = clear.StageClearRewardInfo->Metal;
        power = clear.StageClearRewardInfo->Power;
    }
    int clears = 0;
    uint32_t metal = 0;
    uint32_t power = 0;
};

// The box that the lost link raises, which counts down and reaches the server again by itself, and the rest of
// the battle.
constexpr std::string_view kBackIn = R"(
see "The link to the battle server was lost" 20
gone "The link to the battle server was lost" 20
wait Panel_MissionComplete(Clone) 300
run 3
tap "Return"
wait Scene_World 30
gone Panel_Wait(Clone) 20
)";

TEST(LinkCut, TheClientReconnectsFinishesTheBattleAndTheRewardIsGrantedOnce) {
    // The journey switches auto battle on, which the options keep.
    struct KeepAuto {
        bool saved = GameOption::BattleAuto;
        ~KeepAuto() { GameOption::BattleAuto = saved; }
    } keepAuto;
    const TemporaryFolder data;
    std::filesystem::create_directories(data.Location() / "server");
    JourneyClock clock;
    Random random{1};
    LocalServer server(
        ServerOptions{.dataFolder = data.Location() / "server", .bundleFolder = ExecutableFolder() / "bundles"}, clock,
        random);
    const std::string gate = "127.0.0.1:" + std::to_string(server.HttpPort());
    ClientSettings settings = ClientSettings::Read();
    settings.Data = (data.Location() / "client").string();
    settings.Gate = gate;
    settings.Bundles = "http://" + gate + "/bundles/";
    Client client(std::move(settings), &server.Battles());
    drive::Surface surface;
    drive::AddToolkit(surface);
    drive::Driver driver(client, surface, {.seed = 1, .outFolder = data.Location(), .journeyName = "link_cut"});
    const Path journeys = CORVANE_JOURNEYS;
    ASSERT_TRUE(driver.Run(drive::ReadScript(fmt::format("{}\nrun 5", kIntoAutoBattle), journeys / "link_cut")))
        << driver.Failure();

    ClearWatch watch;
    EventManager::BattleStartListening(&watch, &ClearWatch::OnClear);
    const Path accounts = data.Location() / "server" / "accounts.sqlite";
    const Stored before = StoredAccount(accounts);
    server.Battles().CutLinks();
    ASSERT_TRUE(driver.Run(drive::ReadScript(kBackIn, journeys / "link_cut"))) << driver.Failure();
    EventManager::BattleStopListening(&watch, &ClearWatch::OnClear);

    ASSERT_EQ(watch.clears, 1);
    EXPECT_GT(watch.metal, 0u);
    const Stored after = StoredAccount(accounts);
    EXPECT_EQ(after.money.Metal, before.money.Metal + watch.metal);
    EXPECT_EQ(after.money.Power, before.money.Power + watch.power);
    EXPECT_EQ(after.clears, before.clears + 1);
}

}  // namespace
}  // namespace corvane
