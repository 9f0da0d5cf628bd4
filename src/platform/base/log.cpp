/*
 * Formats each line once, outside the lock, then prints it to standard error and copies it to
 * every live capture whose level it reaches. One mutex guards the console, the list of captures
 * and the lines they hold, so a capture may be built, drained or destroyed while other threads
 * log.
 */
#include "platform/base/log.h"

#include <array>
#include <mutex>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace corvane {
namespace {

struct Log {
    Log() { console.set_pattern("%H:%M:%S.%e %^%l%$: %v"); }

    std::mutex mutex;
    spdlog::logger console{"corvane", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<LogCapture*> captures;
};

// Never destroyed: other statics log from their destructors.
Log& TheLog() {
    static Log* const log = new Log;
    return *log;
}

spdlog::level::level_enum ToConsoleLevel(LogLevel level) {
    // Indexed by LogLevel's own order, so the two must change together.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return levels.at(static_cast<size_t>(level));
}

}  // namespace

void WriteLog(LogLevel level, fmt::string_view format, fmt::format_args args) {
    const std::string line = fmt::vformat(format, args);
    const std::lock_guard lock(TheLog().mutex);
    // Passed as finished text, so braces in it are not read as a format again.
    TheLog().console.log(ToConsoleLevel(level), spdlog::string_view_t(line));
    for (LogCapture* capture : TheLog().captures) {
        if (level >= capture->_lowest) capture->_lines.push_back(line);
    }
}

LogCapture::LogCapture(LogLevel lowest) : _lowest(lowest) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(TheLog().mutex);
    std::erase(TheLog().captures, this);
}

std::vector<std::string> LogCapture::Take() {
    const std::lock_guard lock(TheLog().mutex);
    return std::exchange(_lines, {});
}

}  // namespace corvane
