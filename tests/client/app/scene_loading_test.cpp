/*
 * Runs scene changes frame by frame and checks which scene is active, what the history records and
 * when the back key is blocked. A change is requested by broadcast or through the game manager,
 * passes through a fade or a loading step, and ends some frames later, so each test steps or runs
 * time before looking. Battles add a hold that a server message releases. The remaining tests
 * cover preloading, reopened popups, the logo and touch effects.
 */
#include "client/app/scene_base.h"

#include "client/app/event_manager.h"
#include "client/app/scene_controllers.h"
#include "client/net/model/battle_session_messages.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/const.h"
#include "client/tables/model/stage_rows.h"
#include "client/title/panel_logo.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/template.h"
#include "shell_test.h"

namespace corvane {
namespace {

using testing::ElementsAre;

class SceneLoading : public ShellTest {};

// Asks for a scene in the middle of a frame, as a screen's button would.
class Asker : public Component {
public:
    std::string scene;
    void Update() override {
        if (scene.empty()) return;
        // The name is emptied in the same step that sends it, so later frames ask for nothing.
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = std::exchange(scene, {})});
    }
};

TEST_F(SceneLoading, ASceneChangeNeverEndsInTheCallingFrameAndIsKeptInTheHistory) {
    Enter("Scene_Lobby");
    Object::Create("asker")->Add<Asker>()->scene = "Scene_World";
    Step();
    EXPECT_EQ(Scenes::ActiveName(), "Scene_Lobby");
    // The back key is blocked from the moment of asking, while the old scene is still active.
    EXPECT_TRUE(Keys()->isPlaySequence);
    // The lobby's view fades out before the next scene takes over.
    RunFor(Const::FADE_TIME);
    // The fade is over, but the load and the new controller's start still need a few frames.
    Step(3);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_World");
    EXPECT_EQ(Game()->CurrentSceneName, "Scene_World");
    EXPECT_THAT(Keys()->SceneHistory(), ElementsAre("Scene_Lobby"));
    // The new controller frees the back key again.
    EXPECT_FALSE(Keys()->isPlaySequence);
}

TEST_F(SceneLoading, GoingBackAddsNothingToTheHistoryAndAnEmptyNameIsIgnored) {
    Enter("Scene_World");
    // The empty request comes first: had it started a change, the real one after it would not end
    // cleanly in the lobby.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{});
    // A change marked as history is itself a step back, so recording the scene being left would
    // make the player go round in circles.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = "Scene_Lobby", .isHistory = true});
    Step(4);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_Lobby");
    EXPECT_TRUE(Keys()->SceneHistory().empty());
}

TEST_F(SceneLoading, OneWaitOverlayPerControllerAndHidingWithoutSequenceKeepsTheBackKeyBlocked) {
    Enter("Scene_Lobby");
    const Ref<SceneBase> scene = SceneBase::Instance();
    const Ref<Object> first = scene->ShowWaitMessage(true);
    const Ref<Object> second = scene->ShowWaitMessage(true);
    // Replacing the overlay marks the first one for destruction, which takes effect when the frame
    // ends.
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // Hides the overlay but leaves the sequence flag set, for callers that go straight on to
    // something that must not be interrupted.
    scene->ShowWaitMessage(false, false, true);
    Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(Keys()->isPlaySequence);
}

TEST_F(SceneLoading, TheLoadingSceneLetsTheSceneInWithNothingToPreload) {
    Enter("Scene_Title");
    Game()->LoadScene("Scene_Lobby", false);
    Step(5);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_Lobby");
}

TEST_F(SceneLoading, ThePreloadCachesEveryInterfaceTemplateUnderItsLowerCaseNameAndKeepsOnesCachedBefore) {
    const std::optional<std::string> bytes = ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui");
    ASSERT_TRUE(bytes);
    const Shared<Bundle> bundle = Bundle::FromArchive("mainui", *bytes);
    Assets::Add(bundle);
    const std::vector<std::string> names = bundle->Names<Template>();
    // The test uses the names at 0, 1 and 2.
    ASSERT_GT(names.size(), 2u);
    const Shared<Template> earlier = bundle->Load<Template>(names[1]);
    // Deliberately stores the template of names[1] under names[0]. If the preload read names[0]
    // again, the wrong entry would be replaced and the check below would notice.
    PrefabLoader::AddPrefab(ToLower(names[0]), earlier);
    Game()->OnStartResourceLoad();
    // The limit turns a preload that never finishes into a failed assertion instead of an endless
    // loop.
    for (int frame = 0; frame < 10000 && !Game()->IsPreloadDone(); ++frame) Step();
    ASSERT_TRUE(Game()->IsPreloadDone());
    EXPECT_EQ(PrefabLoader::GetBundlePrefab(names[0]), earlier)
        << "a template cached before is counted, not read again";
    for (const std::string& name : names) EXPECT_TRUE(PrefabLoader::IsGetPrefab(ToLower(name))) << name;
    // Looked up by the name as written in the bundle, although it was cached in lower case.
    EXPECT_EQ(PrefabLoader::GetBundlePrefab(names[2]), bundle->Load<Template>(names[2]));
    // The cache and the assets are shared by the whole process, so both are emptied for the tests
    // that follow.
    PrefabLoader::AllUnLoad();
    Assets::Remove("mainui");
}

TEST_F(SceneLoading, TheFadeCoversTheScreenInAboutHalfItsFourSecondsBeforeTheLoadingScene) {
    Enter("Scene_World");
    Game()->LoadScene("Scene_Lobby", true);
    // The two checks, at 1.8 and 2.2 seconds, enclose the moment of full cover at about two
    // seconds. The second asks only that the old scene has gone, since the loading scene or the
    // next one may be active.
    RunFor(1.8f);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_World");
    RunFor(0.4f);
    EXPECT_NE(Scenes::ActiveName(), "Scene_World");
    Step(5);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_Lobby");
}

TEST_F(SceneLoading, ABattleIsHeldAtNinetyPercentUntilTheStageEntryIsConfirmed) {
    Enter("Scene_World");
    Game()->BattleLoadeScene("Scene_StageBattle", eBattleLoadingType::LobbyOutScreen, true);
    // The history is written when the load is asked for, not when the battle starts.
    EXPECT_THAT(Keys()->SceneHistory(), ElementsAre("Scene_World"));
    // Far more frames than an ordinary change takes here, so the old scene stays because of the
    // hold and not because the load is slow.
    Step(10);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_World");
    ASSERT_TRUE(Game()->m_asyncs);
    EXPECT_EQ(Game()->m_asyncs->Progress(), SceneLoad::kHeldProgress);
    EXPECT_FALSE(Game()->AllowSceneActivation());
    // Stands in for the server's answer, which lifts the hold. Three frames are then enough to
    // finish.
    EventManager::TriggerBattleEvent(MakeShared<S2C_ENTER_STAGE_SUCCESS>());
    Step(3);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_StageBattle");
}

TEST_F(SceneLoading, LeavingABattleLoadsAtOnceAndPushesNoHistory) {
    Enter("Scene_StageBattle");
    // The same call as for entering a battle, but with the way out as its type: nothing waits for
    // a confirmation, and the battle is not recorded as a place to go back to.
    Game()->BattleLoadeScene("Scene_World", eBattleLoadingType::BattleOutScreen, true);
    Step(4);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_World");
    EXPECT_TRUE(Keys()->SceneHistory().empty());
    // Both transitions are gone once they have played.
    Step(2);
    EXPECT_FALSE(Game()->AniAction);
    EXPECT_FALSE(Object::FindNamed("4_lobby_in_screen(Clone)"));
}

TEST_F(SceneLoading, WithoutABattleLoadTheStageEntryAllowsNothing) {
    // Permission given without a pending load is not kept, so it cannot release a later battle too
    // early.
    Game()->SetAllowSceneActivation(true);
    EXPECT_FALSE(Game()->AllowSceneActivation());
    EXPECT_FALSE(Game()->ReSendStage_resource_loading_state());
}

TEST_F(SceneLoading, ABattleGoesOnPastItsCutScenesUntilTheStoryScenesCome) {
    const auto stage = MakeShared<Table_MapStage>();
    stage->Key = "Ch01Stage06";
    // The three lists run in parallel: entry 0 is one cut scene in wave 2 with timing 0, which
    // becomes the single item in ListBattleCutScene.
    stage->MidCutsceneIndex = {"Cut_Ch01_06B"};
    stage->MidCutsceneWave = {2};
    stage->MidCutsceneTiming = {0};
    Game()->MapStage = stage;
    Game()->SetBattleSceneData();
    ASSERT_EQ(Game()->ListBattleCutScene.size(), 1u);
    int wentOn = 0;
    // Wave 2 and timing 0 match that entry, yet the callback runs within the call and no story
    // scene is loaded. If it never ran, the battle would wait for good.
    Game()->FindCutScene(2, 0, Unowned([&wentOn] { ++wentOn; }));
    EXPECT_EQ(wentOn, 1);
    EXPECT_FALSE(Scenes::IsLoaded(GameManager::kBattleStoryScene));
}

TEST_F(SceneLoading, APopupLeftOpenComesBackOnceTheScenesOwnScreensStand) {
    // Named before the scene starts, as leaving an earlier scene with this popup open would do.
    Game()->AddCurrentOpenUI("Panel_GameModeMenu(Clone)");
    Enter("Scene_World");
    // The screens that the scene opens as it starts, and those they open from their own start, go first.
    EXPECT_FALSE(Object::FindNamed("Panel_GameModeMenu(Clone)"));
    Step();
    EXPECT_TRUE(Object::FindNamed("Panel_GameModeMenu(Clone)"));
    EXPECT_TRUE(Keys()->HasOpenPopup());
    // The list is used up by the reopening, so the next scene does not open the popup again.
    EXPECT_TRUE(Game()->GetCurrentOpenUI().empty());
}

TEST_F(SceneLoading, TheLogoLeadsToTheTitle) {
    Enter("Scene_Logo");
    // The mark fades in, then the rating notice stands for three seconds.
    RunFor(Panel_Logo::kRatingSeconds + 1.6f);
    EXPECT_EQ(Scenes::ActiveName(), "Scene_Title");
    EXPECT_EQ(Game()->CurrentSceneType, eSceneType::TITLE);
}

TEST_F(SceneLoading, EachTouchEffectRemovesItselfOnceItHasPlayed) {
    Enter("Scene_Lobby");
    const Ref<GameManager> game = Game();
    game->CurrentSceneType = eSceneType::LOBBY;
    for (int touch = 1; touch <= 3; ++touch) {
        Input::QueuePress({100, 100});
        Step();
        // Earlier effects are still playing, so the count grows by one with each touch: 1, 2, 3.
        // The release lets the next press count as a new one.
        EXPECT_EQ(game->GetObject()->ChildCount(), touch);
        Input::QueueRelease({100, 100});
        Step();
    }
    EXPECT_EQ(game->GetObject()->Child(0)->Layer(), Layers::UI2);
    // Longer than an effect plays, so all three have removed themselves without anyone else
    // clearing them.
    RunFor(1.1f);
    EXPECT_EQ(game->GetObject()->ChildCount(), 0);
}

}  // namespace
}  // namespace corvane
