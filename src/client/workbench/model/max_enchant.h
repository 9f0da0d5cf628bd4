// How consuming units raises another unit's stat caps: the points a material gives each stat, the cap those points
// climb to, and whether a material would raise anything at all. The max-enchant screen and its material picker
// preview with these and the world server applies them.
#pragma once

#include <array>
#include <cstdint>

#include "client/workbench/model/unit_enchant.h"

namespace corvane {

class GameTables;
struct Table_PC;

using StatShares = std::array<double, kEnchantStats>;

struct CapClimb {
    int32_t level = 0;  // the cap reached
    int64_t spent = 0;  // the points the levels above the old cap took
};

namespace MaxEnchant {

// The points a material of that row and grade gives each stat: its grade's offer times its class and role's share.
StatShares MaterialPoints(const GameTables& tables, const Table_PC& material, int grade);
// Whether the shares of the material's class and role add up to the whole offer (within rounding).
bool SharesAreWhole(const GameTables& tables, const Table_PC& material);
// The cap that `points` carry a stat from `cap`: each level costs its own row's need, and the climb stops at the
// first level without a row.
CapClimb Climb(const GameTables& tables, int32_t cap, int64_t points);
// Whether a stat at `cap` can use a material's `points` at all, `total` being the stat's gathered points with every
// chosen material's, this one's included: not when there is no level above the cap, nor when the total without this
// material already pays every level to the top of the table.
bool CanUse(const GameTables& tables, int32_t cap, double total, double points);
// Where the picker's preview gauge of a stat ends: the cap reached plus the share of the next level's need that the
// points left over fill.
float GaugeTarget(const GameTables& tables, int32_t cap, double points);
// The points that the level after `cap` needs, or the largest count when there is none.
int32_t NextNeed(const GameTables& tables, int32_t cap);

}  // namespace MaxEnchant
}  // namespace corvane
