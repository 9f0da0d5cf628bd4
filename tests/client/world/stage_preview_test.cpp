// The stage's victory and defeat lines as the map's detail and the sortie screen show them.
#include <gtest/gtest.h>

#include "client/world/stage_preview.h"

namespace corvane {
namespace {

TEST(StagePreview, ConditionsLeaveOutTheLinesOfZeroAndStartAfreshEachTime) {
    EXPECT_EQ(StagePreview::Conditions("Win", "0", "Keep the lamp lit"), "Win\nKeep the lamp lit");
    EXPECT_EQ(StagePreview::Conditions("0", "Only this", "0"), "Only this");
    EXPECT_EQ(StagePreview::Conditions("0", "0", "0"), "");
    // Each fill is built from the stage alone, so the second stage's text never follows the first's.
    const std::string first = StagePreview::Conditions("A", "B", "0");
    EXPECT_EQ(StagePreview::Conditions("C", "0", "0"), "C");
    EXPECT_EQ(first, "A\nB");
}

}  // namespace
}  // namespace corvane
