// An exact decimal number, for the few display values that the game works out in decimal rather than binary
// arithmetic, so that 0.15 read from a table shows as 15 and not as 14.999999.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

class DecimalNumber {
public:
    DecimalNumber() = default;
    static DecimalNumber FromInteger(int64_t value) { return {value, 0}; }
    // The text of a plain decimal such as "-0.0500000007450581". Anything else is a checked error.
    static DecimalNumber Parse(std::string_view text);
    // A single-precision value keeps its 7 significant digits, as it reads; a double keeps 15.
    static DecimalNumber FromFloat(float value);
    static DecimalNumber FromDouble(double value);

    // Nearest to the exact value.
    float ToFloat() const;
    double ToDouble() const;
    std::string ToString() const;

    DecimalNumber operator+(const DecimalNumber& other) const;
    DecimalNumber operator-(const DecimalNumber& other) const;
    DecimalNumber operator*(const DecimalNumber& other) const;
    bool operator<(const DecimalNumber& other) const;
    bool operator>(const DecimalNumber& other) const { return other < *this; }
    bool operator==(const DecimalNumber& other) const;

    // Towards negative infinity.
    DecimalNumber Floor() const;

private:
    DecimalNumber(__int128 units, int scale) : _units(units), _scale(scale) {}
    static DecimalNumber FromRounded(double value, int significantDigits);
    DecimalNumber Rescaled(int scale) const;
    DecimalNumber Normalised() const;

    __int128 _units = 0;  // the value is _units / 10^_scale
    int _scale = 0;
};

}  // namespace corvane
