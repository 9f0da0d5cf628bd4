// Checked errors: what a missing row, object or index turns into in place of undefined behaviour.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace corvane {

class CheckedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowChecked(fmt::string_view format, fmt::format_args args);
// Reports the use of an absent value; `mangledType` is a typeid name.
[[noreturn]] void ThrowAbsent(const char* mangledType);
// A typeid name as it is written in the source, without namespaces.
std::string ReadableTypeName(const char* mangledType);

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    ThrowChecked(format, fmt::make_format_args(args...));
}

template <class Condition, class... Args>
void Require(const Condition& condition, fmt::format_string<Args...> format, Args&&... args) {
    if (!condition) ThrowChecked(format, fmt::make_format_args(args...));
}

}  // namespace corvane
