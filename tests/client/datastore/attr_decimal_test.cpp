// Exact decimals from single-precision values, as the attribute texts use them.
#include <gtest/gtest.h>

#include "client/datastore/attr_decimal.h"

namespace corvane {
namespace {

// Checks that a float is read as the short decimal it was written as, so that 0.29f times 100
// floors to 29, although its binary value lies just under 0.29 and would give 28.
TEST(AttrDecimal, FloatsBecomeTheirSevenDigitDecimals) {
    struct Case {
        float value;
        const char* twoDecimals;
        const char* hundredTimesFloored;
    };
    // ToText rounds halves away from zero, so -0.125 gives -0.13 and 0.005 gives 0.01. Floor goes
    // down instead: -12.5 gives -13 and 0.5 gives 0.
    for (const Case& c : {Case{0.15f, "0.15", "15"}, Case{0.29f, "0.29", "29"}, Case{1234.9f, "1234.9", "123490"},
                          Case{-0.125f, "-0.13", "-13"}, Case{0.005f, "0.01", "0"}, Case{1e-12f, "0", "0"},
                          Case{3.3333333f, "3.33", "333"}}) {
        SCOPED_TRACE(c.value);
        const AttrDecimal decimal = AttrDecimal::FromFloat(c.value);
        EXPECT_EQ(decimal.ToText(2), c.twoDecimals);
        EXPECT_EQ(decimal.Times100().Floor().ToText(0), c.hundredTimesFloored);
    }
}

TEST(AttrDecimal, FloorsGoDownAndTruncationTowardZero) {
    const AttrDecimal negative = AttrDecimal::FromFloat(-2.5f);
    EXPECT_EQ(negative.Floor().ToText(0), "-3");
    EXPECT_EQ(negative.Truncate(), -2);
    EXPECT_EQ(AttrDecimal::FromFloat(2.999f).FloorHundredths().ToText(3), "2.99");
    EXPECT_EQ((AttrDecimal::FromFloat(900) * AttrDecimal::FromFloat(0.1f)).ToText(2), "90");
}

}  // namespace
}  // namespace corvane
