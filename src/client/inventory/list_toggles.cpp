/*
 * Decides whether an equipment row is listed, and replaces stored sets whose order is out of
 * range. An item must pass the grade, type, material and character-limit tests together. Grade and
 * type each need one matching toggle, so a group with none on rejects what it tests.
 */
#include "client/inventory/list_toggles.h"

#include "client/tables/model/item_rows.h"

namespace corvane {
namespace {

bool PassesGrade(const Table_ItemEquip& equip, const ItemToggleInfo& toggles) {
    for (int i = 0; i < 4; ++i) {
        // Toggles 0 to 3 stand for grades 2 to 5, so an item of grade 1 is not listed under any
        // setting.
        if (toggles.Grade[i] && equip.ItemGrade == i + 2) return true;
    }
    return false;
}

bool PassesType(const Table_ItemEquip& equip, const ItemToggleInfo& toggles) {
    // These items are left to the material and limit tests below.
    if (equip.Enchant_Exclusive == 1 || !equip.PCLimit.empty()) return true;
    for (int i = 0; i < 3; ++i) {
        if (toggles.Type[i] && equip.ItemType == i) return true;
    }
    return false;
}

bool PassesMaterial(const Table_ItemEquip& equip, const ItemToggleInfo& toggles, bool present) {
    // With the toggle present, a value other than 0 or 1 is rejected.
    return !present || equip.Enchant_Exclusive == 0 || (toggles.Mat && equip.Enchant_Exclusive == 1);
}

bool PassesCharacterLimit(const Table_ItemEquip& equip, const ItemToggleInfo& toggles, bool present) {
    return !present || equip.PCLimit.empty() || toggles.PCLimit;
}

}  // namespace

bool IsListedEquipment(const Table_ItemEquip& equip, const ItemToggleInfo& toggles, ItemFilterToggles present) {
    return PassesGrade(equip, toggles) && PassesType(equip, toggles) &&
           PassesMaterial(equip, toggles, present.hasMaterial) &&
           PassesCharacterLimit(equip, toggles, present.hasCharacterLimit);
}

CharToggleInfo UsableToggles(const CharToggleInfo& stored) {
    return stored.Sort >= 0 && stored.Sort < kCharSortCount ? stored : CharToggleInfo{};
}

ItemToggleInfo UsableToggles(const ItemToggleInfo& stored) {
    return stored.Sort >= 0 && stored.Sort < kItemSortCount ? stored : ItemToggleInfo{};
}

}  // namespace corvane
