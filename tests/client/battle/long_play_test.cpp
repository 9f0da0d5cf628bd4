// Fifty battles in a row on the whole client: after the first few, the objects alive and the memory resident stay
// where they were. It takes minutes, so it runs on demand: test_battle --gtest_also_run_disabled_tests
// --gtest_filter='*FiftyBattles*' (tests/bench/measure.sh does).
#include <fstream>

#include "client/ui/panel_message_box.h"
#include "served_client.h"

namespace corvane {
namespace {

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Every sortie costs resources, which fifty would outrun.
void FillTheStores(const Path& accounts) {
    AccountStore store(accounts);
    std::optional<Account> account = store.Load(1);
    ASSERT_TRUE(account);
    account->Money.Metal = account->Money.Nutrient = account->Money.Power = 1'000'000;
    store.Save(*account);
}

using LongPlay = ServedClient;

TEST_F(LongPlay, DISABLED_FiftyBattlesInARowLeaveTheObjectsAndTheMemoryFlat) {
    constexpr int kBattles = 50;
    constexpr int kSettled = 5;
    ASSERT_TRUE(Play(kToSortie)) << _driver->Failure();
    int settledObjects = 0;
    double settledMegabytes = 0;
    for (int battle = 1; battle <= kBattles; ++battle) {
        FillTheStores(_data.Location() / "server" / "accounts.sqlite");
        ASSERT_TRUE(Play(kSortie.actions) && Play(kSortie.then)) << battle << ": " << _driver->Failure();
        // Auto battle stays on from the first.
        if (battle == 1) {
            ASSERT_TRUE(Play(R"(tap "AUTO")")) << _driver->Failure();
        }
        ASSERT_TRUE(Play("wait Panel_MissionComplete(Clone) 300\nrun 3")) << battle << ": " << _driver->Failure();
        // The account's level rises now and then, and says so first.
        if (Object::FindComponent<Panel_MessageBox>()) {
            ASSERT_TRUE(Play(R"(tap "OK")")) << _driver->Failure();
        }
        ASSERT_TRUE(Play(R"(tap "Return")") && Play(kBattleEnd.then)) << battle << ": " << _driver->Failure();
        const int objects = Object::CountAlive();
        const double megabytes = ResidentMegabytes();
        fmt::print("battle {}: {} objects, {:.0f} MB resident\n", battle, objects, megabytes);
        if (battle == kSettled) {
            settledObjects = objects;
            settledMegabytes = megabytes;
        }
        if (battle > kSettled) {
            EXPECT_LE(objects, settledObjects) << "after battle " << battle;
            EXPECT_LT(megabytes, settledMegabytes + 20) << "after battle " << battle;
        }
    }
}

}  // namespace
}  // namespace corvane
