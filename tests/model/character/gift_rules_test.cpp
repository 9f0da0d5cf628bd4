/*
 * Checks how many gifts a character can still take, what a gift of experience would do to a level,
 * and how an item's kind and value are found. GiftTables fills a store with small experience
 * curves, level caps and items, then installs it in the GameTables that the rules read. Skill and
 * Character build the player's side, so each case is an item, a character and a stock. The
 * expected numbers depend on the fixture's curves, so a change there moves them too.
 */
#include "client/character/model/gift_rules.h"

#include <gtest/gtest.h>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/character_records.h"

namespace corvane {
namespace {

// The row is taken by value, so a caller can pass a named row and keep its own copy.
template <class Row>
void AddRow(DataTable<Row>& table, Row row) {
    table.Add(MakeShared<Row>(std::move(row)));
}

// Levels 1 to 4 for start grade 3 (needs 100, 200 and 300), skill levels 1 to 4 (needs 30, 60 and 90), and one
// gift of each kind.
struct GiftTables {
    Shared<CorvaneTable> store = MakeShared<CorvaneTable>();
    GameTables tables;

    GiftTables() {
        CvTableManager& t = store->_TableManager;
        Table_PC pc;
        pc.Key = "Char_Gifted";
        pc.StartGrade = 3;
        // A favour gift is worth its value times this ratio, so 500 becomes 200.
        pc.GivePresentFavorRatio = 0.4;
        AddRow(t._Table_PC, pc);
        // Three rows serve four levels: each row holds what it takes to leave its level, and level
        // 4 is the cap, with nothing left to reach.
        for (int level = 1; level <= 3; ++level) {
            AddRow(t._Table_PCExp,
                   Table_PCExp{.Key = std::to_string(level), .Grade = 3, .Level = level, .NeedExp = 100 * level});
            // A curve of another grade, which a gift never reads: the start grade decides.
            AddRow(t._Table_PCExp,
                   Table_PCExp{.Key = "g4_" + std::to_string(level), .Grade = 4, .Level = level, .NeedExp = 1});
            AddRow(t._Table_SkillLevelExp,
                   Table_SkillLevelExp{.Key = std::to_string(level), .RequireSkillExp = 30 * level});
        }
        // Both caps are 4, the level just past the last row of each curve. A higher cap would ask
        // for a requirement that the fixture does not have.
        for (const GLOBAL_VALUE_TYPE cap : {GLOBAL_VALUE_TYPE::PC_LEVEL_MAX, GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX}) {
            Table_GlobalValue row;
            row.Key = std::to_string(static_cast<int>(cap));
            row.Type = static_cast<int32_t>(cap);
            row.Value = 4;
            AddRow(t._Table_GlobalValue, row);
        }
        Item("Favour", ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, "500");
        Item("Record", ITEM_SUB_TYPE::TACTIC_RECORD, FUNCTION_TYPE::GIVE_PCEXP, "70");
        Item("Manual", ITEM_SUB_TYPE::TRAINING_MANUAL, FUNCTION_TYPE::GIVE_PCSKILLEXP, "20");
        Item("Outfit", ITEM_SUB_TYPE::CHAR_SKIN, FUNCTION_TYPE::GIVE_FAVOR, "500");
        Item("Hollow", ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, "none");
        Item("Crumb", ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, "1");  // 0.4 truncates to nothing
        // The store is installed last, when all its rows are in place.
        tables.InstallStore(store);
    }

    // An item and its function are two rows joined by FunctionIndex. The value travels as text,
    // which is what lets "Hollow" hold a word where a number is expected.
    void Item(const std::string& key, ITEM_SUB_TYPE subType, FUNCTION_TYPE type, std::string value) {
        Table_ItemConsumable item;
        item.Key = key;
        item.ItemSubType = static_cast<int32_t>(subType);
        item.FunctionIndex = "Func_" + key;
        AddRow(store->_TableManager._Table_ItemConsumable, item);
        Table_Function function;
        function.Key = item.FunctionIndex;
        function.FuncType1 = static_cast<int32_t>(FUNCTION_TYPE::GIVE_ITEM);
        function.FuncParam1 = "9999";  // a pair of another type comes first and is passed over
        function.FuncType2 = static_cast<int32_t>(type);
        function.FuncParam2 = std::move(value);
        AddRow(store->_TableManager._Table_Function, function);
    }

    // The key must be one that the constructor added, because the result is dereferenced
    // unchecked. The reference points into the store and lasts as long as the fixture.
    const Table_ItemConsumable& Row(std::string_view key) const { return *tables.GetTableItemConsumable(key); }
};

Shared<SkillInfo> Skill(std::string key, uint8_t level, uint32_t exp) {
    return MakeShared<SkillInfo>(SkillInfo{std::move(key), level, exp});
}

PCInfo Character(uint8_t level, uint32_t exp, uint32_t favour, Records<SkillInfo> skills = {}) {
    PCInfo pc;
    pc.Index = "Char_Gifted";
    pc.Grade = 4;  // promoted since: the curve still follows the start grade
    pc.Level = level;
    pc.CurrentExp = exp;
    pc.FavorPoint = favour;
    pc.HaveSkillList = std::move(skills);
    return pc;
}

TEST(GiftRules, TheLargestCountCoversWhatTheCharacterCanStillTake) {
    const GiftTables fixture;
    // The keys "0" and "" stand for no skill. Both entries have level 1, below the real ones, so a
    // search that counted them would pick the wrong skill.
    const Records<SkillInfo> uneven = {Skill("0", 1, 0), Skill("Skill_High", 3, 50), Skill("Skill_Low", 2, 10),
                                       Skill("", 1, 0)};
    struct Case {
        const char* what;
        PCInfo pc;
        const char* item;
        int stock;
        int expected;
    } const cases[] = {
        // 0.4 × 500 = 200 a gift; 100 to go.
        {"favour nearly full", Character(1, 0, 9900), "Favour", 20, 1},
        {"favour from nothing: 10000 / 200, held to 20", Character(1, 0, 0), "Favour", 99, 20},
        {"favour held to the stock", Character(1, 0, 0), "Favour", 3, 3},
        {"favour full", Character(1, 0, 10000), "Favour", 20, 0},
        // One level below the cap: 300 - 40 to go at 70 a record is four records, however many are held.
        {"a level below the cap", Character(3, 40, 0), "Record", 20, 4},
        {"the whole curve: 600 / 70 rounded up", Character(1, 0, 0), "Record", 20, 9},
        {"at the level cap", Character(4, 0, 0), "Record", 20, 0},
        // The lowest real skill (level 2, 10 in) sets it: 60 + 90 - 10 = 140 at 20 a manual.
        {"the lowest skill decides", Character(1, 0, 0, uneven), "Manual", 20, 7},
        {"no real skill", Character(1, 0, 0, {Skill("0", 1, 0)}), "Manual", 20, 0},
        {"every skill at the cap", Character(1, 0, 0, {Skill("Skill_A", 4, 0)}), "Manual", 20, 0},
        {"an outfit is one gift", Character(1, 0, 0), "Outfit", 20, 0},
        {"an item without a value", Character(1, 0, 0), "Hollow", 20, 0},
        {"a value that truncates to nothing", Character(1, 0, 0), "Crumb", 20, 0},
        {"nothing held", Character(1, 0, 0), "Favour", 0, 0},
    };
    for (const Case& c : cases) {
        // Counts round up, so the last gift may overshoot: at 9900 favour a gift of 200 is still
        // taken though 100 would do. The limit of 20 holds even when 99 are in stock.
        EXPECT_EQ(MaxGiftCount(fixture.tables, c.pc, fixture.Row(c.item), c.stock), c.expected) << c.what;
    }
    EXPECT_EQ(LowestSkill(Character(1, 0, 0, uneven))->SkillKeyString, "Skill_Low");
    EXPECT_EQ(Character(1, 0, 0, uneven).HaveSkillList.front()->SkillKeyString, "0") << "the list keeps its order";
}

TEST(GiftRules, PreviewsSpendRequirementsUpToTheCap) {
    const GiftTables fixture;
    struct Case {
        const char* what;
        int level;
        int exp;
        int added;
        PreviewGiftInfo expected;
    } const cases[] = {
        {"exactly a level's requirement stays in it", 1, 40, 60, {1, false, 100}},
        {"one more moves on", 1, 40, 61, {2, false, 1}},
        {"two levels at once", 1, 0, 350, {3, false, 50}},
        {"at the cap the rest is kept", 1, 0, 1000, {4, true, 400}},
    };
    for (const Case& c : cases) {
        // A requirement is spent only when the total exceeds it. From level 1, 40 + 60 = 100
        // stays, while 101 leaves 1 at level 2. 350 pays 100 and 200 and leaves 50 at level 3;
        // 1000 pays all 600 and keeps 400 at the cap.
        const PreviewGiftInfo pc =
            PreviewByAddExp(fixture.tables, Character(static_cast<uint8_t>(c.level), c.exp, 0), c.added);
        EXPECT_EQ(std::tuple(pc.Lv, pc.IsMaxLv, pc.Exp), std::tuple(c.expected.Lv, c.expected.IsMaxLv, c.expected.Exp))
            << c.what;
    }
    // 10 + 20 is exactly the 30 that level 1 needs, so the level does not change.
    const PreviewGiftInfo skill = PreviewByAddSkillExp(fixture.tables, *Skill("Skill_A", 1, 10), 20);
    EXPECT_EQ(std::tuple(skill.Lv, skill.Exp), std::tuple(1, 30)) << "a skill's requirement met stays too";
    // 500 pays 60 for level 2 and 90 for level 3, which leaves 350 at the cap.
    const PreviewGiftInfo topped = PreviewByAddSkillExp(fixture.tables, *Skill("Skill_A", 2, 0), 500);
    EXPECT_EQ(std::tuple(topped.Lv, topped.IsMaxLv, topped.Exp), std::tuple(4, true, 350));
}

TEST(GiftRules, KindsAndValuesFollowTheItem) {
    const GiftTables fixture;
    EXPECT_EQ(GiftTypeOf(fixture.Row("Favour")), GiftType::Favor);
    EXPECT_EQ(GiftTypeOf(fixture.Row("Record")), GiftType::CharExp);
    EXPECT_EQ(GiftTypeOf(fixture.Row("Manual")), GiftType::SKillExp);
    // The outfit's function gives favour just as the favour item's does, so the kind has to come
    // from ItemSubType and not from the function.
    EXPECT_EQ(GiftTypeOf(fixture.Row("Outfit")), GiftType::Skin);
    EXPECT_EQ(GiftValuePerItem(fixture.tables, fixture.Row("Record"), GiftType::CharExp), 70);
    // The record's function holds a GIVE_ITEM pair and a GIVE_PCEXP pair. Asking it for favour
    // finds neither, and the 9999 of the first pair must not leak out.
    EXPECT_EQ(GiftValuePerItem(fixture.tables, fixture.Row("Record"), GiftType::Favor), 0) << "no such pair";
    // Truncated once over the whole count, not per item.
    EXPECT_EQ(GiftFavourGain(0.4, 3, 5), 6);
    // Here one gift gives a whole number, so the order of truncation makes no difference. In the
    // case above it does: 0.4 × 3 is 1.2, and truncating each of the five gifts would give 5
    // instead of 6.
    EXPECT_EQ(GiftFavourGain(0.4, 500, 1), 200);
}

}  // namespace
}  // namespace corvane
