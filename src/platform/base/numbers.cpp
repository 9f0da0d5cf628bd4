/*
 * Rounds by scaling with a power of ten, and reads numbers with from_chars, which ignores the
 * locale. The four conversions to int all end in TruncateToInt, which alone deals with NaN and
 * with values beyond int.
 */
#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace corvane {

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, by default to nearest even: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value * scale) / scale;
}

double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, because casting a double outside int's range is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so one is dropped; "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T number{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The template's body is visible only here, so a further type needs its own line or will not link.
template std::optional<int8_t> TryParse(std::string_view);
template std::optional<uint8_t> TryParse(std::string_view);
template std::optional<int16_t> TryParse(std::string_view);
template std::optional<uint16_t> TryParse(std::string_view);
template std::optional<int32_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

void ThrowNotANumber(std::string_view text) {
    Fail("\"{}\" is not a number of the expected kind", text);
}

}  // namespace corvane
