#include "client/rules/model/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

__int128 PowerOfTen(int exponent) {
    __int128 power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

template <class T>
T ReadBack(const std::string& text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

DecimalNumber DecimalNumber::Parse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    __int128 units = 0;
    int scale = 0;
    bool afterPoint = false;
    bool anyDigit = false;
    for (const char c : text) {
        // Only the first point is taken here; a second one falls through to the digit check and
        // fails. A point needs a digit on one side only, so ".5" and "5." are read, while "-" and
        // "." fail for want of a digit.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        Require(c >= '0' && c <= '9', "'{}' is no plain decimal number", text);
        units = units * 10 + (c - '0');
        anyDigit = true;
        if (afterPoint) ++scale;
    }
    Require(anyDigit, "'{}' is no plain decimal number", text);
    return DecimalNumber(negative ? -units : units, scale).Normalised();
}

DecimalNumber DecimalNumber::FromFloat(float value) {
    return FromRounded(value, 7);
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    return FromRounded(value, 15);
}

DecimalNumber DecimalNumber::FromRounded(double value, int significantDigits) {
    Require(std::isfinite(value), "{} has no decimal value", value);
    if (value == 0) return {};
    // "-d.dddddde+XX": the digits and the power of ten of the first one.
    const std::string text = fmt::format("{:.{}e}", value, significantDigits - 1);
    const size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const bool negative = text.front() == '-';
    // The digits hold no point, so Parse gives them scale 0 and leaves their trailing zeros alone,
    // which the scale below counts on. For example, 0.15 at 7 digits is 1.500000e-01: units
    // 1500000 at scale 6 + 1 = 7, normalised to 15 at scale 2.
    const __int128 units = Parse(digits)._units;
    // The digits stand for d.ddd × 10^exponent.
    const int scale = static_cast<int>(digits.size()) - 1 - exponent;
    DecimalNumber number = scale >= 0 ? DecimalNumber(units, scale) : DecimalNumber(units * PowerOfTen(-scale), 0);
    if (negative) number._units = -number._units;
    return number.Normalised();
}

std::string DecimalNumber::ToString() const {
    const bool negative = _units < 0;
    __int128 rest = negative ? -_units : _units;
    std::string digits;
    // Digits come out lowest first, and zero still yields one. The padding then makes room for a
    // digit before the point: 5 at scale 2 goes from "5" to "500", is reversed to "005" and ends
    // as "0.05".
    do {
        digits += static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    while (static_cast<int>(digits.size()) <= _scale) digits += '0';
    std::reverse(digits.begin(), digits.end());
    if (_scale > 0) digits.insert(digits.size() - _scale, ".");
    return negative ? "-" + digits : digits;
}

float DecimalNumber::ToFloat() const {
    return ReadBack<float>(ToString());
}

double DecimalNumber::ToDouble() const {
    return ReadBack<double>(ToString());
}

DecimalNumber DecimalNumber::operator+(const DecimalNumber& other) const {
    const int scale = std::max(_scale, other._scale);
    return DecimalNumber(Rescaled(scale)._units + other.Rescaled(scale)._units, scale).Normalised();
}

DecimalNumber DecimalNumber::operator-(const DecimalNumber& other) const {
    return *this + DecimalNumber(-other._units, other._scale);
}

DecimalNumber DecimalNumber::operator*(const DecimalNumber& other) const {
    return DecimalNumber(_units * other._units, _scale + other._scale).Normalised();
}

bool DecimalNumber::operator<(const DecimalNumber& other) const {
    const int scale = std::max(_scale, other._scale);
    return Rescaled(scale)._units < other.Rescaled(scale)._units;
}

bool DecimalNumber::operator==(const DecimalNumber& other) const {
    return !(*this < other) && !(other < *this);
}

DecimalNumber DecimalNumber::Floor() const {
    const __int128 unit = PowerOfTen(_scale);
    __int128 whole = _units / unit;
    // Integer division truncates towards zero, so a negative value with a remainder needs one more
    // step down: -1.5 is -15 / 10, which gives -1 and then -2.
    if (_units % unit != 0 && _units < 0) --whole;
    return DecimalNumber(whole, 0);
}

DecimalNumber DecimalNumber::Rescaled(int scale) const {
    // The new scale must be no smaller than the old one: PowerOfTen gives 1 for a negative
    // exponent, which would change the value.
    return DecimalNumber(_units * PowerOfTen(scale - _scale), scale);
}

DecimalNumber DecimalNumber::Normalised() const {
    DecimalNumber number = *this;
    while (number._scale > 0 && number._units % 10 == 0) {
        number._units /= 10;
        --number._scale;
    }
    return number;
}

}  // namespace corvane
