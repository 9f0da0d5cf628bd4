/*
 * Feeds finger input and direct calls to the battle object and counts the time-scale messages that
 * come back. The fixture registers itself as a listener before each test body runs, so a queued
 * press, a step and a look at the counters make one round trip through input and message bus.
 * Battle speed and map stage are global state, which the destructor puts back for the next test.
 */
#include "battle_fixture.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/tables/model/stage_rows.h"
#include "platform/engine/core/input.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

class Manager : public BattleFixture, public Listener {
protected:
    Manager() {
        Handler::RegListner(this, eType::ChangedNextTimeScale);
        Handler::RegListner(this, eType::ChangedTimeScale);
    }
    ~Manager() override {
        // The bus was given a plain this, so it has to let go before the object dies.
        Handler::RemoveListner(this);
        GameOption::BattleSpeed = 0;
        GameManager::Instance()->MapStage = nullptr;
    }
    void OnEvent(Msg::Base& msg) override { (msg.Type == eType::ChangedNextTimeScale ? speedUps : restores) += 1; }

    int speedUps = 0;
    int restores = 0;
};

TEST_F(Manager, AFingerRestingOnTheBattlefieldSpeedsUpUntilItLifts) {
    GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
    GameOption::BattleSpeed = 2;
    Input::QueuePress({100, 100});
    Step(3);
    EXPECT_EQ(speedUps, 3);
    Input::QueueMove({140, 100});
    Step();
    // A moved finger adds nothing: the count stays at the three resting frames.
    EXPECT_EQ(speedUps, 3);
    Input::QueueRelease({140, 100});
    Step();
    EXPECT_EQ(restores, 1);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.5f);
}

TEST_F(Manager, OutsideTheBattleSceneATouchChangesNoSpeed) {
    GameManager::Instance()->CurrentSceneType = eSceneType::SQUADFORM;
    Input::QueuePress({100, 100});
    Step(2);
    Input::QueueRelease({100, 100});
    Step();
    EXPECT_EQ(speedUps + restores, 0);
}

TEST_F(Manager, TheSharedStateFollowsItsRules) {
    int calls = 0;
    battle->selectEvent = [&calls] { ++calls; };
    battle->SetSelectCharacter(nullptr);
    EXPECT_EQ(calls, 1);

    Msg::ProjectileMissCheck check{.Target = Place<TestEnemy>(5, 1)};
    // The flag goes in as true, so the check shows that the broadcast does not clear it.
    check.miss = true;
    Handler::Broadcast(check);
    EXPECT_TRUE(check.miss);

    const Shared<Table_MapStage> stage = MakeShared<Table_MapStage>();
    // Four filled groups make the whole: at step 1 the rate is 1 / 4 = 25 %, before it 0 %.
    stage->WaveMobGroup1 = stage->WaveMobGroup2 = stage->WaveMobGroup3 = stage->BossMobGroup = {"m"};
    GameManager::Instance()->MapStage = stage;
    battle->StartBattle(map);
    EXPECT_EQ(battle->GetDailyAchievementRate(), "0 %");
    EventManager::TriggerBattleEvent(MakeShared<S2C_CHANGE_WAVE_BEGIN>(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 1}));
    EXPECT_EQ(battle->GetDailyAchievementRate(), "25 %");
}

}  // namespace
}  // namespace corvane
