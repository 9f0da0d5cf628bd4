// The store as the content compiler writes it and the game reads it back: every column of every table survives, a
// damaged file fails before anything changes, and a second load replaces the first whole.
#include <gtest/gtest.h>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/json.h"

namespace corvane {
namespace {

// Gives every column of a row a value of its own, so that a column read into its neighbour shows.
template <class Row>
Shared<Row> DistinctRow(int seed) {
    // Starts from a default-constructed row and overwrites each column through ForEachField, so a
    // column added to the row's field list is covered without a change here.
    Shared<Row> row = MakeShared<Row>();
    int next = seed;
    ForEachField(*row, [&](std::string_view name, auto& column) {
        using T = std::remove_cvref_t<decltype(column)>;
        // The counter rises before it is used: seed 1000 gives the first column 1001 and the
        // second 1002.
        ++next;
        if constexpr (std::is_arithmetic_v<T>) {
            // The quarter is exact in binary floating point, so it survives a lossless trip and
            // disappears if the column passes through an integer. Narrow integer columns keep only
            // the low bits of the counter.
            column = static_cast<T>(next) + static_cast<T>(std::is_floating_point_v<T> ? 0.25 : 0);
        } else if constexpr (std::same_as<T, std::string>) {
            column = fmt::format("{}-{}", name, next);
        } else if constexpr (std::same_as<typename T::value_type, std::string>) {
            // The empty string in the middle checks that a zero-length element keeps its place in
            // the list.
            column = {fmt::format("{}-{}", name, next), "", "second"};
        } else {
            // The -1 sets every bit of an integer element, which shows a lost sign or a cut width
            // that a small number would hide.
            column = {static_cast<typename T::value_type>(next), static_cast<typename T::value_type>(-1)};
        }
    });
    return row;
}

CorvaneTable FullStore() {
    CorvaneTable store;
    int seed = 0;
    ForEachField(store._TableManager, [&](std::string_view, auto& table) {
        using Row = typename std::remove_cvref_t<decltype(table)>::RowType;
        // Two rows per table make the reader find where the first row ends, and the client table
        // test below counts on exactly two stories.
        for (int copy = 0; copy < 2; ++copy) {
            seed += 1000;
            // Seeds lie 1000 apart, so rows number their columns from 1001, 2001 and so on. AddRow
            // is used instead of the table's own Add so that the client tables are filled too.
            store.AddRow(table, DistinctRow<typename StoredRow<Row>::Type>(seed));
        }
    });
    return store;
}

// Each table as the JSON of its rows, in stored order.
std::vector<std::string> Contents(const CorvaneTable& store) {
    std::vector<std::string> tables;
    ForEachField(store._TableManager, [&](std::string_view name, const auto& table) {
        std::string text(name);
        // The text opens with the table's name, so a mismatch shows which table it belongs to,
        // even an empty one.
        for (const auto& row : table) text += ToJson(*row);
        tables.push_back(text);
    });
    return tables;
}

TEST(TableStore, EveryColumnOfEveryTableComesBack) {
    const CorvaneTable written = FullStore();
    const Shared<CorvaneTable> read = CorvaneTable::Decode(written.Encode());
    EXPECT_EQ(Contents(*read), Contents(written));
    // Encoding again also catches differences that the JSON text does not show.
    EXPECT_EQ(read->Encode(), written.Encode());
}

TEST(TableStore, ClientTablesHoldTheManagersOwnRows) {
    const Shared<CorvaneTable> store = CorvaneTable::Decode(FullStore().Encode());
    for (const auto& buff : store->_TableManager._Table_BuffEffect) {
        // Comparing addresses, not values, proves that the client table shares the row; an equal
        // copy would fail.
        EXPECT_EQ(store->_Table_BuffEffect_Client.Find(buff->Key).get(), buff.get());
    }
    // ASSERT stops the test here, because the next lines index into the groups.
    ASSERT_EQ(store->_Table_PCStory_Client.size(), 2u);
    const auto& stories = store->_TableManager._Table_PCStory.Rows();
    EXPECT_EQ(store->_Table_PCStory_Client[0].Stories.front().get(), stories[0].get());
}

TEST(TableStore, StoriesGroupByFileInTheOrderMet) {
    CorvaneTable store;
    const auto story = [&](std::string key, int file) {
        store.AddStory(MakeShared<Table_PCStory>(Table_PCStory{.Key = std::move(key), .StoryFileCategoryNo = file}));
    };
    story("a", 7);
    story("b", 2);
    story("c", 7);
    // Files 7, 2, 7 give two groups: 7 with "a" and "c", then 2 with "b". Sorting by number would
    // put 2 first.
    ASSERT_EQ(store._Table_PCStory_Client.size(), 2u);
    EXPECT_EQ(store._Table_PCStory_Client[0].CategoryNo, 7);
    EXPECT_EQ(store._Table_PCStory_Client[0].Stories[1]->Key, "c");
    EXPECT_EQ(store._Table_PCStory_Client[1].Stories[0]->Key, "b");
}

// A game that has its tables keeps them when a new file turns out to be damaged.
class DamagedStore : public testing::Test {
protected:
    void SetUp() override {
        CorvaneTable store;
        store._TableManager._Table_PC.Add(MakeShared<Table_PC>(Table_PC{.Key = "Char_Old_N"}));
        _tables.LoadStore(store.Encode());
        // The full store is only kept here, not loaded. It has no "Char_Old_N", so a load that
        // replaced the tables would lose that row.
        _good = FullStore().Encode();
    }
    void ExpectRefused(std::string_view bytes) {
        EXPECT_THROW(_tables.LoadStore(bytes), CheckedError);
        EXPECT_TRUE(_tables.GetTablePC("Char_Old_N"));
    }

    GameTables _tables;
    std::string _good;
};

TEST_F(DamagedStore, EveryCutIsRefused) {
    // Starts with the empty input; the stride of 97 limits the number of loads while the cuts fall
    // at varied places.
    for (size_t length = 0; length < _good.size(); length += 97)
        ExpectRefused(std::string_view(_good).substr(0, length));
    ExpectRefused(std::string_view(_good).substr(0, _good.size() - 1));
}

TEST_F(DamagedStore, TrailingBytesAndForeignFilesAreRefused) {
    ExpectRefused(_good + "x");
    ExpectRefused("not a table store at all");
    std::string renamed = _good;
    // Both names are nine characters long, so every later offset and any stored length stay valid
    // and only the name differs.
    renamed.replace(renamed.find("_Table_PC"), 9, "_Table_XX");  // a table this build does not know
    ExpectRefused(renamed);
}

TEST_F(DamagedStore, ACountBeyondTheBytesLeftIsRefusedBeforeItIsMade) {
    // The first table's row count follows its name and its list of columns.
    const std::string columns(Table_StartPackage::kFieldList);
    const size_t count = _good.find(columns) + columns.size();
    std::string huge = _good;
    // Read with the low byte first, these bytes are 2147483647, the largest signed 32-bit count.
    huge.replace(count, 4, "\xff\xff\xff\x7f");
    ExpectRefused(huge);
    std::string longText = _good;
    // Skips the four count bytes. Starting again from _good keeps the count valid, so only the
    // text length can cause the refusal.
    longText.replace(count + 4, 4, "\xff\xff\xff\xff");  // the first row's key
    ExpectRefused(longText);
}

TEST(GameTablesLoad, ASecondLoadLeavesNothingOfTheFirst) {
    CorvaneTable first;
    first._TableManager._Table_PC.Add(MakeShared<Table_PC>(Table_PC{.Key = "Char_Old_N"}));
    first._TableManager._Table_EventChapter.Add(
        MakeShared<Table_EventChapter>(Table_EventChapter{.Key = "Ev_Old", .Event_Category = "old", .Apply_Event = 1}));
    CorvaneTable second;
    second._TableManager._Table_EventChapter.Add(
        MakeShared<Table_EventChapter>(Table_EventChapter{.Key = "Ev_New", .Event_Category = "new", .Apply_Event = 1}));

    GameTables tables;
    tables.LoadStore(first.Encode());
    ASSERT_EQ(tables.GetTableEventChapterApplyEvent().size(), 1u);
    tables.LoadStore(second.Encode());
    // The second store has no row in this table, so a load that merged would still find the old
    // one.
    EXPECT_FALSE(tables.GetTablePC("Char_Old_N"));
    ASSERT_EQ(tables.GetTableEventChapterApplyEvent().size(), 1u);
    EXPECT_EQ(tables.GetTableEventChapterApplyEvent().front()->Key, "Ev_New");
}

TEST(GameTablesLoad, BeforeAnyLoadTablesAreEmpty) {
    const GameTables tables;
    EXPECT_FALSE(tables.GetTablePC("Char_TU_Leader_N"));
    // A missing row gives an empty result, but a missing global value throws.
    EXPECT_THROW(tables.GetTableGlobalValue(GLOBAL_VALUE_TYPE::PC_LEVEL_MAX), CheckedError);
    EXPECT_TRUE(tables.GetTableServerErrString().empty());
}

}  // namespace
}  // namespace corvane
