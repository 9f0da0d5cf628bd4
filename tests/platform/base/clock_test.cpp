/*
 * Checks DateTime's calendar and parsing, then that a ScopedClock makes a ManualClock the current
 * one until its block ends.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    EXPECT_EQ(DateTime::FromCalendar(1, 1, 1), DateTime{});
    EXPECT_EQ(DateTime::FromCalendar(2030, 1, 7, 12), ManualClock::kDefaultStart);
    EXPECT_EQ(ManualClock::kDefaultStart.DayOfWeek(), Weekday::Monday);
    // February has no 31st, so the day falls back to the 29th, 2032 being a leap year.
    EXPECT_EQ(DateTime::FromCalendar(2031, 12, 31, 8).AddMonths(2), DateTime::FromCalendar(2032, 2, 29, 8));
    // A century year not divisible by 400 has no 29 February.
    EXPECT_THROW(DateTime::FromCalendar(2100, 2, 29), CheckedError);
}

TEST(DateTime, ParsesDatesTimesAndZones) {
    const DateTime moment = DateTime::FromCalendar(2031, 4, 9, 18, 30);
    EXPECT_EQ(DateTime::Parse("2031-04-09"), moment.Date());
    EXPECT_EQ(DateTime::Parse("2031-04-09 18:30"), moment);
    // 03:30 at nine hours ahead is 18:30 UTC on the day before.
    EXPECT_EQ(DateTime::Parse("2031-04-10T03:30:00.25+09:00"), moment.AddSeconds(0.25));
    for (const char* bad : {"", "2031-04", "2031-02-30", "2031-04-09T25:00", "2031-04-09 18:30 x"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(Clock, AnInjectedClockRulesOnlyWhileItsScopeLasts) {
    ManualClock clock;
    {
        const ScopedClock scope(clock);
        clock.Advance(TimeSpan::FromSeconds(90));
        // Setting the wall time leaves the monotonic reading at the 90 seconds advanced.
        clock.SetUtcNow(DateTime::FromUnixSeconds(5));
        EXPECT_EQ(Clock::Current().UtcNow().UnixSeconds(), 5);
        EXPECT_EQ(Clock::Current().Monotonic().TotalSeconds(), 90);
    }
    EXPECT_NEAR(Clock::Current().UtcNow().UnixSeconds(), std::time(nullptr), 2);
}

}  // namespace
}  // namespace corvane
