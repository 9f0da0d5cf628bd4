/*
 * Takes the cost of a sortie off three running totals: metal, nutrient and power. The squad
 * version goes through its members and the character versions choose a grade and a full link key,
 * and these paths end in SubtractCost, which adds the research reduction to the calculation.
 * GetRequireResourceDefault skips the reductions and takes the plain table row. The totals are
 * never set here, so the caller fills them first, and they may drop below zero.
 */
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/sortie_cost.h"
#include "client/rules/model/table_numbers.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "client/webapi/model/squad_records.h"

namespace corvane {
namespace {

// The character's Index needs a template and the grade needs a cost row, as neither lookup is
// tested.
const Table_RequireResource& CostRow(const PCInfo& character, int grade) {
    const Table_PC& pc = *Common::Tables().GetTablePC(character.Index);
    return *rules::RequireResourceRow(pc, grade, character.PCEquipSlotList, Common::Tables());
}

float ResearchReduction() {
    return TableReal(Common::Store().GetResourceSearchValue(RESEARCH_RESULT::SQUADCOST_DOWN));
}

void SubtractCost(const PCInfo& character, int grade, std::string_view fullLinkKey, int32_t& metal, int32_t& nutrient,
                  int32_t& power) {
    const Table_PC& pc = *Common::Tables().GetTablePC(character.Index);
    const rules::SortieCostAmounts cost =
        rules::CharacterSortieCost(pc, character, grade, ResearchReduction(), fullLinkKey, Common::Tables());
    metal -= cost.metal;
    nutrient -= cost.nutrient;
    power -= cost.power;
}

}  // namespace

// An empty key means the character's own full link bonus, so a caller passes one only to try out
// another.
float Common::GetRequireBonus(const PCInfo& character, std::string_view fullLinkKey) {
    const std::string_view key =
        fullLinkKey.empty() ? std::string_view(character.CoreLinkBonus_KeyString) : fullLinkKey;
    return rules::CostReduction(ResearchReduction(), GetLinkBonusValue(&character, CORE_LINK_BONUS::COST_DOWN),
                                GetFullLinkBonusValue(key, CORE_LINK_BONUS::COST_DOWN));
}

// Members add up in the same totals, each at its current grade: with metal at 100 and two owned
// members costing 30 each, metal ends at 40.
void Common::GetRequireResource(const SquadInfo& squad, int32_t& metal, int32_t& nutrient, int32_t& power) {
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        // A member that is not owned costs nothing.
        if (const Shared<ClientPcInfo> pc = Store().GetMyPCClient(cell->PCId)) {
            GetRequireResource(*pc, metal, nutrient, power);
        }
    }
}

void Common::GetRequireResource(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power) {
    GetRequireResourceByGrade(character, metal, nutrient, power, character.Grade);
}

// The grade argument replaces the character's own, so the cost at another grade can be asked for
// without changing the record.
void Common::GetRequireResourceByGrade(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power,
                                       uint8_t grade) {
    SubtractCost(character, grade, {}, metal, nutrient, power);
}

void Common::GetRequireResourceByBonusKey(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power,
                                          std::string_view fullLinkKey) {
    SubtractCost(character, character.Grade, fullLinkKey, metal, nutrient, power);
}

void Common::GetRequireResourceDefault(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power) {
    const Table_RequireResource& row = CostRow(character, character.Grade);
    metal -= row.ReqMetal;
    nutrient -= row.ReqNutrient;
    power -= row.ReqPower;
}

}  // namespace corvane
