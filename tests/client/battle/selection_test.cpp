/*
 * Checks which creatures a battle reports within reach of a cell or caster, and how starting a
 * battle builds its wave list and preloads before the squad moves. The reach tests fill numbered
 * slots and compare the ids that come back. The entry tests put a stage or a monster list into the
 * GameManager singleton, call StartBattle, then step frames until the state machine has entered
 * its state. That singleton and the asset registries outlive a single test, so what is set there
 * has to be cleared again.
 */
#include "battle_fixture.h"
#include "client/app/game_manager.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/stage_rows.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Keeps the order of the list, so a comparison with a plain vector or ElementsAre also checks the
// order in which the battle returns creatures.
std::vector<uint64_t> Aids(const std::vector<Ref<Creature>>& creatures) {
    std::vector<uint64_t> aids;
    for (const Ref<Creature>& creature : creatures) aids.push_back(creature->GetAid());
    return aids;
}

class Reach : public BattleFixture {
protected:
    // Puts the summon straight into the battle's creature list. Each one gets its own table row,
    // so the type set for one summon does not change another.
    Ref<TestSummon> EnemySummon(uint64_t aid, int slot, SUMMON_TYPE type) {
        const Ref<TestSummon> summon = Object::Create("summon")->Add<TestSummon>();
        summon->aid = aid;
        summon->SummonGroup = eSummonGroup::ENMEY_SUMMON;
        summon->TableSummon = MakeShared<Table_Summon>();
        summon->TableSummon->SummonType = static_cast<int32_t>(type);
        summon->SetLineSpot(slot);
        battle->ListCreature().push_back(summon);
        return summon;
    }
};

// Slots run three to a row, so the column is (slot - 1) % 3: slots 1, 4 and 7 are the front, 5 the
// middle and 9 the back.
TEST_F(Reach, EnemiesAndTheEnemysAutopilotSummonsAreReachedColumnByColumnFromTheirFront) {
    Place<TestEnemy>(10, 1);                        // front
    Place<TestEnemy>(11, 5);                        // middle
    Place<TestEnemy>(12, 9);                        // back
    EnemySummon(20, 7, SUMMON_TYPE::AUTOPILOT);     // front
    EnemySummon(21, 4, SUMMON_TYPE::INSTALLATION);  // front, never a target
    struct Case {
        int column, reach;
        std::vector<uint64_t> reached;
    };
    // The expected lists fit reach minus column, counted from the front: {0, 3} takes three
    // columns, {1, 2} just the front one, and {2, 2} none. The order matters too: 20 comes last
    // although it stands in front.
    for (const Case& c : std::vector<Case>{{0, 1, {10, 20}}, {0, 3, {10, 11, 12, 20}}, {1, 2, {10, 20}}, {2, 2, {}}}) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.reach);
        EXPECT_EQ(Aids(battle->GetMonsterCellDist(c.column, c.reach)), c.reached);
    }
}

// Each id equals its slot. From the centre, a reach of 1 covers the whole grid, diagonals
// included; from corner 9 it leaves 5, 6, 8 and 9. The caster counts as reached, even at 0.
TEST_F(Reach, FriendlyReachCountsColumnsAndRowsFromTheCaster) {
    for (int slot = 1; slot <= 9; ++slot) Place<TestCharacter>(slot, slot);
    const Ref<Creature> centre = battle->GetCreature(5);
    EXPECT_EQ(battle->GetPcBuffDist(*centre, 1).size(), 9u);
    EXPECT_THAT(Aids(battle->GetPcBuffDist(*centre, 0)), ElementsAre(5));
    EXPECT_THAT(Aids(battle->GetPcBuffDist(*battle->GetCreature(9), 1)), UnorderedElementsAre(5, 6, 8, 9));
}

class Entry : public BattleFixture {
protected:
    // The entry looks the stage's monsters up for their models.
    Entry() {
        Common::BindTables(tables);
        GameManager::Instance()->BattleSquadIndex = {3, 4};
    }
    // The next test would otherwise start with this test's stage or monster list.
    ~Entry() override {
        GameManager::Instance()->MapStage = nullptr;
        GameManager::Instance()->MonsterEnterInfoList.clear();
    }

    GameTables tables;
};

TEST_F(Entry, AStageHasAWavePerFilledMobGroupWithTheBossLast) {
    const Shared<Table_MapStage> stage = MakeShared<Table_MapStage>();
    // The second group stays unset and yields no wave, so groups 1 and 3 plus the boss make three.
    stage->WaveMobGroup1 = {"a"};
    stage->WaveMobGroup3 = {"c", "d"};
    stage->BossMobGroup = {"boss"};
    GameManager::Instance()->MapStage = stage;
    battle->StartBattle(map);
    EXPECT_THAT(battle->WaveMobGroup(), ElementsAre(ElementsAre("a"), ElementsAre("c", "d"), ElementsAre("boss")));
    EXPECT_EQ(battle->MaxWaveCount(), 3);
    EXPECT_EQ(GameManager::Instance()->CurrentSquadIndex, 3);
    // No transition is on screen to hold the preload, so the battle readies itself and the squad sets off.
    for (int frame = 0; frame < 30 && !battle->Fsm()->HasEntered(); ++frame) Step();
    EXPECT_EQ(battle->CurrentStateID(), eBATTLESPOTSTATE::STATEBATTLESTART);
}

// Depth first, each parent ahead of its own children; the root itself is left out.
Refs<Object> Descendants(const Ref<Object>& root) {
    Refs<Object> all;
    for (const Ref<Object>& child : root->Children()) {
        all.push_back(child);
        for (const Ref<Object>& below : Descendants(child)) all.push_back(below);
    }
    return all;
}

// The stage's background is pooled for the battle, the first chapter's standing in for one that the bundle lacks, and
// every pooled object is drawn once, off the field, before the squad sets off.
TEST_F(Entry, ThePreloadPoolsTheBackgroundAndDrawsThePoolsOnceBeforeTheBattleStarts) {
    Assets::Add(MakeShared<Bundle>("battlestage", Bundle::Files{{"Ch01Stage01.template", R"(<Object name="quay"/>)"}}));
    // The bundle must be added first, since registering looks it up by name.
    AssetBundleManager::Register("battlestage", Assets::FindBundle("battlestage"));
    const Ref<Camera> camera = Object::Create("Main Camera")->Add<Camera>();
    camera->IsMain = true;
    const Shared<Table_MapStage> stage = MakeShared<Table_MapStage>();
    // The bundle holds only Ch01Stage01, so this name forces the fallback.
    stage->StageBG = "Ch09Stage04";
    stage->WaveMobGroup1 = {"a"};
    GameManager::Instance()->MapStage = stage;
    battle->StartBattle(map);
    for (int frame = 0; frame < 30 && !battle->Fsm()->HasEntered(); ++frame) Step();
    EXPECT_FALSE(battle->IsPreloading());
    EXPECT_EQ(battle->CurrentStateID(), eBATTLESPOTSTATE::STATEBATTLESTART);
    const Ref<ObjectPools> pools = ObjectPools::GetInstance();
    ASSERT_TRUE(pools);
    Ref<Object> drawn;
    for (const Ref<Object>& pooled : Descendants(pools->GetObject())) {
        // Matches by prefix, so a pooled copy whose name carries a suffix is still found.
        if (pooled->Name().starts_with("quay")) drawn = pooled;
    }
    ASSERT_TRUE(drawn) << "the first chapter's background, pooled";
    EXPECT_FALSE(drawn->IsActiveSelf());
    EXPECT_EQ(drawn->Position(), Vec3(200, 0, 0)) << "drawn once by the warm-up";
    EXPECT_TRUE(pools->SpawnGameObject("Ch09Stage04", nullptr)) << "under the stage's own name";
    AssetBundleManager::Reset();
    Assets::Remove("battlestage");
}

TEST_F(Entry, AnEndlessWarHasAWavePerStepUpToTheLastEntryEvenAnEmptyOne) {
    const auto monster = [](std::string group, uint8_t step) {
        return MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.MobGroupKeyString = std::move(group), .WaveStep = step});
    };
    // Steps 0, 0 and 2 give three waves: x and y share the first, nothing has step 1, and z is the
    // third.
    GameManager::Instance()->MonsterEnterInfoList = {monster("x", 0), monster("y", 0), monster("z", 2)};
    GameManager::Instance()->AniAction = Object::Create("transition");
    battle->StartBattle(map);
    EXPECT_THAT(battle->WaveMobGroup(), ElementsAre(ElementsAre("x", "y"), IsEmpty(), ElementsAre("z")));
    Step(3);
    EXPECT_FALSE(battle->Fsm()->HasEntered());
    // Until now the transition object kept the battle from entering its state; destroying it is
    // enough, without clearing the field.
    GameManager::Instance()->AniAction->Destroy();
    for (int frame = 0; frame < 30 && !battle->Fsm()->HasEntered(); ++frame) Step();
    EXPECT_EQ(battle->CurrentStateID(), eBATTLESPOTSTATE::STATEBATTLESTART);
}

}  // namespace
}  // namespace corvane
