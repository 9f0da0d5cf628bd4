// The workbench's previews, which the world server's rules share: equipment enchant levels and costs, unit enchant
// steps, max-enchant caps and refusals, per-batch disassembly, the units that may be used up and a bay's progress.
#include <gtest/gtest.h>

#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/webapi/model/records.h"
#include "client/workbench/model/disassembly.h"
#include "client/workbench/model/equip_enchant.h"
#include "client/workbench/model/max_enchant.h"
#include "client/workbench/model/repair_bay.h"
#include "client/workbench/model/spent_units.h"
#include "client/workbench/model/unit_enchant.h"
#include "workbench_tables.h"

namespace corvane {
namespace {

using testing_workbench::WorkbenchTables;

TEST(EquipEnchant, PointsClimbLevelByLevelAndStopAtTheTop) {
    const WorkbenchTables t;
    struct Case {
        int level;
        double total;
        int reached, up;
        double into;
        int next;
    };
    // Each need belongs to the level being reached, so from 3 the first 100 points buy level 4. At
    // level 10 there is no further need to show, so nextNeed stays at level 10's own 400 and the
    // surplus stays in pointsInto.
    const Case cases[] = {
        {3, 340, 5, 2, 90, 200},      // 340 - 100 - 150 leaves 90 of the 200 that level 6 needs
        {3, 40, 3, 0, 40, 100},       // short of the next level
        {3, 100, 4, 1, 0, 150},       // exactly the next level's need reaches it
        {9, 5000, 10, 1, 4600, 400},  // capped at 10
        {10, 800, 10, 0, 800, 400},   // at the top nothing is gained, however many points
    };
    for (const Case& c : cases) {
        const EquipEnchantLevel got = EquipEnchant::Reach(t.tables, t.chip, c.level, c.total);
        EXPECT_EQ(got.reached, c.reached) << c.level << " with " << c.total;
        EXPECT_EQ(got.upCount, c.up) << c.level << " with " << c.total;
        EXPECT_DOUBLE_EQ(got.pointsInto, c.into) << c.level << " with " << c.total;
        EXPECT_EQ(got.nextNeed, c.next) << c.level << " with " << c.total;
    }
    // The chip is of grade 3 in the fixture, and that grade's row offers 25 points.
    EXPECT_EQ(EquipEnchant::MaterialPoints(t.tables, "Equip_Chip"), 25);
}

TEST(EquipEnchant, CostsAreSinglePrecisionLessTheDiscountTruncated) {
    const WorkbenchTables t;
    // The 25 is multiplied by the level's ratios of 3, 2 and 1 before the discount. Single
    // precision matters for the 45: 0.1f is slightly more than a tenth, so in doubles 50 less its
    // discount would be just under 45 and truncate to 44.
    EXPECT_EQ(EquipEnchant::Cost(t.tables, 3, 25, 0.1f), (std::array<int32_t, 3>{67, 45, 22}))
        << "75 - 7.5, 50 - 5, 25 - 2.5";
    EXPECT_EQ(EquipEnchant::Cost(t.tables, 0, 25, 0.0f), (std::array<int32_t, 3>{75, 50, 25}));
    EXPECT_FALSE(EquipEnchant::Cost(t.tables, 9, 25, 0.0f)) << "no cost row for the level";
    EXPECT_FALSE(EquipEnchant::Cost(t.tables, 3, 0, 0.0f)) << "no materials";
    EXPECT_FLOAT_EQ(EquipEnchant::BarFill(50, 200), 0.25f);
    // A need of 0 has to be handled before dividing.
    EXPECT_FLOAT_EQ(EquipEnchant::BarFill(50, 0), 1.0f) << "a level that needs nothing shows full";
}

// Builds a unit with a point budget, the points already spent by stat number, and one cap shared
// by the six stats that have one.
PCInfo UnitWith(uint16_t budget, std::initializer_list<std::pair<uint8_t, uint32_t>> spent, int32_t cap) {
    PCInfo pc;
    pc.MaxEnchantCount = budget;
    for (const auto& [stat, count] : spent) {
        pc.PCEnchantAttrInfoList.push_back(
            MakeShared<PCEnchantAttrInfo>(PCEnchantAttrInfo{.EnchantAfterCount = count, .AttrType = stat}));
    }
    // This writes through the caps record that a new PCInfo already holds, so the default unit
    // must come with one.
    PCMaxEnchantAttrInfo& caps = *pc.PCMaxEnchantAttrInfo;
    caps.MaxAtkValue = caps.MaxDefValue = caps.MaxHPValue = caps.MaxEvadeValue = caps.MaxCriValue = caps.MaxAccValue =
        cap;
    return pc;
}

TEST(UnitEnchant, PointsSpendTheBudgetWithinEachCap) {
    // 10 + 5 + 5 of the 30 points are spent, which leaves 10. Points in `added` are not yet part
    // of the unit but count against the same budget.
    const PCInfo pc = UnitWith(30, {{0, 10}, {1, 5}, {2, 5}}, 20);
    StatPoints added{};
    EXPECT_EQ(UnitEnchant::Remaining(pc, added), 10);
    added[1] = 10;
    EXPECT_EQ(UnitEnchant::Remaining(pc, added), 0);
    EXPECT_FALSE(UnitEnchant::AllowsPlus(pc, added, 3)) << "no point left";
    added[1] = 9;
    EXPECT_TRUE(UnitEnchant::AllowsPlus(pc, added, 3)) << "the last point";
    // 10 points of the budget are still free here, so only the cap can refuse the step.
    EXPECT_FALSE(UnitEnchant::AllowsPlus(UnitWith(30, {{0, 20}}, 20), StatPoints{}, 0)) << "the stat at its cap";
    EXPECT_FALSE(UnitEnchant::AllowsPlus(pc, StatPoints{}, 4)) << "turn speed takes no points";
    EXPECT_EQ(UnitEnchant::Remaining(UnitWith(5, {{0, 9}}, 20), StatPoints{}), 0) << "never below 0";
}

TEST(UnitEnchant, GainsAreExactDecimalsAndDigitsCarryTheRest) {
    // The comparison is exact on purpose: multiplying 0.1 by 3 in binary doubles misses 0.3 by the
    // last bit, which a tolerant check would hide.
    EXPECT_EQ(UnitEnchant::Gain(0.1, 3), 0.3) << "not 0.30000000000000004";
    EXPECT_EQ(UnitEnchant::Gain(0.001, 7), 0.007);
    EXPECT_EQ(UnitEnchant::Gain(2, 5), 10.0);
    EXPECT_EQ(UnitEnchant::Digits(7), (std::array<int64_t, 3>{0, 0, 7}));
    // The first place is not limited to one digit: 1234 is 12 hundreds, 3 tens and 4 ones.
    EXPECT_EQ(UnitEnchant::Digits(1234), (std::array<int64_t, 3>{12, 3, 4}));
    const WorkbenchTables t;
    // The fixture gives 10 points a level, so level 12 has 120.
    EXPECT_EQ(UnitEnchant::BudgetForLevel(t.tables, 12), 120);
    EXPECT_EQ(UnitEnchant::DefaultCap(t.tables), 10);
}

TEST(MaxEnchant, CapsClimbByEachLevelsNeedAndStopWhereTheTableEnds) {
    WorkbenchTables t;
    struct Case {
        int32_t cap;
        int64_t points;
        int32_t level;
        int64_t spent;
    };
    // Caps 11, 12 and 13 cost 50, 60 and 70, so 500 points buy all three for 180 and the rest
    // stays unspent. With 49 the first cap is one point short and nothing is spent.
    const Case cases[] = {
        {10, 130, 12, 110},  // 50 + 60 spent, 20 left over
        {10, 49, 10, 0},
        {10, 500, 13, 180},  // no row above 13
        {13, 500, 13, 0},    // already at the top
    };
    for (const Case& c : cases) {
        const CapClimb climb = MaxEnchant::Climb(t.tables, c.cap, c.points);
        EXPECT_EQ(std::pair(climb.level, climb.spent), std::pair(c.level, c.spent)) << c.cap << " with " << c.points;
    }
    // A table whose top level needs nothing ends all the same.
    t.rows._Table_PCEnchant_ReqReinforValue.Find("13")->NeedPoint = 0;
    // With a need of 0 the points can never run out at the top, so the climb has to end because
    // there is no row for 14.
    EXPECT_EQ(MaxEnchant::Climb(t.tables, 10, 500).level, 13);
    // The next cap needs nothing, so the gauge shows it as reached, with no division by its need.
    EXPECT_FLOAT_EQ(MaxEnchant::GaugeTarget(t.tables, 12, 5), 13.0f);
}

TEST(MaxEnchant, AMaterialIsRefusedOnlyWhereItCanRaiseNothing) {
    const WorkbenchTables t;
    EXPECT_FALSE(MaxEnchant::CanUse(t.tables, 13, 40, 40)) << "no level above the cap";
    EXPECT_TRUE(MaxEnchant::CanUse(t.tables, 10, 70, 40));
    // The third argument is the material's own share of the total. Without it there are 195 - 25 =
    // 170 points, short of the 180 that reach cap 13, so it still helps. In the next case 205 - 25
    // is 180 and it adds nothing.
    EXPECT_TRUE(MaxEnchant::CanUse(t.tables, 10, 195, 25)) << "10 short of the top before it";
    EXPECT_FALSE(MaxEnchant::CanUse(t.tables, 10, 205, 25)) << "the top already paid for without it";
    // 50 of the 70 points buy cap 11, and the remaining 20 fill a third of the 60 that cap 12
    // needs.
    EXPECT_FLOAT_EQ(MaxEnchant::GaugeTarget(t.tables, 10, 70), 11.0f + 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(MaxEnchant::GaugeTarget(t.tables, 10, 30), 10.6f);
}

TEST(MaxEnchant, AMaterialGivesItsGradesOfferByItsShares) {
    const WorkbenchTables t;
    Table_PC material;
    const StatShares points = MaxEnchant::MaterialPoints(t.tables, material, 2);
    // Grade 2 offers 40 points, split by shares of 0.5, 0.25 and 0.25.
    EXPECT_EQ(points, (StatShares{20, 10, 10, 0, 0, 0, 0}));
    EXPECT_TRUE(MaxEnchant::SharesAreWhole(t.tables, material));
    EXPECT_EQ(MaxEnchant::MaterialPoints(t.tables, material, 5), StatShares{}) << "no offer for the grade";
}

TEST(MaxEnchant, SharesMakeTheWholeWithinRounding) {
    WorkbenchTables t;
    Table_PC material;
    // A reference into the table itself, so each case below changes the row that SharesAreWhole
    // then reads.
    Table_PCEnchant_Proportion& shares = *t.tables.GetTablePCEnchantProportion(0, 0);
    struct Case {
        double atk, def, hp;
        bool whole;
    };
    // 0.2 + 0.7 + 0.1 is not exactly 1 in binary reals, yet it is the whole.
    for (const Case& c : {Case{0.2, 0.7, 0.1, true}, Case{0.5, 0.25, 0.25, true}, Case{0.5, 0.25, 0.2, false}}) {
        shares.ATKPercentage = c.atk;
        shares.DEFPercentage = c.def;
        shares.HPPercentage = c.hp;
        EXPECT_EQ(MaxEnchant::SharesAreWhole(t.tables, material), c.whole) << c.atk << " " << c.def << " " << c.hp;
    }
}

TEST(Disassembly, TheBonusIsTruncatedPerBatch) {
    Table_Disassemble row;
    row.MetalObtain = 10;
    row.NutrientObtain = 25;
    row.GiveItemKeyString = {"Normal_Module", "Gift_Bolt"};
    row.GiveItemCount = {2, 5};
    const std::vector<DisassemblyEntry> eighteen(18, DisassemblyEntry{.row = &row});
    const DisassemblyYield yield = Disassembly::Selection(eighteen, Const::MAX_PC_DISASSEMBLE, 0.1f);
    // 17 units give 170, raised by a tenth to 187, and the last unit gives 11. One batch of 18
    // would also give 198, so the smaller case below is the one that tells batches apart.
    EXPECT_EQ(yield.resources[0], 187 + 11) << "batches of 17 and 1";
    EXPECT_EQ(yield.modules, (std::array<int32_t, 3>{36, 0, 0})) << "modules are not raised, other items not counted";
    const std::vector<DisassemblyEntry> two(2, DisassemblyEntry{.row = &row});
    // Each batch of one unit makes 27.5 and loses its half, while both together would make exactly
    // 55.
    EXPECT_EQ(Disassembly::Selection(two, 1, 0.1f).resources[1], 54) << "27 + 27, where one batch would give 55";

    const std::vector<DisassemblyEntry> exclusive = {{.row = &row, .exclusive = true}};
    // An exclusive unit gives 1 of each resource and no modules, whatever its row says.
    EXPECT_EQ(Disassembly::Selection(exclusive, 17, 0.5f), (DisassemblyYield{.resources = {1, 1, 1}}));
    EXPECT_EQ(Disassembly::Selection({}, 17, 0.5f), DisassemblyYield{});
    const std::vector<DisassemblyEntry> rowless = {{.row = nullptr}, {.row = &row}};
    EXPECT_EQ(Disassembly::Selection(rowless, 17, 0.0f).resources[0], 10) << "a grade without a row gives nothing";
}

TEST(SpentUnits, EveryUnitThatIsBusyProtectedOrEquippedIsKept) {
    Table_PC plain, core, starter;
    core.Is_CoreUnit = 1;
    starter.IsStarterSquad = 1;
    PCInfo free, firstGained, locked, equipped;
    firstGained.IsFirstGainPC = 1;
    locked.IsLock = 1;
    equipped.PCEquipSlotList.push_back(MakeShared<PCEquipSlotInfo>());
    struct Case {
        const char* what;
        // The cases refer to the units and rows declared above and do not copy them, so those must
        // outlive the array.
        const PCInfo& unit;
        const Table_PC* row;
        UnitStanding standing;
        bool consumed;
    };
    // Each refusal for a standing sets one flag on an otherwise free unit, so a failure names its
    // rule. The starter rule needs both marks: the row's starter flag and the unit's own
    // first-gained flag.
    const Case cases[] = {
        {"free", free, &plain, {}, true},
        {"without a row", free, nullptr, {}, true},
        {"a starter gained later", free, &starter, {}, true},
        {"a starter as first gained", firstGained, &starter, {}, false},
        {"a core unit", free, &core, {}, false},
        {"locked", locked, &plain, {}, false},
        {"equipped", equipped, &plain, {}, false},
        {"the lobby's", free, &plain, {.lobbyCharacter = true}, false},
        {"another's core", free, &plain, {.linkedAsCore = true}, false},
        {"holding a core", free, &plain, {.holdsCore = true}, false},
        {"in a squad", free, &plain, {.inSquad = true}, false},
        {"exploring", free, &plain, {.exploring = true}, false},
        {"repairing", free, &plain, {.repairing = true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpentUnits::MayBeConsumed(c.unit, c.row, c.standing), c.consumed) << c.what;
    }
}

TEST(RepairBay, ProgressRunsFromTheStartToTheEnd) {
    EXPECT_FLOAT_EQ(RepairBay::Progress(150, 100, 200), 0.5f);
    // The raw share would be -1 of 100, so it has to be held at 0.
    EXPECT_FLOAT_EQ(RepairBay::Progress(99, 100, 200), 0.0f) << "a clock a second behind shows none, not all";
    EXPECT_FLOAT_EQ(RepairBay::Progress(100, 100, 100), 1.0f) << "a repair of no time";
    // The repair restores the missing 800, so half way the unit has 200 + 400 = 600 of 1000.
    EXPECT_FLOAT_EQ(RepairBay::HpFill(200, 1000, 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(RepairBay::HpFill(200, 1000, 3.0f), 1.0f);
    EXPECT_FALSE(RepairBay::IsOver(200, 200)) << "at the end second it still runs";
    EXPECT_TRUE(RepairBay::IsOver(201, 200));
}

}  // namespace
}  // namespace corvane
