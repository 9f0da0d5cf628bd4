/*
 * Prices a repair in two stages: InputsOf gathers the table figures, scales and discount into one
 * RepairInputs, and Repair, FinishAtOnce and SpeedUp work from that alone without touching the
 * tables. Each multiplies the missing points' cost by the grade's ratio and the destroyed scale
 * and rounds down, but in its own order and precision, so regrouping the factors can move a result
 * by one.
 */
#include "client/rules/model/repair_cost.h"

#include <cmath>

#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/table_store.h"

namespace corvane::RepairCosts {
namespace {

// The first row of the type wins. The callers' fallbacks are neutral values: 1 leaves a scale
// without effect, and 0 gives no ratio or no surcharge.
double Global(const GameTables& tables, GLOBAL_VALUE_TYPE type, double fallback) {
    for (const Shared<Table_GlobalValue>& row : tables.TableManager()._Table_GlobalValue) {
        if (row->Type == static_cast<int32_t>(type)) return row->Value;
    }
    return fallback;
}

int32_t Down(double value) {
    return static_cast<int32_t>(std::floor(value));
}

// The amount arrives already rounded down and is truncated again after the discount, in single
// precision: 15 at 0.25 is 15 - 3.75 = 11.25, so 11.
int32_t Discounted(int32_t amount, const std::optional<float>& discount) {
    if (!discount) return amount;
    const auto n = static_cast<float>(amount);
    return static_cast<int32_t>(n - *discount * n);
}

}  // namespace

RepairInputs InputsOf(const GameTables& tables, const Table_PC& row, const RepairSubject& subject,
                      std::optional<float> discount) {
    RepairInputs in;
    in.missing = subject.maxHp - subject.hp;
    if (const Shared<Table_PCRestore> cost = tables.GetTablePCRestore(static_cast<ROLE_TYPE>(row.RoleType),
                                                                      static_cast<ACTOR_CLASS>(row.ActorClassType))) {
        in.perPoint = {cost->MetalCost, cost->NutrientCost, cost->PowerCost};
        in.timePerPoint = cost->TimeCost;
    }
    constexpr GLOBAL_VALUE_TYPE kRatios[] = {
        GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_B, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_A,
        GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_S, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_SS};
    // The ratios stand in grade order, so grade 2 takes index 0. A grade outside 2 to 5 keeps
    // ratio 0, which brings the costs and the time to 0.
    if (subject.grade >= 2 && subject.grade <= 5) {
        in.ratio = static_cast<float>(Global(tables, kRatios[subject.grade - 2], 0));
    }
    if (subject.criticallyDestroyed) {
        in.dead = Global(tables, GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_COSTRATE, 1.0);
        in.deadTime = Global(tables, GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_TIMERATE, 1.0);
    }
    in.lobby = Global(tables, GLOBAL_VALUE_TYPE::PC_RESTORE_LOBBY_COSTRATE, 0);
    in.discount = discount;
    return in;
}

RepairCost Repair(const RepairInputs& in) {
    RepairCost cost;
    for (size_t r = 0; r < 3; ++r) {
        const int32_t points = in.perPoint[r] * in.missing;
        cost.need[r] =
            Discounted(Down(static_cast<double>(in.ratio) * (static_cast<double>(points) * in.dead)), in.discount);
    }
    const int32_t seconds = in.timePerPoint * in.missing;
    // The research discount lowers the resources, not the time.
    cost.seconds = Down(static_cast<double>(in.ratio) * (static_cast<double>(seconds) * in.deadTime));
    return cost;
}

NonStop FinishAtOnce(const RepairInputs& in) {
    NonStop cost;
    for (size_t r = 0; r < 3; ++r) {
        const float base = in.ratio * static_cast<float>(in.perPoint[r] * in.missing);
        cost.recovery[r] = Discounted(Down(static_cast<double>(base) * in.dead), in.discount);
        // The surcharge is worked from the undiscounted base. With 2 a point, 100 missing, ratio
        // 0.5, dead 1, lobby 0.5 and a discount of 0.1, base is 100, recovery 90, fast 50 and
        // total 140.
        cost.fast[r] = Down(in.lobby * (static_cast<double>(base) * in.dead));
        cost.total[r] = cost.recovery[r] + cost.fast[r];
    }
    return cost;
}

std::array<int32_t, 3> SpeedUp(const RepairInputs& in) {
    std::array<int32_t, 3> need{};
    for (size_t r = 0; r < 3; ++r) {
        const int32_t points = in.perPoint[r] * in.missing;
        need[r] = Down((static_cast<double>(in.ratio) * (in.lobby * static_cast<double>(points))) * in.dead);
    }
    return need;
}

}  // namespace corvane::RepairCosts
