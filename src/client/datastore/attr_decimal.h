// The exact decimals of the attribute texts, so that a rate of 0.15 shows as 15 and not as 14.99: the shared rules'
// decimal number with the few steps that the texts take, and their number formats.
#pragma once

#include <cstdint>
#include <string>

#include "client/rules/model/decimal_number.h"

namespace corvane {

class AttrDecimal {
public:
    AttrDecimal() = default;
    // The decimal of the value's shortest form with at most seven significant digits.
    static AttrDecimal FromFloat(float value) { return AttrDecimal(DecimalNumber::FromFloat(value)); }

    AttrDecimal operator+(const AttrDecimal& other) const { return AttrDecimal(_value + other._value); }
    AttrDecimal operator-(const AttrDecimal& other) const { return AttrDecimal(_value - other._value); }
    AttrDecimal operator-() const { return AttrDecimal(DecimalNumber() - _value); }
    AttrDecimal operator*(const AttrDecimal& other) const { return AttrDecimal(_value * other._value); }
    AttrDecimal Times100() const { return AttrDecimal(_value * DecimalNumber::FromInteger(100)); }
    // Down to a whole number, and down to hundredths.
    AttrDecimal Floor() const { return AttrDecimal(_value.Floor()); }
    AttrDecimal FloorHundredths() const;
    // The whole part, toward zero.
    int64_t Truncate() const;

    int Sign() const { return (_value > DecimalNumber()) - (_value < DecimalNumber()); }
    float ToFloat() const { return _value.ToFloat(); }
    // At most that many decimals, halves away from zero, no trailing zeros: "0.##" for two.
    std::string ToText(int maxDecimals) const;

private:
    explicit AttrDecimal(DecimalNumber value) : _value(value) {}

    DecimalNumber _value;
};

}  // namespace corvane
