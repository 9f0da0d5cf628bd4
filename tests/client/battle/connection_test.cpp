#include <thread>

#include "battle_fixture.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "server_link.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConnectionWatch : public BattleFixture {
protected:
    ConnectionWatch() { GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE; }
    // The hooks outlive a test, so the one replaced here is put back from the copy that was taken
    // before the test body ran.
    ~ConnectionWatch() override { Hooks().IsTutorialRunning = saved.IsTutorialRunning; }

    const std::string check = ServerLink::Frame(C2S_CHECK_CONNECTION{.TRID = 10});
    ServerLink link;
    ShellHooks saved = Hooks();
};

TEST_F(ConnectionWatch, ChecksEveryFifteenSecondsOfGameTime) {
    battle->OnCheckConnect();
    RunFor(14.9f);
    EXPECT_THAT(link.Sent(), IsEmpty());
    RunFor(0.2f);
    EXPECT_THAT(link.Sent(), ElementsAre(check));
    ServerLink::Deliver(S2C_CHECK_CONNECTION{.TRID = 10});

    Time::SetScale(2.25f);
    // RunFor counts unscaled seconds: 15 / 2.25 + 0.1 is about 6.77, which at this scale makes
    // 15.2 seconds of game time.
    RunFor(15 / 2.25f + 0.1f);
    EXPECT_THAT(link.Sent(), ElementsAre(check));
}

// The server keeps the line open and answers nothing, as a paused process would.
TEST_F(ConnectionWatch, ACheckLeftUnansweredUntilTheNextIsDueLosesTheLine) {
    battle->OnCheckConnect();
    RunFor(15.1f);
    ASSERT_THAT(link.Sent(), ElementsAre(check));
    // Real time too must pass: just after a long frame the answer may still be on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // This brings the total to 30.1 seconds, just past the second check's due time at 30.
    RunFor(15);
    EXPECT_TRUE(link.network->IsReconnect);
    EXPECT_FALSE(link.network->Battle().IsConnected());
}

TEST_F(ConnectionWatch, EachAnswerPutsTheNextCheckFifteenSecondsAfterIt) {
    battle->OnCheckConnect();
    RunFor(15.05f);
    for (int answer = 0; answer < 3; ++answer) {
        ASSERT_THAT(link.Sent(), ElementsAre(check)) << answer;
        RunFor(5);
        ServerLink::Deliver(S2C_CHECK_CONNECTION{.TRID = 10});
        // Counted from the last check instead of the answer, the next would fall due 10 seconds
        // into this run and break the silence expected below.
        RunFor(14.9f);
        EXPECT_THAT(link.Sent(), IsEmpty()) << answer;
        // The check is now due, 15.05 seconds after the answer; the next turn of the loop reads
        // it.
        RunFor(0.15f);
    }
}

TEST_F(ConnectionWatch, RestsInTheTutorialOutsideTheBattleSceneAndAfterALogout) {
    Hooks().IsTutorialRunning = [] { return true; };
    battle->OnCheckConnect();
    RunFor(16);
    EXPECT_THAT(link.Sent(), IsEmpty());

    Hooks().IsTutorialRunning = [] { return false; };
    battle->OnCheckConnect();
    // The scene changes after the watch has started, so starting in battle is not enough for a
    // check to go out.
    GameManager::Instance()->CurrentSceneType = eSceneType::LOBBY;
    RunFor(16);
    EXPECT_THAT(link.Sent(), IsEmpty());

    // An answer after the logout was sent leaves the schedule as it was.
    GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
    battle->OnCheckConnect();
    RunFor(10);
    GameManager::Instance()->IsSendLogout = true;
    ServerLink::Deliver(S2C_CHECK_CONNECTION{.TRID = 10});
    // 10 + 5.1 passes the original due time of 15; an answer that counted would have moved it to
    // 25.
    RunFor(5.1f);
    EXPECT_THAT(link.Sent(), ElementsAre(check));
}

TEST_F(ConnectionWatch, AWaveEndStopsTheWatchOnlyWhenAnotherWaveFollows) {
    battle->OnCheckConnect();
    ServerLink::Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 255});
    RunFor(15.1f);
    EXPECT_THAT(link.Sent(), ElementsAre(check));
    ServerLink::Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 0});
    RunFor(30);
    EXPECT_THAT(link.Sent(), IsEmpty());
    EXPECT_EQ(battle->ClearWaveNumber(), 2);

    // The end of a resynchronisation starts it again.
    ServerLink::Deliver(S2C_SYNC_END_NTF{});
    RunFor(15.1f);
    EXPECT_THAT(link.Sent(), ElementsAre(check));
}

TEST_F(ConnectionWatch, LeavingDuringARoundLogsOutAndTheAnswerLeavesForTheSceneBefore) {
    Assets::Add(MakeShared<Bundle>(
        "scenes", Bundle::Files{{"Scene_Lobby.template", "<Object/>"}, {"Scene_Loading.template", "<Object/>"}}));
    KeyListener::Instance()->AddSceneObj("Scene_Lodging");
    battle->OnCheckConnect();
    battle->IsBattle = true;
    ASSERT_TRUE(Hooks().IsBattlePlaying());
    Hooks().LogOutOfPlayingBattle();
    EXPECT_TRUE(GameManager::Instance()->IsSendLogout);
    // Long enough for a check to fall due, so the logout frame standing alone shows that the watch
    // has stopped.
    RunFor(16);
    EXPECT_THAT(link.Sent(), ElementsAre(ServerLink::Frame(C2S_BATTLE_LOGOUT{})));

    ServerLink::Deliver(S2C_BATTLE_LOGOUT{});
    EXPECT_EQ(GameManager::Instance()->ReqSceneName, "Scene_Lobby");
}

TEST_F(ConnectionWatch, StayingInTheBattleDropsTheLogoutListener) {
    battle->AddBattleLogOut();
    Hooks().StayInBattle();
    // A marker that no scene request would write: if it survives the answer, no listener acted on
    // it.
    GameManager::Instance()->ReqSceneName = "untouched";
    ServerLink::Deliver(S2C_BATTLE_LOGOUT{});
    EXPECT_EQ(GameManager::Instance()->ReqSceneName, "untouched");
}

}  // namespace
}  // namespace corvane
