// What a character costs each time its squad goes into battle: a row of the required-resource table, chosen by the
// character's kind, grade and number of cores, lowered by research and core-link discounts.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct PCEquipSlotInfo;
struct PCInfo;

namespace rules {

// The slots that hold another character as a core.
int FilledCoreSlots(const Records<PCEquipSlotInfo>& slots);
Shared<Table_RequireResource> RequireResourceRow(const Table_PC& pc, int grade, const Records<PCEquipSlotInfo>& slots,
                                                 const GameTables& tables);
// The three discounts added in this order; at most 1, which makes the cost 0, and without a lower bound.
float CostReduction(float research, float linkBonus, float fullLinkBonus);
// Rounded up in single precision, so that a cost of 1 stays 1 under any discount short of the whole.
int32_t ReducedAmount(int32_t rowAmount, float reduction);

struct SortieCostAmounts {
    int32_t metal = 0, nutrient = 0, power = 0;
};
// What a character costs a sortie, as the sortie screen shows it and the battle server charges it: its row, lowered
// by the research's discount and its core links' (the chosen full-link bonus unless another key is previewed), at
// the grade given (its own, or the next one that a promotion would give it).
SortieCostAmounts CharacterSortieCost(const Table_PC& pc, const PCInfo& character, int grade, float researchReduction,
                                      std::string_view fullLinkKey, const GameTables& tables);

}  // namespace rules
}  // namespace corvane
