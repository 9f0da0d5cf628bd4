// Skills, their levels and areas, and buffs.
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// The damage shares that the area markers can show.
constexpr std::string_view kShares[] = {"0", "0.25", "0.5", "0.75", "1"};

// "0" means "none" in these texts; an empty one would be shown as it is.
template <class Row>
void RequireTextOrZero(TableProblems& problems, const DataTable<Row>& table, std::string_view key,
                       std::string_view column, std::string_view text, bool formatted) {
    // The two problems exclude each other, so a text is reported once at most. With formatted set
    // to false any text that is not empty passes, which suits columns that hold no sentence.
    if (text.empty()) {
        problems.Add(table, key, column, "must be \"0\" when there is none, not empty");
    } else if (formatted && text != "0" && !IsFormatText(text)) {
        // The doubled braces are the escape for a literal brace, so the report reads {0}.
        problems.Add(table, key, column, "is no format text with {{0}}");
    }
}

// Follows the links from a skill group to its skills, from there to their rows for each level, and
// from those to areas, buffs and summons.
void CheckSkills(const CvTableManager& tables, TableProblems& problems) {
    const auto& skills = tables._Table_Skill;
    for (const auto& skill : skills) {
        RequireTextOrZero(problems, skills, skill->Key, "SkillDescription", skill->SkillDescription, true);
        RequireTextOrZero(problems, skills, skill->Key, "DescChange_Wait", skill->DescChange_Wait, true);
        // An icon is not text to be filled in, so no {0} is asked for, but "none" must still be
        // written as "0".
        RequireTextOrZero(problems, skills, skill->Key, "IconChange_Wait", skill->IconChange_Wait, false);
        // The short description has no way to say "none": "0" gets no exemption here, unlike in
        // the three columns above.
        if (!IsFormatText(skill->SkillDescriptionSimple))
            problems.Add(skills, skill->Key, "SkillDescriptionSimple", "is no format text with {{0}}");
    }
    // Every skill of a group has a row for each of its levels.
    const std::optional<int> highestLevel = GlobalValue(tables, GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX);
    const auto& groups = tables._Table_SkillGroup;
    const auto& levels = tables._Table_SkillLevel;
    for (const auto& group : groups) {
        int slotNumber = 1;
        for (const SkillSlot& slot : group->Slots()) {
            const std::string column = fmt::format("SkillIndex{}", slotNumber++);
            RequireKey(problems, groups, group->Key, column, slot.SkillIndex, skills, {"", "0"});
            // Ends the slot when there is no skill to follow. An unknown key was already reported
            // just above, and going on would add one more problem for each level.
            if (!skills.Contains(slot.SkillIndex)) continue;
            // Levels count from 1 up to and including the highest. Without the global value the
            // loop does not run at all, instead of reporting levels against a guessed limit.
            for (int level = 1; level <= highestLevel.value_or(0); ++level) {
                // A level row is found by its skill and level columns, not by its key. This scans
                // the table once for each slot and level, which costs time as the tables grow.
                const bool found = levels.First([&](const Table_SkillLevel& row) {
                    return row.SkillLevel == level && row.SkillIndex == slot.SkillIndex;
                }) != nullptr;
                if (!found)
                    problems.Add(groups, group->Key, column, "'{}' has no Table_SkillLevel row for level {}",
                                 slot.SkillIndex, level);
            }
        }
    }
    for (const auto& row : levels) {
        RequireKey(problems, levels, row->Key, "SkillIndex", row->SkillIndex, skills);
        RequireKey(problems, levels, row->Key, "GridIndex", row->GridIndex, tables._Table_Grid);
        // An empty list has no key that could be wrong, so it needs this test of its own.
        if (row->BuffEffectIndex.empty())
            problems.Add(levels, row->Key, "BuffEffectIndex", "must name a buff: screens show the first");
        RequireKeys(problems, levels, row->Key, "BuffEffectIndex", row->BuffEffectIndex, tables._Table_BuffEffect);
        // The summon key matters for summoning skills alone; on other rows the column may hold
        // anything.
        if (row->IsSummonSkill == 1)
            RequireKey(problems, levels, row->Key, "SummonKeyString", row->SummonKeyString, tables._Table_Summon);
    }
    const auto& experience = tables._Table_SkillLevelExp;
    RequireLevelKeysFromOne(problems, experience);
    // Stops one below the highest level, as there is no further level to gain: with a highest
    // level of 10, rows 1 to 9 are needed here, but skill rows 1 to 10 above.
    for (int level = 1; level < highestLevel.value_or(1); ++level) {
        if (!experience.Contains(std::to_string(level)))
            problems.Add(experience, std::to_string(level), "Key", "the experience of skill level {} is missing",
                         level);
    }
}

// Checks the cells of each area and its standard point, which is a number from 0 to 8, while the
// Pos columns count from 1.
void CheckAreas(const CvTableManager& tables, TableProblems& problems) {
    const auto& areas = tables._Table_Grid;
    for (const auto& area : areas) {
        int cell = 1;
        for (const std::string_view share : area->Cells()) {
            // Shares are compared as text, so "0.50" and "1.0" are refused although their numbers
            // are in the list. A new share must be added to kShares and to the message below.
            if (std::ranges::find(kShares, share) == std::end(kShares)) {
                problems.Add(areas, area->Key, fmt::format("Pos{}", cell), "'{}' is none of 0, 0.25, 0.5, 0.75 and 1",
                             share);
            }
            ++cell;
        }
        RequireRange(problems, areas, area->Key, "StandardPoint", area->StandardPoint, 0, 8);
    }
}

// The three lists are tested apart, so a buff with all of them empty gets three problems at once.
void CheckBuffs(const CvTableManager& tables, TableProblems& problems) {
    const auto& buffs = tables._Table_BuffEffect;
    for (const auto& buff : buffs) {
        const std::string& key = buff->Key;
        // A buff lands only on creatures whose body, class and role are each listed.
        if (buff->ApplyActorBodyType.empty())
            problems.Add(buffs, key, "ApplyActorBodyType", "lists nobody: the buff would land on no one");
        if (buff->ApplyActorClassType.empty())
            problems.Add(buffs, key, "ApplyActorClassType", "lists no class: the buff would land on no one");
        if (buff->ApplyActorRoleType.empty())
            problems.Add(buffs, key, "ApplyActorRoleType", "lists no role: the buff would land on no one");
        int effect = 1;
        for (const BuffEffectSlot& slot : buff->Effects()) {
            // Unused effects are checked too, so their description must be "0" and not empty.
            RequireTextOrZero(problems, buffs, key, fmt::format("BuffEffectType{}_Desc", effect), slot.Desc, true);
            ++effect;
        }
        // An empty name is not exempt: it goes to IsFormatText like any other text.
        if (buff->Name != "0" && !IsFormatText(buff->Name))
            problems.Add(buffs, key, "Name", "is no format text with {{0}}");
    }
}

}  // namespace

// Each step reads the tables on its own and relies on no result of another, so a new check can be
// added at any place.
void CheckSkillTables(const CorvaneTable& store, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckSkills(tables, problems);
    CheckAreas(tables, problems);
    CheckBuffs(tables, problems);
}

}  // namespace corvane
