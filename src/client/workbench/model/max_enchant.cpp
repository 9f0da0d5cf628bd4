/*
 * Works out stat cap growth from table rows that are looked up by level number and hold the points
 * each level needs. Climb pays for levels in turn, and GaugeTarget turns its result and NextNeed
 * into a fractional level. CanUse walks the same rows on its own, because it must tell a shortage
 * of points from the end of the table.
 */
#include "client/workbench/model/max_enchant.h"

#include <cmath>
#include <limits>
#include <string>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"

namespace corvane::MaxEnchant {
namespace {

// Stands for "no further level" in NextNeed; GaugeTarget tests for it, so the two must agree.
constexpr int32_t kNoLevel = std::numeric_limits<int32_t>::max();

Shared<Table_PCEnchant_ReqReinforValue> LevelRow(const GameTables& tables, int64_t level) {
    return tables.GetTablePCEnchantReqReinforValue(std::to_string(level));
}

}  // namespace

StatShares MaterialPoints(const GameTables& tables, const Table_PC& material, int grade) {
    // Stays all zero when either row is absent. Index 4 is given no share below and remains 0.
    StatShares points{};
    const Shared<Table_PCEnchant_Proportion> shares =
        tables.GetTablePCEnchantProportion(material.ActorClassType, material.RoleType);
    const Shared<Table_PCEnchant_ReinforValue> offer = tables.GetTablePCEnchantReinforValue(std::to_string(grade));
    if (!shares || !offer) return points;
    const double g = offer->GiveReinforceValue;
    points[0] = g * shares->ATKPercentage;
    points[1] = g * shares->DEFPercentage;
    points[2] = g * shares->HPPercentage;
    points[3] = g * shares->EVADEPercentage;
    points[5] = g * shares->CRIPercentage;
    points[6] = g * shares->APPLYPercentage;
    return points;
}

bool SharesAreWhole(const GameTables& tables, const Table_PC& material) {
    const Shared<Table_PCEnchant_Proportion> s =
        tables.GetTablePCEnchantProportion(material.ActorClassType, material.RoleType);
    if (!s) return false;
    const double sum = s->ATKPercentage + s->DEFPercentage + s->HPPercentage + s->EVADEPercentage + s->APPLYPercentage +
                       s->CRIPercentage;
    // Fractions such as 0.1 have no exact binary form, so an exact comparison could reject shares
    // that do add up.
    return std::abs(sum - 1.0) < 1e-6;
}

CapClimb Climb(const GameTables& tables, int32_t cap, int64_t points) {
    CapClimb climb{.level = cap};
    int64_t rest = points;
    // From cap 5 with needs of 100, 150 and 300, 300 points reach level 7 with 250 spent. The
    // counter is 64-bit so that adding one to the largest cap cannot overflow.
    for (int64_t level = int64_t{cap} + 1;; ++level) {
        const Shared<Table_PCEnchant_ReqReinforValue> row = LevelRow(tables, level);
        if (!row || rest - row->NeedPoint < 0) return climb;
        rest -= row->NeedPoint;
        climb.spent += row->NeedPoint;
        climb.level = static_cast<int32_t>(level);
    }
}

bool CanUse(const GameTables& tables, int32_t cap, double total, double points) {
    int64_t level = int64_t{cap} + 1;
    if (!LevelRow(tables, level)) return false;
    double rest = total;
    for (;; ++level) {
        const Shared<Table_PCEnchant_ReqReinforValue> row = LevelRow(tables, level);
        // Here `rest` is what remains after paying to the top. With 50 left over, a material of 40
        // is not needed, since 10 would remain without it, but one of 60 is, since the others fall
        // 10 short.
        if (!row) return rest - points < 0;  // at the top: only points not already paid for are of use
        rest -= row->NeedPoint;
        // Some level is still not fully paid for, so more points help; a remainder of exactly 0
        // goes on to the next level.
        if (rest < 0) return true;
    }
}

float GaugeTarget(const GameTables& tables, int32_t cap, double points) {
    // Climb takes whole, non-negative points; any fraction comes back through `rest`, which is
    // taken from the unrounded figure. From cap 5 with needs of 100 and 150, 175 points reach
    // level 6 with 75 left, so the gauge ends at 6.5.
    const CapClimb climb = Climb(tables, cap, static_cast<int64_t>(std::floor(std::max(points, 0.0))));
    const int32_t need = NextNeed(tables, climb.level);
    // At the top of the table leftover points count for nothing, and the gauge rests on the whole
    // level.
    const double rest = need == kNoLevel ? 0.0 : points - static_cast<double>(climb.spent);
    const float fraction = need > 0 ? static_cast<float>(rest) / static_cast<float>(need) : 0.0f;
    return static_cast<float>(climb.level) + (fraction > 0 ? fraction : 0.0f);
}

int32_t NextNeed(const GameTables& tables, int32_t cap) {
    const Shared<Table_PCEnchant_ReqReinforValue> row = LevelRow(tables, int64_t{cap} + 1);
    return row ? row->NeedPoint : kNoLevel;
}

}  // namespace corvane::MaxEnchant
