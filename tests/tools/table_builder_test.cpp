// The content compiler's table builder on small source folders: what it makes of the rows, and the faults it names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/tables/model/rows.h"
#include "platform/base/json.h"
#include "tools/tables/expression.h"
#include "tools/tables/store_builder.h"

namespace corvane {
namespace {

using testing::HasSubstr;

// Runs the table builder on JSON written into a temporary folder and compares the rows, keys and
// fault texts that come out. Source puts a file into the folder, Build compiles whatever lies
// there at that moment, and Failure does the same but hands back the text of the CheckedError.
// Sources therefore pile up within one test, while gtest makes a new fixture, and with it a new
// folder, for the next. The build date is a fixed argument, so expectations tied to the year do
// not shift. The Expression test at the end calls Interpolate directly, with no folder.
const DateTime kBuilt = DateTime::FromCalendar(2051, 6, 30);

class TableBuilder : public testing::Test {
protected:
    void Source(const Path& name, std::string_view json) { WriteFile(_folder / name, json); }
    // Keeps the store and drops the shop half of the result; a test that needs the products calls
    // BuildTables itself.
    Shared<CorvaneTable> Build() { return BuildTables(_folder.Location(), kBuilt).Store; }
    // Catches CheckedError alone, so another exception still fails the test as itself. A build
    // that succeeds yields "no failure", which contains none of the expected fragments, and the
    // mismatch then prints that text.
    std::string Failure() {
        try {
            Build();
        } catch (const CheckedError& error) {
            return error.what();
        }
        return "no failure";
    }
    CvTableManager& Tables(const Shared<CorvaneTable>& store) { return store->_TableManager; }

    TemporaryFolder _folder;
};

TEST_F(TableBuilder, TranslatesTheNamedColumnsWhereverTheTextsAre) {
    // The key itself contains "&n", so it must be looked up exactly as written; turning "&n" into
    // a line break before the lookup would leave no match for it among the texts.
    Source("Table_Monster.json", R"([{"Key": "MOB_Crawler_N", "Name": "mob.name&n", "Mob_Info": "mob.info",
                                      "MonsterModelID": "mob.name"}])");
    Source("Table_Localization.json", R"([{"Key": "mob.name&n", "English": "Rust Crawler"},
                                           {"Key": "mob.info", "English": "Scuttles&nthen bites."}])");
    // Script matches no text and comes out unchanged, "&n" included. A list column is translated
    // entry by entry, so the choice "mob.info" becomes the English sentence, with its "&n" left in
    // place.
    Source("Table_TutorialDialog.json", R"([{"Key": "T1", "Script": "Plain words&n", "SelectionIndex": ["mob.info"],
                                             "BG_Name": "", "BG_Description": "", "Char_Name_L": "",
                                             "Char_Name_R": "", "Char_Name_C": ""}])");
    const Shared<CorvaneTable> store = Build();
    const Shared<Table_Monster> crawler = Tables(store)._Table_Monster.Find("MOB_Crawler_N");
    EXPECT_EQ(crawler->Name, "Rust Crawler");
    EXPECT_EQ(crawler->Mob_Info, "Scuttles\nthen bites.");  // only some columns turn "&n" into a line break
    EXPECT_EQ(crawler->MonsterModelID, "mob.name");         // an untranslated column keeps its text
    const Shared<Table_TutorialDialog> line = Tables(store)._Table_TutorialDialog.Find("T1");
    EXPECT_EQ(line->Script, "Plain words&n");
    EXPECT_EQ(line->SelectionIndex, std::vector<std::string>{"Scuttles&nthen bites."});
}

// One document of tables, in its own order: a translation row counts only for the rows after it, and a member that
// names no table is skipped. The plain loader takes the same document as written.
TEST_F(TableBuilder, ADocumentOfTablesIsReadInItsOwnOrder) {
    // Table_Unknown is passed over here, while a source folder treats a file such as
    // Table_Grids.json as a fault. Do not reorder the members: with the texts on top, the
    // monster's name would be translated and the first expectation below would fail.
    const std::string document = R"({
        "Table_Monster": [{"Key": "MOB_Early_N", "Name": "mob.name", "Mob_Info": "mob.info"}],
        "Table_Localization": [{"Key": "mob.name", "English": "Rust Crawler"},
                               {"Key": "mob.info", "English": "Scuttles&nthen bites."}],
        "Table_Unknown": [{"Key": "ignored"}],
        "Table_PC": [{"Key": "Char_Vela_N", "Name": "mob.name", "DialogJoin": "mob.info"}],
        "Table_Grid": [{"Key": "G1", "GridName": "grid.none"}]
    })";
    CorvaneTable store;
    LoadJsonFile(store, document);
    CvTableManager& tables = store._TableManager;
    EXPECT_EQ(tables._Table_Monster.Find("MOB_Early_N")->Name, "mob.name");
    EXPECT_EQ(tables._Table_PC.Find("Char_Vela_N")->Name, "Rust Crawler");
    EXPECT_EQ(tables._Table_PC.Find("Char_Vela_N")->DialogJoin, "Scuttles&nthen bites.");
    EXPECT_EQ(tables._Table_Grid.Find("G1")->GridName, "grid.none");
    // Loading into a CorvaneTable also adds the default skins, as a folder build does, although
    // the document has no Table_CharSkin.
    EXPECT_TRUE(tables._Table_CharSkin.Find("default_Char_Vela_N"));
    // The lookup hands out the stored text with "&n" still in it. An unknown key comes back as
    // itself, so a missing text shows up as its key and not as a blank.
    EXPECT_EQ(GetLocalization(store, "mob.info"), "Scuttles&nthen bites.");
    EXPECT_EQ(GetLocalization(store, "no.such.key"), "no.such.key");

    WriteFile(_folder / "document.json", document);
    // The type of the target picks the behaviour: a CvTableManager gets neither translation nor
    // generated skins. The call below also takes a path, where the one above took the JSON text
    // itself.
    CvTableManager plain;
    LoadJsonFile(plain, _folder / "document.json");
    EXPECT_EQ(plain._Table_PC.Find("Char_Vela_N")->Name, "mob.name");
    EXPECT_FALSE(plain._Table_CharSkin.Find("default_Char_Vela_N"));

    // The outermost value has to be an object keyed by table name; a bare array is refused.
    CorvaneTable broken;
    EXPECT_THROW(LoadJsonFile(broken, R"(["Table_PC"])"), CheckedError);
}

TEST_F(TableBuilder, EveryCharacterGetsItsDefaultSkin) {
    // Values under "defaults" fill the columns that a row leaves out: Vela takes StartGrade 2,
    // while Orrin's own 4 wins.
    Source("Table_PC.json", R"({"defaults": {"DialogJoin": "Reporting in.", "StartGrade": 2},
                                "rows": [{"Key": "Char_Vela_N", "Name": "Vela", "PCModelID": "vela_model",
                                          "Skin_LobbyScript": "LobbyScript_Vela"},
                                         {"Key": "Char_Orrin_N", "Name": "Orrin", "StartGrade": 4}]})");
    const Shared<CorvaneTable> store = Build();
    EXPECT_EQ(Tables(store)._Table_PC.Find("Char_Vela_N")->StartGrade, 2);
    EXPECT_EQ(Tables(store)._Table_PC.Find("Char_Orrin_N")->StartGrade, 4);
    // The generated key is "default_" followed by the character's key. Model and lobby script are
    // copied from the character's row; the index -1 and the name "default" come from the builder.
    const Shared<Table_CharSkin> skin = Tables(store)._Table_CharSkin.Find("default_Char_Vela_N");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Skin_Equip_Char, "Char_Vela_N");
    EXPECT_EQ(skin->Skin_Idx, -1);
    EXPECT_EQ(skin->SkinName, "default");
    EXPECT_EQ(skin->PCModelID, "vela_model");
    EXPECT_EQ(skin->Skin_LobbyScript, "LobbyScript_Vela");
    EXPECT_TRUE(Tables(store)._Table_CharSkin.Find("default_Char_Orrin_N"));

    // Table_PC.json is still in the folder, so the next build generates default_Char_Vela_N again
    // and collides with this handwritten row.
    Source("Table_CharSkin.json", R"([{"Key": "default_Char_Vela_N", "SkinName": "x", "SkinDesc": "x"}])");
    EXPECT_THAT(Failure(), HasSubstr("'default_Char_Vela_N' twice"));
}

TEST_F(TableBuilder, GeneratesGridsAndKeepsFileAndFolderOrder) {
    // The last loop variable runs fastest and "to" is included: Grade 2 gives levels 1, 2 and 3,
    // then Grade 3 the same, of which "where" drops only level 3. "{Level:00}" pads to two digits,
    // hence Exp_2_01.
    Source("Table_PCExp.json", R"({"rows": [
        {"Key": "first", "Grade": 5, "Level": 0},
        {"foreach": {"Grade": [2, 3], "Level": {"from": 1, "to": 3}}, "where": "Grade == 2 || Level < 3",
         "row": {"Key": "Exp_{Grade}_{Level:00}", "Grade": "{Grade}", "Level": "{Level}",
                 "NeedExp": "{[100, 150][Grade - 2] * Level + floor(Level / 2)}"}}]})");
    // Written before a.json, yet its row comes out last: the table's own file is read first, then
    // the files of its folder by name.
    Source("Table_PCExp/b.json", R"([{"Key": "last", "Grade": 5, "Level": 9}])");
    Source("Table_PCExp/a.json", R"([{"Key": "middle", "Grade": 5, "Level": 8}])");
    const Shared<CorvaneTable> store = Build();
    std::vector<std::string> keys;
    for (const auto& row : Tables(store)._Table_PCExp) keys.push_back(row->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"first", "Exp_2_01", "Exp_2_02", "Exp_2_03", "Exp_3_01", "Exp_3_02",
                                              "middle", "last"}));
    // Lists count from 0, so [100, 150][3 - 2] picks 150, and 150 * 2 + floor(2 / 2) makes 301.
    EXPECT_EQ(Tables(store)._Table_PCExp.Find("Exp_3_02")->NeedExp, 301);
}

// The dated grids are bounded by the year of the build, so they never end before the game is played.
TEST_F(TableBuilder, DatedRowsFollowTheYearOfTheBuild) {
    // Loop bounds may be expressions. With kBuilt in 2051 they give 2050 and 2051.
    Source("Table_LoginReward.json", R"([{"foreach": {"Year": {"from": "build_year - 1", "to": "build_year"}},
        "row": {"Key": "Login_{Year}", "Login_Reward_Year": "{Year}"}}])");
    const Shared<CorvaneTable> store = Build();
    std::vector<std::string> keys;
    for (const auto& row : Tables(store)._Table_LoginReward) keys.push_back(row->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Login_2050", "Login_2051"}));
}

TEST_F(TableBuilder, FaultsNameTableKeyAndColumn) {
    struct Case {
        std::string file, json, expected;
    };
    // A fault points to the row's key where there is one; a row without a Key and broken JSON are
    // named by their file. Text columns take no bare number, so Pos1 needs "1" and not 1. Even a
    // file with no rows has to carry a table's name. In the last case 2051 / 4 keeps its fraction,
    // and 512.75 cannot bound a loop.
    const Case cases[] = {
        {"Table_Grid.json", R"([{"Key": "G1", "GridName": "Line", "Pos10": "1"}])",
         "Table_Grid 'G1' Pos10: the table has no such column"},
        {"Table_Grid.json", R"([{"Key": "G1", "GridName": "Line", "Pos1": 1}])", "Table_Grid 'G1': Pos1"},
        {"Table_Grid.json", R"([{"Key": "G1", "GridName": "Line", "UsePoint": "yes"}])", "Table_Grid 'G1': UsePoint"},
        {"Table_Grid.json", R"([{"Key": "G1", "GridName": "a"}, {"Key": "G1", "GridName": "b"}])",
         "Table_Grid has the key 'G1' twice"},
        {"Table_Grid.json", R"([{"GridName": "a"}])", "Table_Grid Table_Grid.json: a row lacks its Key"},
        {"Table_Skill.json", R"([{"Key": "S1", "SkillName": "Burst"}])",
         "Table_Skill 'S1' SkillDescriptionSimple: a translated column must be given"},
        {"Table_Grids.json", R"([])", "Table_Grids.json names no table"},
        {"Table_Grid.json", R"([{"Key": "G1",)", "Table_Grid.json: "},
        {"Table_Grid.json", R"([{"foreach": {"N": [1]}, "row": {"Key": "G{M}", "GridName": "x"}}])",
         "'M' is no loop variable"},
        {"Table_Grid.json",
         R"([{"foreach": {"N": {"from": 1, "to": "build_year / 4"}}, "row": {"Key": "G{N}", "GridName": "x"}}])",
         "the bound 'build_year / 4' must give a whole number, not '512.75'"},
    };
    for (const Case& c : cases) {
        // A faulty file left over from the case before could fail the build first and hide the
        // fault in question. remove_all deletes the folder itself as well, so it is made again
        // before Source writes into it.
        std::filesystem::remove_all(_folder.Location());
        std::filesystem::create_directories(_folder.Location());
        Source(c.file, c.json);
        EXPECT_THAT(Failure(), HasSubstr(c.expected)) << c.json;
    }
}

TEST_F(TableBuilder, TheSideFileHoldsOneBookAndOneTroopRow) {
    // Two books go in and the side file carries only Book_1, as a plain object and not a list, so
    // Find("Key") works on it directly.
    Source("Table_CharCollection.json", R"([{"Key": "Book_1", "Char_Key": "Char_Vela_N", "Char_Name": "n",
                                             "Char_Desc": "d"}, {"Key": "Book_2", "Char_Name": "n", "Char_Desc": "d"}])");
    const Shared<CorvaneTable> store = Build();
    const JsonValue side = ParseJson(BuildSideFile(*store));
    ASSERT_TRUE(side.Find("Table_CharCollection"));
    EXPECT_EQ(side.Find("Table_CharCollection")->Find("Key")->AsText(), "Book_1");
    // A table without rows is left out of the side file altogether.
    EXPECT_FALSE(side.Find("Table_TroopCategory"));
}

TEST_F(TableBuilder, ShopProductsGoToTheCatalogueNotTheStore) {
    // The products keep the order of the file, 1002 before 1001; sorting them by key would break
    // the check on the first item.
    Source("Table_Shop.json", R"([{"Key": "1002", "ProductType": 6, "SellItemKeyString": "Consumable_SquadExt"},
                                  {"Key": "1001", "ProductType": 3}])");
    const BuiltTables built = BuildTables(_folder.Location(), kBuilt);
    const JsonValue catalogue = ParseJson(BuildShopCatalogue(*built.Shop));
    // ASSERT ends the test if the count is wrong, since the next line indexes the first item.
    ASSERT_EQ(catalogue.Find("Table_Shop")->Items().size(), 2u);
    EXPECT_EQ(catalogue.Find("Table_Shop")->Items()[0].Find("Key")->AsText(), "1002");
    // An empty table stays in the catalogue as an empty list, in contrast to the side file.
    EXPECT_TRUE(catalogue.Find("Table_ExShop")->Items().empty());
}

TEST(Expression, EvaluatesWhatTheGridsNeed) {
    // A variable is either a double or a text. Text can be inserted and compared, but arithmetic
    // on it is a fault.
    const ExprVariables variables = {{"Grade", 3.0}, {"Level", 12.0}, {"Stage", std::string("Ch01Stage02")}};
    struct Case {
        std::string_view text, expected;
    };
    // With Grade 3 and Level 12 the first line is 30 + 12 % 5 = 32, so % binds tighter than +.
    // Whole results print without a decimal point, a true comparison gives 1, and [5, 7, 9][1] is
    // 7. What stands outside the braces is copied, like the slash in "2/3", and doubled braces
    // stand for single ones.
    const Case cases[] = {
        {"{Grade * 10 + Level % 5}", "32"},
        {"{(Grade + 1) / 2}", "2"},
        {"{Level / 8}", "1.5"},
        {"{[5, 7, 9][Grade - 2]}", "7"},
        {"{min(Grade, 2)}/{max(Grade, 2)}", "2/3"},
        {"{days_in_month(2028, 2)}", "29"},
        {"R_{Stage}_{Level:000}", "R_Ch01Stage02_012"},
        {"{Stage == \"Ch01Stage02\" && Grade >= 3}", "1"},
        {"{!(Grade < 3)}{-Grade}", "1-3"},
        {"{{literal}}", "{literal}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Interpolate(c.text, variables), c.expected) << c.text;
    // In turn: division by zero, an index beyond the list, arithmetic on text, a missing operand,
    // an unknown function and an unclosed brace. They have to throw, or a wrong value would slip
    // into generated rows.
    for (const std::string_view broken :
         {"{Grade / 0}", "{[1, 2][5]}", "{Stage * 2}", "{Grade +}", "{nope(1)}", "{Grade"}) {
        EXPECT_THROW(Interpolate(broken, variables), CheckedError) << broken;
    }
}

}  // namespace
}  // namespace corvane
