// The store takes its tables from the bundle "textassets": both entries install the same tables, every way a load can
// fail leaves the earlier tables in place, and the side file fills an empty book table once.
#include "platform/base/json.h"
#include "platform/engine/assets/assets.h"
#include "store_fixture.h"

namespace corvane::testing {
namespace {

class TableLoadTest : public StoreTest {
protected:
    ~TableLoadTest() override { Assets::Remove(GameTables::kBundleName); }

    static std::string StoreWithCharacter(std::string key) {
        CorvaneTable store;
        store._TableManager._Table_PC.Add(MakeShared<Table_PC>(Table_PC{.Key = std::move(key)}));
        return store.Encode();
    }
    static void ShipBundle(Bundle::Files files) {
        Assets::Add(MakeShared<Bundle>(GameTables::kBundleName, std::move(files)));
    }
    void LoadCharacterStore() {
        ShipBundle({{GameTables::kStoreFile, StoreWithCharacter("Char_Old_N")}});
        Store().LoadTable(false);
        ASSERT_TRUE(Store().GetTablePC("Char_Old_N"));
    }
    void ExpectRefusedKeepingOld(bool novel) {
        EXPECT_THROW(Store().LoadTable(novel), CheckedError);
        EXPECT_TRUE(Store().GetTablePC("Char_Old_N"));
    }
};

TEST_F(TableLoadTest, BothEntriesInstallTheSameTables) {
    ShipBundle({{GameTables::kStoreFile, StoreWithCharacter("Char_Nova_N")}});
    Store().LoadTable(true);
    const std::string viewer = Store().Store().Encode();
    Store().LoadTable(false);
    EXPECT_EQ(Store().Store().Encode(), viewer);
    EXPECT_TRUE(Store().GetTablePC("Char_Nova_N"));
}

TEST_F(TableLoadTest, AFailedLoadKeepsTheEarlierTables) {
    LoadCharacterStore();
    for (const bool novel : {false, true}) {
        Assets::Remove(GameTables::kBundleName);
        ExpectRefusedKeepingOld(novel);  // the bundle is not loaded
        ShipBundle({{"Localization.json", "{}"}});
        ExpectRefusedKeepingOld(novel);  // the bundle has no store
        ShipBundle({{GameTables::kStoreFile, StoreWithCharacter("Char_New_N").substr(0, 40)}});
        ExpectRefusedKeepingOld(novel);  // damaged
        ShipBundle({{GameTables::kStoreFile, R"({"Table_PC": []})"}});
        ExpectRefusedKeepingOld(novel);  // not a store at all
    }
}

TEST_F(TableLoadTest, TheSideFileFillsAnEmptyBookOnceAndOnlyWhatItHolds) {
    const Table_CharCollection entry{.Key = "Book_Nova", .Char_Key = "Char_Nova_N"};
    ShipBundle({{GameTables::kStoreFile, CorvaneTable().Encode()},
                {GameTables::kSideFile, R"({"Table_CharCollection": )" + ToJson(entry) + "}"}});
    Store().LoadTable(false);
    ASSERT_EQ(Store().GetTableCharCollection().size(), 1u);
    EXPECT_EQ(Store().GetTableCharCollection("Char_Nova_N")->Key, "Book_Nova");
    EXPECT_EQ(Store().GetTableCharCollection().size(), 1u);
    EXPECT_TRUE(Store().GetTableTroopCategory().empty());
}

TEST_F(TableLoadTest, AFilledBookNeverReadsTheSideFile) {
    CorvaneTable store;
    store._TableManager._Table_CharCollection.Add(MakeShared<Table_CharCollection>(Table_CharCollection{.Key = "B"}));
    ShipBundle({{GameTables::kStoreFile, store.Encode()}});  // no side file: reading it would fail
    Store().LoadTable(false);
    EXPECT_EQ(Store().GetTableCharCollection().size(), 1u);
    EXPECT_THROW(Store().GetTableTroopCategory(), CheckedError);
}

}  // namespace
}  // namespace corvane::testing
