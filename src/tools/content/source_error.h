// Errors in content sources, which name the file and line that a writer of content has to fix.
#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/base/error.h"

namespace corvane::content {

// A place in a source file; line 0 stands for the file as a whole.
struct SourcePlace {
    std::string file;
    int line = 0;

    std::string ToString() const { return line > 0 ? fmt::format("{}:{}", file, line) : file; }
};

class SourceError : public CheckedError {
public:
    SourceError(const SourcePlace& place, std::string_view message)
        : CheckedError(fmt::format("{}: {}", place.ToString(), message)) {}
};

template <class... Args>
[[noreturn]] void FailAt(const SourcePlace& place, fmt::format_string<Args...> format, Args&&... args) {
    throw SourceError(place, fmt::format(format, std::forward<Args>(args)...));
}

template <class Condition, class... Args>
void RequireAt(const Condition& condition, const SourcePlace& place, fmt::format_string<Args...> format,
               Args&&... args) {
    if (!condition) throw SourceError(place, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace corvane::content
