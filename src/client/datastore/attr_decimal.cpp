#include "client/datastore/attr_decimal.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace corvane {
namespace {

int64_t Pow10(int exponent) {
    int64_t result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

}  // namespace

AttrDecimal AttrDecimal::FromFloat(float value) {
    if (!std::isfinite(value)) return {};
    // Seven significant digits in scientific form: d.dddddde±x.
    const std::string text = fmt::format("{:.6e}", static_cast<double>(value));
    const bool negative = text.front() == '-';
    const size_t start = negative ? 1 : 0;
    const size_t e = text.find('e');
    int64_t digits = 0;
    for (size_t i = start; i < e; ++i) {
        if (text[i] != '.') digits = digits * 10 + (text[i] - '0');
    }
    // digits holds seven digits, i.e. the value times 10^(6 - exponent); the unit is 10^-9.
    const int shift = std::atoi(text.c_str() + e + 1) - 6 + 9;
    int64_t units = 0;
    if (shift >= 0) {
        units = shift > 12 ? 0 : digits * Pow10(shift);
    } else if (shift > -8) {
        units = digits / Pow10(-shift);
    }
    return AttrDecimal(negative ? -units : units);
}

AttrDecimal AttrDecimal::operator*(AttrDecimal other) const {
    const __int128 product = static_cast<__int128>(_units) * other._units / kOne;
    return AttrDecimal(static_cast<int64_t>(product));
}

AttrDecimal AttrDecimal::FloorTo(int64_t step) const {
    int64_t steps = _units / step;
    if (_units % step != 0 && _units < 0) --steps;
    return AttrDecimal(steps * step);
}

std::string AttrDecimal::ToText(int maxDecimals) const {
    const int64_t step = kOne / Pow10(maxDecimals);
    const int64_t magnitude = std::llabs(_units);
    const int64_t rounded = (magnitude + step / 2) / step;  // halves away from zero
    const int64_t scale = Pow10(maxDecimals);
    std::string text = (_units < 0 && rounded != 0) ? "-" : "";
    text += std::to_string(rounded / scale);
    int64_t fraction = rounded % scale;
    if (fraction == 0) return text;
    std::string decimals = fmt::format("{:0{}}", fraction, maxDecimals);
    while (decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

}  // namespace corvane
