// The warehouse's core-link question: the fit rounded as shown, its colour band, and the bonus text it brings.
#include "client/inventory/core_fit.h"

#include <gtest/gtest.h>

#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {
namespace {

TEST(CoreFitTest, RoundsHalvesToEvenAndBandsTheColour) {
    const struct {
        float value;
        int percent;
        const std::string* colour;
    } cases[] = {
        {0.804f, 80, &Common::COLOR_YELLOW}, {0.806f, 81, &Common::COLOR_GREEN}, {0.805f, 80, &Common::COLOR_YELLOW},
        {0.815f, 82, &Common::COLOR_GREEN},  {0.41f, 41, &Common::COLOR_YELLOW}, {0.40f, 40, &Common::COLOR_RED},
        {1.0f, 100, &Common::COLOR_GREEN},   {0.0f, 0, &Common::COLOR_RED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreFitPercent(c.value), c.percent) << c.value;
        EXPECT_EQ(CoreFitColour(c.percent), *c.colour) << c.percent;
    }
}

struct BonusText : ::testing::Test {
    GameTables tables;
    Table_PC target;

    BonusText() {
        auto store = MakeShared<CorvaneTable>();
        CvTableManager& t = store->_TableManager;
        target.Key = "Char_Target";
        Table_CoreLink link;
        link.Key = "Link_Target";
        link.PC_Key = target.Key;
        link.Link_Bonus = {"Bonus_Attack", "Bonus_Hidden", "Bonus_Guard", "Bonus_Missing", "Bonus_Broken"};
        t._Table_CoreLink.Add(MakeShared<Table_CoreLink>(link));
        const auto bonus = [&](const char* key, const char* value, const char* text, int perPercent, int shown) {
            Table_CoreLinkBonus row;
            row.Key = key;
            row.CoreLink_Bonus_Value = value;
            row.CoreLink_Bonus_String = text;
            row.CoreLink_Bonus_DescOutput = perPercent;
            row.CoreLink_Percentage_Output = shown;
            t._Table_CoreLinkBonus.Add(MakeShared<Table_CoreLinkBonus>(row));
        };
        bonus("Bonus_Attack", "0.05", "Attack +{0}%", 1, 1);
        bonus("Bonus_Hidden", "3", "Never shown {0}", 1, 0);
        bonus("Bonus_Guard", "12", "Guard +{0}", 0, 1);
        bonus("Bonus_Broken", "lots", "Broken {0}", 1, 1);
        tables.InstallStore(store);
    }
};

TEST_F(BonusText, ShownBonusesAreWorkedOutForTheFitAndJoined) {
    EXPECT_EQ(CoreLinkBonusText(tables, target, 80, " / "), "Attack +4% / Guard +9.6 / Broken 0");
    EXPECT_EQ(CoreLinkBonusText(tables, target, 33, ", "), "Attack +1.65%, Guard +3.96, Broken 0");
}

TEST_F(BonusText, ATargetWithoutShownBonusesGetsAnEmptyText) {
    Table_PC other;
    other.Key = "Char_Unlinked";
    EXPECT_EQ(CoreLinkBonusText(tables, other, 80, " / "), "");
}

}  // namespace
}  // namespace corvane
