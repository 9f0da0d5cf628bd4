// What the lobby tells the tutorial and hears from it.
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/lobby/lobby_fixture.h"
#include "client/ui/panel_wait.h"

namespace corvane {
namespace {

using LobbyTutorial = LobbyScene;

// JustCompleteted is set before the load and makes this entry count as a first one. The entry
// itself clears the flag, so the second load below has nothing left to make it a first entry
// again.
TEST_F(LobbyTutorial, AnEntryJustAfterTheTutorialIsAFirstEntryOnce) {
    GameManager::Instance()->GameLogin = true;
    TutorialManager::Instance()->JustCompleteted = true;
    Scenes::Load("Scene_Lobby");
    Step(2);
    EXPECT_FALSE(TutorialManager::Instance()->JustCompleteted);
    EXPECT_TRUE(Panel_Wait::GetInstance()) << "it waits for the day's attendance, as a first entry does";

    // The attendance reply is played before the second load, so that a Panel_Wait seen afterwards
    // could not be the first entry's.
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
    Step(2);
    Scenes::Load("Scene_Lobby");
    Step(2);
    EXPECT_FALSE(Panel_Wait::GetInstance()) << "the next entry is a later one";
}

TEST_F(LobbyTutorial, TheTutorialHandingTheLobbyBackEndsItsJustCompletedState) {
    TutorialManager::Instance()->JustCompleteted = true;
    CVEventSystem::Msg::LobbyActorShow show;
    // No Step follows the broadcast, so the flag has to be cleared before Broadcast returns.
    CVEventSystem::Handler::Broadcast(show);
    EXPECT_FALSE(TutorialManager::Instance()->JustCompleteted);
}

}  // namespace
}  // namespace corvane
