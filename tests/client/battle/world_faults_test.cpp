// At the login, the loading, the sortie and the battle's end the world server is gone or answers rubbish. Each time
// the player gets the box that offers to try again, and once the server is back the road goes on to where it led,
// with the account charged and rewarded once.
#include "served_client.h"

namespace corvane {
namespace {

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

class WorldFaults : public ServedClient, public ::testing::WithParamInterface<Fault> {
protected:
    // The step's request fails until the box is up; then the server comes back, the player tries again and the
    // step goes on.
    bool FailAndTryAgain(std::string cue, const Step& step) {
        _gate.Arm(std::move(cue), GetParam());
        if (!Play(step.actions) || !Play(fmt::format("see \"{}\" 40", kLostText))) return false;
        EXPECT_GT(_gate.Failed(), 0) << "the gate never failed";
        _gate.Mend();
        return Play(fmt::format("tap \"{}\"", kTryAgainButton)) && Play(step.then);
    }
    static constexpr std::string_view kLostText = "The station is not answering";
    static constexpr std::string_view kTryAgainButton = "Try again";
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
    ASSERT_TRUE(Play(R"(tap "AUTO")")) << _driver->Failure();
    ASSERT_TRUE(FailAndTryAgain("/", kBattleEnd)) << _driver->Failure();
    const Stored after = Account();
    EXPECT_EQ(after.clears, before.clears + 1);
    EXPECT_EQ(after.characters, before.characters);
}

INSTANTIATE_TEST_SUITE_P(Faults, WorldFaults, ::testing::Values(Fault::Gone, Fault::Rubbish),
                         [](const auto& info) { return info.param == Fault::Gone ? "Gone" : "Rubbish"; });

}  // namespace
}  // namespace corvane
