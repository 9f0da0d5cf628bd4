// Core values and link bonuses: what the characters held as cores give the character that holds them. A core's value
// is a percentage, full for the holder's own kind or a core unit and otherwise growing with the core's start grade and
// a shared role and class; the total of all cores scales the holder's link bonuses.
#pragma once

#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct PCEquipSlotInfo;

namespace rules {

// The value that a slot shows when its core's template is missing.
inline constexpr int kMissingCoreValue = 9999;

// The states of the core positions, in position order.
enum class CoreSlotState { Fitted = 0, FullyFitted = 1, Empty = 2, Locked = 3 };

// Worked in decimals from the single-precision steps 0.1 and 0.05, so that the grades give exactly 0.1 to 0.25.
float CoreValue(const Table_PC& host, const Table_PC& core);
bool HoldsCore(const PCEquipSlotInfo& slot);
// A permanent core names its character by key; a fitted one by its item's key.
Shared<Table_PC> CoreTemplate(const PCEquipSlotInfo& slot, const GameTables& tables);
// A whole percentage: 0 without a core, kMissingCoreValue when its template is missing.
int CoreValuePercent(const Table_PC& host, const PCEquipSlotInfo& slot, const GameTables& tables);
// A core whose template is missing adds nothing here, so that it cannot pass for a full link.
float TotalCoreValue(const Table_PC& host, const Records<PCEquipSlotInfo>& slots, const GameTables& tables);
std::vector<CoreSlotState> CoreSlotStates(const Table_PC& host, int level, const Records<PCEquipSlotInfo>& slots,
                                          const GameTables& tables);

// The holder's link bonus of a kind, scaled by its total core value; a later bonus of the kind replaces an earlier.
float LinkBonusValue(const Table_PC& host, float totalCoreValue, CORE_LINK_BONUS type, const GameTables& tables);
// Unscaled; 0 unless the key names a bonus of the kind with a number for its value.
float FullLinkBonusValue(std::string_view key, CORE_LINK_BONUS type, const GameTables& tables);
// What a bonus text shows for a value scaled by total ÷ 100, worked in decimals (2 × 3.45 shows 6.9); a ratio is
// shown in hundredths.
float LinkBonusShownValue(float value, float totalCoreValue, bool asPercent);

}  // namespace rules
}  // namespace corvane
