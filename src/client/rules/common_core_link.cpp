/*
 * Reports what the cores in a character's slots are worth and which link bonuses follow from them,
 * as numbers, coloured text, messages and icon names. The arithmetic is left to the functions in
 * rules; the code here finds the template of the character, passes it on with the slots and shapes
 * the result for display. The total core value is the link between the two halves: it is computed
 * from the slots and then fed into the bonus value and its message.
 */
#include <optional>

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/core_link.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// The lookup is not checked, so the character's Index must be in the table.
const Table_PC& TemplateOf(const PCInfo& character) {
    return *Common::Tables().GetTablePC(character.Index);
}

// Up to 40 is red, 41 to 80 yellow, and 81 or more green.
std::string ValueColour(int percent) {
    if (percent >= 41 && percent <= 80) return Common::COLOR_YELLOW;
    if (percent >= 81) return Common::COLOR_GREEN;
    return Common::COLOR_RED;
}

// Gives null both for a core that is not owned and for one without a table row, so callers need a
// single check.
Shared<ClientPcInfo> FittedCore(const PCEquipSlotInfo& slot) {
    const Shared<ClientPcInfo> core = Common::Store().GetMyPCClient(slot.EquippedItemInfo->ItemSN);
    return core && core->PCTable() ? core : nullptr;
}

// The developers' notice for a core whose template the tables lack.
constexpr char kMissingCoreNotice[] = "[core template missing]";

}  // namespace

// The unnamed middle argument has no influence on the result.
float Common::GetCoreValue(const Table_PC& host, int, const Table_PC& core) {
    return rules::CoreValue(host, core);
}

int Common::GetCoreValue(const PCInfo& character, const PCEquipSlotInfo& slot) {
    return rules::CoreValuePercent(TemplateOf(character), slot, Tables());
}

float Common::GetTotalCoreValue(const PCInfo& character) {
    return rules::TotalCoreValue(TemplateOf(character), character.PCEquipSlotList, Tables());
}

std::string Common::GetCoreValueString(const PCInfo& character, const PCEquipSlotInfo& slot) {
    // A slot without a core gives empty text, which sets it apart from the notice for a core that
    // cannot be found.
    if (!rules::HoldsCore(slot)) return {};
    // A fitted core is read through its owned character, which may have left the roster.
    const bool found =
        slot.IsPermanentCoreSlot == 1 ? rules::CoreTemplate(slot, Tables()) != nullptr : FittedCore(slot) != nullptr;
    if (!found) return kMissingCoreNotice;
    const int percent = GetCoreValue(character, slot);
    // The colour goes in front of the number: 55 gives COLOR_YELLOW followed by "55".
    return ValueColour(percent) + std::to_string(percent);
}

std::vector<int> Common::GetCoreValueState(const PCInfo& character) {
    std::vector<int> states;
    for (const rules::CoreSlotState state :
         rules::CoreSlotStates(TemplateOf(character), character.Level, character.PCEquipSlotList, Tables())) {
        states.push_back(static_cast<int>(state));
    }
    return states;
}

std::string Common::GetCoreIcon(const PCInfo& character, const PCEquipSlotInfo& slot) {
    if (!rules::HoldsCore(slot)) return {};
    // A fitted core is an owned character and shows the skin it wears. A permanent core is known
    // only by its key, so its icon comes from the tables.
    if (slot.IsPermanentCoreSlot != 1) {
        const Shared<ClientPcInfo> core = FittedCore(slot);
        return core ? core->CurrentSkin()->PCInvenIconID : std::string();
    }
    const Shared<Table_PC> core = Tables().GetTablePC(slot.PermanentCore_PCKeyString);
    if (!core) return {};
    // A skin named by the slot takes precedence over the icon of the core's template.
    if (const Shared<Table_CharSkin> skin = Tables().GetTableSkinBySkinKey(slot.SkinKeyString)) {
        return skin->PCInvenIconID;
    }
    // A core unit has no look of its own and shows its holder's.
    return core->Is_CoreUnit != 0 ? TemplateOf(character).PCInvenIconID : core->PCInvenIconID;
}

float Common::GetLinkBonusValue(const PCInfo* character, CORE_LINK_BONUS type) {
    if (!character) return 0.0f;
    return rules::LinkBonusValue(TemplateOf(*character), GetTotalCoreValue(*character), type, Tables());
}

float Common::GetFullLinkBonusValue(std::string_view key, CORE_LINK_BONUS type) {
    return rules::FullLinkBonusValue(key, type, Tables());
}

std::string Common::GetLinkBonusMsg(const PCInfo& character, std::string_view bonusKey) {
    const Shared<Table_CoreLinkBonus> bonus = Tables().GetTableCoreLinkBonus(bonusKey);
    if (!bonus) return {};
    const std::optional<float> value = TryParse<float>(bonus->CoreLink_Bonus_Value);
    // The table holds the value as text; one that is not a number gives an empty message.
    if (!value) return {};
    const float shown =
        rules::LinkBonusShownValue(*value, GetTotalCoreValue(character), bonus->CoreLink_Bonus_DescOutput == 1);
    return Format(bonus->CoreLink_Bonus_String, shown);
}

std::string Common::GetFullLinkBonusMsg(std::string_view key) {
    const Shared<Table_CoreLinkBonus> bonus = Tables().GetTableCoreLinkBonus(key);
    if (!bonus) return {};
    const std::optional<float> value = TryParse<float>(bonus->CoreLink_Bonus_Value);
    if (!value) return {};
    // No character is involved here, so the table's value is shown unscaled by any core total. An
    // output kind of 1 turns a fraction into a percentage: 0.15 is shown as 15.
    return Format(bonus->CoreLink_Bonus_String, bonus->CoreLink_Bonus_DescOutput == 1 ? *value * 100.0f : *value);
}

}  // namespace corvane
