/*
 * Checks how numbers, dates, spans and enumerators become text, first by a pattern alone and then
 * inside placeholders, and how numbers are rounded and parsed. Malformed formats throw, while
 * TryParse answers bad text with an empty result.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

NAMED_ENUM(Side, uint8_t, Left, Right);

TEST(Format, NumberPatterns) {
    // Halves go away from zero, as 1234.25 gives 1,234.3. 2.675 is stored slightly below its
    // decimal value and must still give 2.68, so the rounding has to follow the decimal digits.
    // With an empty pattern a float shows up to 7 significant digits and a double up to 15.
    const std::tuple<FormatArg, const char*, const char*> cases[] = {
        {1234567, "#,#", "1,234,567"},
        {-123456, "#,#", "-123,456"},
        {0, "#,#", ""},
        {0, "#,0.#", "0"},
        {1999.96f, "#,0.#", "2,000"},
        {1234.25, "#,0.#", "1,234.3"},
        {7, "00", "07"},
        {123, "00", "123"},
        {-7, "000", "-007"},
        {2.675, "0.##", "2.68"},
        {0.005f, "0.##", "0.01"},
        {-0.004, "0.##", "0"},
        {0.0004, "0.0", "0.0"},
        {2.5, "F0", "3"},
        {-0.5, "F0", "-1"},
        {3, "F2", "3.00"},
        {1234.5, "N0", "1,235"},
        {0.125f, "0.#%", "12.5%"},
        {uint8_t{10}, "x2", "0a"},
        {INT64_MIN, "#,#", "-9,223,372,036,854,775,808"},
        {UINT64_MAX, "D", "18446744073709551615"},
        {0.1f + 0.2f, "", "0.3"},
        {1.0f / 3, "", "0.3333333"},
        {1.0 / 3, "", "0.333333333333333"},
        {100.0f, "", "100"},
        {0.0f, "", "0"},
        {0.0001f, "", "0.0001"},
        {0.000015f, "", "1.5E-05"},
        {12345678.0f, "", "1.234568E+07"},
    };
    for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(ToString(value, pattern), expected) << pattern;
}

TEST(Format, DatesAndSpans) {
    const DateTime moment = DateTime::FromCalendar(2032, 2, 29, 0, 5, 9);
    EXPECT_EQ(ToString(moment, "yyyy-MM-dd HH:mm"), "2032-02-29 00:05");
    EXPECT_EQ(ToString(moment, "yyMMdd hh:mm:ss tt"), "320229 12:05:09 AM");
    EXPECT_EQ(Format("{0:yyyy/MM/dd} {0:HH:mm 'hrs'}", moment), "2032/02/29 00:05 hrs");
    // 25.5 hours are 1 day, 1 hour and 30 minutes, and one sign in front covers them all.
    EXPECT_EQ(ToString(TimeSpan::FromHours(-25.5)), "-1.01:30:00");
}

TEST(Format, Placeholders) {
    // Doubled braces come out single around the 05, and the argument {0} stays as it is because
    // inserted text is not searched for placeholders.
    EXPECT_EQ(Format("{1}{{{0:00}}}{1}", 5, "{0}"), "{0}{05}{0}");
    // The width counts characters, not the three UTF-8 bytes of this one, so two blanks fill it to
    // 3; a negative width puts them behind.
    EXPECT_EQ(Format("[{0,3}|{0,-3}]", "가"), "[  가|가  ]");
    // A uint8_t is written as a number, not as the letter A, and an enumerator without a name
    // falls back to its number.
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, uint8_t{65}, Side::Right, Side{7}), "True 65 Right 7");
    // One argument is passed, so {1} points past the end of the list.
    for (const char* bad : {"{1}", "{0", "0}", "{}", "{x}", "{0,x}", "{0:q}"}) {
        EXPECT_THROW(Format(bad, 1), CheckedError) << bad;
    }
}

TEST(Numbers, RoundingAndParsing) {
    // A tie goes to the even neighbour: 2.5 falls to 2 and 3.5 rises to 4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfAway(-0.125, 2), -0.13);
    // A value beyond the range of int stops at its limit.
    EXPECT_EQ(TruncateToInt(1e30), INT32_MAX);
    EXPECT_EQ(TryParse<int>(" +12 "), 12);
    EXPECT_EQ(TryParse<float>("-1.5e2"), -150.0f);
    for (const char* bad : {"", "12a", "1.5", "256", "-1", "+-1"}) EXPECT_FALSE(TryParse<uint8_t>(bad)) << bad;
    EXPECT_THROW(Parse<double>("nan"), CheckedError);
}

}  // namespace
}  // namespace corvane
