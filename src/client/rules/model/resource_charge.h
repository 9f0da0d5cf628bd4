// The lobby's resource charge: what each charge adds and the store's cap, which the resource bar shows and the
// server applies as its clock runs.
#pragma once

#include <cstdint>

namespace corvane::ResourceCharge {

// The store's cap at the account level: the cap of the first level and the growth of each level above it.
double Cap(double firstLevel, double perLevel, int accountLevel);

// What a resource holds after `charges` charges of `perCharge` each, never beyond the cap; one held at or over the
// cap (rewards can take it there) keeps what it has and gains nothing.
uint32_t Charged(uint32_t held, uint64_t charges, int64_t perCharge, double cap);

}  // namespace corvane::ResourceCharge
