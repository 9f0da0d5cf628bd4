/*
 * Pins three rules of the collection book: how a troop's members turn into marks, frames and a
 * claim, how stepping through the rows of one body type wraps around, and how a share is written
 * as a percentage. The first two run from tables of cases, whose text names the case that fails.
 * The rows are built in memory, so no game data is needed.
 */
#include "client/character/model/collection_book.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CollectionBook, TheClaimShowsWhenTheCollectedMembersReachTheTroopsNeed) {
    struct Case {
        const char* what;
        std::vector<bool> collected;
        int required;
        bool rewarded;
        std::vector<bool> marks;
        bool claim;
    } const cases[] = {
        {"all four collected", {true, true, true, true}, 4, false, {true, true, true, true}, true},
        {"one missing", {true, true, false, true}, 4, false, {true, true, true, false}, false},
        {"two of three, two needed, the first missing",
         {false, true, true},
         2,
         false,
         {true, true, false, false},
         true},
        {"two of three, two needed, the last missing", {true, true, false}, 2, false, {true, true, false, false}, true},
        {"more needed than there are slots", {true, true, true, true, true}, 5, false, {true, true, true, true}, false},
        {"nothing collected", {false, false, false, false}, 4, false, {false, false, false, false}, false},
        {"rewarded already", {true, true, true, true}, 4, true, {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        // The 4 is the number of slots. Marks fill from the left by count, not by which member is
        // collected: {false, true, true} gives two marks in front. With five needed, even five
        // collected fill just four slots, so there is no claim.
        const TroopProgress progress = TroopProgressOf(c.collected, c.required, 4, c.rewarded);
        EXPECT_EQ(progress.marks, c.marks) << c.what;
        EXPECT_EQ(progress.claim, c.claim) << c.what;
        EXPECT_EQ(progress.received, c.rewarded) << c.what;
    }
    EXPECT_EQ(TroopProgressOf({true}, 2, 4, false).frames, (std::vector<bool>{true, true, false, false}))
        << "only the slots the troop needs are shown";
}

// The key takes no part in the search here; it tells apart rows that share a body type and number.
Shared<Table_CharCollection> Entry(std::string key, int body, int number) {
    auto row = MakeShared<Table_CharCollection>();
    row->Key = std::move(key);
    row->Char_BodyType = body;
    row->Char_Number = number;
    return row;
}

TEST(CollectionBook, NextAndPreviousWalkOneBodyTypeAndWrapAround) {
    // In book order: androids 1, 3 and 3 again (two rows of one number), robots 2 and 4.
    const Records<Table_CharCollection> ascending = {Entry("A1", 0, 1), Entry("R2", 1, 2), Entry("A3", 0, 3),
                                                     Entry("A3b", 0, 3), Entry("R4", 1, 4)};
    // Going back is the same search over the reversed list, so a repeated number is met from its
    // other end: A3b comes before A3.
    const Records<Table_CharCollection> descending(ascending.rbegin(), ascending.rend());
    struct Case {
        const char* what;
        const Records<Table_CharCollection>* order;
        int body;
        int from;
        const char* expected;
    } const cases[] = {
        {"next skips the robots", &ascending, 0, 1, "A3"},
        {"next after the first of a repeated number", &ascending, 0, 3, "A3b"},
        {"next after the last android wraps", &ascending, 0, 4, "A1"},
        {"a number not in the book starts again", &ascending, 0, 99, "A1"},
        {"previous from the lowest wraps to the highest", &descending, 0, 1, "A3b"},
        {"previous walks robots only", &descending, 1, 4, "R2"},
    };
    for (const Case& c : cases) {
        const Shared<Table_CharCollection> next = NextBookEntry(*c.order, c.body, c.from);
        ASSERT_TRUE(next) << c.what;
        EXPECT_EQ(next->Key, c.expected) << c.what;
    }
    // With no row to wrap to the result is null, which is why the loop above asserts before it
    // reads Key.
    EXPECT_EQ(NextBookEntry(ascending, 2, 1), nullptr) << "no row of the type";
}

TEST(CollectionBook, TheShareIsTruncatedAndAnEmptyCollectionIsNone) {
    EXPECT_EQ(BookShareText(8, 12), "(66%)");
    EXPECT_EQ(BookShareText(1, 3), "(33%)");
    EXPECT_EQ(BookShareText(12, 12), "(100%)");
    // A total of 0 has to be caught before the division.
    EXPECT_EQ(BookShareText(0, 0), "(0%)");
}

}  // namespace
}  // namespace corvane
