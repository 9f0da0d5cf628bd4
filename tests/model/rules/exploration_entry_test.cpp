// When a squad may set out to explore: the dispatch screen's refusals in their order, which the server shares.
#include <gtest/gtest.h>

#include "client/rules/model/exploration_entry.h"
#include "client/tables/model/stage_rows.h"

namespace corvane {
namespace {

using ExplorationEntry::Refusal;

// The required level is 10, compared with the truncated mean: 10, 12 and 9 give 31 / 3 = 10.33,
// which is 10 and passes. The two members of level 20 pass on level and are refused for their
// number. The last case fails several checks at once and must still answer Level, which fixes that
// check as the first.
TEST(ExplorationEntry, ASquadSetsOutOnlyWhenEveryCheckPassesAndTheFirstFailingOneNamesTheRefusal) {
    Table_MapStage stage;
    stage.RequireSearchLv = 10;
    stage.RequireSearchNo = 3;
    const struct {
        const char* what;
        ExplorationEntry::Squad squad;
        // Squads already out: 3 still let another go, 4 do not.
        size_t away;
        Refusal refusal;
    } cases[] = {
        {"ready", {{10, 12, 9}}, 3, Refusal::None},
        {"a mean of 9.67 is 9", {{10, 10, 9}}, 0, Refusal::Level},
        {"an unowned member counts as level 0", {{15, 14, 0}}, 0, Refusal::Level},
        {"two members", {{20, 20}}, 0, Refusal::Members},
        {"one in a bay", {{10, 10, 10}, true}, 0, Refusal::Repairing},
        {"one without HP", {{10, 10, 10}, false, true}, 0, Refusal::Wrecked},
        {"four squads away", {{10, 10, 10}}, 4, Refusal::TooMany},
        {"the level before the rest", {{1}, true, true}, 4, Refusal::Level},
    };
    for (const auto& c : cases) EXPECT_EQ(ExplorationEntry::Check(c.squad, stage, c.away), c.refusal) << c.what;
    // An empty squad has a mean of 0 and must not divide by its size.
    EXPECT_EQ(ExplorationEntry::AverageLevel({}), 0);
}

// The share is added to the whole: 50 × 1.1 = 55. The fraction is dropped, so a small haul may
// gain nothing.
TEST(ExplorationEntry, AResearchRaisesTheHaulInSinglePrecisionTruncated) {
    EXPECT_EQ(ExplorationEntry::Haul(50, 0.0f), 50);
    EXPECT_EQ(ExplorationEntry::Haul(50, 0.1f), 55);
    EXPECT_EQ(ExplorationEntry::Haul(9, 0.1f), 9) << "9.9 is 9";
    EXPECT_EQ(ExplorationEntry::Haul(0, 0.5f), 0);
}

TEST(ExplorationEntry, TheItemResearchRaisesATicketCountAsTheResourcesAreRaised) {
    // Truncated as the resources are: a tenth more adds nothing below ten (3.3 is 3), a half more makes 2 into 3.
    const struct {
        int count;
        float share;
        int brought;
    } cases[] = {
        {0, 0.0f, 0}, {1, 0.0f, 1},   {2, 0.0f, 2}, {3, 0.0f, 3},  {250, 0.0f, 250},
        {0, 0.5f, 0}, {1, 0.5f, 1},   {2, 0.5f, 3}, {3, 0.5f, 4},  {250, 0.5f, 375},
        {3, 0.1f, 3}, {10, 0.1f, 11}, {1, 1.0f, 2}, {-2, 0.5f, 0}, {3, -2.0f, 0},
    };
    // Half more on 3 is 4.5, brought home as 4. A result below zero is held at 0, whether the
    // count is negative (-2) or the share is (3 × (1 - 2) = -3).
    for (const auto& c : cases) {
        EXPECT_EQ(ExplorationEntry::TicketCount(c.count, c.share), c.brought) << c.count << " with " << c.share;
    }
}

}  // namespace
}  // namespace corvane
