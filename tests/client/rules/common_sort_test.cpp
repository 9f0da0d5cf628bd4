/*
 * Pins down the order that Common's comparison functions give to characters, items, inventory
 * entries and battle creatures. An answer below 0 puts the first argument ahead, and the list
 * orders take a sign that reverses some keys but not the tie-breaks. Small records supply the
 * getters that the functions read. The tests either sort a whole list and compare the ids, or look
 * at the sign of one comparison.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "client/rules/common.h"

namespace corvane {
namespace {

// A list record with the getters that the sort orders read.
struct Cell {
    // Tests fill these fields by position: {"Ardent", 4, 1, 1, nan} is name, grade, level, id and
    // attack. Moving a field would change what the existing lists mean.
    std::string name;
    int grade = 3;
    int level = 1;
    uint64_t id = 0;
    float attack = 0;
    int type = 0;
    int use = 0;

    int GetGrade() const { return grade; }
    int GetLevel() const { return level; }
    int GetUse() const { return use; }
    int GetTargetType() const { return type; }
    int GetHp() const { return 0; }
    uint32_t GetFavor() const { return 0; }
    float GetAtt() const { return attack; }
    float GetDef() const { return 0; }
    float GetApply() const { return 0; }
    float GetEvade() const { return 0; }
    float GetCri() const { return 0; }
    float GetActivePoint() const { return 0; }
    uint64_t GetGetTime() const { return id; }
    uint64_t GetPCID() const { return id; }
    const std::string& GetName() const { return name; }
};

template <class Order>
std::vector<uint64_t> SortedIds(std::vector<Cell> cells, Order order, int sign) {
    // Counting only a negative answer as "before" gives std::sort the strict ordering it requires,
    // since equal records then compare false both ways. std::sort may shuffle equal elements, so
    // the expected lists rely on distinct ids to settle the last tie.
    std::sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return order(a, b, sign) < 0; });
    std::vector<uint64_t> ids;
    for (const Cell& cell : cells) ids.push_back(cell.id);
    return ids;
}

TEST(CommonSortTest, OnlyTheFirstCharacterKeyFollowsTheSign) {
    const std::vector<Cell> cells{
        {"Vesper", 3, 10, 1}, {"Ardent", 4, 10, 2}, {"Ardent", 4, 10, 3}, {"Kestrel", 2, 12, 4}, {"Ardent", 3, 8, 5},
    };
    const auto byLevel = [](const Cell& a, const Cell& b, int sign) { return Common::SortLevel(a, b, sign); };
    // Level first; then the higher grade, the name and the smaller id.
    EXPECT_EQ(SortedIds(cells, byLevel, 1), (std::vector<uint64_t>{4, 2, 3, 1, 5}));
    EXPECT_EQ(SortedIds(cells, byLevel, -1), (std::vector<uint64_t>{5, 2, 3, 1, 4}));

    const auto byGrade = [](const Cell& a, const Cell& b, int sign) { return Common::SortGrade(a, b, sign); };
    // Ids 5 and 1 share grade 3, and 5 goes first although its level is 8 against 10: after the
    // grade, the name decides.
    EXPECT_EQ(SortedIds(cells, byGrade, 1), (std::vector<uint64_t>{2, 3, 5, 1, 4}));
}

TEST(CommonSortTest, ANumberThatIsNoNumberLeavesTheOrderToTheNextKey) {
    // NaN is neither less nor greater than a number, so attack cannot pick a winner and grade 4
    // beats grade 3. With the sign at -1 the same record still goes first, because the grade is
    // only a tie-break here.
    const float nan = std::nanf("");
    const Cell a{"Ardent", 4, 1, 1, nan};
    const Cell b{"Ardent", 3, 1, 2, 5.0f};
    EXPECT_LT(Common::SortAtt(a, b, 1), 0);  // decided by the grade
    EXPECT_GT(Common::SortAtt(b, a, -1), 0);
}

TEST(CommonSortTest, ItemOrdersFlipSeveralKeysButNotTheirTieBreaks) {
    const std::vector<Cell> items{
        {"Bolt", 3, 2, 10}, {"Bolt", 3, 5, 11}, {"Aegis", 3, 1, 12}, {"Aegis", 3, 1, 13}, {"Cinder", 5, 0, 14},
    };
    const auto byName = [](const Cell& a, const Cell& b, int sign) { return Common::SortItemGetName(a, b, sign); };
    EXPECT_EQ(SortedIds(items, byName, 1), (std::vector<uint64_t>{13, 12, 11, 10, 14}));
    // Only the name reverses. Within Bolt, level 5 still precedes level 2; within Aegis, serial 13
    // still precedes 12.
    EXPECT_EQ(SortedIds(items, byName, -1), (std::vector<uint64_t>{14, 11, 10, 13, 12}));

    const auto byGrade = [](const Cell& a, const Cell& b, int sign) { return Common::SortItemGrade(a, b, sign); };
    // The name ranks above the level: both Aegis at level 1 come before the Bolt at level 5.
    EXPECT_EQ(SortedIds(items, byGrade, 1), (std::vector<uint64_t>{14, 13, 12, 11, 10}));
    // Grade and enchant level reverse; the name and the larger serial still break ties.
    EXPECT_EQ(SortedIds(items, byGrade, -1), (std::vector<uint64_t>{13, 12, 10, 11, 14}));
}

// An inventory entry of a scene list: a rank for the grade, and no id.
struct View {
    std::string name;
    int rank = 3;
    int level = 1;
    int GetRank() const { return rank; }
    int GetLevel() const { return level; }
    uint32_t GetFavor() const { return 0; }
    const std::string& GetName() const { return name; }
};

TEST(CommonSortTest, InventoryViewsBreakTiesByRankAndNameOnly) {
    const View a{"Ardent", 4, 10};
    const View b{"Ardent", 4, 10};
    const View c{"Vesper", 5, 10};
    // With no id to fall back on, entries alike in level, rank and name compare as 0.
    EXPECT_EQ(Common::SortLevel(a, b, 1), 0);
    EXPECT_LT(Common::SortLevel(c, a, 1), 0);   // the higher rank
    EXPECT_LT(Common::SortLevel(c, a, -1), 0);  // the tie-break keeps its direction
    EXPECT_GT(Common::SortFavor(a, c, 1), 0);   // equal favour: the higher rank first
    EXPECT_LT(Common::SortRank(c, a, 1), 0);
    EXPECT_GT(Common::SortRank(c, a, -1), 0);
    EXPECT_LT(Common::SortRank(View{"Ardent", 4, 12}, a, -1), 0);  // equal ranks: the higher level
}

struct Creature {
    int turn = 0;
    int type = 1;
    double speed = 0;
    int cell = 0;
    int spot = 0;
    int id = 0;

    int CurrentTurnValue() const { return turn; }
    int NextTurnSpeed() const { return turn; }
    int CreatureType() const { return type; }
    double TurnSpeed() const { return speed; }
    int Cell() const { return cell; }
    int LineSpot() const { return spot; }
};

TEST(CommonSortTest, TurnOrderPutsCharactersFirstThenFasterThenFrontColumnsThenHigherSlots) {
    std::vector<Creature> creatures{
        {5, 2, 10, 0, 1, 1}, {5, 1, 10, 1, 5, 2}, {5, 1, 10, 0, 4, 3},
        {5, 1, 10, 0, 7, 4}, {9, 3, 1, 2, 9, 5},  {5, 1, 12, 2, 3, 6},
    };
    std::sort(creatures.begin(), creatures.end(),
              [](const Creature& a, const Creature& b) { return Common::SortRoundValue(a, b) < 0; });
    std::vector<int> ids;
    for (const Creature& c : creatures) ids.push_back(c.id);
    // Id 5 leads with turn value 9 against 5, despite its low speed and type 3. Among the others
    // type 1 precedes type 2, then speed 12 precedes 10, column 0 precedes 1, and slot 7 precedes
    // 4.
    EXPECT_EQ(ids, (std::vector{5, 6, 4, 3, 2, 1}));
    EXPECT_EQ(Common::SortNextRoundValue(creatures[2], creatures[3]),
              Common::SortRoundValue(creatures[2], creatures[3]));
    EXPECT_EQ(Common::SortRoundValue(creatures[0], creatures[0]), 0);
}

}  // namespace
}  // namespace corvane
