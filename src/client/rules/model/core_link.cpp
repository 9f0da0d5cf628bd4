/*
 * Measures how well the cores in a character's slots fit it, and what link bonuses follow.
 * CoreValue rates one core as a share from 0.1 to 1, CoreValuePercent turns that into whole
 * percent, and TotalCoreValue adds up the slots. LinkBonusValue scales a bonus by that total,
 * while FullLinkBonusValue takes one keyed bonus unscaled. The decimal type keeps the fit and the
 * shown bonus from picking up binary rounding on the way.
 */
#include "client/rules/model/core_link.h"

#include <optional>

#include "client/inventory/model/equip_fit.h"
#include "client/rules/model/decimal_number.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"

namespace corvane::rules {
namespace {

constexpr int kCorePositions[] = {0, 2, 4, 6, 8};

const PCEquipSlotInfo* SlotAt(const Records<PCEquipSlotInfo>& slots, int position) {
    for (const Shared<PCEquipSlotInfo>& slot : slots) {
        if (slot->SlotNo == position) return slot.get();
    }
    return nullptr;
}

std::optional<float> BonusNumber(const Table_CoreLinkBonus& bonus) {
    return TryParse<float>(bonus.CoreLink_Bonus_Value);
}

}  // namespace

float CoreValue(const Table_PC& host, const Table_PC& core) {
    if (host.Key == core.Key || core.Is_CoreUnit > 0) return 1.0f;
    // The single-precision 0.1 and 0.05, widened.
    const DecimalNumber first = DecimalNumber::Parse("0.100000001490116");
    const DecimalNumber step = DecimalNumber::Parse("0.0500000007450581");
    const int steps = core.StartGrade - 2;
    // Start grades of 2 and below all use the first value, so the base never falls under 0.1.
    const DecimalNumber base = steps >= 1 ? first + DecimalNumber::FromInteger(steps) * step : first;
    DecimalNumber value = base;
    if (host.RoleType == core.RoleType) value = value + base;
    if (host.ActorClassType == core.ActorClassType) value = value + base;
    const DecimalNumber whole = DecimalNumber::FromInteger(1);
    return (value > whole ? whole : value).ToFloat();
}

bool HoldsCore(const PCEquipSlotInfo& slot) {
    return slot.EquippedItemInfo && slot.EquippedItemInfo->ItemType == ITEM_TYPE::PCITEM;
}

// Unless the slot is permanent, it must hold an item, because EquippedItemInfo is read untested;
// CoreValuePercent makes sure with HoldsCore first.
Shared<Table_PC> CoreTemplate(const PCEquipSlotInfo& slot, const GameTables& tables) {
    if (slot.IsPermanentCoreSlot == 1) return tables.GetTablePC(slot.PermanentCore_PCKeyString);
    return tables.GetTablePC(slot.EquippedItemInfo->ItemKeyString);
}

int CoreValuePercent(const Table_PC& host, const PCEquipSlotInfo& slot, const GameTables& tables) {
    if (!HoldsCore(slot)) return 0;
    const Shared<Table_PC> core = CoreTemplate(slot, tables);
    // A core without a template gets its own marker instead of 0, and TotalCoreValue has to leave
    // that marker out of its sum.
    if (!core) return kMissingCoreValue;
    const float percent = CoreValue(host, *core) * 100.0f;
    return RoundToInt(percent);
}

// The total is in percent and can pass 100: cores of 100 and 60 make 160.
float TotalCoreValue(const Table_PC& host, const Records<PCEquipSlotInfo>& slots, const GameTables& tables) {
    float total = 0.0f;
    for (const Shared<PCEquipSlotInfo>& slot : slots) {
        const int percent = CoreValuePercent(host, *slot, tables);
        if (percent != kMissingCoreValue) total += static_cast<float>(percent);
    }
    return total;
}

std::vector<CoreSlotState> CoreSlotStates(const Table_PC& host, int level, const Records<PCEquipSlotInfo>& slots,
                                          const GameTables& tables) {
    const std::array<int32_t, 9> layout = tables.GetTablePcEquipSlot(host.Key)->SlotTypes();
    std::vector<CoreSlotState> states;
    for (const int position : kCorePositions) {
        // The level is tested before the layout, so a position still closed is reported as Locked
        // whatever it would hold. An open position that takes no core adds nothing, so an index in
        // the result is not a slot position.
        if (level < SlotOpenLevel(position)) {
            states.push_back(CoreSlotState::Locked);
            continue;
        }
        if (layout[position] != ITEM_TYPE::PCITEM) continue;
        const PCEquipSlotInfo* slot = SlotAt(slots, position);
        if (!slot) {
            states.push_back(CoreSlotState::Empty);
            continue;
        }
        const bool full = CoreValuePercent(host, *slot, tables) == 100;
        states.push_back(full ? CoreSlotState::FullyFitted : CoreSlotState::Fitted);
    }
    return states;
}

float LinkBonusValue(const Table_PC& host, float totalCoreValue, CORE_LINK_BONUS type, const GameTables& tables) {
    const Shared<Table_CoreLink> link = tables.GetTableCoreLink(host.Key);
    if (!link) return 0.0f;
    float result = 0.0f;
    for (const std::string& key : link->Link_Bonus) {
        const Shared<Table_CoreLinkBonus> bonus = tables.GetTableCoreLinkBonus(key);
        if (!bonus || bonus->CoreLink_Bonus != type) continue;
        // A later match replaces an earlier one; they are not summed. A value of 0.2 with a total
        // of 160 gives 0.2 * 1.6 = 0.32.
        if (const std::optional<float> value = BonusNumber(*bonus)) result = *value * (totalCoreValue / 100.0f);
    }
    return result;
}

// An unknown key, a bonus of another type and a value that does not parse all give 0, so callers
// can add the result without a test.
float FullLinkBonusValue(std::string_view key, CORE_LINK_BONUS type, const GameTables& tables) {
    if (key.empty()) return 0.0f;
    const Shared<Table_CoreLinkBonus> bonus = tables.GetTableCoreLinkBonus(key);
    if (!bonus || bonus->CoreLink_Bonus != type) return 0.0f;
    return BonusNumber(*bonus).value_or(0.0f);
}

// With asPercent, 0.05 at a total of 160 shows as 5 * 1.6 = 8.
float LinkBonusShownValue(float value, float totalCoreValue, bool asPercent) {
    const float scale = totalCoreValue / 100.0f;
    const float shown = asPercent ? value * 100.0f : value;
    return (DecimalNumber::FromFloat(shown) * DecimalNumber::FromFloat(scale)).ToFloat();
}

}  // namespace corvane::rules
