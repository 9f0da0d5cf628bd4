/*
 * Finds equipment, consumables and materials, and works out what enchanting a piece of equipment
 * takes. The general item lookup tries the three item tables in turn through their own key lookups
 * and reports which kind matched. The enchant calculations start from an equipment row, use a
 * grade written as text to reach its enchant row, and scale the listed requirement by the item's
 * own rate.
 */
#include <algorithm>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"

namespace corvane {

// Equipment is tried first, then consumables, then materials, so a key present in two tables
// resolves to the earlier one. The type is written only on a match: for an unknown key the result
// is null and the caller's value is left untouched.
Shared<ItemRow> GameTables::GetTableItem(std::string_view key, ITEM_TYPE& type) const {
    if (Shared<Table_ItemEquip> equip = GetTableItemEquip(key)) {
        // Equipment carries its own type in the row, while the other two tables each stand for one
        // fixed type.
        type = static_cast<ITEM_TYPE>(equip->ItemType);
        return equip;
    }
    if (Shared<Table_ItemConsumable> consumable = GetTableItemConsumable(key)) {
        type = ITEM_TYPE::CONSUMABLE;
        return consumable;
    }
    Shared<Table_ItemMaterial> material = GetTableItemMatrial(key);
    if (material) type = ITEM_TYPE::MATERIAL;
    return material;
}

// For callers that don't need the type; the local only satisfies the other overload.
Shared<ItemRow> GameTables::GetTableItem(std::string_view key) const {
    ITEM_TYPE type{};
    return GetTableItem(key, type);
}

Records<Table_ItemEquip> GameTables::GetTableItemEquip() const {
    return TableManager()._Table_ItemEquip.Rows();
}

Shared<Table_ItemEquip> GameTables::GetTableItemEquip(std::string_view key) const {
    return TableManager()._Table_ItemEquip.Find(key);
}

Shared<Table_ItemEquip> GameTables::GetTableItemEquipBySpr(std::string_view spriteName) const {
    return TableManager()._Table_ItemEquip.First([&](const Table_ItemEquip& row) { return row.ImgName == spriteName; });
}

Records<Table_ItemConsumable> GameTables::GetTableItemConsumable() const {
    return TableManager()._Table_ItemConsumable.Rows();
}

Shared<Table_ItemConsumable> GameTables::GetTableItemConsumable(std::string_view key) const {
    return TableManager()._Table_ItemConsumable.Find(key);
}

// Several consumables may share a sub type, and then the first in the table is used. Having none
// is treated as an error through Require, not returned as null.
Shared<Table_ItemConsumable> GameTables::GetTableItemConsumable(ITEM_SUB_TYPE subType) const {
    Shared<Table_ItemConsumable> item = TableManager()._Table_ItemConsumable.First(
        [&](const Table_ItemConsumable& row) { return row.ItemSubType == subType; });
    Require(item, "there is no consumable of sub type {}", EnumName(subType));
    return item;
}

Shared<Table_ItemConsumable> GameTables::GetTableItemConsumableBySpr(std::string_view spriteName) const {
    return TableManager()._Table_ItemConsumable.First(
        [&](const Table_ItemConsumable& row) { return row.ImgName == spriteName; });
}

Shared<Table_ItemMaterial> GameTables::GetTableItemMatrial(std::string_view key) const {
    return TableManager()._Table_ItemMaterial.Find(key);
}

Shared<Table_ItemMaterial> GameTables::GetTableItemMatrialBySpr(std::string_view spriteName) const {
    return TableManager()._Table_ItemMaterial.First(
        [&](const Table_ItemMaterial& row) { return row.ImgName == spriteName; });
}

Shared<Table_EquipSlot> GameTables::GetTablePcEquipSlot(std::string_view pcKey) const {
    return TableManager()._Table_EquipSlot.Find(pcKey);
}

Shared<Table_Enchant> GameTables::GetTableEnchant(std::string_view grade) const {
    return TableManager()._Table_Enchant.Find(grade);
}

Shared<Table_EnchantCost> GameTables::GetTableEnchantCost(std::string_view level) const {
    return TableManager()._Table_EnchantCost.Find(level);
}

Shared<Table_Disassemble> GameTables::GetTableDisassemble(int disassembleType, int grade) const {
    return TableManager()._Table_Disassemble.ExactlyOne(
        [&](const Table_Disassemble& row) { return row.DisassembleType == disassembleType && row.Grade == grade; });
}

// The item's numeric grade becomes the text key of the enchant table, so grade 4 looks up "4".
// Both the equipment row and the enchant row for its grade must exist.
int GameTables::GetEnchantCost(std::string_view equipKey) const {
    return GetTableEnchant(std::to_string(GetTableItemEquip(equipKey)->ItemGrade))->OfferUpgradeValue;
}

// Gives the requirement for one level, not the running total. A requirement of 25 with a rate of
// 1.5 gives 37.5, which is cut to 37.
int GameTables::GetEnchantRequire(std::string_view grade, int targetLevel, const Shared<Table_ItemEquip>& equip) const {
    // Level 0 and below need nothing. Leaving early also keeps the index below from going
    // negative.
    if (targetLevel < 1) return 0;
    // Levels past the maximum are priced as the maximum level.
    const int level = std::min<int>(targetLevel, Const::MAX_ITEM_ENCHANT_LEVEL);
    // Levels count from 1 but the list counts from 0, so level 1 reads the first entry.
    return TruncateToInt(GetTableEnchant(grade)->Requirements().at(level - 1) * equip->EnchantUpgRate);
}

// Each level is cut to a whole number before it is added. Two levels of 25 at a rate of 1.5 give
// 37 + 37 = 74, not 75, which keeps the total equal to the sum of the single steps.
int GameTables::GetEnchantRequireTotal(std::string_view grade, const Shared<Table_ItemEquip>& equip) const {
    int sum = 0;
    for (int level = 1; level <= Const::MAX_ITEM_ENCHANT_LEVEL; ++level) sum += GetEnchantRequire(grade, level, equip);
    return sum;
}

Shared<Table_Function> GameTables::GetTableFunction(std::string_view key) const {
    return TableManager()._Table_Function.Find(key);
}

}  // namespace corvane
