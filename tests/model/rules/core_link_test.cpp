/*
 * Checks how much a core fitted to a character is worth, how slot states and link bonuses follow
 * from that worth, and what a sortie costs after the discount. A core's value becomes a whole
 * percentage per slot, the percentages add up to a total, and the total scales the bonuses of the
 * character's link row. Cost reductions are added together before an amount is lowered and rounded
 * up. The table-driven tests read the characters and rows of RuleTables and add rows where they
 * need others.
 */
#include "client/rules/model/core_link.h"

#include <gtest/gtest.h>

#include "client/rules/model/decimal_number.h"
#include "client/rules/model/sortie_cost.h"
#include "model/rules/rule_tables.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

using rules::CoreSlotState;
using testing_rules::CoreSlot;
using testing_rules::RuleTables;

// 0.15f widened to double is 0.150000005960..., yet it must read as 0.15, because the rules
// calculate with the short decimal that a float prints as.
TEST(DecimalNumberTest, SinglePrecisionValuesReadAsTheyPrint) {
    EXPECT_EQ(DecimalNumber::FromFloat(0.15f).ToString(), "0.15");
    EXPECT_EQ(DecimalNumber::FromFloat(3.45f).ToString(), "3.45");
    EXPECT_EQ(DecimalNumber::FromFloat(-1234567.0f).ToString(), "-1234567");
    EXPECT_EQ(DecimalNumber::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ((DecimalNumber::FromFloat(2.0f) * DecimalNumber::FromFloat(3.45f)).ToFloat(), 6.9f);
    // Floor goes towards negative infinity, so -0.125 becomes -1 where truncation would give 0.
    EXPECT_EQ(DecimalNumber::Parse("-0.125").Floor().ToString(), "-1");
    EXPECT_EQ(DecimalNumber::Parse("12.5").Floor().ToString(), "12");
    EXPECT_EQ((DecimalNumber::Parse("0.1") - DecimalNumber::Parse("0.25")).ToString(), "-0.15");
    // Exponent notation is refused with an exception, not read as 1 or as 100000.
    EXPECT_THROW(DecimalNumber::Parse("1e5"), std::exception);
}

class CoreLinkTest : public ::testing::Test {
protected:
    RuleTables fixture;
    // Bound to a member of fixture, so it has to be declared after it. GoogleTest builds a new
    // CoreLinkTest for every test, so rows that one test adds or changes do not reach the next.
    const GameTables& tables = fixture.tables;
};

// The base is 0.1 + (start grade - 2) × 0.05, counted again for a shared role and again for a shared class.
TEST_F(CoreLinkTest, CoreValuesByKindGradeRoleAndClass) {
    // The ranger is the receiving character throughout: start grade 3, nuker, trooper. Role and
    // class are therefore shared when the core is a NUKER or a TROOPER.
    struct Case {
        int grade;
        ROLE_TYPE role;
        ACTOR_CLASS actorClass;
        int percent;
    };
    // Grade 3 with both shared is 0.15 counted three times, 45 percent; grade 4 with the class
    // alone is 0.2 twice, 40 percent. Grade 1 gives 10 like grade 2, since the base does not sink
    // below 0.1.
    const Case cases[] = {
        {2, ROLE_TYPE::TANKER, ACTOR_CLASS::ARMORED, 10}, {2, ROLE_TYPE::NUKER, ACTOR_CLASS::ARMORED, 20},
        {2, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER, 30},  {1, ROLE_TYPE::TANKER, ACTOR_CLASS::ARMORED, 10},
        {3, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER, 45},  {4, ROLE_TYPE::TANKER, ACTOR_CLASS::TROOPER, 40},
        {5, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER, 75},  {5, ROLE_TYPE::TANKER, ACTOR_CLASS::ARMORED, 25},
    };
    for (const Case& c : cases) {
        const Shared<Table_PC> core = testing_rules::Character("CharZzCore", c.grade, c.role, c.actorClass);
        // Rounded before comparing, because sums of 0.05 steps are not exact in single precision.
        EXPECT_EQ(RoundToInt(rules::CoreValue(*fixture.ranger, *core) * 100.0f), c.percent) << c.grade;
    }
    // The same character as a core is worth the full 1.0, not the 0.45 that its grade, role and
    // class would give.
    EXPECT_EQ(rules::CoreValue(*fixture.ranger, *fixture.ranger), 1.0f);
    // A core unit is also worth 1.0 to the ranger, although the relay has start grade 2 and shares
    // neither role nor class.
    EXPECT_EQ(rules::CoreValue(*fixture.ranger, *fixture.relay), 1.0f);
    EXPECT_EQ(rules::CoreValue(*fixture.ranger, *fixture.warden), 0.75f);
}

TEST_F(CoreLinkTest, SlotsGiveWholePercentagesAndAMissingCoreCountsNothingInTheTotal) {
    // A permanent core is named by PermanentCore_PCKeyString together with its flag, so the lookup
    // must go there and not to the item's key.
    auto permanent = CoreSlot(2, "");
    permanent->IsPermanentCoreSlot = 1;
    permanent->PermanentCore_PCKeyString = testing_rules::kBulwark;
    const Records<PCEquipSlotInfo> slots{CoreSlot(0, testing_rules::kWarden), permanent, CoreSlot(4, "CharGone"),
                                         testing_rules::EquipmentSlot(1, "Equip_Rifle")};
    // The warden gives 0.25 three times, 75; the bulwark shares nothing and gives 0.25 once, 25.
    EXPECT_EQ(rules::CoreValuePercent(*fixture.ranger, *slots[0], tables), 75);
    EXPECT_EQ(rules::CoreValuePercent(*fixture.ranger, *slots[1], tables), 25);
    // CharGone has no row in the tables, which is reported by a value of its own, while a slot
    // that holds equipment is simply 0.
    EXPECT_EQ(rules::CoreValuePercent(*fixture.ranger, *slots[2], tables), rules::kMissingCoreValue);
    EXPECT_EQ(rules::CoreValuePercent(*fixture.ranger, *slots[3], tables), 0);
    // 75 + 25 = 100: neither the missing core nor the rifle changes the sum.
    EXPECT_EQ(rules::TotalCoreValue(*fixture.ranger, slots, tables), 100.0f);
}

TEST_F(CoreLinkTest, SlotStatesFollowLevelLayoutAndValue) {
    const Records<PCEquipSlotInfo> one{CoreSlot(0, testing_rules::kWarden)};
    using enum CoreSlotState;
    // The result has one state per core slot, in order. At level 29 the first slot is open and the
    // other four are locked; at level 9 all five are.
    EXPECT_EQ(rules::CoreSlotStates(*fixture.ranger, 29, one, tables),
              (std::vector{Fitted, Locked, Locked, Locked, Locked}));
    EXPECT_EQ(rules::CoreSlotStates(*fixture.ranger, 9, {}, tables),
              (std::vector{Locked, Locked, Locked, Locked, Locked}));
    // Positions count all nine slots from 0 and cores sit at the even ones, so position 8 is the
    // fifth state. Both cores are worth 100 percent, which makes them FullyFitted and not just
    // Fitted.
    const Records<PCEquipSlotInfo> full{CoreSlot(0, testing_rules::kRelay), CoreSlot(8, testing_rules::kRanger)};
    EXPECT_EQ(rules::CoreSlotStates(*fixture.ranger, 90, full, tables),
              (std::vector{FullyFitted, Empty, Empty, Empty, FullyFitted}));
}

TEST_F(CoreLinkTest, LinkBonusesScaleByTheTotalAndTheLastOfAKindWins) {
    // 0.02 × 345 / 100 = 0.069; shown as a ratio, 2 × 3.45 = 6.9 exactly.
    EXPECT_FLOAT_EQ(rules::LinkBonusValue(*fixture.ranger, 345.0f, CORE_LINK_BONUS::COST_DOWN, tables), 0.069f);
    EXPECT_EQ(rules::LinkBonusShownValue(0.02f, 345.0f, true), 6.9f);
    // Without the ratio flag the value is not multiplied by 100: 0.3 × 500 / 100 = 1.5.
    EXPECT_EQ(rules::LinkBonusShownValue(0.3f, 500.0f, false), 1.5f);
    // The warden has no link row, which gives 0 and no error.
    EXPECT_EQ(rules::LinkBonusValue(*fixture.warden, 500.0f, CORE_LINK_BONUS::COST_DOWN, tables), 0.0f);

    fixture.rows._Table_CoreLinkBonus.Add(testing_rules::Bonus("LB_Cost2", CORE_LINK_BONUS::COST_DOWN, "0.05"));
    // The ranger's link now lists two COST_DOWN bonuses, 0.02 and then 0.05. At a total of 200 the
    // later one alone counts, 0.1; a sum would give 0.14.
    fixture.rows._Table_CoreLink.Find("Link_Ranger")->Link_Bonus.push_back("LB_Cost2");
    EXPECT_EQ(rules::LinkBonusValue(*fixture.ranger, 200.0f, CORE_LINK_BONUS::COST_DOWN, tables), 0.05f * 2.0f);
}

TEST_F(CoreLinkTest, FullLinkBonusesNeedAKeyOfTheKindWithANumber) {
    EXPECT_EQ(rules::FullLinkBonusValue("FL_Cost", CORE_LINK_BONUS::COST_DOWN, tables), 0.1f);
    // A key that exists but is of another kind gives 0, and so do a value that is no number
    // (FL_Broken) and a key without a row (FL_None).
    EXPECT_EQ(rules::FullLinkBonusValue("FL_Cost", CORE_LINK_BONUS::STAT_ATK_RATIO, tables), 0.0f);
    EXPECT_EQ(rules::FullLinkBonusValue("", CORE_LINK_BONUS::COST_DOWN, tables), 0.0f);
    EXPECT_EQ(rules::FullLinkBonusValue("FL_Broken", CORE_LINK_BONUS::COST_DOWN, tables), 0.0f);
    EXPECT_EQ(rules::FullLinkBonusValue("FL_None", CORE_LINK_BONUS::COST_DOWN, tables), 0.0f);
}

// Single precision: 300 × (1 - 0.15) = 255.00000715 rounds to the float 255, so the ceiling is 255; 300 × 0.849 =
// 254.7 goes up to 255; a negative discount raises the cost (300 × 1.1 = 330).
TEST(SortieCostTest, AmountsRoundUpAfterTheDiscount) {
    struct Case {
        int32_t amount;
        float reduction;
        int32_t cost;
    };
    // Rounding up keeps a small cost from vanishing: 1 × (1 - 0.999) = 0.001 still costs 1. Only a
    // full reduction or an amount of 0 comes to 0 here.
    const Case cases[] = {{300, 0.15f, 255}, {300, 0.151f, 255}, {1, 0.5f, 1}, {1, 0.999f, 1},
                          {400, 1.0f, 0},    {300, -0.1f, 330},  {0, 0.3f, 0}};
    for (const Case& c : cases) EXPECT_EQ(rules::ReducedAmount(c.amount, c.reduction), c.cost) << c.reduction;
    // The three shares add up to 1.2 and are held at 1.0, so a cost cannot turn negative. There is
    // no such limit at 0: -0.5 + 0.25 stays -0.25 and raises the cost.
    EXPECT_EQ(rules::CostReduction(0.5f, 0.4f, 0.3f), 1.0f);
    EXPECT_EQ(rules::CostReduction(-0.5f, 0.25f, 0.0f), -0.25f);
}

TEST(SortieCostTest, TheRowIsChosenByTheFilledCoreSlots) {
    RuleTables fixture;
    // Two rows that differ in nothing but their key and core count, so the filled slots alone
    // decide between them.
    for (int cores : {0, 2}) {
        auto row = MakeShared<Table_RequireResource>();
        row->Key = "Req" + std::to_string(cores);
        row->ActorClassType = ToNumber(ACTOR_CLASS::TROOPER);
        row->RoleType = ToNumber(ROLE_TYPE::NUKER);
        row->Grade = 3;
        row->CoreLink = cores;
        fixture.rows._Table_RequireResource.Add(row);
    }
    const Records<PCEquipSlotInfo> slots{CoreSlot(0, testing_rules::kWarden), testing_rules::EquipmentSlot(1, "x"),
                                         CoreSlot(2, testing_rules::kBulwark)};
    // The equipment at position 1 is filled too but is not a core, so three slots count as 2.
    EXPECT_EQ(rules::FilledCoreSlots(slots), 2);
    EXPECT_EQ(rules::RequireResourceRow(*fixture.ranger, 3, slots, fixture.tables)->Key, "Req2");
    EXPECT_EQ(rules::RequireResourceRow(*fixture.ranger, 3, {}, fixture.tables)->Key, "Req0");
}

}  // namespace
}  // namespace corvane
