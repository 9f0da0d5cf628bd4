/*
 * Checks the battle rules from the geometry of the grid up to the records made at the end of a
 * stage. The grid tests call the reach and area functions directly; the others create a battle
 * from the fixture's rows, and those that fight call StartRound and then PlayRound for each round,
 * with BeginNextWave between waves. Expected numbers follow from those rows, such as 100
 * experience shared by two waves or a shot that costs 4 points. Tests of special rules edit rows
 * before the battle is created. Orders name units by aid, while spoils and repairs name characters
 * by pcId.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "client/tables/model/buff_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/table_store.h"
#include "server/battle/battle_fixture.h"
#include "server/battle/battle_grid.h"
#include "server/battle/battle_wire.h"

namespace corvane::test {
namespace {

// Finds the first living unit with this key, so for kCrab it is whichever crab comes earlier in
// the unit list. With none left it throws, which fails the test on the spot.
const BattleUnit& UnitWithKey(const Battle& battle, std::string_view key) {
    for (const BattleUnit& unit : battle.Units()) {
        if (unit.key == key && unit.IsAlive()) return unit;
    }
    throw std::runtime_error("no such unit");
}

// Asks about each of the nine cells from the player's side and keeps the hits in rising order, so
// a test can compare a whole reach with one list.
std::vector<int> ReachedMonsterCells(int userCell, int distance) {
    std::vector<int> cells;
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (ReachesEnemy(BattleSide::Player, userCell, cell, distance)) cells.push_back(cell);
    }
    return cells;
}

// Cells run row by row, three to a row. The player's front is column 2 and the monsters' front is
// column 0, so the grids face each other. The distance between foes is one step across the gap
// plus the columns each stands behind his own front; rows do not count.
TEST(BattleGrid, ReachCountsBothFrontDistances) {
    // The player's cell 5 is at his front; cell 3 at his back.
    EXPECT_EQ(ReachedMonsterCells(5, 1), (std::vector<int>{0, 3, 6}));
    // The user on cell 5 adds no columns of his own, so distance 2 pays for the gap and one column
    // more: columns 0 and 1 in each row.
    EXPECT_EQ(ReachedMonsterCells(5, 2), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(ReachedMonsterCells(5, 3).size(), 9u);
    // Cell 3 is two columns behind the front, so even the nearest monster is 2 + 1 = 3 away.
    EXPECT_TRUE(ReachedMonsterCells(3, 2).empty());
    // Monsters measure the same way from their own front.
    EXPECT_TRUE(ReachesEnemy(BattleSide::Monster, 0, 5, 1));
    // Cell 1 is one column behind the monsters' front, which makes the distance to cell 5 two.
    EXPECT_FALSE(ReachesEnemy(BattleSide::Monster, 1, 5, 1));
    std::vector<int> friends;
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (ReachesFriend(BattleSide::Player, 5, cell, 1)) friends.push_back(cell);
    }
    // Among friends the distance is the plain difference of columns. Cell 5 is in column 2, so
    // distance 1 takes in columns 1 and 2, its own cell included.
    EXPECT_EQ(friends, (std::vector<int>{1, 2, 4, 5, 7, 8}));
}

TEST(BattleGrid, AreasLoseWhatFallsOffTheGrid) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    const Shared<Table_Grid> cross = tables->GetTableGrid("G_Cross");
    const auto cellsOf = [&](int anchor) {
        std::vector<int> cells;
        for (const AreaCell& cell : AreaCells(cross, anchor)) cells.push_back(cell.cell);
        return cells;
    };
    // The anchor comes first and the other cells follow in grid order, whatever the anchor's
    // number is.
    EXPECT_EQ(cellsOf(4), (std::vector<int>{4, 1, 3, 5, 7}));
    // On the corner the arms above and to the left have no cell to land on, so the centre, the
    // right arm and the lower arm remain.
    EXPECT_EQ(cellsOf(0), (std::vector<int>{0, 1, 3}));
    // Entry 1 is the right arm on cell 1; its text "0.5" in the grid row arrives as a number.
    EXPECT_EQ(AreaCells(cross, 0)[1].share, 0.5);
}

// Plays the whole stage with orders for the gunner alone; the brawler is given none, which is
// legal. Each cleared wave is checked for what it pays, and the end for the totals.
TEST(BattleRules, TwoWavesWonByManualOrders) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    Battle battle = StartBattle(*tables);
    ASSERT_EQ(battle.WaveCount(), 2);
    // Two members of squad 1 and the two crabs of wave 1. Squad 2 and the second wave are not
    // counted yet.
    EXPECT_EQ(battle.Roster().size(), 4u);
    // The gunner's passive raises the whole squad's attack for the wave.
    EXPECT_EQ(battle.WaveBuffs().size(), 2u);
    const std::vector<TurnEntry> first = battle.StartRound();
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(first.front().side, BattleSide::Player);  // a tie of points goes to the player

    int waves = 0;
    int rounds = 0;
    while (battle.Outcome() != BattleOutcome::StageCleared && rounds < 60) {
        // Round 1 was started above to look at its turn order, and later rounds are started at the
        // foot of the loop. After BeginNextWave the count is back at 0, and the new wave's first
        // round has still to be started here.
        if (battle.Round() == 0) battle.StartRound();
        const BattleUnit& gunner = UnitWithKey(battle, kGunner);
        const BattleUnit* crab = nullptr;
        // There is no break, so the last living crab in the list becomes the target. The shot's
        // distance of 3 from cell 4 covers the crabs of both waves.
        for (const BattleUnit* monster : battle.UnitsOf(BattleSide::Monster)) {
            if (monster->IsAlive()) crab = monster;
        }
        ASSERT_NE(crab, nullptr);
        const RoundReport report = battle.PlayRound({{gunner.aid, kShot, crab->aid, -1}});
        ++rounds;
        // The first entry is the actor's own deed. Entries after it can belong to another unit,
        // such as a counter.
        for (const UnitAction& action : report.actions) {
            ASSERT_FALSE(action.entries.empty());
            EXPECT_EQ(action.entries.front().attacker, action.actor);
        }
        if (report.outcome == BattleOutcome::WaveCleared || report.outcome == BattleOutcome::StageCleared) {
            ++waves;
            const WaveSpoils spoils = battle.ClaimWaveSpoils();
            EXPECT_EQ(spoils.gains.size(), 2u);
            // Every skill of a standing member gains the wave's share, in squad order; the wave record groups them
            // by member.
            ASSERT_FALSE(spoils.skillGains.empty());
            EXPECT_EQ(spoils.skillGains.front().pcId, 101u);
            EXPECT_EQ(spoils.skillGains.front().gained, 40u);
            const S2C_CHANGE_WAVE_BEGIN record = WaveEndRecord(spoils, 1);
            ASSERT_EQ(record.SkillExpAndLevelupList.size(), 2u);
            // The brawler's group holds the jab and the brace, so his two gains are gathered under
            // one entry.
            EXPECT_EQ(record.SkillExpAndLevelupList[1]->PCID, 102u);
            EXPECT_EQ(record.SkillExpAndLevelupList[1]->SkillInfo.size(), 2u);
            // The wave's 50 is what each member is told of, though it filled a level and left less than it found.
            ASSERT_FALSE(record.pcExpAndLevelupList.empty());
            EXPECT_EQ(record.pcExpAndLevelupList.front()->OffsetExp, 50);
            EXPECT_EQ(record.ClearRewardInfo->Exp, 50u);
            if (report.outcome == BattleOutcome::WaveCleared) {
                battle.BeginNextWave();
                EXPECT_EQ(battle.Round(), 0);
            }
        } else {
            battle.StartRound();
        }
    }
    ASSERT_EQ(battle.Outcome(), BattleOutcome::StageCleared);
    EXPECT_EQ(waves, 2);
    EXPECT_THROW(battle.StartRound(), CheckedError);

    const StageSpoils spoils = battle.ClaimStageSpoils();
    EXPECT_LE(spoils.accountExp, 40u);
    EXPECT_GE(spoils.coin, 10u);
    EXPECT_LE(spoils.coin, 20u);
    ASSERT_EQ(spoils.items.size(), 1u);
    EXPECT_EQ(spoils.items[0].count, 2);
    // 100 experience over two waves: each 50 fills a level of 40, and the second carries the first's 10 over.
    const auto gunnerGain = std::ranges::find(spoils.gains, 101u, &ExpGain::pcId);
    ASSERT_NE(gunnerGain, spoils.gains.end());
    EXPECT_EQ(gunnerGain->beforeLevel, 1);
    EXPECT_EQ(gunnerGain->afterLevel, 3);
    // Traced: 50 - 40 leaves 10 at level 2, then 10 + 50 = 60, and 60 - 40 leaves 20 at level 3.
    EXPECT_EQ(gunnerGain->afterExp, 20);
    EXPECT_EQ(gunnerGain->gained, 100);
    // 80 skill experience over two waves, against 30 a level and a highest level of 3: the first wave's 40 fills
    // level 1 and leaves 10, the second fills level 2, and a skill at its highest keeps nothing more.
    const auto shot = std::ranges::find_if(
        spoils.skillGains, [](const SkillGain& gain) { return gain.pcId == 101u && gain.key == kShot; });
    ASSERT_NE(shot, spoils.skillGains.end());
    EXPECT_EQ(shot->beforeLevel, 1);
    EXPECT_EQ(shot->afterLevel, 3);
    EXPECT_EQ(shot->afterExp, 0u);
    // The gain counts what was granted, 40 + 40, although part of it is dropped at the highest
    // level.
    EXPECT_EQ(shot->gained, 80u);
    ASSERT_EQ(spoils.missions.size(), 2u);
    // Missions come in the stage's order. The first allows 30 rounds; the second allows 1, and two
    // waves take at least two.
    EXPECT_TRUE(spoils.missions[0].achieved);
    EXPECT_FALSE(spoils.missions[1].achieved);
    // The spoils of a stage can be claimed once, so a second claim throws even though the stage
    // was won.
    EXPECT_THROW(battle.ClaimStageSpoils(), CheckedError);
}

// The stage's 100 experience and 80 skill experience, over two waves, raised wave by wave by the lab's researches:
// 50 with 15 per cent more is 57.5, which rounds to 58 as the lobby rounds a charge.
TEST(BattleRules, TheExperienceResearchesRaiseEachWavesShare) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    struct Case {
        ExpBoost boost;
        int crew;
        uint32_t skill;
    };
    // With 0.1 and 0.25 a wave gives 50 x 1.1 = 55 and 40 x 1.25 = 50, so 110 and 100 in all. With
    // 0.15 each wave's 57.5 becomes 58, giving 116; raising the stage's 100 in one go would give
    // 115, so this case shows that the rounding is done wave by wave.
    for (const Case& c : {Case{{}, 100, 80u}, Case{{0.1f, 0.25f}, 110, 100u}, Case{{0.15f, 0}, 116, 80u}}) {
        BattleSetup setup = MakeBattleSetup();
        setup.boost = c.boost;
        // StartBattle takes no setup, so Create is called directly to pass the boost. The battle
        // stays inside the variant, and the reference to it is good as long as created lives.
        auto created = Battle::Create(*tables, setup, 5);
        ASSERT_TRUE(std::holds_alternative<Battle>(created));
        Battle& battle = std::get<Battle>(created);
        PlayByHand(battle);
        ASSERT_EQ(battle.Outcome(), BattleOutcome::StageCleared);
        const StageSpoils spoils = battle.ClaimStageSpoils();
        const auto gunner = std::ranges::find(spoils.gains, 101u, &ExpGain::pcId);
        ASSERT_NE(gunner, spoils.gains.end());
        EXPECT_EQ(gunner->gained, c.crew) << c.boost.crew;
        const auto shot = std::ranges::find_if(
            spoils.skillGains, [](const SkillGain& gain) { return gain.pcId == 101u && gain.key == kShot; });
        ASSERT_NE(shot, spoils.skillGains.end());
        EXPECT_EQ(shot->gained, c.skill) << c.boost.skill;
    }
}

// Reduces a report to who acted, in the order played. A unit that acts twice appears twice.
std::vector<uint64_t> Actors(const RoundReport& report) {
    std::vector<uint64_t> actors;
    for (const UnitAction& action : report.actions) actors.push_back(action.actor);
    return actors;
}

// The turn-order bar ranks every order of the round by the points its unit acts it with, then kind, speed, column and
// slot; the server plays them in that order, so the entry the bar shows first acts first.
TEST(BattleRules, ARoundsActsGoInTheOrderOfTheTurnBar) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    Battle battle = StartBattle(*tables);
    const std::vector<TurnEntry> first = battle.StartRound();
    const BattleUnit& gunner = UnitWithKey(battle, kGunner);
    const BattleUnit& brawler = UnitWithKey(battle, kBrawler);
    // Level points and speeds: the brawler on the front column goes before the gunner behind him, though the gunner
    // entered first; the crabs follow by slot.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].aid, brawler.aid);
    EXPECT_EQ(first[1].aid, gunner.aid);
    // Both crabs stand in column 0 with the same points and speed, so the slot decides: cell 0
    // before cell 3.
    EXPECT_EQ(battle.Find(first[2].aid)->cell, 0);
    EXPECT_EQ(battle.Find(first[3].aid)->cell, 3);
    const RoundReport opening = battle.PlayRound({{gunner.aid, kStandOrder}, {brawler.aid, kStandOrder}});
    ASSERT_GE(opening.actions.size(), 2u);
    EXPECT_EQ(opening.actions[0].actor, brawler.aid);
    EXPECT_EQ(opening.actions[1].actor, gunner.aid);

    // The gunner stood on 8 points and the brawler too; given nothing in the next round the gunner would lead, so
    // let the brawler rest a round: his follow-up order ranks by the points left after his first, behind the gunner.
    battle.StartRound();
    // The last turn of the bar is a crab's. Either crab will do, as both stand on the front column
    // within reach of a jab.
    const uint64_t crab = battle.TurnOrder().back().aid;
    // The brawler gets no order and so pays nothing, which leaves him with more points than the
    // gunner in the next round.
    battle.PlayRound({{gunner.aid, kStandOrder}});
    battle.StartRound();
    ASSERT_GT(battle.Find(brawler.aid)->actionPoints, battle.Find(gunner.aid)->actionPoints);
    ASSERT_FALSE(battle.CheckOrders({{brawler.aid, kJab, crab, -1}, {brawler.aid, kJab, crab, -1}}));
    // The orders arrive as brawler, brawler, gunner. The first jab ranks by the brawler's full
    // points and the second by 4 fewer, the jab's cost, which puts it behind the gunner. The shot
    // is therefore played between the two jabs.
    const RoundReport round =
        battle.PlayRound({{brawler.aid, kJab, crab, -1}, {brawler.aid, kJab, crab, -1}, {gunner.aid, kShot, crab, -1}});
    std::vector<uint64_t> ours = Actors(round);
    // The crabs act in the same round, and their places are not the matter here, so they are taken
    // out before the comparison.
    std::erase_if(ours, [&](uint64_t aid) { return aid != brawler.aid && aid != gunner.aid; });
    EXPECT_EQ(ours, (std::vector<uint64_t>{brawler.aid, gunner.aid, brawler.aid}));
}

TEST(BattleRules, AutoBattleWinsAndRepeatsWithItsSeed) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    // Each call makes a new battle from the same tables and returns the health left after each hit
    // of the actions' first entries. Counters come as later entries and are left out.
    const auto play = [&](uint64_t seed) {
        Battle battle = StartBattle(*tables, seed);
        battle.SetAuto(true);
        std::vector<int> trail;
        for (int round = 0; round < 100 && battle.Outcome() != BattleOutcome::StageCleared; ++round) {
            if (battle.Outcome() == BattleOutcome::WaveCleared) {
                battle.ClaimWaveSpoils();
                battle.BeginNextWave();
            }
            battle.StartRound();
            // Auto battle ignores whatever orders come with it.
            for (const UnitAction& action : battle.PlayRound({{999, "nonsense"}}).actions) {
                for (const HitResult& hit : action.entries.front().hits) trail.push_back(hit.hp);
            }
        }
        EXPECT_EQ(battle.Outcome(), BattleOutcome::StageCleared);
        return trail;
    };
    const std::vector<int> trail = play(11);
    EXPECT_FALSE(trail.empty());
    // A second battle with seed 11 has to repeat the trail hit for hit. A random draw from outside
    // the battle's seed could show up here as a difference.
    EXPECT_EQ(play(11), trail);
}

TEST(BattleRules, IllegalOrdersAreRefused) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    Battle battle = StartBattle(*tables);
    battle.StartRound();
    const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
    const uint64_t brawler = UnitWithKey(battle, kBrawler).aid;
    const uint64_t crab = UnitWithKey(battle, kCrab).aid;
    // An order holds the unit, the skill and an aim. The aim is either a target's aid with cell
    // -1, or aid 0 with a cell.
    struct Case {
        const char* what;
        std::vector<UnitOrder> orders;
        int code;
    };
    // Each case breaks one rule against the opening positions, gunner on 4 and brawler on 5. The
    // snipe costs 30 points, more than the gunner has; the jab reaches the monsters' column 0, and
    // cell 2 is in column 2. The two moves onto cell 8 are each legal alone, so orders have to be
    // judged together, and the moves also show that a unit which has moved may do nothing more.
    const std::vector<Case> cases = {
        {"a monster's order", {{crab, "Sk_Claw", gunner, -1}}, BattleError::kUnknownUnit},
        {"a skill it lacks", {{brawler, kShot, crab, -1}}, BattleError::kUnknownSkill},
        {"a passive skill", {{gunner, "Sk_Rally", 0, 4}}, BattleError::kUnknownSkill},
        {"more than its points", {{gunner, kSnipe, crab, -1}}, BattleError::kNoPoints},
        {"a friend as an enemy", {{gunner, kShot, brawler, -1}}, BattleError::kOutOfReach},
        {"the back of the monsters' grid", {{brawler, kJab, 0, 2}}, BattleError::kOutOfReach},
        {"onto a friend's cell", {{gunner, kMoveOrder, 0, 5}}, BattleError::kCellTaken},
        {"two moves onto one cell", {{gunner, kMoveOrder, 0, 8}, {brawler, kMoveOrder, 0, 8}}, BattleError::kCellTaken},
        {"a summon on a taken cell", {{gunner, kDrone, 0, 5}}, BattleError::kCellTaken},
        {"a second order without ten points left",
         {{gunner, kShot, crab, -1}, {gunner, kShot, crab, -1}},
         BattleError::kTooManyOrders},
        {"an order after a move", {{gunner, kMoveOrder, 0, 8}, {gunner, kShot, crab, -1}}, BattleError::kTooManyOrders},
    };
    for (const Case& test : cases) {
        // Checking plays nothing, so one started round serves each case in turn, unaffected by the
        // cases before it.
        const std::optional<BattleRefusal> refusal = battle.CheckOrders(test.orders);
        // Has to stop the test when there is no refusal, because the next line reads its code.
        ASSERT_TRUE(refusal) << test.what;
        EXPECT_EQ(refusal->code, test.code) << test.what;
    }
    // The jab may also be aimed by cell: cell 0 is on the monsters' front, at distance 1 from the
    // brawler.
    EXPECT_FALSE(battle.CheckOrders({{gunner, kShot, crab, -1}, {brawler, kJab, 0, 0}}));
    EXPECT_FALSE(battle.CheckOrders({{gunner, kDrone, 0, 8}, {brawler, kStandOrder}}));
    // PlayRound applies the rules itself and throws, for a caller that has not gone through
    // CheckOrders.
    EXPECT_THROW(battle.PlayRound({{gunner, kSnipe, crab, -1}}), CheckedError);
}

TEST(BattleRules, AStandingFrontUnitGuardsItsRowAndCountersMelee) {
    // Crabs strike hard enough to choose the wounded gunner behind the brawler.
    const std::unique_ptr<GameTables> tables = MakeBattleTables(60);
    // The brawler's brace, made a passive that has him hold the lane, names his guard, never the blow he takes.
    tables->GetTableSkill(kBrace)->SkillType = static_cast<int>(SKILL_TYPE::PASSIVE);
    // Both edits come before StartBattle, so the battle is created with the brace already a
    // passive. The reports then name kBrace as the skill behind each guard.
    tables->GetTableBuffEffect("Buff_Brace")->BuffEffectType1 = static_cast<int>(BUFFEFFECT_TYPE::STAGE_BLOCK_LINE);
    Battle battle = StartBattle(*tables);
    battle.StartRound();
    const BattleUnit& gunner = UnitWithKey(battle, kGunner);
    const BattleUnit& brawler = UnitWithKey(battle, kBrawler);
    const RoundReport report = battle.PlayRound({{gunner.aid, kStandOrder}, {brawler.aid, kStandOrder}});
    int guards = 0;
    int counters = 0;
    std::vector<uint64_t> stood;
    for (const UnitAction& action : report.actions) {
        const ActionEntry& strike = action.entries.front();
        if (strike.skill == kStandOrder) {
            // A stand is played as an action of its own, aimed at nobody.
            EXPECT_TRUE(strike.targets.empty());
            stood.push_back(action.actor);
            continue;
        }
        ASSERT_EQ(strike.targets.size(), 1u);
        // A guarded blow lists as its target the brawler who takes it, while the special keeps the
        // aid of the gunner he shields.
        if (!strike.specials.empty() && strike.specials[0].type == SpecialType::Guard) {
            ++guards;
            EXPECT_EQ(strike.targets[0], brawler.aid);
            EXPECT_EQ(strike.specials[0].targetAid, gunner.aid);
            EXPECT_EQ(strike.specials[0].skill, kBrace);
            EXPECT_EQ(strike.hits.at(0).aid, brawler.aid);
        }
        // The counter is a second entry inside the crab's own action, struck by the brawler and
        // aimed back at that crab.
        if (action.entries.size() > 1) {
            ++counters;
            EXPECT_EQ(action.entries[1].attacker, brawler.aid);
            EXPECT_EQ(action.entries[1].specials.at(0).type, SpecialType::Counter);
            EXPECT_EQ(action.entries[1].targets, std::vector<uint64_t>{action.actor});
        }
    }
    // Both crabs go for the gunner, who is as whole as the brawler and entered first; the brawler takes both blows.
    EXPECT_EQ(UnitWithKey(battle, kGunner).hp, UnitWithKey(battle, kGunner).maxHp);
    EXPECT_EQ(guards, 2);
    EXPECT_EQ(counters, 2);
    EXPECT_THAT(stood, testing::UnorderedElementsAre(gunner.aid, brawler.aid));
}

// A piercing shot names its targets from the front of their grid to its back, wherever its line was laid: the
// gunner's blast laid on the crab behind, and a crab's claw laid on the gunner behind the brawler.
TEST(BattleRules, APiercingShotNamesItsTargetsFrontToBack) {
    // The store is built here and not by MakeBattleTables, since the new area and the changed rows
    // have to be in place before Encode writes them out.
    CorvaneTable store;
    CvTableManager& t = store._TableManager;
    AddBattleRows(t);
    // The middle row, centred on its anchor: laid on cell 1 it covers cells 0, 1 and 2, and laid
    // on cell 4 it covers 3, 4 and 5.
    t._Table_Grid.Add(MakeShared<Table_Grid>(Table_Grid{.Key = "G_Row",
                                                        .Pos1 = "0",
                                                        .Pos2 = "0",
                                                        .Pos3 = "0",
                                                        .Pos4 = "1",
                                                        .Pos5 = "1",
                                                        .Pos6 = "1",
                                                        .Pos7 = "0",
                                                        .Pos8 = "0",
                                                        .Pos9 = "0",
                                                        .StandardPoint = 4}));
    for (const char* skill : {kBlast, "Sk_Claw"}) {
        t._Table_Skill.Find(skill)->MultiAttackType = static_cast<int>(Multi_Attack_Type::PIERCING);
        // The area belongs to the level rows, so it is changed for each level of the skill.
        for (const Shared<Table_SkillLevel>& level : t._Table_SkillLevel) {
            if (level->SkillIndex == skill) level->GridIndex = "G_Row";
        }
    }
    // The first wave's crabs stand in one row: cell 0 at the front, cell 1 behind it.
    const Shared<Table_MobGroup> front = t._Table_MobGroup.Find("MG_Front");
    // Empties the group's fourth place, which is cell 3, and fills its second, which is cell 1.
    front->mobIndexString4.clear();
    front->mobIndexString2 = kCrab;
    front->mobLevel2 = 1;
    GameTables tables;
    tables.LoadStore(store.Encode());
    Battle battle = StartBattle(tables);
    battle.StartRound();
    const BattleUnit& gunner = UnitWithKey(battle, kGunner);
    const BattleUnit& brawler = UnitWithKey(battle, kBrawler);
    std::vector<uint64_t> crabs;
    // Collected by cell with the front first, so this list is itself the expected order.
    for (const int cell : {0, 1}) {
        for (const BattleUnit* monster : battle.UnitsOf(BattleSide::Monster)) {
            if (monster->cell == cell) crabs.push_back(monster->aid);
        }
    }
    ASSERT_EQ(crabs.size(), 2u);
    // By itself an area lists its anchor first, which here would put the crab on cell 1 before the
    // one on cell 0. The piercing rule has to turn that round.
    const RoundReport report = battle.PlayRound({{gunner.aid, kBlast, 0, 1}, {brawler.aid, kStandOrder}});
    std::vector<std::vector<uint64_t>> named;
    for (const UnitAction& action : report.actions) {
        const ActionEntry& shot = action.entries.front();
        if (shot.skill == kStandOrder) continue;
        std::vector<uint64_t> struck;
        for (const HitResult& hit : shot.hits) struck.push_back(hit.aid);
        EXPECT_EQ(struck, shot.targets) << "the results follow the targets";
        named.push_back(shot.targets);
    }
    // One blast and two claws. The stands were skipped, and both crabs live through the blast to
    // strike back.
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], crabs);
    // The players' front is column 2, so seen from the monsters the line runs from cell 5 back to
    // cell 4, brawler before gunner.
    EXPECT_EQ(named[1], (std::vector<uint64_t>{brawler.aid, gunner.aid}));
    EXPECT_EQ(named[2], (std::vector<uint64_t>{brawler.aid, gunner.aid}));
}

// A delayed skill only gathers itself in the round it is ordered, aimed at nobody and hurting nobody; it strikes when
// it comes due, before its user's orders of that round, marked as the delayed strike, with its blows.
TEST(BattleRules, ADelayedSkillStrikesWhenItComesDue) {
    CorvaneTable store;
    AddBattleRows(store._TableManager, 0);
    const Shared<Table_Skill> shot = store._TableManager._Table_Skill.Find(kShot);
    shot->IsDelaySkill = 1;
    shot->DelaySkillType = 1;
    // With a delay of 1, a shot ordered in round 1 strikes in round 2.
    shot->DelaySkillRound = 1;
    GameTables tables;
    tables.LoadStore(store.Encode());
    Battle battle = StartBattle(tables);
    battle.StartRound();
    const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
    const uint64_t crab = UnitWithKey(battle, kCrab).aid;
    const double points = battle.Find(gunner)->actionPoints;
    const RoundReport gathering = battle.PlayRound({{gunner, kShot, crab, -1}});
    // Finds the gunner's first action in a report, or the end of the list when he did nothing.
    const auto byGunner = [&](const RoundReport& report) {
        return std::ranges::find(report.actions, gunner, &UnitAction::actor);
    };
    const auto gathered = byGunner(gathering);
    ASSERT_NE(gathered, gathering.actions.end());
    ASSERT_EQ(gathered->entries.size(), 1u);
    EXPECT_EQ(gathered->entries[0].skill, kShot);
    EXPECT_TRUE(gathered->entries[0].targets.empty());
    EXPECT_TRUE(gathered->entries[0].hits.empty());
    EXPECT_EQ(battle.Find(crab)->hp, battle.Find(crab)->maxHp);
    EXPECT_EQ(battle.Find(gunner)->actionPoints, points - 4);  // paid when ordered

    // The turn lists carry the strike to come: after the round's turns while it is a round away, then just before
    // its user's own turn in the round it strikes, until it has struck.
    const auto strikes = [&](const std::vector<TurnEntry>& order) {
        std::vector<std::string> named;
        for (const TurnEntry& turn : order) {
            named.push_back(turn.delayedSkill.empty()
                                ? fmt::format("{}", turn.aid)
                                : fmt::format("{}:{}@{}", turn.aid, turn.delayedSkill, turn.strikeRound));
        }
        return fmt::format("{}", fmt::join(named, " "));
    };
    const std::string coming = fmt::format("{}:{}@2", gunner, kShot);
    // Looks past the gathering for the next action that carries a turn list, since by then the
    // strike has been ordered. It belongs to the next round, so it stands last in that list.
    const auto later = std::find_if(gathered + 1, gathering.actions.end(),
                                    [&](const UnitAction& action) { return !action.turnBefore.empty(); });
    ASSERT_NE(later, gathering.actions.end());
    EXPECT_THAT(strikes(later->turnBefore), testing::EndsWith(coming));

    battle.StartRound();
    const std::string choosing = strikes(battle.TurnOrder());
    // The strike and its user's own turn have to be neighbours, in that order, with one space
    // between them.
    EXPECT_THAT(choosing, testing::HasSubstr(fmt::format("{} {}", coming, gunner)));
    const Records<TurnInfo> listed = TurnRecords(battle.TurnOrder(), battle.Round());
    const auto reserve =
        std::ranges::find(listed, uint8_t{1}, [](const Shared<TurnInfo>& turn) { return turn->IsReserveSkill; });
    ASSERT_NE(reserve, listed.end()) << choosing;
    EXPECT_EQ((*reserve)->Aid, gunner);
    EXPECT_EQ((*reserve)->ReserveRound, 2);
    EXPECT_EQ((*reserve)->ReserveSkillKeyString, kShot);
    EXPECT_EQ((*reserve)->TurnPos, battle.Find(gunner)->actionPoints) << "the strike shows its user's points";

    // Read after StartRound, so any points given at the start of the round are already in it and
    // the later difference is what the round cost.
    const double before = battle.Find(gunner)->actionPoints;
    const RoundReport due = battle.PlayRound({{gunner, kStandOrder}});
    const auto struck = byGunner(due);
    ASSERT_NE(struck, due.actions.end());
    EXPECT_THAT(strikes(struck->turnBefore), testing::HasSubstr(coming));
    // The list before the strike still holds it, and the list before the gunner's next action does
    // not. The assertion comes first because that next action is read.
    ASSERT_NE(struck + 1, due.actions.end());
    EXPECT_THAT(strikes((struck + 1)->turnBefore), testing::Not(testing::HasSubstr(coming)));
    const ActionEntry& strike = struck->entries.at(0);
    EXPECT_EQ(strike.skill, kShot);
    EXPECT_EQ(strike.targets, std::vector<uint64_t>{crab});
    ASSERT_EQ(strike.hits.size(), 1u);
    ASSERT_FALSE(strike.specials.empty());
    EXPECT_EQ(strike.specials.back().type, SpecialType::Delayed);
    // The stand still follows, and only the stand costs points.
    ASSERT_NE(struck + 1, due.actions.end());
    EXPECT_EQ((struck + 1)->entries.at(0).skill, kStandOrder);
    EXPECT_EQ(battle.Find(gunner)->actionPoints, before - Battle::kMovePoints);

    // It struck once: the round after holds no strike of it.
    battle.StartRound();
    EXPECT_THAT(strikes(battle.TurnOrder()), testing::Not(testing::HasSubstr(":")));
    // With no orders the gunner does nothing new, so an action of his here would be the strike
    // coming a second time.
    const RoundReport after = battle.PlayRound({});
    EXPECT_EQ(byGunner(after), after.actions.end());
}

TEST(BattleRules, BuffsBurnCountDownAndComeOff) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables(0);
    Battle battle = StartBattle(*tables);
    battle.StartRound();
    const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
    const BattleUnit& crab = UnitWithKey(battle, kCrab);
    // Kept so that the crab can be looked up again with Find after two more calls of the battle.
    const uint64_t crabAid = crab.aid;
    // The blast, laid on cell 3, reaches the crab on cell 0 with its half-share arm.
    const RoundReport blast = battle.PlayRound({{gunner, kBlast, 0, 3}});
    // The brawler has no order and the gunner acts ahead of the crabs, so the blast is the first
    // action.
    const UnitAction& action = blast.actions.front();
    EXPECT_EQ(action.entries.front().targetCells.front(), 3);
    EXPECT_EQ(action.entries.front().hits.size(), 2u);
    ASSERT_EQ(action.buffsOn.size(), 2u);
    EXPECT_EQ(action.buffsOn[0].buff.sortIndex, 1) << "the buff's first effect, which the client describes";
    // The burn bites in the round it lands: both crabs are hit at the round's end, for the 30 of
    // the buff's value, and the damage is credited to the gunner who laid it.
    ASSERT_EQ(blast.roundEndHits.size(), 2u);
    EXPECT_EQ(blast.roundEndHits[0].damage, 30);
    EXPECT_EQ(blast.roundEndHits[0].doer, gunner);
    EXPECT_EQ(blast.buffsTicked.size(), 2u);
    battle.StartRound();
    const RoundReport next = battle.PlayRound({{gunner, kStandOrder}});
    // The buff was set for 2 rounds. The blast's own round counts as the first and this one as the
    // second, so both crabs lose it now.
    EXPECT_EQ(next.buffsOff.size(), 2u);
    EXPECT_TRUE(battle.Find(crabAid)->buffs.empty());
}

TEST(BattleRules, SummonsTakeACellAndLeaveWhenTheirTimeIsUp) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables(0);
    Battle battle = StartBattle(*tables);
    battle.StartRound();
    const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
    // Cell 8 is free and one column ahead of the gunner, within the drone's distance of 2.
    const RoundReport first = battle.PlayRound({{gunner, kDrone, 0, 8}});
    ASSERT_EQ(first.actions.front().summons.size(), 1u);
    const uint64_t drone = first.actions.front().summons[0].aid;
    EXPECT_EQ(battle.Find(drone)->cell, 8);
    EXPECT_FALSE(battle.CheckOrders({{gunner, kMoveOrder, 0, 8}})) << "an installation lets a character onto its cell";
    EXPECT_TRUE(std::ranges::none_of(battle.TurnOrder(), [&](const TurnEntry& turn) { return turn.aid == drone; }));
    battle.StartRound();
    const RoundReport second = battle.PlayRound({{gunner, kStandOrder}});
    // The drone's row gives it 2 rounds, and the one it appears in is the first, so it leaves at
    // the end of this one.
    EXPECT_EQ(second.summonsGone, std::vector<uint64_t>{drone});
    EXPECT_EQ(battle.Find(drone), nullptr);
}

// In the endless war the sortie's next squad takes up the wave where the fallen one left it, without using up a
// change; the battle is lost only when no squad has anyone standing.
TEST(BattleRules, InTheEndlessWarAFallenSquadIsFollowedByTheNext) {
    CorvaneTable store;
    AddBattleRows(store._TableManager, 5000);
    // The floor below asks for a mob group by difficulty and not by key. This mark is what matches
    // MG_Front to its 1.
    store._TableManager._Table_MobGroup.Find("MG_Front")->mobGroupDifficulty = 1;
    Table_MapStageEW floor;
    floor.Key = "Floor_1";
    floor.mobGroupDifficulty01 = {1};
    store._TableManager._Table_MapStageEW.Add(MakeShared<Table_MapStageEW>(floor));
    GameTables tables;
    tables.LoadStore(store.Encode());
    BattleSetup setup = MakeBattleSetup();
    setup.stageKey = "Floor_1";
    Battle battle = std::get<Battle>(Battle::Create(tables, setup, 5));
    // Has each living player unit stand until the outcome is no longer Fighting, which crabs with
    // an attack of 5000 soon bring about. The cap of 20 keeps an undecided fight from hanging the
    // test.
    const auto standUntilDecided = [&] {
        for (int round = 0; round < 20 && battle.Outcome() == BattleOutcome::Fighting; ++round) {
            battle.StartRound();
            std::vector<UnitOrder> orders;
            for (const BattleUnit* unit : battle.UnitsOf(BattleSide::Player)) {
                if (unit->IsAlive()) orders.push_back({unit->aid, kStandOrder});
            }
            battle.PlayRound(orders);
        }
    };
    // The squad on the field has not fallen yet, so there is nothing to replace.
    EXPECT_EQ(battle.ReplaceFallenSquad(2)->code, BattleError::kNotNow);
    standUntilDecided();
    ASSERT_EQ(battle.Outcome(), BattleOutcome::SquadLost);
    EXPECT_EQ(battle.SquadsLeft(), std::vector<int32_t>{2});
    // The changes left and the monsters' health are read before the replacement, to show
    // afterwards that it altered neither.
    const int changes = battle.SquadChangesLeft();
    const std::vector<int> monstersHp = [&] {
        std::vector<int> hp;
        for (const BattleUnit* monster : battle.UnitsOf(BattleSide::Monster)) hp.push_back(monster->hp);
        return hp;
    }();
    // Squad 1 is the one that fell, so it cannot follow itself.
    EXPECT_EQ(battle.ReplaceFallenSquad(1)->code, BattleError::kNoSquad);
    EXPECT_FALSE(battle.ReplaceFallenSquad(2));
    EXPECT_EQ(battle.Outcome(), BattleOutcome::Fighting);
    EXPECT_EQ(battle.SquadNo(), 2);
    EXPECT_EQ(battle.SquadChangesLeft(), changes);
    ASSERT_EQ(battle.UnitsOf(BattleSide::Player).size(), 1u);
    EXPECT_EQ(battle.UnitsOf(BattleSide::Player)[0]->pcId, 103u);
    std::vector<int> after;
    for (const BattleUnit* monster : battle.UnitsOf(BattleSide::Monster)) after.push_back(monster->hp);
    EXPECT_EQ(after, monstersHp) << "the wave is taken up as it stands";
    // Squad 2 is the last one. When its gunner falls the outcome is Defeated and no longer
    // SquadLost.
    standUntilDecided();
    EXPECT_EQ(battle.Outcome(), BattleOutcome::Defeated);
    EXPECT_TRUE(battle.SquadsLeft().empty());
}

// On an ordinary stage the loss of the squad on the field is the end, although squad 2 was never
// used. PlayByHand stops there without claiming, so the two claims below fail because of the
// defeat and not because they are repeated.
TEST(BattleRules, ASquadThatFallsLosesAndEarnsNothing) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables(5000);
    Battle battle = StartBattle(*tables);
    PlayByHand(battle);
    EXPECT_EQ(battle.Outcome(), BattleOutcome::Defeated);
    EXPECT_THROW(battle.ClaimWaveSpoils(), CheckedError);
    EXPECT_THROW(battle.ClaimStageSpoils(), CheckedError);
}

TEST(BattleRules, AHurtCharacterOfTheSquadOnTheFieldIsMendedOnlyBetweenWaves) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    Battle battle = StartBattle(*tables);
    const uint64_t gunner = UnitWithKey(battle, kGunner).pcId;
    EXPECT_EQ(battle.CheckFieldRepair(gunner)->code, BattleError::kNotNow);
    // Auto battle chooses the orders, so an empty list is enough. The loop leaves on the first
    // outcome other than Fighting, which has to be the cleared wave.
    while (battle.Outcome() == BattleOutcome::Fighting) {
        battle.StartRound();
        battle.SetAuto(true);
        battle.PlayRound({});
    }
    ASSERT_EQ(battle.Outcome(), BattleOutcome::WaveCleared);
    const std::vector<const BattleUnit*> squad = battle.UnitsOf(BattleSide::Player);
    const auto hurt = std::ranges::find_if(squad, [](const BattleUnit* unit) { return unit->hp < unit->maxHp; });
    ASSERT_NE(hurt, squad.end()) << "the wave leaves a mark on someone";
    const uint64_t pcId = (*hurt)->pcId;
    EXPECT_FALSE(battle.CheckFieldRepair(pcId));
    // The pointer still refers to the same character, so his full health can be compared with what
    // mending reports.
    EXPECT_EQ(battle.MendCharacter(pcId).hp, (*hurt)->maxHp);
    EXPECT_EQ(battle.CheckFieldRepair(pcId)->code, BattleError::kUnknownUnit) << "a whole character needs nothing";
}

TEST(BattleRules, SquadsChangeAndCharactersMoveOnlyBetweenWaves) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    Battle battle = StartBattle(*tables);
    const uint64_t gunner = UnitWithKey(battle, kGunner).aid;
    EXPECT_EQ(battle.ChangeSquad(2)->code, BattleError::kNotNow);
    EXPECT_EQ(battle.MoveCharacters({{gunner, 8}})->code, BattleError::kNotNow);
    while (battle.Outcome() == BattleOutcome::Fighting) {
        battle.StartRound();
        battle.SetAuto(true);
        battle.PlayRound({});
    }
    ASSERT_EQ(battle.Outcome(), BattleOutcome::WaveCleared);
    EXPECT_FALSE(battle.MoveCharacters({{gunner, 5}}));  // trades places with the brawler
    EXPECT_EQ(battle.Find(gunner)->cell, 5);
    EXPECT_EQ(UnitWithKey(battle, kBrawler).cell, 4);
    // Squad 1 is the one already on the field, so it is no choice, and the refusal uses up no
    // change.
    EXPECT_EQ(battle.ChangeSquad(1)->code, BattleError::kNoSquad);
    // Spends the single change that the stage grants. Going back to squad 1 is then refused for
    // want of changes, where before it was refused for want of a squad.
    EXPECT_FALSE(battle.ChangeSquad(2));
    EXPECT_EQ(battle.SquadNo(), 2);
    EXPECT_EQ(battle.UnitsOf(BattleSide::Player).size(), 1u);
    EXPECT_EQ(battle.ChangeSquad(1)->code, BattleError::kNoChangesLeft);
    // Begun here with the first wave's spoils unclaimed, so PlayByHand goes straight to the first
    // round of wave 2. The lone gunner on cell 4 reaches cells 0 and 1, where its crabs stand.
    battle.BeginNextWave();
    EXPECT_GT(PlayByHand(battle), 0);
    EXPECT_EQ(battle.Outcome(), BattleOutcome::StageCleared);
}

TEST(BattleRules, ALostStageNamesItsCrewForTheFailureScreenAndAWonOneOnlyItsCatches) {
    const std::unique_ptr<GameTables> tables = MakeBattleTables();
    // No round is played. StageEndRecord is told by its second argument whether the stage was won,
    // so one fresh battle serves for both records.
    const Battle battle = StartBattle(*tables);
    const auto keysOf = [](const S2C_STAGE_CLEAR& record) {
        std::vector<std::string> keys;
        for (const auto& pc : record.StageClearRewardInfo->PCRewardList) keys.push_back(pc->PCKeyString);
        return keys;
    };
    // The crew is listed in squad order, and it is the squad on the field: the second gunner, of
    // squad 2, is missing.
    EXPECT_EQ(keysOf(StageEndRecord(battle, false, {})), (std::vector<std::string>{kGunner, kBrawler}));
    EXPECT_TRUE(keysOf(StageEndRecord(battle, true, {})).empty());
}

}  // namespace
}  // namespace corvane::test
