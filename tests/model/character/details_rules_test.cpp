// The squad arrows of the character details screen, the favour steps and the gauges that meet a requirement of 0.
#include <gtest/gtest.h>

#include "client/character/model/details_rules.h"

namespace corvane::character {
namespace {

TEST(DetailsRules, TheArrowsStepOverEmptySlotsAndWrap) {
    // Members in slots 1, 4 and 7 of the nine.
    const std::vector<uint64_t> squad{0, 11, 0, 0, 14, 0, 0, 17, 0};
    const struct {
        uint64_t from;
        int direction;
        uint64_t to;
    } cases[] = {
        {11, 1, 14},  {14, 1, 17},  {17, 1, 11},  // right from the last member wraps to the first
        {14, -1, 11}, {11, -1, 17},               // left from the first wraps to the last
        {99, 1, 11},  {99, -1, 17},               // from outside the squad: right the first, left the last
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepSquadMember(squad, c.from, c.direction), c.to) << c.from << " by " << c.direction;
    }
    EXPECT_EQ(StepSquadMember({0, 0, 12, 0}, 12, 1), 12u) << "a squad of one stays on it";
}

TEST(DetailsRules, AnEmptySquadHasNobodyToStepTo) {
    EXPECT_FALSE(StepSquadMember(std::vector<uint64_t>(9, 0), 5, 1));
    EXPECT_FALSE(StepSquadMember({}, 5, -1));
}

TEST(DetailsRules, FavourStepsAtFortySeventyAndAHundred) {
    const std::pair<uint32_t, int> cases[] = {{0, 469},  {39, 469}, {40, 470}, {69, 470},
                                              {70, 471}, {99, 471}, {100, 472}};
    for (const auto& [shown, text] : cases) EXPECT_EQ(FavourStepText(shown), text) << shown;
}

TEST(DetailsRules, AZeroRequirementDrawsAFullGauge) {
    EXPECT_EQ(GaugeFill(0, 0), 1.0f);
    EXPECT_EQ(GaugeFill(30, 0), 1.0f);
    EXPECT_EQ(GaugeFill(30, 120), 0.25f);
    EXPECT_EQ(GaugeFill(500, 120), 1.0f) << "never past full";
}

}  // namespace
}  // namespace corvane::character
