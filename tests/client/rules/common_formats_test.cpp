/*
 * Checks the helpers in Common that turn numbers, times, grades and filter choices into what the
 * screens show, mostly by comparing whole strings. The fixture merges a small set of localisation
 * texts before a test and drops them afterwards, so the expected words come from here. Several
 * helpers keep static state, namely the colour tags, the pending log lines and the view type; the
 * tests that change it put it back, since later tests rely on the starting values.
 */
#include <gtest/gtest.h>

#include "client/app/game_option.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/base/files.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Unit words that make the texts readable here; the game's own live in the localisation tables.
class CommonFormatsTest : public ::testing::Test {
protected:
    CommonFormatsTest() {
        Localization::Merge(
            R"({"371":"{0}d","385":"d","386":"h","387":"m","388":"s","554":" days","555":" hours",)"
            R"("556":" min","557":" sec","385.one":"d","386.one":"h","387.one":"m","388.one":"s","555.one":" hour",)"
            R"("664":"Grade","746":"Mon","751":"Sat","752":"Sun",)"
            R"("201":"Trooper","203":"Mobility","204":"Tanker","206":"Support"})");
    }
    // Also drops the texts that a test merged for itself, so a changed unit word does not reach
    // the next test.
    ~CommonFormatsTest() override { Localization::Reset(); }
};

TEST_F(CommonFormatsTest, NumbersAreGroupedByThousands) {
    EXPECT_EQ(Common::ConvertCommaNumber(uint64_t{0}), "0");
    EXPECT_EQ(Common::ConvertCommaNumber(int64_t{0}), "0");
    EXPECT_EQ(Common::ConvertCommaNumber(0.0), "0");
    EXPECT_EQ(Common::ConvertCommaNumber(1234567), "1,234,567");
    EXPECT_EQ(Common::ConvertCommaNumber(int64_t{-1234}), "-1,234");
    // The largest unsigned 64-bit value would turn negative if it passed through the signed form.
    EXPECT_EQ(Common::ConvertCommaNumber(uint64_t{18446744073709551615u}), "18,446,744,073,709,551,615");
    EXPECT_EQ(Common::ConvertCommaNumber(std::string_view("1000")), "1,000");
    // Fractions are rounded to one decimal and a zero decimal is left out: 999.95 becomes 1000.0
    // and shows as 1,000, while 0.04 becomes 0.0 and shows as 0.
    EXPECT_EQ(Common::ConvertCommaNumber(999.95), "1,000");
    EXPECT_EQ(Common::ConvertCommaNumber(1234.56), "1,234.6");
    EXPECT_EQ(Common::ConvertCommaNumber(0.04), "0");
    EXPECT_EQ(Common::Demical2Point(2), "2");
    EXPECT_EQ(Common::Demical2Point(1.5), "1.5");
    EXPECT_EQ(Common::Demical2Point(3.14159), "3.14");
    // This one rounds: cutting 3.14159 after three decimals would give 3.141.
    EXPECT_EQ(Common::Demical3Point(3.14159f), "3.142");
}

// Get2float(1.29): 12.9 floored is 12, times 0.1 is the float nearest 1.2. Get3float(0.1234): 12.34 floored is 12,
// so 0.12. Get3Decimal(-0.125): -12.5 floored is -13, so -0.13.
TEST_F(CommonFormatsTest, ValuesAreCutDownToTheirDecimals) {
    EXPECT_EQ(Common::Get2float(1.29f), 12.0f * 0.1f);
    EXPECT_EQ(Common::Get3float(0.1234f), 0.12f);
    EXPECT_EQ(Common::Get3float(0.15f), 0.15f);  // 15.0000006 reads as 15
    EXPECT_EQ(Common::Get3Decimal(DecimalNumber::Parse("-0.125")).ToString(), "-0.13");
    // 299.9 floored is 299, hence 2.99, where rounding would give 3.
    EXPECT_EQ(Common::Get3Decimal(DecimalNumber::Parse("2.999")).ToString(), "2.99");
}

TEST_F(CommonFormatsTest, DurationsShowDaysAndTwoDigitClocks) {
    struct Case {
        int64_t seconds;
        const char* clock;
        const char* total;
        const char* last;
    };
    // 90061 seconds are one day, one hour, one minute and one second. The first form splits off
    // the day, the second counts on to 25 hours, and the third keeps the largest unit alone. The
    // first pads the day to two digits, the third does not. A negative time counts as zero in all
    // three.
    const Case cases[] = {
        {-30, "00:00:00", "00:00:00", "0s"},          {59, "00:00:59", "00:00:59", "59s"},
        {3599, "00:59:59", "00:59:59", "59m"},        {3600, "01:00:00", "01:00:00", "1h"},
        {86399, "23:59:59", "23:59:59", "23h"},       {90061, "01d 01:01:01", "25:01:01", "1d"},
        {864000, "10d 00:00:00", "240:00:00", "10d"}, {360000, "04d 04:00:00", "100:00:00", "4d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::ConvertSecToTimeString(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(Common::ConvertSecToTimeString3(c.seconds), c.total) << c.seconds;
        EXPECT_EQ(Common::ConvertSecToTimeStringLast(c.seconds), c.last) << c.seconds;
    }
    EXPECT_EQ(Common::ConvertSecToTimeString(uint64_t{90061}), "01d 01:01:01");
    EXPECT_EQ(Common::ConvertSecToTimeString(-30), "00:00:00");  // a plain int takes the signed form
    // This form has no hours, so the minutes run on past 59.
    EXPECT_EQ(Common::ConvertSecToTimeString2(3600), "60:00");
    EXPECT_EQ(Common::ConvertSecToTimeString2(65), "01:05");
    EXPECT_EQ(Common::ConvertSecToTimeStringLast2(7200), "2 hours");
    // A unit text that holds the number's place, as the game's own do, is filled in rather than followed.
    Localization::Merge(R"({"385":"{0} days"})");
    // The text under 385 now brings its own place for the number; simply appending it would give
    // 2{0} days.
    EXPECT_EQ(Common::ConvertSecToTimeStringLast(2 * 86400), "2 days");
    // One of a unit reads in the singular where the language has one; nought keeps the plural.
    Localization::Merge(R"({"388":"{0} seconds","388.one":"{0} second","555":" hours","555.one":" hour"})");
    EXPECT_EQ(Common::ConvertSecToTimeStringLast(1), "1 second");
    EXPECT_EQ(Common::ConvertSecToTimeStringLast(0), "0 seconds");
    // The singular is looked up under the unit's key with .one added, here 555.one for exactly one
    // hour.
    EXPECT_EQ(Common::ConvertSecToTimeStringLast2(3600), "1 hour");
    EXPECT_EQ(Common::ConvertSecToTimeStringLast2(7200), "2 hours");
}

TEST_F(CommonFormatsTest, DatesAreOnTheServersClock) {
    // The server's clock runs nine hours ahead of UTC, so second 0 reads 09:00 and not midnight.
    EXPECT_EQ(Common::ConverTimeString(0), "1970-01-01 09:00");
    EXPECT_EQ(Common::ConverTimeString(86400), "1970-01-02 09:00");
    // In UTC this moment is still 15:00 on 31 December 2026; the nine hours carry it into the new
    // year.
    EXPECT_EQ(Common::ConverTimeString(1798729200), "2027-01-01 00:00");
}

// A making log stays fresh for its first hour of total age, and one stamped ahead of our clock is fresh too.
TEST_F(CommonFormatsTest, MakingLogsAreFreshForAnHour) {
    const uint64_t stamp = 1'000'000;
    EXPECT_TRUE(Common::IsLogTimeOverCheck(stamp, stamp + 59 * 60));
    // The limit itself is already too old: 3599 seconds would be fresh, 3600 are not.
    EXPECT_FALSE(Common::IsLogTimeOverCheck(stamp, stamp + 60 * 60));
    // At 24 hours and 30 minutes the hour left over after whole days is 0, so a check of that part
    // alone would call this log fresh.
    EXPECT_FALSE(Common::IsLogTimeOverCheck(stamp, stamp + 24 * 3600 + 30 * 60));
    // The times are unsigned, so subtracting the later stamp from the earlier time would wrap
    // round to a huge age; the case has to be caught before that.
    EXPECT_TRUE(Common::IsLogTimeOverCheck(stamp, stamp - 1));
}

TEST_F(CommonFormatsTest, WeekdaysFollowTheServer) {
    EXPECT_EQ(Common::GetDay(0), WEEKDAY::SUNDAY);
    EXPECT_EQ(Common::GetDay(1), WEEKDAY::MONDAY);
    EXPECT_EQ(Common::GetDay(6), WEEKDAY::SATURDAY);
    // Day 7 is no weekday but the value for every day, and it has no text of its own below.
    EXPECT_EQ(Common::GetDay(7), WEEKDAY::ALWAYS);
    // Sunday is day 0, yet its text has key 752, after Saturday's 751. Counting up from Monday's
    // 746 works for days 1 to 6 only.
    EXPECT_EQ(Common::GetDayString(0), "Sun");
    EXPECT_EQ(Common::GetDayString(1), "Mon");
    EXPECT_EQ(Common::GetDayString(6), "Sat");
    EXPECT_EQ(Common::GetDayString(7), "");
}

TEST_F(CommonFormatsTest, GradesAndTheirSprites) {
    EXPECT_EQ(Common::GetGradeString(5), "SS Grade");
    // Stat grades use a finer scale than unit grades: SS is 10 here and 5 above. The values 0 and
    // 11 lie just outside it and give a dash.
    EXPECT_EQ(Common::GetStatGradeString(4), "C+");
    EXPECT_EQ(Common::GetStatGradeString(10), "SS");
    EXPECT_EQ(Common::GetStatGradeString(0), "-");
    EXPECT_EQ(Common::GetStatGradeString(11), "-");
    EXPECT_EQ(Common::GetGradeFrame(3), "UI_Common_CharaFrame_A");
    EXPECT_EQ(Common::GetGradeSpriteName(ToNumber(ROLE_TYPE::NUKER), 5), "UI_Icon_CHA_SwordSS_Big");
    // A role without a sprite leaves the bare prefix, and the grade is not appended either. The
    // reward sprite for role 7 below behaves alike.
    EXPECT_EQ(Common::GetGradeSpriteName(3, 4), "UI_Icon_CHA_");
    EXPECT_EQ(Common::GetItemGradeSpriteName(ToNumber(ITEM_TYPE::CHIP), 3), "UI_Icon_ChipA_Small");
    // A type that has no grade sprite gives an empty name, not a prefix.
    EXPECT_EQ(Common::GetItemGradeSpriteName(ToNumber(ITEM_TYPE::PCITEM), 3), "");
    EXPECT_EQ(Common::GetItemGradeSpriteNameCommon(ToNumber(ITEM_TYPE::SPCHIP), 4), "UI_Icon_Item_OSS_Small");
    EXPECT_EQ(Common::GetGradeUnitCreateSpriteName(ToNumber(ROLE_TYPE::SUPPORTER), 2),
              "UI_CharaReward_Main_SquadChar_ICN_BRankRoleSurpporter");
    EXPECT_EQ(Common::GetGradeUnitCreateSpriteName(7, 2), "UI_CharaReward_Main_SquadChar_ICN_");
    // Grade 1 gives the letter B here, the same letter that grade 2 gives in the reward sprite
    // above.
    EXPECT_EQ(Common::GetBattleGradeSpriteName(ToNumber(ROLE_TYPE::TANKER), 1), "UI_Battle_SquadChar_ICN_tank_RankB");
    EXPECT_EQ(Common::GetSkillAttrIconName(ToNumber(SKILL_ATTR::LIGHTNING)), "UI_Battle_Atktype_electric");
    EXPECT_EQ(Common::GetSkillAttrIconName(4), "");
    // Class 3 has no text, but the space that joins class and role stays in front.
    EXPECT_EQ(Common::GetClassRoleType(3, 0), " Tanker");
    EXPECT_EQ(Common::GetClassRoleType(ToNumber(ACTOR_CLASS::MOBILITY), ToNumber(ROLE_TYPE::SUPPORTER)),
              "Mobility Support");
}

TEST_F(CommonFormatsTest, ColourTagsStartAtTheirBuiltInValues) {
    EXPECT_EQ(Common::COLOR_RED, "[c][f10916]");
    EXPECT_EQ(Common::COLOR_YELLOW, "[c][f0f0b3]");
    // With no colour list loaded, GetColor gives the normal colour for any name, even one that has
    // a tag of its own.
    EXPECT_EQ(Common::GetColor("COLOR_RED"), Common::COLOR_NORMAL);
}

// A built-in list whose red is 255, 0, 0 at half alpha and whose value colour is 1, 2, 3 opaque.
TEST_F(CommonFormatsTest, TheColourListReplacesTheTagsOnce) {
    const Shared<Bundle> before = Assets::BuiltIn();
    // The tags are static, so their values are kept here to be put back at the end of the test.
    const std::string red = Common::COLOR_RED, value = Common::COLOR_VALUE, normal = Common::COLOR_NORMAL;
    // Built before the list is read: a text already put together holds the old tag as plain
    // characters and does not change with it.
    const std::string earlier = Common::COLOR_RED + "low" + Common::COLOR_END;
    Assets::SetBuiltIn(std::make_shared<Bundle>(
        "builtin", Bundle::Files{{"ColorDatabase.json", R"([{"colorName": "COLOR_RED", "color": "#ff000080"},
            {"colorName": "COLOR_VALUE", "color": "#010203"}, {"colorName": "COLOR_YELLOW", "color": "#000000"}])"}}));
    Common::InitColor();
    EXPECT_EQ(Common::COLOR_RED, "[c][FF000080]");
    // The list gives this colour without alpha, and the tag gets FF, fully opaque.
    EXPECT_EQ(Common::COLOR_VALUE, "[c][010203FF]");
    EXPECT_EQ(Common::COLOR_NORMAL, "[c][FFFFFFFF]");  // a name the list lacks is white
    // The list does hold a yellow, but this tag is not among those that InitColor replaces.
    // GetColor below reads the list itself and does find it.
    EXPECT_EQ(Common::COLOR_YELLOW, "[c][f0f0b3]");
    EXPECT_EQ(Common::COLOR_END, "[-][/c]");
    EXPECT_EQ(earlier, "[c][f10916]low[-][/c]");
    EXPECT_EQ(Common::GetColor("COLOR_YELLOW"), "[c][000000FF]");

    // A second call changes nothing, whatever the bundle holds by then.
    Assets::SetBuiltIn(before);
    // This restores the tag for later tests and also sets a value that a second reading of the
    // list would overwrite.
    Common::COLOR_RED = red;
    Common::InitColor();
    EXPECT_EQ(Common::COLOR_RED, red);

    // Without this, GetColor would go on answering from the test's list and the test of the
    // built-in tags would depend on the order of the run.
    Common::colorDatabase.reset();
    Common::COLOR_VALUE = value;
    Common::COLOR_NORMAL = normal;
}

TEST_F(CommonFormatsTest, TheMakingLogFiltersSetTheChoiceAndTestTheTemplate) {
    Table_PC scout;
    scout.StartGrade = 4;
    scout.ActorClassType = ToNumber(ACTOR_CLASS::MOBILITY);
    scout.RoleType = ToNumber(ROLE_TYPE::TANKER);
    int grade = -1;
    // The second argument is the place in the filter menu, not a grade: 2 stands for grade 4, 1
    // for grade 5 and 0 for every grade. The chosen grade is written to the last argument whatever
    // the result.
    EXPECT_TRUE(Common::IsLogFilterUnitGrade(&scout, 2, grade));
    EXPECT_EQ(grade, 4);
    EXPECT_FALSE(Common::IsLogFilterUnitGrade(&scout, 1, grade));
    // A missing template passes only when the filter lets everything through; here the choice is
    // still recorded as grade 5.
    EXPECT_FALSE(Common::IsLogFilterUnitGrade(nullptr, 1, grade));
    EXPECT_EQ(grade, 5);
    EXPECT_TRUE(Common::IsLogFilterUnitGrade(nullptr, 0, grade));
    EXPECT_EQ(grade, 0);

    int actorClass = -1, role = -1;
    EXPECT_TRUE(Common::IsLogFilterUnitType(&scout, 5, actorClass, role));
    // Place 4 sets mobility with nuker and place 5 mobility with tanker. The scout matches on
    // class but not on role, and both have to fit.
    EXPECT_FALSE(Common::IsLogFilterUnitType(&scout, 4, actorClass, role));
    EXPECT_EQ(actorClass, ToNumber(ACTOR_CLASS::MOBILITY));
    EXPECT_EQ(role, ToNumber(ROLE_TYPE::NUKER));
    EXPECT_TRUE(Common::IsLogFilterUnitType(nullptr, 0, actorClass, role));
    // For every class the choice is stored as 3, the number that has no class text in the test of
    // grades above.
    EXPECT_EQ(actorClass, 3);

    Table_ItemEquip chip;
    chip.ItemGrade = 4;
    chip.ItemType = ToNumber(ITEM_TYPE::SPCHIP);
    int itemType = -1;
    EXPECT_TRUE(Common::IsLogFilterEquipGrade(&chip, 2, grade));
    // A place beyond the menu acts like place 0, so even a missing template passes.
    EXPECT_TRUE(Common::IsLogFilterEquipGrade(nullptr, 7, grade));
    EXPECT_EQ(grade, 0);  // back to every grade after a choice
    EXPECT_TRUE(Common::IsLogFilterEquipType(&chip, 2, itemType));
    EXPECT_FALSE(Common::IsLogFilterEquipType(&chip, 3, itemType));
    EXPECT_EQ(itemType, ToNumber(ITEM_TYPE::SUBEQ));
    EXPECT_TRUE(Common::IsLogFilterEquipType(nullptr, 0, itemType));
    // For equipment the value that stands for every type is 6.
    EXPECT_EQ(itemType, 6);
}

TEST(CommonUtilitiesTest, ShufflingAListOfOneOrNoneChangesNothing) {
    std::vector<int> none;
    std::vector<int> one{7};
    Common::Shuffle(none);
    Common::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Common::Shuffle(many);
    // The order after a shuffle is random, so the list is sorted first; the comparison then shows
    // that nothing was lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector{1, 2, 3, 4, 5, 6, 7, 8}));
    for (const int type : {1, 4, 5}) EXPECT_FALSE(Common::IsEnableLobbyBgChange(type));
    for (const int type : {0, 2, 3, 6}) EXPECT_TRUE(Common::IsEnableLobbyBgChange(type));
    // Called without an argument, the check reads this static option. It ends the test at 0, a
    // type that allows the change.
    GameOption::MasterViewType = 4;
    EXPECT_FALSE(Common::IsEnableLobbyBgChange());
    GameOption::MasterViewType = 0;
    EXPECT_TRUE(Common::IsEnableLobbyBgChange());
    EXPECT_EQ(Common::GenerateRandomId(8), "");
    // The draw is random, so repeated tries check its range and not a particular value.
    for (int i = 0; i < 20; ++i) {
        const int role = ToNumber(Common::RandomEnum<ROLE_TYPE>());
        EXPECT_TRUE(role >= 0 && role <= ToNumber(ROLE_TYPE::__MAX__)) << role;
    }
}

TEST(CommonUtilitiesTest, TheLogFileHoldsThePendingLinesStamped) {
    const TemporaryFolder folder;
    ManualClock clock;
    clock.SetUtcNow(DateTime::FromCalendar(2027, 3, 4, 15, 6, 7));
    // The pending lines are static and optional, so lines left by other code are cleared before
    // the case without any.
    Common::IsLogString.reset();
    Common::CreateLogFile(folder.Location(), clock);
    // With no pending lines no file is written, not even an empty one.
    EXPECT_FALSE(ReadFile(folder / "Log" / "log.txt"));

    Common::IsLogString = std::vector<std::string>{"battle entered", "round 2"};
    // The manual clock stands still, so both lines get the same stamp. It is the UTC time as set,
    // without the nine hours that ConverTimeString adds.
    Common::CreateLogFile(folder.Location(), clock);
    // 15:06 on a 12-hour clock, with no half-day marker.
    EXPECT_EQ(ReadFile(folder / "Log" / "log.txt"), "20270304 03:06:07 battle entered\n20270304 03:06:07 round 2\n");
    Common::IsLogString.reset();
}

}  // namespace
}  // namespace corvane
