// The rows of items, equipment and their enchantment. The three item tables share one set of keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// The columns that equipment, consumables and materials have in common.
struct ItemRow {
    std::string Key;
    std::string ItemName;
    std::string ItemDesc;
    int32_t ItemType = 0;     // ITEM_TYPE
    int32_t ItemSubType = 0;  // of a consumable, an ITEM_SUB_TYPE
    int32_t ItemGrade = 0;
    std::string ImgName;
};

// A piece of equipment. Its value lists run parallel to DefaultAttrType.
struct Table_ItemEquip : ItemRow {
    int32_t ItemEquipType = 0;
    std::vector<int32_t> DefaultAttrType;  // ACTOR_ATTR_TYPE
    std::vector<double> Lv0_DefaultAttrValue;
    std::vector<double> Lv1_DefaultAttrValue;
    std::vector<double> Lv2_DefaultAttrValue;
    std::vector<double> Lv3_DefaultAttrValue;
    std::vector<double> Lv4_DefaultAttrValue;
    std::vector<double> Lv5_DefaultAttrValue;
    std::vector<double> Lv6_DefaultAttrValue;
    std::vector<double> Lv7_DefaultAttrValue;
    std::vector<double> Lv8_DefaultAttrValue;
    std::vector<double> Lv9_DefaultAttrValue;
    std::vector<double> Lv10_DefaultAttrValue;
    std::string Lv0_BuffIndex;
    std::string Lv1_BuffIndex;
    std::string Lv2_BuffIndex;
    std::string Lv3_BuffIndex;
    std::string Lv4_BuffIndex;
    std::string Lv5_BuffIndex;
    std::string Lv6_BuffIndex;
    std::string Lv7_BuffIndex;
    std::string Lv8_BuffIndex;
    std::string Lv9_BuffIndex;
    std::string Lv10_BuffIndex;
    int32_t ClassLimit = 0;  // ACTOR_CLASS
    int32_t RoleLimit = 0;   // ROLE_TYPE
    std::string PCLimit;
    int32_t LevelLimit = 0;
    int32_t IsDestroy = 0;
    int32_t CanResell = 0;
    int32_t ResellPrice = 0;
    int32_t ReturnMetal = 0;
    int32_t ReturnNutrient = 0;
    int32_t ReturnPower = 0;
    double EnchantUpgRate = 0;
    int32_t Enchant_Exclusive = 0;  // 1: only enchant material
    std::string ItemDesc_Detail;
    FIELDS(Key, ItemName, ItemDesc, ItemType, ItemSubType, ItemEquipType, ItemGrade, DefaultAttrType,
           Lv0_DefaultAttrValue, Lv1_DefaultAttrValue, Lv2_DefaultAttrValue, Lv3_DefaultAttrValue, Lv4_DefaultAttrValue,
           Lv5_DefaultAttrValue, Lv6_DefaultAttrValue, Lv7_DefaultAttrValue, Lv8_DefaultAttrValue, Lv9_DefaultAttrValue,
           Lv10_DefaultAttrValue, Lv0_BuffIndex, Lv1_BuffIndex, Lv2_BuffIndex, Lv3_BuffIndex, Lv4_BuffIndex,
           Lv5_BuffIndex, Lv6_BuffIndex, Lv7_BuffIndex, Lv8_BuffIndex, Lv9_BuffIndex, Lv10_BuffIndex, ClassLimit,
           RoleLimit, PCLimit, LevelLimit, IsDestroy, CanResell, ResellPrice, ImgName, ReturnMetal, ReturnNutrient,
           ReturnPower, EnchantUpgRate, Enchant_Exclusive, ItemDesc_Detail)

    // Both fail for an enchant level outside 0 to 10.
    const std::vector<double>& AttrValuesAt(int level) const;
    const std::string& BuffIndexAt(int level) const;
};

// A consumable or ticket.
struct Table_ItemConsumable : ItemRow {
    int32_t CountLimit = 0;
    int32_t ItemUseType = 0;  // ITEM_USE_TYPE
    int32_t IsExpire = 0;     // 1: cannot be discarded
    int32_t Price = 0;
    int32_t IsResell = 0;
    int32_t ResellCoin = 0;
    int32_t StackCount = 0;
    std::string FunctionIndex;
    std::vector<std::string> DropImg;
    std::string DropDesc;  // "0" for none
    int32_t IsGiftItem = 0;
    std::string Usable_PC;
    std::string Mail_Link_PC;
    int32_t ProductType = 0;  // SHOP_CATEGORY
    int32_t Is_SkinItem = 0;
    int32_t Is_RBReward = 0;
    FIELDS(Key, ItemName, ItemDesc, ItemType, ItemSubType, ItemGrade, CountLimit, ItemUseType, IsExpire, Price,
           IsResell, ResellCoin, StackCount, FunctionIndex, ImgName, DropImg, DropDesc, IsGiftItem, Usable_PC,
           Mail_Link_PC, ProductType, Is_SkinItem, Is_RBReward)
};

// A material.
struct Table_ItemMaterial : ItemRow {
    int32_t IsDestroy = 0;
    int32_t CanResell = 0;
    int32_t ResellPrice = 0;
    int32_t MaxStackCount = 0;
    FIELDS(Key, ItemName, ItemDesc, ItemType, ItemSubType, ItemGrade, IsDestroy, CanResell, ResellPrice, MaxStackCount,
           ImgName)
};

// The ITEM_TYPE that each of a character's nine slots takes, under the character's key.
struct Table_EquipSlot {
    std::string Key;
    std::string PCKeyString;
    int32_t Slot01Type = 0;
    std::vector<int32_t> Slot01SubType;
    int32_t Slot02Type = 0;
    std::vector<int32_t> Slot02SubType;
    int32_t Slot03Type = 0;
    std::vector<int32_t> Slot03SubType;
    int32_t Slot04Type = 0;
    std::vector<int32_t> Slot04SubType;
    int32_t Slot05Type = 0;
    std::vector<int32_t> Slot05SubType;
    int32_t Slot06Type = 0;
    std::vector<int32_t> Slot06SubType;
    int32_t Slot07Type = 0;
    std::vector<int32_t> Slot07SubType;
    int32_t Slot08Type = 0;
    std::vector<int32_t> Slot08SubType;
    int32_t Slot09Type = 0;
    std::vector<int32_t> Slot09SubType;
    FIELDS(Key, PCKeyString, Slot01Type, Slot01SubType, Slot02Type, Slot02SubType, Slot03Type, Slot03SubType,
           Slot04Type, Slot04SubType, Slot05Type, Slot05SubType, Slot06Type, Slot06SubType, Slot07Type, Slot07SubType,
           Slot08Type, Slot08SubType, Slot09Type, Slot09SubType)

    std::array<int32_t, 9> SlotTypes() const;
};

// The enchant points that equipment needs for each level, and gives as material; the key is its grade.
struct Table_Enchant {
    std::string Key;
    int32_t RequireUpgrade01 = 0;
    int32_t RequireUpgrade02 = 0;
    int32_t RequireUpgrade03 = 0;
    int32_t RequireUpgrade04 = 0;
    int32_t RequireUpgrade05 = 0;
    int32_t RequireUpgrade06 = 0;
    int32_t RequireUpgrade07 = 0;
    int32_t RequireUpgrade08 = 0;
    int32_t RequireUpgrade09 = 0;
    int32_t RequireUpgrade10 = 0;
    int32_t OfferUpgradeValue = 0;
    FIELDS(Key, RequireUpgrade01, RequireUpgrade02, RequireUpgrade03, RequireUpgrade04, RequireUpgrade05,
           RequireUpgrade06, RequireUpgrade07, RequireUpgrade08, RequireUpgrade09, RequireUpgrade10, OfferUpgradeValue)

    std::array<int32_t, 10> Requirements() const;
};

// What one enchant point costs at the level that is the key.
struct Table_EnchantCost {
    std::string Key;
    int32_t EquipUpNutrientRatio = 0;
    int32_t EquipUpMetalRatio = 0;
    int32_t EquipUpPowerRatio = 0;
    FIELDS(Key, EquipUpNutrientRatio, EquipUpMetalRatio, EquipUpPowerRatio)
};

// The odds and time of making the equipment that is the key.
struct Table_EquipMaking {
    std::string Key;
    int32_t EquipMakingPercentage = 0;
    int32_t EquipMakingTime = 0;  // seconds
    std::string EquipDescription;
    FIELDS(Key, EquipMakingPercentage, EquipMakingTime, EquipDescription)
};

// What taking a character or a piece of equipment apart yields.
struct Table_Disassemble {
    std::string Key;
    int32_t DisassembleType = 0;  // DISASSEMBLE_TYPE
    int32_t Grade = 0;
    int32_t MetalObtain = 0;
    int32_t NutrientObtain = 0;
    int32_t PowerObtain = 0;
    std::vector<std::string> GiveItemKeyString;
    std::vector<int32_t> GiveItemCount;
    FIELDS(Key, DisassembleType, Grade, MetalObtain, NutrientObtain, PowerObtain, GiveItemKeyString, GiveItemCount)
};

// One effect of a usable item.
struct FunctionSlot {
    int32_t Type = 0;  // FUNCTION_TYPE
    std::string_view Param;
    std::string_view SubParam;
    std::string_view Rate;
};

// What using an item does.
struct Table_Function {
    std::string Key;
    std::string Desc;
    int32_t FuncType1 = 0;
    std::string FuncParam1;
    std::string FuncSubParam1;
    std::string FuncRate1;
    int32_t FuncType2 = 0;
    std::string FuncParam2;
    std::string FuncSubParam2;
    std::string FuncRate2;
    int32_t FuncType3 = 0;
    std::string FuncParam3;
    std::string FuncSubParam3;
    std::string FuncRate3;
    int32_t FuncType4 = 0;
    std::string FuncParam4;
    std::string FuncSubParam4;
    std::string FuncRate4;
    int32_t FuncType5 = 0;
    std::string FuncParam5;
    std::string FuncSubParam5;
    std::string FuncRate5;
    FIELDS(Key, Desc, FuncType1, FuncParam1, FuncSubParam1, FuncRate1, FuncType2, FuncParam2, FuncSubParam2, FuncRate2,
           FuncType3, FuncParam3, FuncSubParam3, FuncRate3, FuncType4, FuncParam4, FuncSubParam4, FuncRate4, FuncType5,
           FuncParam5, FuncSubParam5, FuncRate5)

    std::array<FunctionSlot, 5> Slots() const;
};

}  // namespace corvane
