/*
 * Checks that OrderedMap lists its entries in the order they were added, refuses duplicate and
 * absent keys, and shares nothing with a copy.
 */
#include "platform/base/ordered_map.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

TEST(OrderedMap, KeepsInsertionOrderAndChecksKeys) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Assigning to a present key keeps its place, whereas erasing a and adding it again moves it
    // to the end.
    map["z"] = 4;
    map.erase("a");
    map.Add("a", 5);
    EXPECT_THAT(map.Keys(), ElementsAre("z", "m", "a"));
    EXPECT_THAT(map.Values(), ElementsAre(4, 3, 5));
    EXPECT_THROW(map.Add("m", 0), CheckedError);
    EXPECT_THROW(map.at("q"), CheckedError);
}

TEST(OrderedMap, ACopyOutlivesItsOriginal) {
    auto original = std::make_unique<OrderedMap<std::string, int>>();
    original->Add("key", 1);
    OrderedMap<std::string, int> copy;
    copy = *original;
    // Changing and then destroying the original would show in a copy that still pointed into it.
    original->at("key") = 2;
    original.reset();
    EXPECT_EQ(copy.at("key"), 1);
}

}  // namespace
}  // namespace corvane
