/*
 * Works out what gifts do to a character: the kind of a gift, its worth per item, the level
 * reached with added experience, and how many items are of use. Values come from the game tables,
 * and a missing row falls back to a figure that the later steps can work with. Both previews share
 * one climbing loop and differ only in their level cap and table of requirements. MaxGiftCount
 * brings the other rules together and divides what is still needed by what one item gives.
 */
#include "client/character/model/gift_rules.h"

#include <algorithm>

#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// Both an empty key and the key "0" mark a place without a skill.
bool IsRealSkill(const SkillInfo& skill) {
    return !skill.SkillKeyString.empty() && skill.SkillKeyString != "0";
}

// Without a table row the character's current grade stands in.
int StartGrade(const GameTables& tables, const PCInfo& character) {
    const Shared<Table_PC> row = tables.GetTablePC(character.Index);
    return row ? row->StartGrade : character.Grade;
}

// A missing row gives a ratio of 0, so favour items are worth nothing and MaxGiftCount allows
// none.
double FavourRatio(const GameTables& tables, const PCInfo& character) {
    const Shared<Table_PC> row = tables.GetTablePC(character.Index);
    return row ? row->GivePresentFavorRatio : 0.0;
}

// With needs of 100 and then 150, 260 experience at level 1 leads to level 3 with 10 left. The
// comparison is strict, so exactly 100 stays at level 1 with its requirement met. At the cap the
// loop stops and the surplus stays in Exp.
template <class Requirement>
PreviewGiftInfo Climb(int level, int64_t exp, int cap, Requirement requirement) {
    for (int need = requirement(level); exp > need && level < cap; need = requirement(level)) {
        exp -= need;
        ++level;
    }
    return {
        .Lv = level, .IsMaxLv = level == cap, .Exp = static_cast<int>(std::clamp<int64_t>(exp, INT32_MIN, INT32_MAX))};
}

}  // namespace

// Every other subtype counts as a skin, for which MaxGiftCount gives 0.
GiftType GiftTypeOf(const Table_ItemConsumable& item) {
    switch (static_cast<ITEM_SUB_TYPE>(item.ItemSubType)) {
        case ITEM_SUB_TYPE::FAVOR_ITEM: return GiftType::Favor;
        case ITEM_SUB_TYPE::TACTIC_RECORD: return GiftType::CharExp;
        case ITEM_SUB_TYPE::TRAINING_MANUAL: return GiftType::SKillExp;
        default: return GiftType::Skin;
    }
}

// The first slot of the wanted type decides. A missing function, a missing slot and a parameter
// that is no number all give 0.
int FunctionValue(const GameTables& tables, std::string_view functionKey, FUNCTION_TYPE type) {
    const Shared<Table_Function> function = tables.GetTableFunction(functionKey);
    if (!function) return 0;
    for (const FunctionSlot& slot : function->Slots()) {
        if (slot.Type == static_cast<int32_t>(type)) return TryParse<int>(slot.Param).value_or(0);
    }
    return 0;
}

int GiftValuePerItem(const GameTables& tables, const Table_ItemConsumable& item, GiftType kind) {
    switch (kind) {
        case GiftType::CharExp: return FunctionValue(tables, item.FunctionIndex, FUNCTION_TYPE::GIVE_PCEXP);
        case GiftType::SKillExp: return FunctionValue(tables, item.FunctionIndex, FUNCTION_TYPE::GIVE_PCSKILLEXP);
        case GiftType::Skin:
        case GiftType::Favor: break;
    }
    return FunctionValue(tables, item.FunctionIndex, FUNCTION_TYPE::GIVE_FAVOR);
}

// The fraction is dropped from the whole product: with a ratio of 1.5 and a value of 5, one item
// gives 7 but three give 22, not 21.
int32_t GiftFavourGain(double ratio, int value, int count) {
    return TruncateToInt(ratio * value * count);
}

// Without the table row the cap is 1, so a preview never rises above the level it began with.
int CharacterLevelCap(const GameTables& tables) {
    const Shared<Table_GlobalValue> cap = tables.GetTableGlobalValue(GLOBAL_VALUE_TYPE::PC_LEVEL_MAX);
    return cap ? TruncateToInt(cap->Value) : 1;
}

int SkillLevelCap(const GameTables& tables) {
    const Shared<Table_GlobalValue> cap = tables.GetTableGlobalValue(GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX);
    return cap ? TruncateToInt(cap->Value) : 1;
}

PreviewGiftInfo PreviewByAddExp(const GameTables& tables, const PCInfo& character, int32_t addExp) {
    const int grade = StartGrade(tables, character);
    // The sum is made in 64 bits, since held and added experience together may not fit in 32.
    return Climb(character.Level, int64_t{character.CurrentExp} + addExp, CharacterLevelCap(tables),
                 [&](int level) { return tables.GetMaxExp(level, grade); });
}

PreviewGiftInfo PreviewByAddSkillExp(const GameTables& tables, const SkillInfo& skill, int32_t addExp) {
    return Climb(skill.SkillLevel, int64_t{skill.SkillExp} + addExp, SkillLevelCap(tables),
                 [&](int level) { return tables.GetSkillExpRequire(std::to_string(level), level); });
}

// Of equal levels the one with less experience wins, and of complete ties the first in the list.
// The result is null when the character has no real skill.
Shared<SkillInfo> LowestSkill(const PCInfo& character) {
    Shared<SkillInfo> lowest;
    for (const Shared<SkillInfo>& skill : character.HaveSkillList) {
        if (!skill || !IsRealSkill(*skill)) continue;
        if (!lowest || skill->SkillLevel < lowest->SkillLevel ||
            (skill->SkillLevel == lowest->SkillLevel && skill->SkillExp < lowest->SkillExp))
            lowest = skill;
    }
    return lowest;
}

// Gives the smallest number of items that covers the need, held to the stock and the gift limit. A
// need of 250 at 100 per item takes 3, or 2 when only 2 are in stock.
int MaxGiftCount(const GameTables& tables, const PCInfo& character, const Table_ItemConsumable& item, int stock) {
    const GiftType kind = GiftTypeOf(item);
    const int limit = std::min(stock, int{Const::MAX_GIFT_COUNT});
    int64_t perItem = 0;
    int64_t need = 0;
    switch (kind) {
        case GiftType::Skin: return 0;
        case GiftType::Favor:
            perItem = GiftFavourGain(FavourRatio(tables, character), GiftValuePerItem(tables, item, kind), 1);
            need = int64_t{Const::MAX_FAVOR_POINT} - character.FavorPoint;
            break;
        case GiftType::SKillExp: {
            // The count is worked out for the lowest skill alone, and a character without one can
            // take no such gift.
            const Shared<SkillInfo> lowest = LowestSkill(character);
            if (!lowest) return 0;
            perItem = GiftValuePerItem(tables, item, kind);
            need = int64_t{tables.GetMaxLvSkillExp(std::to_string(lowest->SkillLevel))} - lowest->SkillExp;
            break;
        }
        case GiftType::CharExp:
            perItem = GiftValuePerItem(tables, item, kind);
            need = int64_t{tables.GetMaxLvExp(character.Level, StartGrade(tables, character))} - character.CurrentExp;
            break;
    }
    // Nothing left to fill, or an item worth nothing, ends here, which also keeps the division
    // below from dividing by zero.
    if (need <= 0 || perItem <= 0 || limit <= 0) return 0;
    const int64_t covering = need / perItem + (need % perItem != 0 ? 1 : 0);
    return static_cast<int>(std::min<int64_t>(covering, limit));
}

}  // namespace corvane
