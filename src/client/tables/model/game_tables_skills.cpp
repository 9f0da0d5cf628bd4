/*
 * Resolves skill groups into skill rows and answers questions about skill levels, target grids and
 * buff effects. The grade-based overloads first turn the grade into an active type, then pass
 * through the group methods to one shared slot filter, which looks up the group and each accepted
 * skill. The variants differ in their lower grade bound: open for the cumulative lists, equal to
 * the grade for the "only" lists.
 */
#include <climits>

#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// Slots that open by grade count only for a creature that has one.
int ActiveTypeAt(uint8_t grade) {
    return ToNumber(grade > 0 ? SKILL_ACTIVE_TYPE::GRADE : SKILL_ACTIVE_TYPE::NONE);
}

// Keeps slot order. An unknown group gives an empty list, and both grade bounds are inclusive.
Records<Table_Skill> ListSkills(const GameTables& tables, std::string_view groupKey, int activeType, int lowestGrade,
                                int highestGrade) {
    const Shared<Table_SkillGroup> group = tables.GetTableSkillGroup(groupKey);
    if (!group) return {};
    Records<Table_Skill> skills;
    for (const SkillSlot& slot : group->Slots()) {
        // An empty index or "0" marks a slot without a skill. The active type acts as an upper
        // limit, so slots with a lower type pass too.
        if (slot.SkillIndex.empty() || slot.SkillIndex == "0" || slot.ActiveType > activeType) continue;
        if (slot.ActiveValue < lowestGrade || slot.ActiveValue > highestGrade) continue;
        skills.push_back(tables.GetTableSkill(slot.SkillIndex));
    }
    return skills;
}

}  // namespace

Shared<Table_Skill> GameTables::GetTableSkill(std::string_view key) const {
    return TableManager()._Table_Skill.Find(key);
}

Records<Table_Skill> GameTables::GetTableSkill(std::string_view groupKey, uint8_t grade) const {
    return GetTableSkillGroup(groupKey, ActiveTypeAt(grade), grade);
}

// Goes from the collection entry to its character row and from there to the skill group, so the
// entry's Char_Key must exist in the character table.
Records<Table_Skill> GameTables::GetTableSkill(const Shared<Table_CharCollection>& entry, uint8_t grade) const {
    return GetTableSkill(GetTablePC(entry->Char_Key)->SkillGroupIndex, grade);
}

Records<Table_Skill> GameTables::GetTableSkillOnlyGrade(std::string_view groupKey, uint8_t grade) const {
    return GetTableSkillGroupOnlyGrade(groupKey, ActiveTypeAt(grade), grade);
}

Records<Table_Skill> GameTables::GetTableSkillOnlyGrade(const Shared<Table_PC>& pc, uint8_t grade) const {
    return GetTableSkillOnlyGrade(pc->SkillGroupIndex, grade);
}

Shared<Table_SkillGroup> GameTables::GetTableSkillGroup(std::string_view key) const {
    return TableManager()._Table_SkillGroup.Find(key);
}

Records<Table_Skill> GameTables::GetTableSkillGroup(std::string_view key, int activeType, uint8_t grade) const {
    // INT_MIN leaves the lower end open: grade 3 lists slots with an ActiveValue of 3 or less.
    return ListSkills(*this, key, activeType, INT_MIN, grade);
}

Records<Table_Skill> GameTables::GetTableSkillGroupOnlyGrade(std::string_view key, int activeType,
                                                             uint8_t grade) const {
    // With both bounds equal, grade 3 lists only slots whose ActiveValue is exactly 3.
    return ListSkills(*this, key, activeType, grade, grade);
}

Shared<Table_SkillLevel> GameTables::GetTableSkillLevel(std::string_view skillKey, int level) const {
    return TableManager()._Table_SkillLevel.First(
        [&](const Table_SkillLevel& row) { return row.SkillLevel == level && row.SkillIndex == skillKey; });
}

Shared<Table_Grid> GameTables::GetTableGrid(std::string_view key) const {
    return TableManager()._Table_Grid.Find(key);
}

// Positions count from 1 in cell order. Cells "0", "0.5", "1" give position 2 with 0.5 and
// position 3 with 1.
std::vector<TargetGridData> GameTables::GetTargetGridData(const Shared<Table_Grid>& grid) {
    std::vector<TargetGridData> area;
    int32_t pos = 1;
    for (const std::string_view share : grid->Cells()) {
        if (share != "0") area.push_back({pos, Parse<double>(share)});
        // Advances for skipped cells as well; otherwise later cells would move to wrong positions.
        ++pos;
    }
    return area;
}

Shared<Table_SkillLevelExp> GameTables::GetTableSkillLevelExp(std::string_view level) const {
    return TableManager()._Table_SkillLevelExp.Find(level);
}

// Only the key selects the row; the number is ignored. A missing row gives 0.
int GameTables::GetSkillExpRequire(std::string_view levelKey, int /*level*/) const {
    const Shared<Table_SkillLevelExp> step = GetTableSkillLevelExp(levelKey);
    return step ? step->RequireSkillExp : 0;
}

// Adds the steps from this level up to, but not including, the cap: from "3" with a cap of 5,
// levels 3 and 4.
int GameTables::GetMaxLvSkillExp(std::string_view levelKey) const {
    // An unknown key ends here with 0, before it is parsed as a number.
    if (!GetTableSkillLevelExp(levelKey)) return 0;
    const int from = Parse<int>(levelKey);
    const int highest = TruncateToInt(GetTableGlobalValue(GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX)->Value);
    int sum = 0;
    for (const Shared<Table_SkillLevelExp>& step : TableManager()._Table_SkillLevelExp) {
        // The level is stored only as the row key, so keys in this table must be numeric text.
        const int level = Parse<int>(step->Key);
        if (level >= from && level < highest) sum += step->RequireSkillExp;
    }
    return sum;
}

Shared<Table_BuffEffect_Client> GameTables::GetTableBuffEffect(std::string_view key) const {
    return Store()._Table_BuffEffect_Client.Find(key);
}

}  // namespace corvane
