#include "platform/base/format.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/base/utf.h"

namespace corvane {
namespace {

std::string Padded(int number, size_t width) {
    return fmt::format("{:0{}}", number, width);
}

std::string TimeField(TimeSpan time, char letter, size_t width) {
    switch (letter) {
        case 'd': return Padded(time.Days(), width);
        case 'H':
        case 'h': return Padded(time.Hours(), width);
        case 'm': return Padded(time.Minutes(), width);
        case 's': return Padded(time.Seconds(), width);
        case 'f': return Padded(static_cast<int>(time.Ticks % TimeSpan::kTicksPerSecond), 7).substr(0, width);
        default: return std::string(width, letter);
    }
}

std::string DateField(DateTime moment, char letter, size_t width) {
    switch (letter) {
        case 'y': return Padded(width > 2 ? moment.Year() : moment.Year() % 100, width);
        case 'M': return Padded(moment.Month(), width);
        case 'd': return Padded(moment.Day(), width);
        case 'h': return Padded((moment.Hour() + 11) % 12 + 1, width);
        case 't': return moment.Hour() < 12 ? "AM" : "PM";
        default: return TimeField(moment.TimeOfDay(), letter, width);
    }
}

// Each run of one character is a field; `field` writes the runs that it does not know as they stand.
template <class Time>
std::string ExpandTimePattern(Time time, std::string_view pattern, std::string (*field)(Time, char, size_t)) {
    std::string text;
    while (!pattern.empty()) {
        const char first = pattern.front();
        size_t length = 0;
        if (first == '\\') {
            text += pattern.substr(1, 1);
            length = 2;
        } else if (first == '\'') {
            const std::string_view literal = pattern.substr(1, pattern.find('\'', 1) - 1);
            text += literal;
            length = literal.size() + 2;
        } else {
            length = std::min(pattern.find_first_not_of(first), pattern.size());
            text += field(time, first, length);
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return text;
}

struct ValueWriter {
    std::string_view pattern;

    std::string operator()(std::string_view text) const { return std::string(text); }
    std::string operator()(auto number) const { return FormatNumber(number, pattern); }

    std::string operator()(DateTime moment) const {
        return ExpandTimePattern(moment, pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern, DateField);
    }

    std::string operator()(TimeSpan span) const {
        if (span.Ticks < 0) return "-" + (*this)(-span);
        const std::string_view usual = span.Days() > 0 ? "d.hh:mm:ss" : "hh:mm:ss";
        return ExpandTimePattern(span, pattern.empty() ? usual : pattern, TimeField);
    }
};

// `placeholder` is what stands between the braces.
std::string Expand(std::string_view placeholder, std::span<const FormatArg> args, std::string_view wholeText) {
    const size_t colon = placeholder.find(':');
    const std::string_view pattern = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
    const std::string_view position = placeholder.substr(0, colon);
    const size_t comma = position.find(',');

    const std::optional<size_t> index = TryParse<size_t>(position.substr(0, comma));
    const std::optional<int16_t> width =
        TryParse<int16_t>(comma == std::string_view::npos ? "0" : position.substr(comma + 1));
    Require(index && width && *index < args.size(), "Nothing fills {{{}}} in \"{}\"", placeholder, wholeText);

    const std::string value = args[*index].ToString(pattern);
    if (*width == 0) return value;
    const std::string padding(std::max(std::abs(*width) - static_cast<int>(Utf16Length(value)), 0), ' ');
    return *width > 0 ? padding + value : value + padding;
}

}  // namespace

std::string FormatArg::ToString(std::string_view pattern) const {
    return std::visit(ValueWriter{pattern}, _value);
}

std::string FormatList(std::string_view text, std::span<const FormatArg> args) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') {
            result += c;
        } else if (i + 1 < text.size() && text[i + 1] == c) {
            result += text[++i];
        } else {
            const size_t close = text.find('}', i);
            Require(c == '{' && close != std::string_view::npos, "Unmatched brace in \"{}\"", text);
            result += Expand(text.substr(i + 1, close - i - 1), args, text);
            i = close;
        }
    }
    return result;
}

}  // namespace corvane
