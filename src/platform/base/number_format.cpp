/*
 * Brings a number to decimal digits with a point position, brings a pattern to a Layout, and lets
 * Write round the one and lay it out by the other. A pattern is either a standard letter with an
 * optional digit count or a custom picture made of 0, #, comma and point. Hexadecimal, NaN, the
 * infinities and integers without a pattern leave early and never become a Decimal.
 */
#include "platform/base/number_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace corvane {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kIntegerDigits = 20;

// Patterns round the number's decimal digits, not its binary value, so that 2.675 with two decimals reads 2.68.
struct Decimal {
    bool negative = false;
    std::string digits;  // Empty for zero; no zeros at either end.
    int point = 0;       // How many digits stand before the decimal point; may lie outside `digits`.

    // The point must be counted before the trailing zeros go: "1200" with point 4 is kept as "12"
    // with point 4, and DigitAt supplies the zeros again.
    Decimal(bool isNegative, std::string_view allDigits, int pointPosition)
        : negative(isNegative), digits(TrimEnd(allDigits, "0")), point(pointPosition) {}

    int Count() const { return static_cast<int>(digits.size()); }
    char DigitAt(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }

    // Keeps `decimals` places after the point, a half going away from zero. For 2.675 and two
    // decimals the digits are "2675" and the point is 1, so three digits stay, the next one is 5,
    // and "267" becomes "268".
    void Round(int decimals) {
        const int kept = point + decimals;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::clamp(kept, 0, Count()));
        // A nine that is rounded up becomes a zero and carries to its left, so trailing nines are
        // simply dropped. If nothing is left, the carry makes a new leading digit: 9.99 with one
        // decimal trims "99" to nothing and ends as "1" with point 2, which is 10.
        digits = TrimEnd(digits, up ? "9" : "0");
        if (!up) return;
        if (digits.empty()) {
            digits = "0";
            ++point;
        }
        ++digits.back();
    }
};

struct Layout {
    std::string_view prefix;
    std::string_view suffix;
    int leastWholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
    bool percent = false;
};

std::string Write(Decimal number, const Layout& layout) {
    if (layout.percent) number.point += 2;
    number.Round(layout.mostDecimals);
    // What rounds to zero loses its sign, so -0.004 with two decimals reads 0.00. Its old point
    // goes too, or it would still ask for decimals.
    if (number.digits.empty()) number = Decimal(false, "", 0);

    std::string text = number.negative ? "-" : "";
    text += layout.prefix;
    // Counts down the places left of the point. A place before the first digit reads as '0', which
    // gives the padding.
    for (int left = std::max(number.point, layout.leastWholeDigits); left > 0; --left) {
        text += number.DigitAt(number.point - left);
        if (layout.grouped && left > 1 && left % 3 == 1) text += ',';
    }
    const int decimals = std::max(number.Count() - number.point, layout.leastDecimals);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.DigitAt(number.point + i);
    return text += layout.suffix;
}

// Plain notation from 0.0001 up to `precision` whole digits, otherwise scientific: a float of
// 1234567 stays as it is, 123456789 becomes 1.234568E+08 and 0.00001 becomes 1E-05. The decimals
// allowed are enough to keep all the digits, so Write cuts none here.
std::string WriteShortest(Decimal number, int precision) {
    constexpr int kSmallestPlainExponent = -4;
    const int exponent = number.point - 1;
    if (exponent < precision && exponent >= kSmallestPlainExponent) {
        return Write(number, {.mostDecimals = precision - exponent});
    }
    number.point = 1;
    return fmt::format("{}E{:+03}", Write(number, {.mostDecimals = precision}), exponent);
}

struct StandardPattern {
    char letter = 0;
    std::optional<int> digits;
};

std::optional<StandardPattern> ReadStandardPattern(std::string_view pattern) {
    if (pattern.empty() || !Contains("DFNPXdfnpx", pattern.substr(0, 1))) return std::nullopt;
    const std::optional<uint8_t> digits = TryParse<uint8_t>(pattern.substr(1));
    // A letter followed by anything but a small number is left to be read as a custom pattern.
    if (pattern.size() > 1 && !digits) return std::nullopt;
    return StandardPattern{pattern.front(), digits};
}

Layout LayoutOf(StandardPattern pattern) {
    const int decimals = pattern.digits.value_or(2);
    Layout layout{.leastDecimals = decimals, .mostDecimals = decimals};
    switch (pattern.letter) {
        case 'D':
        case 'd': return {.leastWholeDigits = std::max(pattern.digits.value_or(1), 1)};
        case 'F':
        case 'f': return layout;
        case 'P':
        case 'p':
            layout.percent = true;
            layout.suffix = " %";
            [[fallthrough]];
        case 'N':
        case 'n': layout.grouped = true; return layout;
        // Integers have handled X before this point, so only a real number gets here with it.
        default: Fail("The pattern {} is for whole numbers only", pattern.letter);
    }
}

// For "$#,##0.00 each" the prefix is "$", the suffix " each", the whole part "#,##0" and the
// decimals "00": at least one whole digit, exactly two decimals, grouped. The prefix and suffix
// are views into the pattern. A percent sign is printed where it stands and also scales the number
// by 100.
Layout LayoutOf(std::string_view customPattern) {
    const size_t first = customPattern.find_first_of("0#.");
    const size_t last = customPattern.find_last_of("0#");
    Require(last != std::string_view::npos, "\"{}\" is not a number pattern", customPattern);

    const std::string_view body = customPattern.substr(first, last + 1 - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view decimals = TrimStart(body.substr(whole.size()), ".");
    const std::string_view padded = TrimStart(whole, "#,");
    return {.prefix = customPattern.substr(0, first),
            .suffix = customPattern.substr(last + 1),
            .leastWholeDigits = static_cast<int>(padded.size() - std::ranges::count(padded, ',')),
            .leastDecimals = static_cast<int>(TrimEnd(decimals, "#").size()),
            .mostDecimals = static_cast<int>(decimals.size()),
            .grouped = Contains(whole, ","),
            .percent = Contains(customPattern, "%")};
}

std::string WriteByPattern(const Decimal& number, int precision, std::string_view pattern) {
    if (pattern.empty()) return WriteShortest(number, precision);
    const std::optional<StandardPattern> standard = ReadStandardPattern(pattern);
    return Write(number, standard ? LayoutOf(*standard) : LayoutOf(pattern));
}

std::string WriteInteger(bool negative, uint64_t bits, std::string_view pattern) {
    if (const std::optional<StandardPattern> standard = ReadStandardPattern(pattern)) {
        // Hexadecimal shows the two's complement bits, so -1 gives sixteen F's.
        if (standard->letter == 'X') return fmt::format("{:0{}X}", bits, standard->digits.value_or(1));
        if (standard->letter == 'x') return fmt::format("{:0{}x}", bits, standard->digits.value_or(1));
    }
    // Negating as unsigned gives the right magnitude even for the lowest int64_t, which has no
    // positive counterpart.
    const std::string digits = std::to_string(negative ? 0 - bits : bits);
    return WriteByPattern({negative, digits, static_cast<int>(digits.size())}, kIntegerDigits, pattern);
}

std::string WriteReal(double number, int precision, std::string_view pattern) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // 1234.5 as a float prints as "1.234500e+03", which gives the digits "1234500" and the point
    // 4. Limiting the digits to `precision` also hides the binary tail of a value such as 0.1.
    const std::vector<std::string> parts = Split(fmt::format("{:.{}e}", std::abs(number), precision - 1), 'e');
    return WriteByPattern({number < 0, Replace(parts[0], ".", ""), Parse<int>(parts[1]) + 1}, precision, pattern);
}

}  // namespace

std::string FormatNumber(int64_t number, std::string_view pattern) {
    return pattern.empty() ? std::to_string(number) : WriteInteger(number < 0, static_cast<uint64_t>(number), pattern);
}

std::string FormatNumber(uint64_t number, std::string_view pattern) {
    return pattern.empty() ? std::to_string(number) : WriteInteger(false, number, pattern);
}

std::string FormatNumber(float number, std::string_view pattern) {
    return WriteReal(number, kFloatDigits, pattern);
}

std::string FormatNumber(double number, std::string_view pattern) {
    return WriteReal(number, kDoubleDigits, pattern);
}

}  // namespace corvane
