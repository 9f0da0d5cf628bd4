/*
 * Checks that a seed fixes the sequence and that Range leaves out its upper bound, except that
 * equal bounds give that bound.
 */
#include "platform/base/random.h"

#include <gmock/gmock.h>

#include <set>

namespace corvane {
namespace {

TEST(Random, RepeatsFromASeedAndFillsItsRange) {
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0xE220A8397B1DCDAFu);

    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Range(-1, 3));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace corvane
