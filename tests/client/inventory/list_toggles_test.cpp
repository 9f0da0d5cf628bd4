/*
 * Checks the filter and sort toggles of the inventory lists without opening a panel: what fresh
 * toggles let through, which equipment rows IsListedEquipment keeps, and what UsableToggles makes
 * of a sort order outside the range. The tests fill in table rows by hand through one helper and
 * share no state, so they can run in whatever order.
 */
#include "client/inventory/list_toggles.h"

#include <gtest/gtest.h>

#include "client/tables/model/item_rows.h"

namespace corvane {
namespace {

Table_ItemEquip Equipment(int grade, ITEM_TYPE type, int enchantOnly = 0, std::string limit = "") {
    Table_ItemEquip equip;
    equip.ItemGrade = grade;
    equip.ItemType = ToNumber(type);
    equip.Enchant_Exclusive = enchantOnly;
    equip.PCLimit = std::move(limit);
    return equip;
}

TEST(ListTogglesTest, NewStatesShowEverything) {
    const CharToggleInfo characters;
    EXPECT_EQ(characters.Sort, 1);
    EXPECT_TRUE(characters.Mat && characters.Grade[3] && characters.Role[2]);
    const ItemToggleInfo items;
    EXPECT_EQ(items.Sort, 0);
    EXPECT_TRUE(items.Mat && items.PCLimit && items.Grade[0] && items.Type[2]);
}

TEST(ListTogglesTest, EquipmentPassesGradeTypeMaterialAndLimit) {
    ItemToggleInfo onlyB;
    // Grade[0] answers for item grade 2: with it alone on, the grade 3 chip drops out and the
    // grade 2 chip stays.
    onlyB.Grade = {true, false, false, false};
    EXPECT_FALSE(IsListedEquipment(Equipment(3, ITEM_TYPE::CHIP), onlyB));
    EXPECT_TRUE(IsListedEquipment(Equipment(2, ITEM_TYPE::CHIP), onlyB));

    ItemToggleInfo noTypes;
    // With all three types off a plain SUBEQ piece drops out, yet one with a limit or with
    // Enchant_Exclusive set stays, so those two kinds are not judged by Type.
    noTypes.Type = {false, false, false};
    EXPECT_FALSE(IsListedEquipment(Equipment(2, ITEM_TYPE::SUBEQ), noTypes));
    EXPECT_TRUE(IsListedEquipment(Equipment(2, ITEM_TYPE::SUBEQ, 0, "0"), noTypes));  // "0" is a limit too
    EXPECT_TRUE(IsListedEquipment(Equipment(2, ITEM_TYPE::SUBEQ, 1), noTypes));

    ItemToggleInfo noMaterial;
    noMaterial.Mat = false;
    EXPECT_FALSE(IsListedEquipment(Equipment(2, ITEM_TYPE::CHIP, 1), noMaterial));
    // The third argument says which toggles the list offers. Where hasMaterial is false, a Mat
    // that was turned off no longer hides the piece.
    EXPECT_TRUE(IsListedEquipment(Equipment(2, ITEM_TYPE::CHIP, 1), noMaterial, {.hasMaterial = false}));

    ItemToggleInfo noLimit;
    noLimit.PCLimit = false;
    EXPECT_FALSE(IsListedEquipment(Equipment(2, ITEM_TYPE::CHIP, 0, "CharAxRanger"), noLimit));
    EXPECT_TRUE(
        IsListedEquipment(Equipment(2, ITEM_TYPE::CHIP, 0, "CharAxRanger"), noLimit, {.hasCharacterLimit = false}));
}

TEST(ListTogglesTest, AStoredOrderTheListLacksFallsBackToTheDefaults) {
    CharToggleInfo characters;
    characters.Grade = {false, true, true, true};
    // An order outside the range resets the whole set and not just Sort, so Grade[0], turned off
    // above, must come back on as well.
    for (const int sort : {-1, kCharSortCount, 40}) {
        characters.Sort = sort;
        EXPECT_EQ(UsableToggles(characters), CharToggleInfo{}) << sort;
    }
    characters.Sort = kCharSortCount - 1;
    EXPECT_EQ(UsableToggles(characters), characters);

    ItemToggleInfo items;
    items.Mat = false;
    items.Sort = kItemSortCount;
    EXPECT_EQ(UsableToggles(items), ItemToggleInfo{});
    items.Sort = 3;
    EXPECT_EQ(UsableToggles(items), items);
}

}  // namespace
}  // namespace corvane
