/*
 * Gathers the numbered columns of table rows into arrays and lists that callers can loop over, and
 * answers the lookups that need arithmetic or a search. The fixed arrays keep unused columns, so a
 * place in them still tells the column number, while the wave lists drop empty ones. Some results
 * are views or references into the row and must not outlive it. For buffs, InitBuffDesc copies
 * what Effects() returns into _entries, and the getters after it read from there, so it has to run
 * before them.
 */
#include "client/tables/model/rows.h"

#include <algorithm>

namespace corvane {
namespace {

// Takes pointers because an initializer list of vectors would copy every column, even those that
// are then dropped.
template <class Wave>
std::vector<Wave> FilledWaves(std::initializer_list<const Wave*> columns) {
    std::vector<Wave> waves;
    for (const Wave* wave : columns) {
        // Later waves move up over an empty column. With columns 1, 2 and 10 filled, column 10
        // ends at index 2, so an index here is not a column number.
        if (!wave->empty()) waves.push_back(*wave);
    }
    return waves;
}

// The place in the list is the level. The list itself is gone after the call, but its pointers
// lead to members of the row, so the returned reference stays valid as long as the row.
template <class Column>
const Column& AtEnchantLevel(int level, std::initializer_list<const Column*> columns) {
    // With eleven columns, levels 0 to 10 pass and -1 or 11 fail. The signed size avoids comparing
    // a negative level as a huge unsigned number, and the next line indexes without a check of its
    // own.
    Require(level >= 0 && level < std::ssize(columns), "equipment has no enchant level {}", level);
    return *columns.begin()[level];
}

}  // namespace

// Empty slots stay in, so SkillIndex4 is at index 3. The names are views into this row: do not
// call this on a temporary and keep the result.
std::array<SkillSlot, 10> Table_SkillGroup::Slots() const {
    // Values are assigned by position, so each line must follow the member order of SkillSlot.
    // Swapping two of its numbers would still compile.
    return {{
        {SkillIndex1, SkillActiveType1, SkillActiveValue1, SkillDefaultLevel1},
        {SkillIndex2, SkillActiveType2, SkillActiveValue2, SkillDefaultLevel2},
        {SkillIndex3, SkillActiveType3, SkillActiveValue3, SkillDefaultLevel3},
        {SkillIndex4, SkillActiveType4, SkillActiveValue4, SkillDefaultLevel4},
        {SkillIndex5, SkillActiveType5, SkillActiveValue5, SkillDefaultLevel5},
        {SkillIndex6, SkillActiveType6, SkillActiveValue6, SkillDefaultLevel6},
        {SkillIndex7, SkillActiveType7, SkillActiveValue7, SkillDefaultLevel7},
        {SkillIndex8, SkillActiveType8, SkillActiveValue8, SkillDefaultLevel8},
        {SkillIndex9, SkillActiveType9, SkillActiveValue9, SkillDefaultLevel9},
        {SkillIndex10, SkillActiveType10, SkillActiveValue10, SkillDefaultLevel10},
    }};
}

// Index 0 is Pos1, whereas TargetGridData::pos counts from 1: the cell at index 4 has pos 5. Cells
// of "0" are kept for the caller to skip.
std::array<std::string_view, 9> Table_Grid::Cells() const {
    return {Pos1, Pos2, Pos3, Pos4, Pos5, Pos6, Pos7, Pos8, Pos9};
}

// Quotient and remainder by 3 give a cell's row and column; the target is moved by the cell's
// distance from StandardPoint. With StandardPoint 4 and a target at row 0, column 2, pos 8 covers
// row 1, column 2, while pos 1 lands on row -1 and gives none. Expects pos to be 1 to 9.
std::optional<GridSlot> Table_Grid::CoveredSlot(const TargetGridData& cell, GridSlot target) const {
    // StandardPoint counts the pattern's cells from 0, while the cells themselves are numbered from 1.
    const GridSlot covered{target.Row + (cell.pos - 1) / 3 - StandardPoint / 3,
                           target.Column + (cell.pos - 1) % 3 - StandardPoint % 3};
    const auto onGrid = [](int place) { return place >= 0 && place <= 2; };
    // Row and column are tested apart, since in a single running index column 3 would pass for the
    // first slot of the next row.
    if (!onGrid(covered.Row) || !onGrid(covered.Column)) return std::nullopt;
    return covered;
}

// Returns the row's own vector, not a copy. The columns must stay in level order.
const std::vector<double>& Table_ItemEquip::AttrValuesAt(int level) const {
    return AtEnchantLevel(level,
                          {&Lv0_DefaultAttrValue, &Lv1_DefaultAttrValue, &Lv2_DefaultAttrValue, &Lv3_DefaultAttrValue,
                           &Lv4_DefaultAttrValue, &Lv5_DefaultAttrValue, &Lv6_DefaultAttrValue, &Lv7_DefaultAttrValue,
                           &Lv8_DefaultAttrValue, &Lv9_DefaultAttrValue, &Lv10_DefaultAttrValue});
}

// Covers the same levels as AttrValuesAt; a further level has to be added to both lists.
const std::string& Table_ItemEquip::BuffIndexAt(int level) const {
    return AtEnchantLevel(
        level, {&Lv0_BuffIndex, &Lv1_BuffIndex, &Lv2_BuffIndex, &Lv3_BuffIndex, &Lv4_BuffIndex, &Lv5_BuffIndex,
                &Lv6_BuffIndex, &Lv7_BuffIndex, &Lv8_BuffIndex, &Lv9_BuffIndex, &Lv10_BuffIndex});
}

std::array<int32_t, 9> Table_EquipSlot::SlotTypes() const {
    return {Slot01Type, Slot02Type, Slot03Type, Slot04Type, Slot05Type, Slot06Type, Slot07Type, Slot08Type, Slot09Type};
}

// Index i holds the requirement numbered i + 1, zeros included.
std::array<int32_t, 10> Table_Enchant::Requirements() const {
    return {RequireUpgrade01, RequireUpgrade02, RequireUpgrade03, RequireUpgrade04, RequireUpgrade05,
            RequireUpgrade06, RequireUpgrade07, RequireUpgrade08, RequireUpgrade09, RequireUpgrade10};
}

std::array<FunctionSlot, 5> Table_Function::Slots() const {
    return {{
        {FuncType1, FuncParam1, FuncSubParam1, FuncRate1},
        {FuncType2, FuncParam2, FuncSubParam2, FuncRate2},
        {FuncType3, FuncParam3, FuncSubParam3, FuncRate3},
        {FuncType4, FuncParam4, FuncSubParam4, FuncRate4},
        {FuncType5, FuncParam5, FuncSubParam5, FuncRate5},
    }};
}

// The boss group is listed last and so follows the ordinary waves. When it is empty, the last
// entry is an ordinary wave, so being last does not prove a boss.
std::vector<std::vector<std::string>> Table_MapStage::Waves() const {
    return FilledWaves({&WaveMobGroup1, &WaveMobGroup2, &WaveMobGroup3, &WaveMobGroup4, &WaveMobGroup5, &WaveMobGroup6,
                        &WaveMobGroup7, &WaveMobGroup8, &WaveMobGroup9, &BossMobGroup});
}

// Views into the row, with empty missions kept in their places.
std::array<std::string_view, 4> Table_MapStage::Missions() const {
    return {StageMission1, StageMission2, StageMission3, StageMission4};
}

// Unlike Waves(), this keeps unused places, so mobIndexString5 is at index 4 whatever comes before
// it.
std::array<MobGroupMember, 9> Table_MobGroup::Members() const {
    return {{
        {mobIndexString1, mobLevel1},
        {mobIndexString2, mobLevel2},
        {mobIndexString3, mobLevel3},
        {mobIndexString4, mobLevel4},
        {mobIndexString5, mobLevel5},
        {mobIndexString6, mobLevel6},
        {mobIndexString7, mobLevel7},
        {mobIndexString8, mobLevel8},
        {mobIndexString9, mobLevel9},
    }};
}

// Same order and same dropping of empty columns as in Table_MapStage, but the groups here are
// numbers.
std::vector<std::vector<int32_t>> Table_MapStageEW::Waves() const {
    return FilledWaves({&mobGroupDifficulty01, &mobGroupDifficulty02, &mobGroupDifficulty03, &mobGroupDifficulty04,
                        &mobGroupDifficulty05, &mobGroupDifficulty06, &mobGroupDifficulty07, &mobGroupDifficulty08,
                        &mobGroupDifficulty09, &BossMobGroup});
}

std::array<DailyLevel, 4> Table_DailyStage::Levels() const {
    return {{
        {DailySubName_1, DailySubDesc_1, Daily_StageKey_1, TokenCost_1, NeedReserchKeyString_1, Stage_Rec_Power1},
        {DailySubName_2, DailySubDesc_2, Daily_StageKey_2, TokenCost_2, NeedReserchKeyString_2, Stage_Rec_Power2},
        {DailySubName_3, DailySubDesc_3, Daily_StageKey_3, TokenCost_3, NeedReserchKeyString_3, Stage_Rec_Power3},
        {DailySubName_4, DailySubDesc_4, Daily_StageKey_4, TokenCost_4, NeedReserchKeyString_4, Stage_Rec_Power4},
    }};
}

// Returns all three conditions, used or not; telling them apart is left to the caller.
std::array<StoryStartCondition, 3> Table_PCStory::StartConditions() const {
    return {{
        {DgStartTriggerType1, DgStartTriggerValue1, DgStartTriggerValueSub1, DgStartTriggerString1},
        {DgStartTriggerType2, DgStartTriggerValue2, DgStartTriggerValueSub2, DgStartTriggerString2},
        {DgStartTriggerType3, DgStartTriggerValue3, DgStartTriggerValueSub3, DgStartTriggerString3},
    }};
}

// The order matters beyond this method: InitBuffDesc stores effect i in _entries[i], and
// GetBuffDesc finds it there as i + 1.
std::array<BuffEffectSlot, 5> Table_BuffEffect::Effects() const {
    return {{
        {BuffEffectType1, BuffEffectRate1, BuffEffectValue1, BuffEffectLevelValue1, BuffEffectOverlapType1,
         BuffEffectLeftCount1, BuffIcon1, BuffEffectType1_Desc, BuffEffectType1_DescOutput},
        {BuffEffectType2, BuffEffectRate2, BuffEffectValue2, BuffEffectLevelValue2, BuffEffectOverlapType2,
         BuffEffectLeftCount2, BuffIcon2, BuffEffectType2_Desc, BuffEffectType2_DescOutput},
        {BuffEffectType3, BuffEffectRate3, BuffEffectValue3, BuffEffectLevelValue3, BuffEffectOverlapType3,
         BuffEffectLeftCount3, BuffIcon3, BuffEffectType3_Desc, BuffEffectType3_DescOutput},
        {BuffEffectType4, BuffEffectRate4, BuffEffectValue4, BuffEffectLevelValue4, BuffEffectOverlapType4,
         BuffEffectLeftCount4, BuffIcon4, BuffEffectType4_Desc, BuffEffectType4_DescOutput},
        {BuffEffectType5, BuffEffectRate5, BuffEffectValue5, BuffEffectLevelValue5, BuffEffectOverlapType5,
         BuffEffectLeftCount5, BuffIcon5, BuffEffectType5_Desc, BuffEffectType5_DescOutput},
    }};
}

// Body, class and role must all be listed. An empty list matches nothing, so it keeps the buff off
// everyone. With bodies {1, 2}, classes {3} and roles {1}, an actor of 2, 3, 1 is hit and one of
// 2, 3, 2 is not.
bool Table_BuffEffect::LandsOn(int32_t body, int32_t actorClass, int32_t role) const {
    return std::ranges::find(ApplyActorBodyType, body) != ApplyActorBodyType.end() &&
           std::ranges::find(ApplyActorClassType, actorClass) != ApplyActorClassType.end() &&
           std::ranges::find(ApplyActorRoleType, role) != ApplyActorRoleType.end();
}

void Table_BuffEffect_Client::InitBuffDesc() {
    const std::array<BuffEffectSlot, 5> effects = Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        const BuffEffectSlot& effect = effects[i];
        // "0" stands for no description and leaves a gap: with texts in effects 1 and 3 only,
        // _entries[1] stays null.
        if (effect.Desc == "0") continue;
        // A second run fails at the first described effect, before it replaces an entry that may
        // already have been handed out.
        Require(!_entries[i], "the buff '{}' has its descriptions already", Key);
        // The texts are copied into strings of their own, so an entry does not depend on the row.
        // BuffEffectType1_DescOutput takes the output type of effect i, not just that of the
        // first.
        _entries[i] = MakeShared<BuffDesc>(BuffDesc{
            .BuffEffectValue = std::string(effect.Value),
            .BuffEffectLevelValue = std::string(effect.LevelValue),
            .BuffIcon = std::string(effect.Icon),
            .BuffEffectType_Desc = std::string(effect.Desc),
            .BuffEffectLeftCount = effect.LeftCount,
            .BuffEffectType = effect.Type,
            .BuffEffectType1_DescOutput = static_cast<NUM_OUTPUTTYPE>(effect.DescOutput),
        });
    }
}

Shared<Table_BuffEffect_Client::BuffDesc> Table_BuffEffect_Client::GetBuffDesc(uint8_t sortIndex) const {
    // The index counts from 1, so 0 has to be refused before the subtraction below. Null means
    // either out of range or no description.
    if (sortIndex < 1 || sortIndex > _entries.size()) return nullptr;
    return _entries[sortIndex - 1];
}

// If two effects share a type, the one in the lower place is returned. Gaps are tested before they
// are read.
Shared<Table_BuffEffect_Client::BuffDesc> Table_BuffEffect_Client::GetBuff(BUFFEFFECT_TYPE type) const {
    for (const Shared<BuffDesc>& entry : _entries) {
        if (entry && entry->BuffEffectType == type) return entry;
    }
    return nullptr;
}

// Gaps are left out, so with descriptions at 1 and 3 the second is at index 1 here but is
// GetBuffDesc(3).
Records<Table_BuffEffect_Client::BuffDesc> Table_BuffEffect_Client::GetListBuffDesc() const {
    Records<BuffDesc> entries;
    for (const Shared<BuffDesc>& entry : _entries) {
        if (entry) entries.push_back(entry);
    }
    return entries;
}

}  // namespace corvane
