// The game's text formats: "{0}" placeholders, number patterns and date patterns, all independent of the locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/date_time.h"
#include "platform/base/named_enum.h"
#include "platform/base/numbers.h"

namespace corvane {

// One value to be formatted. It only views a text, so it must not outlive the call it is passed to.
class FormatArg {
public:
    FormatArg(std::string_view text) : _value(text) {}
    FormatArg(const std::string& text) : _value(std::string_view(text)) {}
    FormatArg(const char* text) : _value(std::string_view(text)) {}
    FormatArg(float number) : _value(number) {}
    FormatArg(double number) : _value(number) {}
    FormatArg(DateTime moment) : _value(moment) {}
    FormatArg(TimeSpan span) : _value(span) {}

    template <std::integral T>
    FormatArg(T number) {
        if constexpr (std::is_same_v<T, bool>) {
            _value = std::string_view(number ? "True" : "False");
        } else if constexpr (std::is_signed_v<T>) {
            _value = static_cast<int64_t>(number);
        } else {
            _value = static_cast<uint64_t>(number);
        }
    }

    // An enumerator is written by name where it has one, else as its number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value) : _value(static_cast<int64_t>(value)) {
        if constexpr (NamedEnum<E>) {
            if (const std::string_view name = EnumName(value); !name.empty()) _value = name;
        }
    }

    std::string ToString(std::string_view pattern) const;

private:
    std::variant<std::string_view, int64_t, uint64_t, float, double, DateTime, TimeSpan> _value;
};

// Numbers: no pattern (floats with 7 significant digits, doubles with 15); "F2", "N0", "D3", "P1", "X2"; or a custom
// one of 0 # , . % and literals, such as "00", "#,0.#" and "0.##". Halves round away from zero. Zero under "#,#" is
// empty. Dates and spans: yyyy yy MM M dd d HH H hh h mm m ss s fff tt, with \x and 'text' for literals.
inline std::string ToString(const FormatArg& value, std::string_view pattern = {}) {
    return value.ToString(pattern);
}

// Replaces each {index[,width][:pattern]}; "{{" and "}}" are braces. A malformed placeholder, or one without its
// argument, is a checked error.
std::string FormatList(std::string_view text, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(text, {list.begin(), list.size()});
}

}  // namespace corvane
