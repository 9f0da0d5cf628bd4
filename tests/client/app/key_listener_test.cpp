/*
 * Presses the back key, or calls its action directly, in various scenes and checks what the
 * listener closes, asks or changes to. The order of precedence shows across the tests: a playing
 * sequence or wait overlay blocks the key, then the top popup closes, then the scene history is
 * walked, and the lobby is the last resort. The tests read scene requests from changes and
 * questions from asked, and replace hooks where a battle or an overlay must answer.
 */
#include "client/app/key_listener.h"

#include "platform/engine/core/input.h"
#include "platform/widgets/localization.h"
#include "shell_test.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BackKey : public ShellTest {
protected:
    // The type is set after Enter, so the value given here is the one the listener sees.
    void InScene(std::string_view scene, eSceneType type) {
        Enter(scene);
        Game()->CurrentSceneType = type;
    }
    // Down and up fall in separate frames, so a second call counts as a new press.
    static void PressBack() {
        Input::QueueKey(Key::Escape, true);
        Step();
        Input::QueueKey(Key::Escape, false);
        Step();
    }
};

// Remembers being asked to close.
class Closable : public Component, public BackClosable {
public:
    // Calls closed before returning, so whatever the listener does on closing happens inside the
    // back call itself.
    void OnEscBack(Callback<> closed) override {
        askedToClose = true;
        closed();
    }
    bool askedToClose = false;
};

TEST_F(BackKey, ClosesTheTopLivePopupPassingOverDeadOnes) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    const Ref<Object> live = Popup("live");
    const Ref<Closable> closable = live->Add<Closable>();
    Keys()->AddPopupObj(live);
    // Added twice on purpose: a single press must still leave no popup behind.
    Keys()->AddPopupObj(live);
    for (const char* name : {"dead one", "dead two"}) {
        const Ref<Object> dead = Popup(name);
        Keys()->AddPopupObj(dead);
        // Destroyed at once while still listed, which leaves two dead references above the live
        // popup.
        dead->DestroyNow();
    }
    PressBack();
    EXPECT_FALSE(live);
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_FALSE(Keys()->HasOpenPopup());
}

// A box answered by a tap is destroyed at the frame's end; a reply that lands in that frame and goes back must close
// what lies below it, not the box once more.
TEST_F(BackKey, PassesOverAPopupClosedEarlierInTheFrame) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    const Ref<Object> below = Popup("below");
    const Ref<Closable> belowClosable = below->Add<Closable>();
    Keys()->AddPopupObj(below);
    const Ref<Object> answered = Popup("answered");
    const Ref<Closable> answeredClosable = answered->Add<Closable>();
    Keys()->AddPopupObj(answered);
    answered->Destroy();
    EXPECT_TRUE(Keys()->HasOpenPopup());
    // Called directly because PressBack steps frames, and the answered box must still be waiting
    // for its frame to end.
    Keys()->Call_BackBtnAction();
    EXPECT_TRUE(belowClosable->askedToClose);
    EXPECT_FALSE(answeredClosable->askedToClose);
    EXPECT_FALSE(Keys()->HasOpenPopup());
    Step();
    EXPECT_FALSE(below);
    EXPECT_FALSE(answered);
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(BackKey, GoesToTheLobbyWhenTheHistoryHasNoOtherScene) {
    // The first pass has an empty history, the second holds only the active scene; neither gives a
    // place to go back to, so both lead to the lobby. Clearing changes drops the request of the
    // pass before.
    for (bool exhausted : {false, true}) {
        InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
        if (exhausted) Keys()->AddSceneObj("Scene_World");
        changes.clear();
        PressBack();
        ASSERT_EQ(changes.size(), 1u) << exhausted;
        EXPECT_EQ(changes[0].sceneName, "Scene_Lobby");
        EXPECT_TRUE(changes[0].isHistory);
        EXPECT_THAT(Keys()->SceneHistory(), IsEmpty());
    }
}

TEST_F(BackKey, WalksBackPastEntriesOfTheActiveScene) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    Keys()->AddSceneObj("Scene_Lobby");
    // The newest entry names the scene already showing, so it is skipped and the lobby beneath it
    // is taken.
    Keys()->AddSceneObj("Scene_World");
    Keys()->Call_BackBtnAction();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sceneName, "Scene_Lobby");
}

TEST_F(BackKey, DoesNothingOnTheTitleOrInABattleWithoutHistory) {
    InScene("Scene_Title", eSceneType::TITLE);
    Keys()->Call_BackBtnAction();
    InScene("Scene_StageBattle", eSceneType::BATTLESTAGE);
    Keys()->Call_BackBtnAction();
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_THAT(asked, IsEmpty());
}

TEST_F(BackKey, AsksToQuitInTheLobbyHavingUsedUpTheHistory) {
    InScene("Scene_Lobby", eSceneType::LOBBY);
    // In the lobby the older World entry is not visited: the history is emptied and the quit
    // question comes instead of a scene change.
    Keys()->AddSceneObj("Scene_World");
    Keys()->AddSceneObj("Scene_Lobby");
    Keys()->Call_BackBtnAction();
    EXPECT_THAT(asked, ElementsAre(Localization::Get(109)));
    EXPECT_THAT(Keys()->SceneHistory(), IsEmpty());
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(BackKey, IsIgnoredWhileASequencePlaysOrAWaitOverlayShows) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    Keys()->isPlaySequence = true;
    PressBack();
    // Cleared so that the overlay alone blocks the second press. With neither in the way, this
    // scene would go to the lobby, so an empty changes proves that both presses were ignored.
    Keys()->isPlaySequence = false;
    Hooks().IsWaitOverlayShown = [] { return true; };
    PressBack();
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(BackKey, StayingInTheBattleRestoresItsSpeedAndLeavingPullsBackToTheLobby) {
    InScene("Scene_StageBattle", eSceneType::BATTLESTAGE);
    Keys()->AddSceneObj("Scene_Lodging");
    // Both answers are kept so that the test can give them one after the other.
    Callback<> yes, no;
    Hooks().AskInBattle = [&](std::string, Callback<> onYes, Callback<> onNo) {
        yes = std::move(onYes);
        no = std::move(onNo);
    };
    Hooks().BattleTimeScale = [] { return 1.5f; };
    std::string pulledBackTo;
    Hooks().PullBackTo = [&](std::string target) { pulledBackTo = std::move(target); };
    // A stopped clock makes the effect of no visible: it must bring back the battle's own 1.5, not
    // a plain 1.
    Time::SetScale(0);
    Keys()->Call_BackBtnAction();
    no();
    Step();
    EXPECT_EQ(Time::Scale(), 1.5f);
    // Staying in the battle leaves the history as it was.
    EXPECT_EQ(Keys()->SceneHistory().size(), 1u);
    yes();
    // The lobby is the target even though the history holds Scene_Lodging. The sequence flag then
    // keeps the back key blocked during the way out.
    EXPECT_EQ(pulledBackTo, "Scene_Lobby");
    EXPECT_TRUE(Keys()->isPlaySequence);
}

TEST_F(BackKey, LeavingAScenePutsItsPopupsAsideButLeavingForAStoryDoesNot) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    for (const char* name : {"Panel_GameModeMenu(Clone)", "Panel_SquadSelect(Clone)"}) Keys()->AddPopupObj(Popup(name));
    // The story scene is not recorded and the popups stay open, whereas Scene_World below is
    // recorded and moves both popup names to the game's list.
    Keys()->AddSceneObj("Scene_DialogNovel");
    EXPECT_TRUE(Keys()->HasOpenPopup());
    EXPECT_THAT(Keys()->SceneHistory(), IsEmpty());
    Keys()->AddSceneObj("Scene_World");
    EXPECT_FALSE(Keys()->HasOpenPopup());
    EXPECT_THAT(Keys()->SceneHistory(), ElementsAre("Scene_World"));
    // Newest on top, so that the scene reopens them from the bottom up.
    EXPECT_THAT(Game()->GetCurrentOpenUI(), ElementsAre("Panel_SquadSelect(Clone)", "Panel_GameModeMenu(Clone)"));
}

TEST_F(BackKey, AFailedBattleIsLeftForTheLobbyWhenTheHistoryIsEmpty) {
    InScene("Scene_World", eSceneType::LOBBY_STAGE_MODE);
    Keys()->Call_BackAction();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sceneName, "Scene_Lobby");
    // The exit scene is also remembered apart from the change request, and can be taken
    // afterwards.
    EXPECT_EQ(Keys()->TakeBattleExitScene(), "Scene_Lobby");
}

}  // namespace
}  // namespace corvane
