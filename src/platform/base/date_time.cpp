/*
 * Converts between tick counts and calendar dates, with std::chrono doing the calendar arithmetic
 * on whole days. Parsing and construction from parts meet in one validating function, which yields
 * nothing for an impossible date; FromCalendar turns that into a checked error, while Parse passes
 * it on. Text is consumed from the front by a small reader that remembers failures, so Parse reads
 * straight through and asks once at the end.
 */
#include "platform/base/date_time.h"

#include <algorithm>
#include <chrono>

#include "platform/base/error.h"

namespace corvane {
namespace {

constexpr int kLastYear = 9999;
// Days from 0001-01-01 to 1970-01-01, which is 719'162. It shifts between the tick count's origin
// and that of std::chrono.
constexpr int64_t kUnixEpochDay = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

std::chrono::sys_days DayOf(DateTime moment) {
    return std::chrono::sys_days(std::chrono::days(moment.Ticks / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

std::optional<DateTime> Compose(int year, int month, int day, int hour, int minute, int second) {
    // The month must be checked before the day, because DaysInMonth throws on a month outside 1 to
    // 12.
    if (year < 1 || year > kLastYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    return DateTime{(date.time_since_epoch().count() + kUnixEpochDay) * TimeSpan::kTicksPerDay +
                    ((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond};
}

class DateReader {
public:
    explicit DateReader(std::string_view text) : _rest(text) {}

    bool ReadAll() const { return !_failed && _rest.empty(); }

    // Takes one character if it is among those given. A miss is not a failure, which lets callers
    // probe for optional parts.
    bool Skip(std::string_view anyOf) {
        if (_rest.empty() || anyOf.find(_rest.front()) == std::string_view::npos) return false;
        _rest.remove_prefix(1);
        return true;
    }

    // Takes at least one digit and at most `mostDigits`, leaving the rest: Number(2) on "183"
    // gives 18 and leaves "3" for the next read to reject.
    int Number(int mostDigits) {
        _failed |= !AtDigit();
        int number = 0;
        for (int i = 0; i < mostDigits && AtDigit(); ++i) number = number * 10 + TakeDigit();
        return number;
    }

    int NumberAfter(std::string_view separators) {
        _failed |= !Skip(separators);
        return Number(2);
    }

    TimeSpan Fraction() {
        _failed |= !AtDigit();
        TimeSpan fraction;
        // For "25" this adds 2 * 1'000'000 and 5 * 100'000, so 2'500'000 ticks. After the seventh
        // digit the unit is 0: further digits are consumed but add nothing.
        for (int64_t unit = TimeSpan::kTicksPerSecond / 10; AtDigit(); unit /= 10) fraction.Ticks += TakeDigit() * unit;
        return fraction;
    }

    // "+09:00" gives 540 minutes and "-0330" gives -210, the colon being optional. Without a zone
    // the offset is zero and nothing fails.
    TimeSpan ZoneOffset() {
        if (Skip("Z")) return {};
        const int sign = Skip("+") ? 1 : Skip("-") ? -1 : 0;
        if (sign == 0) return {};
        const int hours = Number(2);
        Skip(":");
        return TimeSpan::FromMinutes(sign * (hours * 60 + Number(2)));
    }

private:
    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    int TakeDigit() {
        const int digit = _rest.front() - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _failed = false;
};

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<DateTime> moment = Compose(year, month, day, hour, minute, second);
    Require(moment, "There is no moment {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second);
    return *moment;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateReader reader(text);
    const int year = reader.Number(4);
    const int month = reader.NumberAfter("-/");
    const int day = reader.NumberAfter("-/");
    int hour = 0;
    int minute = 0;
    int second = 0;
    TimeSpan adjustment;
    if (reader.Skip("T ")) {
        hour = reader.Number(2);
        minute = reader.NumberAfter(":");
        if (reader.Skip(":")) second = reader.Number(2);
        if (reader.Skip(".")) adjustment = reader.Fraction();
        // Local time is UTC plus the offset, so the offset is taken away: 18:30+09:00 becomes
        // 09:30 UTC.
        adjustment -= reader.ZoneOffset();
    }
    const std::optional<DateTime> moment = Compose(year, month, day, hour, minute, second);
    if (!moment || !reader.ReadAll()) return std::nullopt;
    // An offset can push a moment on the first day of year 1 below tick 0; such a result is raised
    // to the earliest moment.
    return std::max(*moment + adjustment, DateTime{});
}

int DateTime::DaysInMonth(int year, int month) {
    Require(month >= 1 && month <= 12, "There is no month {}", month);
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const {
    return static_cast<int>(std::chrono::year_month_day(DayOf(*this)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).day()));
}

Weekday DateTime::DayOfWeek() const {
    // The cast relies on Weekday listing its days from Sunday as 0, as c_encoding does.
    return static_cast<Weekday>(std::chrono::weekday(DayOf(*this)).c_encoding());
}

DateTime DateTime::AddMonths(int count) const {
    // Counts months with January as 0, so that division carries into the year. 2031-01-31 plus one
    // month is 2031 * 12 + 0 + 1 = 24'373, hence year 2031, month 2, and the day drops to 28. A
    // result outside the years 1 to 9999 ends in a checked error.
    const int months = Year() * 12 + Month() - 1 + count;
    const int year = months / 12;
    const int month = months % 12 + 1;
    return FromCalendar(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

}  // namespace corvane
