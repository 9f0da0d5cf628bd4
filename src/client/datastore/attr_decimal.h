// Exact decimal arithmetic on attribute values, so that a rate of 0.15 shows as 15 and not as 14.99.
//
// A float becomes the decimal of its shortest form with at most seven significant digits; sums, products, floors and
// the texts that follow are then exact, down to a billionth.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

class AttrDecimal {
public:
    static constexpr int64_t kOne = 1'000'000'000;

    AttrDecimal() = default;
    static AttrDecimal FromFloat(float value);
    static AttrDecimal FromUnits(int64_t units) { return AttrDecimal(units); }

    AttrDecimal operator+(AttrDecimal other) const { return AttrDecimal(_units + other._units); }
    AttrDecimal operator-(AttrDecimal other) const { return AttrDecimal(_units - other._units); }
    AttrDecimal operator-() const { return AttrDecimal(-_units); }
    AttrDecimal operator*(AttrDecimal other) const;
    AttrDecimal Times100() const { return AttrDecimal(_units * 100); }
    // Down to a whole number, and down to hundredths.
    AttrDecimal Floor() const { return FloorTo(kOne); }
    AttrDecimal FloorHundredths() const { return FloorTo(kOne / 100); }
    // The whole part, toward zero.
    int64_t Truncate() const { return _units / kOne; }

    int Sign() const { return (_units > 0) - (_units < 0); }
    float ToFloat() const { return static_cast<float>(static_cast<double>(_units) / kOne); }
    // At most that many decimals, halves away from zero, no trailing zeros: "0.##" for two.
    std::string ToText(int maxDecimals) const;

private:
    explicit AttrDecimal(int64_t units) : _units(units) {}
    AttrDecimal FloorTo(int64_t step) const;

    int64_t _units = 0;
};

}  // namespace corvane
