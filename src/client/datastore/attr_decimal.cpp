/*
 * Rounds and prints the attribute decimals through the shared rules' helpers; the value stays a
 * decimal until the last step turns it into a double.
 */
#include "client/datastore/attr_decimal.h"

#include "client/rules/common.h"

namespace corvane {

AttrDecimal AttrDecimal::FloorHundredths() const {
    return AttrDecimal(Common::Get3Decimal(_value));
}

int64_t AttrDecimal::Truncate() const {
    // For -2.5 the negated value floors to 2 and is negated back to -2, where a plain floor would
    // give -3.
    const DecimalNumber whole = Sign() < 0 ? DecimalNumber() - (DecimalNumber() - _value).Floor() : _value.Floor();
    return static_cast<int64_t>(whole.ToDouble());
}

std::string AttrDecimal::ToText(int maxDecimals) const {
    switch (maxDecimals) {
        case 2: return Common::Demical2Point(_value.ToDouble());
        case 3: return Common::Demical3Point(_value.ToDouble());
        default: return ToString(FormatArg(_value.ToDouble()), maxDecimals <= 0 ? "0" : "0.####");
    }
}

}  // namespace corvane
