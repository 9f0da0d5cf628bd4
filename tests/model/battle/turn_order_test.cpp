/*
 * Checks CompareTurnOrder and ActsBefore on pairs of keys, each pair compared both ways round, so
 * that a rule that works in one direction only is caught.
 */
#include "client/battle/model/turn_order.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr int kCharacter = 1;
constexpr int kMonster = 2;
constexpr int kSummon = 3;

// The text in why is printed with a failed check and names the rule that broke.
struct OrderCase {
    const char* why;
    TurnOrderKey first;
    TurnOrderKey second;
};

// Each pair is in acting order: the first acts before the second, and never the other way round.
TEST(TurnOrderTest, EachKeyDecidesOnlyWhenThoseBeforeItAreLevel) {
    // In the first row every field after the points favours the second key, so only the points can
    // put the first one ahead.
    const OrderCase cases[] = {
        {"more points", {11, kMonster, 1, 2, 9}, {10, kCharacter, 9, 0, 1}},
        {"a character before a monster", {10, kCharacter, 1, 2, 9}, {10, kMonster, 9, 0, 1}},
        {"a monster before a summon", {10, kMonster, 1, 2, 9}, {10, kSummon, 9, 0, 1}},
        {"the faster", {10, kCharacter, 3, 2, 9}, {10, kCharacter, 2, 0, 1}},
        {"the nearer the front", {10, kMonster, 2, 0, 7}, {10, kMonster, 2, 1, 2}},
        {"the smaller slot", {10, kCharacter, 2, 0, 3}, {10, kCharacter, 2, 0, 6}},
        {"a known creature after the speeds", {10, kMonster, 2, 2, 9}, {10, 0, 2, 0, 0}},
        {"speed before knowing the creature", {10, 0, 3, 0, 0}, {10, kCharacter, 2, 0, 1}},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(CompareTurnOrder(c.first, c.second), -1) << c.why;
        EXPECT_EQ(CompareTurnOrder(c.second, c.first), 1) << c.why;
        EXPECT_TRUE(ActsBefore(c.first, c.second)) << c.why;
    }
    // Equal keys must not act before each other, as a sort needs a strict order.
    const TurnOrderKey same{10, kCharacter, 2, 1, 5};
    EXPECT_EQ(CompareTurnOrder(same, same), 0);
    EXPECT_FALSE(ActsBefore(same, same));
}

}  // namespace
}  // namespace corvane
