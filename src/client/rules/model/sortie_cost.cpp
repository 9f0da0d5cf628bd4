#include "client/rules/model/sortie_cost.h"

#include <cmath>

#include "client/rules/model/core_link.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"

namespace corvane::rules {

int FilledCoreSlots(const Records<PCEquipSlotInfo>& slots) {
    int count = 0;
    for (const Shared<PCEquipSlotInfo>& slot : slots) count += HoldsCore(*slot) ? 1 : 0;
    return count;
}

Shared<Table_RequireResource> RequireResourceRow(const Table_PC& pc, int grade, const Records<PCEquipSlotInfo>& slots,
                                                 const GameTables& tables) {
    return tables.GetTableRequireResource(pc.ActorBodyType, pc.ActorClassType, pc.RoleType, grade,
                                          FilledCoreSlots(slots));
}

float CostReduction(float research, float linkBonus, float fullLinkBonus) {
    const float sum = research + linkBonus + fullLinkBonus;
    return sum > 1.0f ? 1.0f : sum;
}

int32_t ReducedAmount(int32_t rowAmount, float reduction) {
    const float amount = static_cast<float>(rowAmount) * (1.0f - reduction);
    return CeilToInt(std::ceil(amount));
}

}  // namespace corvane::rules
