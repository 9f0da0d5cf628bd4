// How each kind of summon keeps its cell: against moves, other summons, the unit it may lie under and the blows
// that land there; and which summons act on their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/table_store.h"
#include "server/battle/battle_fixture.h"

namespace corvane::test {
namespace {

constexpr char kPatch[] = "Sk_Patch";  // the brawler's friendly touch

// The fixture's drone as a summon of `type`, two of which may be out at once for three rounds, set down with a buff
// that lands on anyone; the crabs' claw strikes a cross, and the brawler has a friendly skill to aim at a unit of his
// own side.
std::unique_ptr<GameTables> TablesWithDrone(SUMMON_TYPE type, bool hasTurns = false) {
    CorvaneTable store;
    CvTableManager& t = store._TableManager;
    AddBattleRows(t);
    const Shared<Table_Summon> drone = t._Table_Summon.Find("Summon_Drone");
    drone->SummonType = static_cast<int>(type);
    drone->SummonOverlapCnt = 2;
    drone->LifeCycleRound = 3;
    drone->IsHavingTurn = hasTurns ? 1 : 0;
    drone->SkillGroupIndex = "Group_Drone";
    t._Table_SkillGroup.Add(MakeShared<Table_SkillGroup>(Table_SkillGroup{.Key = "Group_Drone", .SkillIndex1 = kShot}));
    t._Table_SkillGroup.Find("Group_Brawler")->SkillIndex3 = kPatch;
    t._Table_Skill.Add(MakeShared<Table_Skill>(
        Table_Skill{.Key = kPatch, .MaxSkillLevel = 1, .TargetType = static_cast<int>(TARGET_TYPE::OUR)}));
    t._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(Table_SkillLevel{.Key = "Sk_Patch_Lv01",
                                                                          .SkillIndex = kPatch,
                                                                          .SkillLevel = 1,
                                                                          .NeedActionPoint = 4,
                                                                          .SkillAttackRate = "0",
                                                                          .GridIndex = "G_Single",
                                                                          .Distance = 2}));
    Table_BuffEffect anyone;
    anyone.Key = "Buff_Anyone";
    anyone.ApplyActorBodyType = {0, 1, 2, 3};
    anyone.ApplyActorClassType = {0, 1, 2};
    anyone.ApplyActorRoleType = {0, 1, 2};
    t._Table_BuffEffect.Add(MakeShared<Table_BuffEffect>(anyone));
    for (const Shared<Table_SkillLevel>& level : t._Table_SkillLevel) {
        if (level->SkillIndex == kDrone) level->BuffEffectIndex = {"Buff_Anyone"};
        if (level->SkillIndex == "Sk_Claw") level->GridIndex = "G_Cross";
    }
    auto tables = std::make_unique<GameTables>();
    tables->LoadStore(store.Encode());
    return tables;
}

const BattleUnit& UnitWithKey(const Battle& battle, std::string_view key) {
    const auto found = std::ranges::find(battle.Units(), key, &BattleUnit::key);
    if (found == battle.Units().end()) throw std::runtime_error("no such unit");
    return *found;
}

int CodeOf(const std::optional<BattleRefusal>& refusal) {
    return refusal ? refusal->code : 0;
}

bool Names(const RoundReport& report, uint64_t aid) {
    return std::ranges::any_of(report.actions, [&](const UnitAction& action) {
        return std::ranges::any_of(action.entries, [&](const ActionEntry& entry) {
            return std::ranges::count(entry.targets, aid) > 0 ||
                   std::ranges::any_of(entry.hits, [&](const HitResult& hit) { return hit.aid == aid; });
        });
    });
}

// The summon that a round set down; the round plays its acts in the bar's order, so it need not be the first.
const SummonEntry& SummonedIn(const RoundReport& report) {
    const auto summoning =
        std::ranges::find_if(report.actions, [](const UnitAction& action) { return !action.summons.empty(); });
    if (summoning == report.actions.end()) throw std::runtime_error("nothing was summoned");
    return summoning->summons.front();
}

// The gunner (cell 4) and the brawler (cell 5) against two crabs; the drone goes down on cell 7, where the crabs'
// cross laid on the gunner reaches, and another on cell 5 under the brawler when its kind allows.
TEST(SummonCells, EachKindKeepsItsCellByItsOwnRules) {
    using enum SUMMON_TYPE;
    struct Case {
        SUMMON_TYPE type;
        bool underUnit;    // may be set down on a unit's cell
        bool openToMoves;  // a character may step onto its cell
        bool struck;       // blows that land on its cell strike it
    };
    const Case cases[] = {
        {INSTALLATION, true, true, false},
        {ENVIRONMENTAL, true, true, false},
        {AUTOPILOT, false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.type));
        const std::unique_ptr<GameTables> tables = TablesWithDrone(test.type);
        Battle battle = StartBattle(*tables);
        battle.StartRound();
        const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
        const uint64_t brawler = UnitWithKey(battle, kBrawler).aid;
        EXPECT_EQ(CodeOf(battle.CheckOrders({{gunner, kDrone, 0, 5}})), test.underUnit ? 0 : BattleError::kCellTaken);
        // Two summons planned onto one cell, or a summon and a move, are one too many.
        EXPECT_EQ(CodeOf(battle.CheckOrders({{gunner, kDrone, 0, 7}, {brawler, kMoveOrder, 0, 7}})),
                  BattleError::kCellTaken);

        const RoundReport first = battle.PlayRound({{gunner, kDrone, 0, 7}, {brawler, kStandOrder}});
        const uint64_t drone = SummonedIn(first).aid;
        EXPECT_EQ(Names(first, drone), test.struck);
        EXPECT_EQ(battle.Find(drone)->hp < battle.Find(drone)->maxHp, test.struck);

        battle.StartRound();
        EXPECT_EQ(CodeOf(battle.CheckOrders({{brawler, kMoveOrder, 0, 7}})),
                  test.openToMoves ? 0 : BattleError::kCellTaken);
        EXPECT_EQ(CodeOf(battle.CheckOrders({{gunner, kDrone, 0, 7}})), BattleError::kCellTaken)
            << "one summon to a cell";
        if (!test.openToMoves) continue;

        // The brawler steps onto the drone's cell: both stay there, and the crabs' blows strike only him.
        const int brawlerHp = UnitWithKey(battle, kBrawler).hp;
        const RoundReport second = battle.PlayRound({{brawler, kMoveOrder, 0, 7}, {gunner, kStandOrder}});
        EXPECT_EQ(battle.Find(brawler)->cell, 7);
        EXPECT_EQ(battle.Find(drone)->cell, 7);
        EXPECT_FALSE(Names(second, drone));
        EXPECT_EQ(battle.Find(drone)->hp, battle.Find(drone)->maxHp);
        EXPECT_LT(battle.Find(brawler)->hp, brawlerHp) << "the cross on the gunner reaches cell 7";
    }
}

TEST(SummonCells, OnlyAnAutopilotSummonCanBeAimedAt) {
    for (const SUMMON_TYPE type : {SUMMON_TYPE::INSTALLATION, SUMMON_TYPE::AUTOPILOT}) {
        const std::unique_ptr<GameTables> tables = TablesWithDrone(type);
        Battle battle = StartBattle(*tables);
        battle.StartRound();
        const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
        const uint64_t brawler = UnitWithKey(battle, kBrawler).aid;
        const RoundReport first = battle.PlayRound({{gunner, kDrone, 0, 8}});
        const uint64_t drone = SummonedIn(first).aid;
        battle.StartRound();
        EXPECT_EQ(CodeOf(battle.CheckOrders({{brawler, kPatch, drone, -1}})),
                  type == SUMMON_TYPE::AUTOPILOT ? 0 : BattleError::kUnknownUnit);
    }
}

TEST(SummonCells, ASummonWithTurnsOfItsOwnActsByItself) {
    for (const bool hasTurns : {false, true}) {
        SCOPED_TRACE(hasTurns);
        const std::unique_ptr<GameTables> tables = TablesWithDrone(SUMMON_TYPE::INSTALLATION, hasTurns);
        Battle battle = StartBattle(*tables);
        battle.StartRound();
        const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
        const uint64_t brawler = UnitWithKey(battle, kBrawler).aid;
        const RoundReport first = battle.PlayRound({{gunner, kDrone, 0, 8}, {brawler, kStandOrder}});
        const uint64_t drone = SummonedIn(first).aid;
        EXPECT_TRUE(std::ranges::none_of(first.actions, [&](const UnitAction& action) {
            return action.actor == drone;
        })) << "not in the round it came";

        const std::vector<TurnEntry> order = battle.StartRound();
        EXPECT_EQ(std::ranges::count(order, drone, &TurnEntry::aid), hasTurns ? 1 : 0);
        EXPECT_EQ(CodeOf(battle.CheckOrders({{drone, kShot, UnitWithKey(battle, kCrab).aid, -1}})),
                  BattleError::kUnknownUnit)
            << "the player does not order it";
        const RoundReport second = battle.PlayRound({{gunner, kStandOrder}, {brawler, kStandOrder}});
        const auto acted = std::ranges::find(second.actions, drone, &UnitAction::actor);
        ASSERT_EQ(acted != second.actions.end(), hasTurns);
        if (!hasTurns) continue;
        // Everyone acts once, in the bar's order: the drone by the same rule as the rest, after the monsters on a tie.
        std::vector<uint64_t> actors;
        for (const UnitAction& action : second.actions) actors.push_back(action.actor);
        std::vector<uint64_t> listed;
        for (const TurnEntry& entry : order) listed.push_back(entry.aid);
        EXPECT_EQ(actors, listed);
        EXPECT_EQ(acted->entries.front().skill, kShot);
        EXPECT_EQ(battle.Find(acted->entries.front().targets.at(0))->kind, UnitKind::Monster);
    }
}

}  // namespace
}  // namespace corvane::test
