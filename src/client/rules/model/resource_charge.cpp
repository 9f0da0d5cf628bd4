/*
 * Works in doubles, so that a huge number of charges stops at the cap instead of wrapping an
 * integer product.
 */
#include "client/rules/model/resource_charge.h"

#include <algorithm>
#include <cmath>

namespace corvane::ResourceCharge {

double Cap(double firstLevel, double perLevel, int accountLevel) {
    return firstLevel + static_cast<double>(std::max(accountLevel, 1) - 1) * perLevel;
}

uint32_t Charged(uint32_t held, uint64_t charges, int64_t perCharge, double cap) {
    if (perCharge <= 0 || charges == 0 || static_cast<double>(held) >= cap) return held;
    // The cap is floored because the result is in whole units: 90 held, 3 charges of 5 and a cap
    // of 100.5 give min(100, 105) = 100.
    const double filled = std::min(
        std::floor(cap), static_cast<double>(held) + static_cast<double>(charges) * static_cast<double>(perCharge));
    return static_cast<uint32_t>(std::max(filled, static_cast<double>(held)));
}

}  // namespace corvane::ResourceCharge
