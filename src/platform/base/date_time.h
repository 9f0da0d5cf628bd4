// Moments and durations in ticks of 100 ns. A DateTime has no zone of its own; its ticks count from the year 1.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t Ticks = 0;

    static constexpr TimeSpan FromMilliseconds(double count) { return Of(count, kTicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double count) { return Of(count, kTicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double count) { return Of(count, kTicksPerMinute); }
    static constexpr TimeSpan FromHours(double count) { return Of(count, kTicksPerHour); }
    static constexpr TimeSpan FromDays(double count) { return Of(count, kTicksPerDay); }

    // The components, all with the sign of the whole.
    constexpr int Days() const { return static_cast<int>(Ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(Ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(Ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(Ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(Ticks / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(Ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(Ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(Ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(Ticks) / kTicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return {-Ticks}; }
    constexpr TimeSpan operator+(TimeSpan other) const { return {Ticks + other.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return {Ticks - other.Ticks}; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Whole units are converted apart from the fraction, since a double cannot hold decades to the tick.
    static constexpr TimeSpan Of(double count, int64_t unit) {
        const auto whole = static_cast<int64_t>(count);
        const double rest = (count - static_cast<double>(whole)) * static_cast<double>(unit);
        return {whole * unit + static_cast<int64_t>(rest + (rest < 0 ? -0.5 : 0.5))};
    }
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The default is the earliest moment, 0001-01-01 00:00:00.
    int64_t Ticks = 0;

    // A date or time that does not exist is a checked error.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime FromUnixSeconds(int64_t seconds) {
        return {kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond};
    }
    // Reads "2031-04-09", optionally followed by 'T' or a space, "18:30", ":05", ".1234567" and "Z" or "+09:00".
    // A text with an offset gives the moment in UTC.
    static std::optional<DateTime> Parse(std::string_view text);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    Weekday DayOfWeek() const;
    constexpr TimeSpan TimeOfDay() const { return {Ticks % TimeSpan::kTicksPerDay}; }
    constexpr DateTime Date() const { return *this - TimeOfDay(); }
    constexpr int64_t UnixSeconds() const { return (Ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond; }

    constexpr DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    constexpr DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    constexpr DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    constexpr DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    // A day that the month lacks becomes its last.
    DateTime AddMonths(int count) const;

    constexpr DateTime operator+(TimeSpan span) const { return {Ticks + span.Ticks}; }
    constexpr DateTime operator-(TimeSpan span) const { return {Ticks - span.Ticks}; }
    constexpr TimeSpan operator-(DateTime other) const { return {Ticks - other.Ticks}; }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace corvane
