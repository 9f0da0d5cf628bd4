/*
 * Reads the system's clocks as ticks, and keeps one process-wide pointer to an injected clock that
 * takes precedence over them. Scoped clocks form a stack through that pointer, since each puts
 * back the one it found, so they must end in the reverse order of their creation.
 */
#include "platform/base/clock.h"

#include <ctime>

namespace corvane {
namespace {

std::atomic<const Clock*> injectedClock = nullptr;

TimeSpan Read(clockid_t source) {
    constexpr int kNanosecondsPerTick = 100;
    timespec now{};
    clock_gettime(source, &now);
    // One and a half seconds is 10'000'000 + 500'000'000 / 100 = 15'000'000 ticks.
    return {now.tv_sec * TimeSpan::kTicksPerSecond + now.tv_nsec / kNanosecondsPerTick};
}

}  // namespace

const Clock& Clock::Current() {
    static const SystemClock system;
    const Clock* injected = injectedClock;
    return injected ? *injected : system;
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixSeconds(0) + Read(CLOCK_REALTIME);
}

TimeSpan SystemClock::Monotonic() const {
    return Read(CLOCK_BOOTTIME);
}

TimeSpan SystemClock::UtcOffset(DateTime utc) const {
    const time_t seconds = utc.UnixSeconds();
    tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    return {local.tm_gmtoff * TimeSpan::kTicksPerSecond};
}

ScopedClock::ScopedClock(const Clock& clock) : _previous(injectedClock.exchange(&clock)) {}

ScopedClock::~ScopedClock() {
    injectedClock = _previous;
}

}  // namespace corvane
