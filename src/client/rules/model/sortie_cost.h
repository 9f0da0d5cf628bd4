// What a character costs each time its squad goes into battle: a row of the required-resource table, chosen by the
// character's kind, grade and number of cores, lowered by research and core-link discounts.
#pragma once

#include <cstdint>

#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct PCEquipSlotInfo;

namespace rules {

// The slots that hold another character as a core.
int FilledCoreSlots(const Records<PCEquipSlotInfo>& slots);
Shared<Table_RequireResource> RequireResourceRow(const Table_PC& pc, int grade, const Records<PCEquipSlotInfo>& slots,
                                                 const GameTables& tables);
// The three discounts added in this order; at most 1, which makes the cost 0, and without a lower bound.
float CostReduction(float research, float linkBonus, float fullLinkBonus);
// Rounded up in single precision, so that a cost of 1 stays 1 under any discount short of the whole.
int32_t ReducedAmount(int32_t rowAmount, float reduction);

}  // namespace rules
}  // namespace corvane
