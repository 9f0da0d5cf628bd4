// The retreat and the squad change, as the spot machine plays them on the stage map.
#include "battle_field.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/tables/model/stage_rows.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Walks : public PlayedBattle {
protected:
    // Starting on spot 3, laid out by SpotSetting, leaves room to walk back: the retreat goes to
    // spot 2, and the squad change goes to spot 1 and returns to 3.
    Walks() {
        stage->SetCurrentSpot(3);
        stage->SpotSetting();
    }
};

TEST_F(Walks, TheRetreatEndsBothMachinesLogsOutAfterItsWalkAndLeavesOnTheAnswer) {
    Assets::Add(MakeShared<Bundle>(
        "scenes", Bundle::Files{{"Scene_World.template", "<Object/>"}, {"Scene_Loading.template", "<Object/>"}}));
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEPLAY);
    KeyListener::Instance()->AddSceneObj("Scene_World");
    Hooks().PullBackTo(KeyListener::Instance()->TakeBattleExitScene());
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEPULLBACK);
    EXPECT_EQ(stage->CurrentSpot(), 2);
    Step();
    EXPECT_FALSE(battle->RoundManager());
    EXPECT_EQ(battle->Fsm()->GetCountState(), 1);
    EXPECT_LT(hero->MoveTarget->Position().x, -900);

    // The log-out must not go out early: nothing has been sent about 0.1 seconds before the walk's
    // time is over, and the packet is there about 0.1 seconds after it. Sent returns just the
    // frames since its last call, so the second read holds nothing older.
    RunFor(battle->PullBackTime() - 0.1f);
    EXPECT_THAT(link.Sent(), IsEmpty());
    RunFor(0.2f);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_BATTLE_LOGOUT{})));
    EXPECT_TRUE(GameManager::Instance()->IsSendLogout);

    // The manager has let go of its handlers; the retreat hears the answer itself.
    ServerLink::Deliver(S2C_START_NEW_TURN{.IsSkillSelectTurn = 1});
    ServerLink::Deliver(S2C_BATTLE_LOGOUT{});
    EXPECT_EQ(GameManager::Instance()->ReqSceneName, "Scene_World");
}

TEST_F(Walks, AStoryBetweenWavesThatCannotBeToldDoesNotHoldTheWalk) {
    GameManager& game = *GameManager::Instance();
    game.MapStage = MakeShared<Table_MapStage>(Table_MapStage{.Key = "Ch01Stage06"});
    game.ListBattleCutScene = {{.cutscene_index = "Cut_Missing", .cutscene_wave = 2, .cutscene_step = 0}};
    // The callback captures nothing and reports through a static. The next line resets it because
    // a static keeps its value when the test is repeated in one process.
    static bool walkedOn = false;
    walkedOn = false;
    game.FindCutScene(2, 0, [] { walkedOn = true; });
    // The callback has run before FindCutScene returns, although the row for wave 2, step 0 names
    // a cutscene that cannot be told. Without that call the walk would wait for good.
    EXPECT_TRUE(walkedOn);
    EXPECT_EQ(game.CutsceneIndex, "");
    game.MapStage = nullptr;
    game.ListBattleCutScene.clear();
}

TEST_F(Walks, ASquadChangeBringsTheNewSquadInAndHoldsTheWalkForTheSquadScreen) {
    std::vector<Ref<Creature>> incoming;
    BattleHook().MakeSquad = [&](int squad) {
        EXPECT_EQ(squad, 2);
        incoming = {Outfit(Place<TestCharacter>(31, 5)), Outfit(Place<TestCharacter>(32, 9)),
                    Outfit(Place<TestCharacter>(33, 1))};
        // Place has also put the three newcomers at the end of the battle's list. They are taken
        // off again so that the manager gets them through the return value alone.
        for (size_t i = 0; i < incoming.size(); ++i) battle->ListCreature().pop_back();
        return incoming;
    };
    // The cutscene after the wave has played before the squad screen opened; the change must not replay it.
    GameManager::Instance()->MapStage = MakeShared<Table_MapStage>();
    GameManager::Instance()->ListBattleCutScene = {{.cutscene_index = "after", .cutscene_wave = 0, .cutscene_step = 1}};
    battle->SquadChange(2);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATESQUADCHANGE);
    EXPECT_TRUE(battle->Fsm()->EqualsExit());
    Step(2);
    EXPECT_EQ(stage->CurrentSpot(), 1);
    Step(kStepFrames + 2);
    EXPECT_FALSE(hero);
    EXPECT_FALSE(guardian);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEMOVE);
    EXPECT_EQ(GameManager::Instance()->CutsceneIndex, "");
    EXPECT_EQ(stage->CurrentSpot(), 3);
    EXPECT_EQ(battle->GetCharacter().size(), 3u);

    // Held: nothing walks on until the squad screen says so.
    const Vec3 standing = incoming[0]->GetObject()->Position();
    // Ten frames without movement, with the machine already in STATEMOVE, show that the state
    // alone does not start the walk.
    Step(10);
    EXPECT_EQ(incoming[0]->GetObject()->Position(), standing);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEMOVE);
}

}  // namespace
}  // namespace corvane
