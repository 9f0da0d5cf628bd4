/*
 * Prices a repair by multiplying the class's cost per point, the battle's cost rate and the
 * grade's ratio, once for each resource. A row missing from the tables raises no error: it brings
 * the cost to zero.
 */
#include "client/battle/model/field_repair.h"

#include <map>

#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"

namespace corvane {
namespace {

// Grades outside 2 to 5 have no ratio and get 0, which makes all three costs 0.
float RepairRatio(const GameTables& tables, int grade) {
    static const std::map<int, GLOBAL_VALUE_TYPE> kRatios = {{2, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_B},
                                                             {3, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_A},
                                                             {4, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_S},
                                                             {5, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_SS}};
    const auto found = kRatios.find(grade);
    if (found == kRatios.end()) return 0;
    const Shared<Table_GlobalValue> row = tables.GetTableGlobalValue(found->second);
    return row ? static_cast<float>(row->Value) : 0;
}

}  // namespace

int FieldRepairNeed(int cost, int missingHp, double rate, float ratio) {
    const int32_t perHp = cost * missingHp;
    // The cut comes once, after every factor: cost 3, 50 HP missing, rate 0.5 and ratio 0.25 give
    // 150 * 0.5 * 0.25 = 18.75, so 18. Cutting between the factors could lose more.
    return static_cast<int>(static_cast<double>(perHp) * rate * static_cast<double>(ratio));
}

FieldRepairCost FieldRepairCostOf(const GameTables& tables, const Table_PC& pc, int grade, int missingHp) {
    const Shared<Table_PCRestore> costs =
        tables.GetTablePCRestore(static_cast<ROLE_TYPE>(pc.RoleType), static_cast<ACTOR_CLASS>(pc.ActorClassType));
    if (!costs) return {};
    const Shared<Table_GlobalValue> rateRow = tables.GetTableGlobalValue(GLOBAL_VALUE_TYPE::PC_RESTORE_BATTLE_COSTRATE);
    const double rate = rateRow ? rateRow->Value : 0;
    const float ratio = RepairRatio(tables, grade);
    return {.metal = FieldRepairNeed(costs->MetalCost, missingHp, rate, ratio),
            .power = FieldRepairNeed(costs->PowerCost, missingHp, rate, ratio),
            .nutrient = FieldRepairNeed(costs->NutrientCost, missingHp, rate, ratio)};
}

}  // namespace corvane
