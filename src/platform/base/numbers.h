// Rounding and reading numbers, the same way on every platform and in every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The game's ordinary rounding: a half goes to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);
double RoundHalfAway(double value, int decimals = 0);

// These saturate at the ends of int, and give 0 for a NaN.
int RoundToInt(double value);  // a half goes to the even neighbour
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);

// The whole text, blanks around it apart, must be one decimal number that T can hold. T is any integer type, float or
// double.
template <class T>
std::optional<T> TryParse(std::string_view text);

[[noreturn]] void ThrowNotANumber(std::string_view text);

// The same, where anything else is a checked error.
template <class T>
T Parse(std::string_view text) {
    const std::optional<T> number = TryParse<T>(text);
    if (!number) ThrowNotANumber(text);
    return *number;
}

}  // namespace corvane
