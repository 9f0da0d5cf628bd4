// The process's log. Safe to call from any thread. Never pass it a token, key, device id or message body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace corvane {

// Error means a fault of the program or its content, and fails a journey. A peer's or a file's fault is a Warning.
enum class LogLevel { Debug, Info, Warning, Error };

void WriteLog(LogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, format, fmt::make_format_args(args...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, format, fmt::make_format_args(args...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, format, fmt::make_format_args(args...));
}

// Collects every line at or above a level for as long as it lives.
class LogCapture {
public:
    explicit LogCapture(LogLevel lowest = LogLevel::Error);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines collected since the last call.
    std::vector<std::string> Take();

private:
    friend void WriteLog(LogLevel, fmt::string_view, fmt::format_args);
    LogLevel _lowest;
    std::vector<std::string> _lines;
};

}  // namespace corvane
