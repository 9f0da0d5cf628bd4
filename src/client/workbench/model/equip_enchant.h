// What enchanting a piece of equipment with other pieces gives and costs. The enchant tab previews these figures and
// the world server applies them, from this one reckoning.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct Table_ItemEquip;

struct EquipEnchantLevel {
    int reached = 0;        // the level the points carry the target to, at most the highest
    int upCount = 0;        // levels gained
    double pointsInto = 0;  // points past the last level reached, toward the next
    int nextNeed = 0;       // points the level after `reached` needs
};

namespace EquipEnchant {

// The points one material gives: the offer of its own grade.
int MaterialPoints(const GameTables& tables, std::string_view materialKey);
// The points that level `level` needs for this piece (0 for level 0 or below).
int Requirement(const GameTables& tables, const Shared<Table_ItemEquip>& equip, int level);
// Where `totalPoints` (the target's own and its materials') carries a target now at `level`.
EquipEnchantLevel Reach(const GameTables& tables, const Shared<Table_ItemEquip>& equip, int level, double totalPoints);
// How full the bar toward the next level is; a level that needs nothing shows full.
float BarFill(double totalPoints, int nextNeed);
// Metal, nutrient and power for `materialPoints` at the target's level, less the research's share `discount`
// (single precision, truncated); none when the level has no cost row or there are no points.
std::optional<std::array<int32_t, 3>> Cost(const GameTables& tables, int level, double materialPoints, float discount);

}  // namespace EquipEnchant
}  // namespace corvane
