/*
 * Reckons equipment enchanting from the game tables. Reach spends a point total level by level,
 * using Requirement for the price of each, and its pointsInto and nextNeed are the kind of pair
 * that BarFill divides. Cost is separate: it reads the row of the target's current level and
 * prices the material points alone.
 */
#include "client/workbench/model/equip_enchant.h"

#include <algorithm>
#include <cmath>

#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"

namespace corvane::EquipEnchant {
namespace {

std::string GradeOf(const Table_ItemEquip& equip) {
    return std::to_string(equip.ItemGrade);
}

}  // namespace

int MaterialPoints(const GameTables& tables, std::string_view materialKey) {
    return tables.GetEnchantCost(materialKey);
}

int Requirement(const GameTables& tables, const Shared<Table_ItemEquip>& equip, int level) {
    return tables.GetEnchantRequire(GradeOf(*equip), level, equip);
}

EquipEnchantLevel Reach(const GameTables& tables, const Shared<Table_ItemEquip>& equip, int level, double totalPoints) {
    const int highest = Const::MAX_ITEM_ENCHANT_LEVEL;
    int reached = level;
    // Example from level 3 with needs of 100, 150 and 200 for the next levels and 300 points:
    // level 4 leaves 200, level 5 leaves 50, and level 6 is out of reach, so the result is level
    // 5, two up, 50 points in and 200 needed.
    double left = totalPoints - Requirement(tables, equip, level + 1);
    if (left >= 0) {
        reached = level + 1;
        while (reached < highest) {
            const int need = Requirement(tables, equip, reached + 1);
            if (left - need < 0) break;
            left -= need;
            ++reached;
        }
    }
    // A target already at the top stays there, whatever the points.
    reached = std::min(reached, highest);
    // Summed afresh after the limit above, so that a level it took back is not charged and the
    // points stay in pointsInto.
    int used = 0;
    for (int next = level + 1; next <= reached; ++next) used += Requirement(tables, equip, next);
    return {.reached = reached,
            .upCount = std::max(reached - level, 0),
            .pointsInto = totalPoints - used,
            .nextNeed = Requirement(tables, equip, reached + 1)};
}

float BarFill(double totalPoints, int nextNeed) {
    if (nextNeed <= 0) return 1.0f;
    return static_cast<float>(totalPoints / nextNeed);
}

std::optional<std::array<int32_t, 3>> Cost(const GameTables& tables, int level, double materialPoints, float discount) {
    const Shared<Table_EnchantCost> row = tables.GetTableEnchantCost(std::to_string(level));
    if (materialPoints <= 0 || !row) return std::nullopt;
    const auto one = [&](int32_t ratio) {
        const float full = static_cast<float>(ratio) * static_cast<float>(materialPoints);
        // The discount comes off before truncation: ratio 3, 50 points and a discount of 0.25 give
        // 150 - 37.5 = 112.5, so 112. Another order of these float operations could truncate to a
        // different figure.
        return static_cast<int32_t>(std::trunc(full - discount * full));
    };
    return std::array<int32_t, 3>{one(row->EquipUpMetalRatio), one(row->EquipUpNutrientRatio),
                                  one(row->EquipUpPowerRatio)};
}

}  // namespace corvane::EquipEnchant
