/*
 * Works out what it costs to repair a damaged character. InputsFor gathers the figures from the
 * character, the tables and the account's research; Repair, FinishAtOnce and SpeedUp then do plain
 * arithmetic on them without touching the store. Results are whole numbers in the order metal,
 * nutrient, power.
 */
#include "client/world/repair_costs.h"

#include <cmath>

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/research_records.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"

namespace corvane::RepairCosts {
namespace {

// Returns the first row of the type, or the fallback when the table has none, so a missing row
// never stops the calculation.
double Global(GLOBAL_VALUE_TYPE type, double fallback) {
    for (const Shared<Table_GlobalValue>& row : WorldUi::Store().TableManager()._Table_GlobalValue) {
        if (row->Type == static_cast<int32_t>(type)) return row->Value;
    }
    return fallback;
}

int32_t Down(double value) {
    return static_cast<int32_t>(std::floor(value));
}

int32_t Discounted(int32_t amount, const std::optional<float>& discount) {
    if (!discount) return amount;
    const auto n = static_cast<float>(amount);
    return static_cast<int32_t>(n - *discount * n);
}

}  // namespace

RepairInputs InputsFor(const ClientPcInfo& pc) {
    RepairInputs in;
    in.missing = pc.MaxHP - pc.HP;
    const DataManager& store = WorldUi::Store();
    if (const Shared<Table_PC>& row = pc.PCTable()) {
        if (const Shared<Table_PCRestore> cost = store.GetTablePCRestore(
                static_cast<ROLE_TYPE>(row->RoleType), static_cast<ACTOR_CLASS>(row->ActorClassType))) {
            in.perPoint = {cost->MetalCost, cost->NutrientCost, cost->PowerCost};
            in.timePerPoint = cost->TimeCost;
        }
    }
    // Indexed by grade less 2, so grade 2 takes the B ratio and grade 5 the SS one. The range
    // check below keeps the index inside the array; other grades keep the default ratio.
    constexpr GLOBAL_VALUE_TYPE kRatios[] = {
        GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_B, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_A,
        GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_S, GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_SS};
    if (pc.Grade >= 2 && pc.Grade <= 5) in.ratio = static_cast<float>(Global(kRatios[pc.Grade - 2], 0));
    // The extra rates are read only for a critically destroyed character; otherwise the defaults
    // of RepairInputs stay.
    if (pc.IsCriticalDestroyed()) {
        in.dead = Global(GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_COSTRATE, 1.0);
        in.deadTime = Global(GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_TIMERATE, 1.0);
    }
    in.lobby = Global(GLOBAL_VALUE_TYPE::PC_RESTORE_LOBBY_COSTRATE, 0);
    if (const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::REPAIRCOST_DOWN)) {
        in.discount = TryParse<float>(research->EffectValue).value_or(0.0f);
    }
    return in;
}

// With 2 metal per point, 50 points missing, ratio 1.5, dead rate 1 and discount 0.25, the need is
// 100, then 150, then 112. The time takes its own dead rate and no discount.
RepairCost Repair(const RepairInputs& in) {
    RepairCost cost;
    for (size_t r = 0; r < 3; ++r) {
        const int32_t points = in.perPoint[r] * in.missing;
        cost.need[r] =
            Discounted(Down(static_cast<double>(in.ratio) * (static_cast<double>(points) * in.dead)), in.discount);
    }
    const int32_t seconds = in.timePerPoint * in.missing;
    cost.seconds = Down(static_cast<double>(in.ratio) * (static_cast<double>(seconds) * in.deadTime));
    return cost;
}

// Adds a surcharge to the repair. In the example of Repair, with lobby at 0.5, recovery is 112,
// fast is 75 from the undiscounted 150, and the total is 187.
NonStop FinishAtOnce(const RepairInputs& in) {
    NonStop cost;
    for (size_t r = 0; r < 3; ++r) {
        const float base = in.ratio * static_cast<float>(in.perPoint[r] * in.missing);
        cost.recovery[r] = Discounted(Down(static_cast<double>(base) * in.dead), in.discount);
        cost.fast[r] = Down(in.lobby * (static_cast<double>(base) * in.dead));
        cost.total[r] = cost.recovery[r] + cost.fast[r];
    }
    return cost;
}

// The surcharge alone, undiscounted: 100 points at lobby 0.5 and ratio 1.5 give 75.
std::array<int32_t, 3> SpeedUp(const RepairInputs& in) {
    std::array<int32_t, 3> need{};
    for (size_t r = 0; r < 3; ++r) {
        const int32_t points = in.perPoint[r] * in.missing;
        need[r] = Down((static_cast<double>(in.ratio) * (in.lobby * static_cast<double>(points))) * in.dead);
    }
    return need;
}

}  // namespace corvane::RepairCosts
