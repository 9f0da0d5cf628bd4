/*
 * Prices one character's sortie: the count of filled core slots helps pick the table row, the same
 * slots give the total core value that scales the link bonus, and the summed discounts then lower
 * each of the row's three amounts separately.
 */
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

SortieCostAmounts CharacterSortieCost(const Table_PC& pc, const PCInfo& character, int grade, float researchReduction,
                                      std::string_view fullLinkKey, const GameTables& tables) {
    const Shared<Table_RequireResource> row = RequireResourceRow(pc, grade, character.PCEquipSlotList, tables);
    // Without a matching row the cost is 0 for all three resources.
    if (!row) return {};
    // The view points into `character` or the caller's key, so it is valid only as long as they
    // are; an empty key means the character's own bonus.
    const std::string_view key =
        fullLinkKey.empty() ? std::string_view(character.CoreLinkBonus_KeyString) : fullLinkKey;
    const float total = TotalCoreValue(pc, character.PCEquipSlotList, tables);
    // Only the ordinary link bonus depends on the total core value; the full-link bonus is added
    // whole.
    const float reduction =
        CostReduction(researchReduction, LinkBonusValue(pc, total, CORE_LINK_BONUS::COST_DOWN, tables),
                      FullLinkBonusValue(key, CORE_LINK_BONUS::COST_DOWN, tables));
    return {ReducedAmount(row->ReqMetal, reduction), ReducedAmount(row->ReqNutrient, reduction),
            ReducedAmount(row->ReqPower, reduction)};
}

}  // namespace corvane::rules
