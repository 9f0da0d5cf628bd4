// The recipe limits that the creators apply to each step and the world server to each making.
#include <gtest/gtest.h>

#include "client/workbench/model/making_rules.h"

namespace corvane::MakingRules {
namespace {

// The least a normal recipe may hold. Position 0 draws on the first total, positions 1 to 3
// together on the second and position 4 on the third.
constexpr UnitAmounts kNormal{90, 30, 30, 30, 90};
constexpr Totals kRich{9999, 9999, 9999};

struct StepCase {
    const char* what;
    UnitAmounts amounts;
    int position;
    int delta;
    bool special;
    Totals stock;
    bool allowed;
};

TEST(MakingRules, EachStepKeepsItsResourceWithinTheCapTheStockAndTheLeastAmount) {
    // The nutrient cases work on the sum of three positions: 900 + 30 + 30 is 960, so 40 more
    // makes 1000 and is refused, while 30 more makes exactly 990.
    const StepCase cases[] = {
        {"a hundred more metal", kNormal, 0, 100, false, kRich, true},
        {"metal up to the cap", {890, 30, 30, 30, 90}, 0, 100, false, kRich, true},
        {"metal past the cap", {990, 30, 30, 30, 90}, 0, 1, false, kRich, false},
        {"nutrient shares one cap", {90, 900, 30, 30, 90}, 2, 40, false, kRich, false},
        {"the last of the shared cap", {90, 900, 30, 30, 90}, 2, 30, false, kRich, true},
        {"more than the stock", kNormal, 4, 10, false, {999, 999, 99}, false},
        {"the whole stock", kNormal, 4, 9, false, {999, 999, 99}, true},
        {"nutrient below 30", kNormal, 1, -1, false, kRich, false},
        {"special nutrient below 300", {900, 310, 300, 300, 900}, 1, -100, true, kRich, false},
        {"special steps of a thousand", {900, 300, 300, 300, 900}, 0, 1000, true, kRich, true},
        {"special cap 9900", {9900, 300, 300, 300, 900}, 0, 10, true, kRich, false},
        {"going down ignores the stock", {190, 30, 30, 30, 90}, 0, -100, false, {0, 0, 0}, true},
    };
    for (const StepCase& c : cases) {
        const std::optional<UnitAmounts> next = Step(c.amounts, c.position, c.delta, c.special, c.stock);
        EXPECT_EQ(next.has_value(), c.allowed) << c.what;
        // A refused step holds no value, and the expectation above does not end the test, so the
        // amounts must not be read here.
        if (!next) continue;
        const auto p = static_cast<size_t>(c.position);
        EXPECT_EQ((*next)[p], c.amounts[p] + c.delta) << c.what;
    }
}

TEST(MakingRules, TheMaximumFillsWhatIsLeftOrChangesNothing) {
    EXPECT_EQ(Most(kNormal, 0, false, {500, 500, 500}), 500) << "the stock before the cap";
    EXPECT_EQ(Most(kNormal, 0, false, kRich), 990);
    EXPECT_EQ(Most({90, 300, 400, 30, 90}, 3, false, kRich), 290) << "the cap less the other nutrient positions";
    // The other two nutrient positions already take 300 + 400 = 700 of a stock of 600, so no
    // amount for position 3 could fit.
    EXPECT_EQ(Most({90, 300, 400, 30, 90}, 3, false, {999, 600, 999}), std::nullopt) << "the others pass the stock";
    EXPECT_EQ(Most(kNormal, 4, false, {999, 999, 50}), std::nullopt) << "below the least amount";
    EXPECT_EQ(Most(LeastAmounts(true), 0, true, kRich), 9900);
}

TEST(MakingRules, ARecipeIsValidOnlyWithinEveryLimit) {
    EXPECT_TRUE(IsValid(kNormal, false));
    // Both limits are inclusive: 330 three times is 990, and one more in any of the three breaks
    // the shared cap.
    EXPECT_TRUE(IsValid({990, 330, 330, 330, 990}, false));
    EXPECT_FALSE(IsValid({990, 331, 330, 330, 990}, false)) << "nutrient 991";
    EXPECT_FALSE(IsValid({89, 30, 30, 30, 90}, false));
    EXPECT_FALSE(IsValid(kNormal, true)) << "special making starts at ten times as much";
    EXPECT_TRUE(IsValid(LeastAmounts(true), true));
    EXPECT_TRUE(IsValidModuleCount(50));
    EXPECT_FALSE(IsValidModuleCount(30));
}

TEST(MakingRules, ARecipeFromTheLogIsBroughtWithinTheLimits) {
    EXPECT_EQ(Clamp({90, 30, 30, 30, 90}, false), kNormal);
    // Each position is first held to its own range, so 70000 falls to 990 while -5 and 0 rise to
    // 30 and 90.
    EXPECT_EQ(Clamp({70000, -5, 30, 30, 0}, false), (UnitAmounts{990, 30, 30, 30, 90}));
    // The total of 1800 is 810 too much. Position 3 gives 570 and stops at its least amount of 30,
    // then position 2 gives the other 240 and ends at 360.
    EXPECT_EQ(Clamp({90, 600, 600, 600, 90}, false), (UnitAmounts{90, 600, 360, 30, 90}))
        << "the nutrient total cut from the last positions";
    EXPECT_TRUE(IsValid(Clamp({100000, 100000, 100000, 100000, 100000}, true), true));
}

TEST(MakingRules, EquipmentAmountsRunFromTenTo990WithinTheStock) {
    EXPECT_EQ(EquipStep(990, 1, 995), std::nullopt) << "the cap";
    // The stock decides here, since 505 is below the cap of 990 but above the 500 held.
    EXPECT_EQ(EquipStep(495, 10, 500), std::nullopt) << "the stock";
    EXPECT_EQ(EquipStep(495, 5, 500), 500);
    EXPECT_EQ(EquipStep(10, -1, 999), std::nullopt);
    EXPECT_EQ(EquipStep(110, -100, 0), 10) << "going down ignores the stock";
    EXPECT_EQ(EquipMost(500), 500);
    EXPECT_EQ(EquipMost(5000), 990);
    // All three amounts lie in the range, whose two ends count as valid.
    EXPECT_TRUE(IsValidEquip(10, 990, 500));
    EXPECT_FALSE(IsValidEquip(9, 990, 500));
    EXPECT_EQ(EquipClamp(70000), 990);
}

}  // namespace
}  // namespace corvane::MakingRules
