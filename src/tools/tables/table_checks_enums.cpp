// Columns that hold an enumeration's number stay within it. Its end value is allowed: in limits it means "any", and
// in effects, triggers and slots "none".
#include <cctype>
#include <optional>

#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// One rule: the numbers in the matching columns of the table must lie from 0 to Highest, both
// included. The table's name must be equal in full, as '#' has its meaning only in Column.
struct EnumColumn {
    std::string_view Table;
    std::string_view Column;  // '#' stands for the number of a slot, as in "FuncType#"
    // Usually the enumeration's end value. Entries for columns that may not hold it subtract 1, as
    // for Table_GlobalValue's Type, or name the last allowed member, as for Table_BattleCutIn's
    // CutIn_Condition.
    int Highest;
};

// Gives the end value itself and not the last real member, so an entry that uses it unchanged also
// lets "any" or "none" through. It is constexpr because the array below is built at compile time.
template <TableEnum E>
constexpr int EndOf() {
    return ToNumber(E::__MAX__);
}

// The first entry that matches a column decides.
constexpr EnumColumn kEnumColumns[] = {
    {"Table_ItemEquip", "DefaultAttrType", EndOf<ACTOR_ATTR_TYPE>()},
    {"Table_BuffEffect", "ApplyActorBodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_CharCollection", "Char_BodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_Monster", "ActorBodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_PC", "ActorBodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_RequireResource", "ActorBodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_Summon", "ActorBodyType", EndOf<ACTOR_BODY_TYPE>()},
    {"Table_BuffEffect", "ApplyActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_CharCollection", "Char_Class", EndOf<ACTOR_CLASS>()},
    {"Table_ItemEquip", "ClassLimit", EndOf<ACTOR_CLASS>()},
    {"Table_Monster", "ActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_PC", "ActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_PCEnchant_Proportion", "ClassType", EndOf<ACTOR_CLASS>()},
    {"Table_PCRestore", "ActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_RequireResource", "ActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_Summon", "ActorClassType", EndOf<ACTOR_CLASS>()},
    {"Table_BuffEffect", "ApplyActorRoleType", EndOf<ROLE_TYPE>()},
    {"Table_CharCollection", "Char_Role", EndOf<ROLE_TYPE>()},
    {"Table_ItemEquip", "RoleLimit", EndOf<ROLE_TYPE>()},
    {"Table_Monster", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_PC", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_PCEnchant_Proportion", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_PCRestore", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_RequireResource", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_Summon", "RoleType", EndOf<ROLE_TYPE>()},
    {"Table_DialogScript", "Add_AppearEffect", EndOf<APPEAR_EFFECT>()},
    {"Table_DialogScript", "Char_AppearEffect_#", EndOf<APPEAR_EFFECT>()},
    {"Table_DialogScript", "Add_OffEffect", EndOf<OFF_EFFECT>()},
    {"Table_DialogScript", "Char_OffEffect_#", EndOf<OFF_EFFECT>()},
    {"Table_DialogScript", "Char_SCGActivation_#", EndOf<SCG_ACTIVATION>()},
    {"Table_DialogScript", "Dialog_Speaker", EndOf<DIALOG_SPEAKER>()},
    {"Table_DialogScript", "Screen_Effect", EndOf<SCREEN_EFFECT>()},
    {"Table_TutorialDialog", "Add_AppearEffect", EndOf<APPEAR_EFFECT>()},
    {"Table_TutorialDialog", "Char_AppearEffect_#", EndOf<APPEAR_EFFECT>()},
    {"Table_TutorialDialog", "Add_OffEffect", EndOf<OFF_EFFECT>()},
    {"Table_TutorialDialog", "Char_OffEffect_#", EndOf<OFF_EFFECT>()},
    {"Table_TutorialDialog", "Char_SCGActivation_#", EndOf<SCG_ACTIVATION>()},
    {"Table_TutorialDialog", "Dialog_Speaker", EndOf<DIALOG_SPEAKER>()},
    {"Table_TutorialDialog", "Screen_Effect", EndOf<SCREEN_EFFECT>()},
    {"Table_TutorialDialog", "SelectionIndex_EndAction", EndOf<DIALOG_END_ACTION>()},
    {"Table_TutorialDialog", "TalkAction", EndOf<DIALOG_TALK_ACTION>()},
    {"Table_EventLoginReward", "AttendanceType", EndOf<ATTENDANCE_TYPE>()},
    {"Table_BuffEffect", "BuffEffectEraseType", EndOf<BUFFEFFECT_ERASE_TYPE>()},
    {"Table_BuffEffect", "BuffEffectType#_DescOutput", EndOf<NUM_OUTPUTTYPE>()},
    {"Table_BuffEffect", "BuffEffectType#", EndOf<BUFFEFFECT_TYPE>()},
    {"Table_BuffEffect", "BuffAnnounceType", EndOf<Buff_Announce_Type>()},
    {"Table_Shop", "LimitType", EndOf<BUY_LIMIT_TYPE>()},
    {"Table_Shop", "MoneyType", EndOf<MONEY_TYPE>()},
    {"Table_Shop", "ProductType", EndOf<SHOP_CATEGORY>()},
    {"Table_Shop", "ShopItemType", EndOf<SHOP_ITEM_TYPE>()},
    {"Table_CoreLinkBonus", "CoreLink_Bonus", EndOf<CORE_LINK_BONUS>()},
    {"Table_CoreLinkBonus", "CoreLink_Bonus_DescOutput", EndOf<NUM_OUTPUTTYPE>()},
    {"Table_BattleCutIn", "CutIn_Condition", ToNumber(CUT_IN_CONDITION::ON_COUNTER)},
    {"Table_DailyStage", "DailyCategory", EndOf<DAILY_STAGECATEGORY>()},
    {"Table_DailyStage", "GameModeType", EndOf<GAME_MODE>()},
    {"Table_DailyStage", "OpeningDayType", EndOf<WEEKDAY>()},
    {"Table_Disassemble", "DisassembleType", EndOf<DISASSEMBLE_TYPE>()},
    {"Table_PCStory", "DgEndTriggerType", EndOf<DLG_END_TRIGGER_TYPE>()},
    {"Table_PCStory", "DgStartTriggerType#", EndOf<DLG_START_TRIGGER_TYPE>()},
    {"Table_WaveEvent", "Event_Result", EndOf<EVENT_RESULT>()},
    {"Table_WaveEvent", "Event_Trigger#", EndOf<EVENT_TRIGGER>()},
    {"Table_Function", "FuncType#", EndOf<FUNCTION_TYPE>()},
    {"Table_MapChapter", "GameModeType", EndOf<GAME_MODE>()},
    {"Table_MapStage", "GameModeType", EndOf<GAME_MODE>()},
    {"Table_MapStage", "StageClearGradeCond#", EndOf<STAGECLEAR_GRADE_CONDITION_TYPE>()},
    {"Table_MapStage", "StageSubType", EndOf<STAGE_SUB_TYPE>()},
    {"Table_MapStageEW", "GameModeType", EndOf<GAME_MODE>()},
    {"Table_MapStageEW", "StageSubType", EndOf<STAGE_SUB_TYPE>()},
    {"Table_GlobalValue", "Type", EndOf<GLOBAL_VALUE_TYPE>() - 1},
    {"Table_Summon", "InstallPosType", EndOf<INSTALL_POS_TYPE>()},
    {"Table_Summon", "SummonType", EndOf<SUMMON_TYPE>()},
    {"Table_ItemConsumable", "ItemSubType", EndOf<ITEM_SUB_TYPE>() - 1},
    {"Table_ItemConsumable", "ItemType", EndOf<ITEM_TYPE>()},
    {"Table_ItemConsumable", "ProductType", EndOf<SHOP_CATEGORY>()},
    {"Table_ItemEquip", "ItemType", EndOf<ITEM_TYPE>()},
    {"Table_EquipSlot", "Slot#Type", EndOf<ITEM_TYPE>()},
    {"Table_MissionObject", "MissionObjectType", EndOf<MISSION_OBJECT_TYPE>()},
    {"Table_MissionObject", "MissionTriggerType", EndOf<MISSION_TRIGGER_TYPE>()},
    {"Table_Monster", "MonsterSubType", EndOf<MONSTER_SUB_TYPE>()},
    {"Table_Monster", "MonsterType", EndOf<MONSTER_TYPE>()},
    {"Table_Skill", "MultiAttackType", EndOf<Multi_Attack_Type>()},
    {"Table_Skill", "SkillSlotType", EndOf<SKILL_SLOT_TYPE>()},
    {"Table_Skill", "SkillType", EndOf<SKILL_TYPE>()},
    {"Table_Skill", "TargetType", EndOf<TARGET_TYPE>()},
    {"Table_SkillGroup", "SkillActiveType#", EndOf<SKILL_ACTIVE_TYPE>()},
    {"Table_SkillLevel", "MagicSkillAttrType", EndOf<SKILL_ATTR>()},
    {"Table_Quest", "QuestCategory", EndOf<QUEST_CATEGORY>()},
    {"Table_Quest", "QuestObjectType", EndOf<QUEST_OBJECT_TYPE>()},
    {"Table_Quest", "QuestPosType", EndOf<QUEST_POS_TYPE>()},
    {"Table_Quest", "QuestSubType", EndOf<QUEST_SUB_TYPE>()},
    {"Table_Quest", "QuestType", EndOf<QUEST_TYPE>()},
    {"Table_EventDesc", "Event_QuickLink", ToNumber(QUICKLINK::ATTENDANCE)},
    {"Table_Research", "Research_Category", EndOf<RESEARCH_CATEGORY>()},
    {"Table_Research", "Research_Result", EndOf<RESEARCH_RESULT>()},
    {"Table_Reward", "RewardPosType", EndOf<REWARD_POS_TYPE>()},
    {"Table_Tutorial", "End_Action", EndOf<TUTORIAL_END_ACTION>()},
    {"Table_Tutorial", "Guide_Type", EndOf<TUTORIAL_GUIDE_TYPE>()},
    {"Table_Tutorial", "Start_Action", EndOf<TUTORIAL_START_ACTION>()},
    {"Table_Tutorial", "Start_Type", EndOf<TUTORIAL_START_TYPE>()},
};

// '#' takes one or more digits, or one of the L, R and C of the three actors.
bool Matches(std::string_view pattern, std::string_view column) {
    // Eats pattern and column from the front together; both are views, so shortening them leaves
    // the caller's text as it was. "FuncType#" matches "FuncType1" and "FuncType12", and
    // "Char_OffEffect_#" matches "Char_OffEffect_L".
    while (!pattern.empty()) {
        if (pattern.front() != '#') {
            // The column may run out before the pattern does, and front() must not be called on an
            // empty view, so emptiness is tested first.
            if (column.empty() || column.front() != pattern.front()) return false;
            pattern.remove_prefix(1);
            column.remove_prefix(1);
            continue;
        }
        pattern.remove_prefix(1);
        // Digits are taken greedily and never given back, so a pattern with a digit right after
        // '#' could not match: in "A#1" against "A11", the '#' takes both ones and nothing is left
        // for the last character.
        size_t taken = 0;
        while (taken < column.size() && std::isdigit(static_cast<unsigned char>(column[taken]))) ++taken;
        // A letter counts only where no digit was found, and only one is taken.
        // "Char_OffEffect_LR" would leave the R over and fail at the end.
        if (taken == 0 && !column.empty() && std::string_view("LRC").find(column.front()) != std::string_view::npos)
            taken = 1;
        // The '#' has to stand for something, so plain "FuncType" does not match "FuncType#".
        if (taken == 0) return false;
        column.remove_prefix(taken);
    }
    // Anything left of the column means no match. "BuffEffectType1_DescOutput" against
    // "BuffEffectType#" leaves "_DescOutput", which keeps that column from being held to the bound
    // of the effect types; its own entry decides instead.
    return column.empty();
}

// An empty result means that no entry covers the column, and the caller then leaves it unchecked.
// A new column that holds an enumeration's number therefore needs an entry in kEnumColumns before
// its values are limited.
std::optional<int> HighestOf(std::string_view table, std::string_view column) {
    for (const EnumColumn& entry : kEnumColumns) {
        if (entry.Table == table && Matches(entry.Column, column)) return entry.Highest;
    }
    return std::nullopt;
}

// Works for any row type: ForEachField hands over each field's name and value, and the name is
// looked up in kEnumColumns. Renaming a field of a row thus means renaming its entry as well, or
// the column drops out of the check.
template <class Row>
void CheckEnumColumns(TableProblems& problems, const DataTable<Row>& table) {
    const std::string name = table.Name();
    for (const Shared<Row>& row : table) {
        // The lambda is generic, so it is compiled once for each field type, and the type tests
        // inside it are settled at compile time.
        ForEachField(*row, [&](std::string_view column, const auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            // Only whole numbers and lists of them can hold an enumeration's number. For strings,
            // fractions and other types the body compiles to nothing.
            if constexpr (std::same_as<T, int32_t> || std::same_as<T, std::vector<int32_t>>) {
                const std::optional<int> highest = HighestOf(name, column);
                // This leaves only the lambda, so the walk goes on with the row's next field.
                if (!highest) return;
                if constexpr (std::same_as<T, int32_t>) {
                    // Negative numbers are always faults here. If ROLE_TYPE's end value were 3,
                    // Table_PC's RoleType would pass with 0 to 3 at this point, while
                    // CheckCharacter accepts only 0 to 2.
                    RequireRange(problems, table, row->Key, column, value, 0, *highest);
                } else {
                    // Each number of a list is checked by itself, so one list can add several
                    // problems, and an empty list adds none.
                    for (const int32_t number : value)
                        RequireRange(problems, table, row->Key, column, number, 0, *highest);
                }
            }
        });
    }
}

}  // namespace

// Walks the fields of both managers, so a table added to either is checked without a change here.
// Each of those fields has to be a DataTable, or the call to CheckEnumColumns would not compile.
void CheckEnumerations(const CorvaneTable& store, const CvShopTableManager& shop, TableProblems& problems) {
    ForEachField(store._TableManager, [&](std::string_view, const auto& table) { CheckEnumColumns(problems, table); });
    // The shop's catalogue is a separate object from the store's manager, so it needs a pass of
    // its own. The field's name goes unused in both passes, because CheckEnumColumns asks the
    // table for its name.
    ForEachField(shop, [&](std::string_view, const auto& table) { CheckEnumColumns(problems, table); });
}

}  // namespace corvane
