// The process's one source of time, which tests and journeys replace with a clock they step by hand.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/date_time.h"

namespace corvane {

// Every clock may be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    // The innermost ScopedClock's, else the system's.
    static const Clock& Current();

    virtual DateTime UtcNow() const = 0;
    // Time since an arbitrary start. Setting the device's date does not move it, and it counts through a suspend.
    virtual TimeSpan Monotonic() const = 0;
    // Local time minus UTC at that moment.
    virtual TimeSpan UtcOffset(DateTime utc) const = 0;

    DateTime ToLocal(DateTime utc) const { return utc + UtcOffset(utc); }
    DateTime LocalNow() const { return ToLocal(UtcNow()); }
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    TimeSpan Monotonic() const override;
    TimeSpan UtcOffset(DateTime utc) const override;
};

// Stands still until it is advanced. Its local time is UTC.
class ManualClock final : public Clock {
public:
    // 2030-01-07 12:00:00, a Monday.
    static constexpr DateTime kDefaultStart = DateTime::FromUnixSeconds(1'894'017'600);

    explicit ManualClock(DateTime start = kDefaultStart) : _startTicks(start.Ticks) {}

    void Advance(TimeSpan span) { _elapsedTicks += span.Ticks; }
    // Changes the date as a user would: the monotonic time stays.
    void SetUtcNow(DateTime now) { _startTicks = now.Ticks - _elapsedTicks; }

    DateTime UtcNow() const override { return {_startTicks + _elapsedTicks}; }
    TimeSpan Monotonic() const override { return {_elapsedTicks}; }
    TimeSpan UtcOffset(DateTime) const override { return {}; }

private:
    std::atomic<int64_t> _startTicks;
    std::atomic<int64_t> _elapsedTicks = 0;
};

// Makes a clock the current one for as long as this lives.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* _previous;
};

}  // namespace corvane
