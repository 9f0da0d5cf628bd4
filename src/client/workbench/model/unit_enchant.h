// How a unit spends its enchant points on its stats: the budget its level gives, what a point adds to a stat, the
// points left after a distribution, and which steps are allowed. The unit enchant tab previews with these and the
// world server applies them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

class GameTables;
struct PCInfo;
struct PCEnchantInfo;
struct PCMaxEnchantAttrInfo;

// The stats that take points, by ACTOR_ATTR_TYPE number: 0 attack, 1 defence, 2 HP, 3 evasion, 5 critical, 6
// accuracy; 4 (turn speed) takes none.
inline constexpr int kEnchantStats = 7;
using StatPoints = std::array<int64_t, kEnchantStats>;

// A stat's cap and the points gathered toward its next level, as members of the unit's cap record.
struct StatCapFields {
    int32_t* level = nullptr;
    double* gathered = nullptr;
};

namespace UnitEnchant {

// Whether the stat takes points at all.
bool TakesPoints(int stat);
// The attribute amount `points` add to the stat whose one point adds `statUpValue`, worked out in decimal to 15
// significant digits, so that three points of 0.1 add exactly 0.3.
double Gain(double statUpValue, int64_t points);
// The points a unit of this level may spend in all.
uint16_t BudgetForLevel(const GameTables& tables, int level);
// The level cap that every stat starts with.
int32_t DefaultCap(const GameTables& tables);
// The members of the stat's cap; none for a stat without one.
StatCapFields CapFields(PCMaxEnchantAttrInfo& caps, int stat);
// A unit's cap of the stat, -1 for a stat without a cap.
int32_t CapOf(const PCMaxEnchantAttrInfo& caps, int stat);
// The stat's stored level: the points already spent on it.
int64_t StoredLevel(const PCInfo& pc, int stat);
// The points left of the budget after the stored levels and the added ones; never below 0.
int64_t Remaining(const PCInfo& pc, const StatPoints& added);
// Whether one more point on the stat is allowed: a point must be left and the stat must stay within its cap.
bool AllowsPlus(const PCInfo& pc, const StatPoints& added, int stat);
// The request's points, by stat.
StatPoints FromRequest(const PCEnchantInfo& info);
// The three digits of the remaining count: hundreds (with anything above), tens, ones.
std::array<int64_t, 3> Digits(int64_t remaining);

}  // namespace UnitEnchant
}  // namespace corvane
