// Monsters, and the crew on auto, that summon: where their summons go down, how many a round, and a summon lost to a
// cell or a limit that was reached earlier in the round, which leaves no empty action for the client to wait on.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/table_store.h"
#include "server/battle/battle_fixture.h"

namespace corvane::test {
namespace {

// The crabs (front cells 0 and 3) also know the gunner's drone, of which `overlap` may be out at once.
std::unique_ptr<GameTables> TablesWithSummoningCrabs(int overlap) {
    CorvaneTable store;
    CvTableManager& t = store._TableManager;
    AddBattleRows(t);
    t._Table_Summon.Find("Summon_Drone")->SummonOverlapCnt = overlap;
    t._Table_SkillGroup.Find("Group_Crab")->SkillIndex2 = kDrone;
    auto tables = std::make_unique<GameTables>();
    tables->LoadStore(store.Encode());
    return tables;
}

std::vector<int> SummonedCells(const Battle& battle, const RoundReport& report, BattleSide side) {
    std::vector<int> cells;
    for (const UnitAction& action : report.actions) {
        for (const SummonEntry& summon : action.summons) {
            const BattleUnit* unit = battle.Find(summon.aid);
            if (unit && unit->side == side) cells.push_back(unit->cell);
        }
    }
    return cells;
}

bool EveryActionShowsSomething(const RoundReport& report) {
    return std::ranges::none_of(report.actions, [](const UnitAction& action) { return action.entries.empty(); });
}

TEST(MonsterSummons, MonstersSummonOntoTheFreeCellsNearestTheirFrontUpToTheLimit) {
    struct Case {
        int overlap;
        std::vector<int> cells;  // of the first round's summons
    };
    // The front's only free cell first, then the lowest of the next column; never two onto one cell.
    for (const Case& c : {Case{1, {6}}, Case{2, {6, 1}}}) {
        SCOPED_TRACE(c.overlap);
        const std::unique_ptr<GameTables> tables = TablesWithSummoningCrabs(c.overlap);
        Battle battle = StartBattle(*tables);
        battle.StartRound();
        std::vector<UnitOrder> stands;
        for (const BattleUnit* unit : battle.UnitsOf(BattleSide::Player)) stands.push_back({unit->aid, kStandOrder});
        const RoundReport first = battle.PlayRound(stands);
        EXPECT_EQ(SummonedCells(battle, first, BattleSide::Monster), c.cells);
        EXPECT_TRUE(EveryActionShowsSomething(first));

        // With the limit reached the crabs fight instead.
        battle.StartRound();
        const RoundReport second = battle.PlayRound(stands);
        EXPECT_TRUE(SummonedCells(battle, second, BattleSide::Monster).empty());
        EXPECT_TRUE(EveryActionShowsSomething(second));
    }
}

// On auto the gunner (cell 4, the brawler in front of it on 5) sets its drone down by the monsters' rule: onto the
// free cell nearest the front, the lowest of that column, one a round, until the limit is out.
TEST(MonsterSummons, OnAutoTheCrewSummonAsTheMonstersDo) {
    struct Case {
        int overlap;
        std::vector<int> first, second;  // the cells of each round's summons of the player's side
    };
    for (const Case& c : {Case{1, {2}, {}}, Case{2, {2}, {8}}}) {
        SCOPED_TRACE(c.overlap);
        const std::unique_ptr<GameTables> tables = TablesWithSummoningCrabs(c.overlap);
        Battle battle = StartBattle(*tables);
        battle.SetAuto(true);
        for (const std::vector<int>& cells : {c.first, c.second}) {
            battle.StartRound();
            const RoundReport report = battle.PlayRound({});
            EXPECT_EQ(SummonedCells(battle, report, BattleSide::Player), cells);
            EXPECT_TRUE(EveryActionShowsSomething(report));
        }
    }
}

// Two gunners each set a drone down, but only one may be out: the second summon is lost like a move onto a taken
// cell, and shows no action at all, which the client could neither play nor acknowledge.
TEST(MonsterSummons, ASummonLostToTheLimitShowsNoAction) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    auto created = Battle::Create(
        *tables, BattleSetup{kBattleStage, {{1, {{101, kGunner, 1, 1, 0, 4}, {102, kGunner, 1, 1, 0, 5}}}}}, 5);
    ASSERT_TRUE(std::holds_alternative<Battle>(created));
    Battle& battle = std::get<Battle>(created);
    battle.StartRound();
    const std::vector<const BattleUnit*> gunners = battle.UnitsOf(BattleSide::Player);
    ASSERT_EQ(gunners.size(), 2u);
    const std::vector<UnitOrder> orders = {{gunners[0]->aid, kDrone, 0, 7}, {gunners[1]->aid, kDrone, 0, 8}};
    ASSERT_FALSE(battle.CheckOrders(orders));
    const RoundReport report = battle.PlayRound(orders);
    EXPECT_EQ(SummonedCells(battle, report, BattleSide::Player).size(), 1u);
    EXPECT_TRUE(EveryActionShowsSomething(report));
}

}  // namespace
}  // namespace corvane::test
