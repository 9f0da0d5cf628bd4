// The figures of the repair dialogs, in the precisions that the dialogs multiply in.
#include <gtest/gtest.h>

#include "client/rules/model/repair_cost.h"

namespace corvane {
namespace {

// One missing point at 10, 20 and 0 of the three resources, so an expected figure is the unit
// price times the factors under test.
RepairInputs TenPoints(float ratio) {
    RepairInputs in;
    in.missing = 1;
    in.perPoint = {10, 20, 0};
    in.timePerPoint = 60;
    in.ratio = ratio;
    in.lobby = 0.5;
    return in;
}

TEST(RepairCosts, TheTwoPlacingDialogsRoundTheNarrowedRatioDifferently) {
    const RepairInputs in = TenPoints(0.7f);
    EXPECT_EQ(RepairCosts::Repair(in).need[0], 6) << "0.699999988 x 10 in double precision, rounded down";
    EXPECT_EQ(RepairCosts::FinishAtOnce(in).recovery[0], 7) << "the single-precision product rounds to 7";
    // Time is truncated as well: 60 × 0.699999988 = 41.9999993 gives 41, not 42.
    EXPECT_EQ(RepairCosts::Repair(in).seconds, 41);
}

TEST(RepairCosts, TheDiscountLowersTheRepairNeverTheSurchargeOrTheSpeedUp) {
    RepairInputs in = TenPoints(1.0f);
    in.discount = 0.5f;
    EXPECT_EQ(RepairCosts::Repair(in).need[1], 10);
    // Index 1 has a price of 20. The recovery is halved by the discount to 10; the surcharge is 20
    // × the lobby factor 0.5 = 10 and would be 5 if discounted too. The total is their sum.
    const RepairCosts::NonStop atOnce = RepairCosts::FinishAtOnce(in);
    EXPECT_EQ(atOnce.recovery[1], 10);
    EXPECT_EQ(atOnce.fast[1], 10);
    EXPECT_EQ(atOnce.total[1], 20);
    EXPECT_EQ(RepairCosts::SpeedUp(in)[1], 10);
    EXPECT_EQ(RepairCosts::Repair(in).seconds, 60) << "time is never discounted";
}

TEST(RepairCosts, AGradeWithoutARatioCostsNothing) {
    const RepairInputs in = TenPoints(0.0f);
    // A ratio of 0 is valid input and brings all three resources and the time to 0.
    EXPECT_EQ(RepairCosts::Repair(in).need, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(RepairCosts::Repair(in).seconds, 0);
}

}  // namespace
}  // namespace corvane
