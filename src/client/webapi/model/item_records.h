// Items, the inventories that hold them, and the replies that change them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// One item or stack. Also sent by the battle server.
struct ItemInfo {
    uint64_t ItemUID = 0;  // The cursor of the item list.
    uint64_t ItemSN = 0;   // Names the item in requests; for a core, the PCId of the linked character.
    uint8_t ItemType = 0;  // ITEM_TYPE
    std::string ItemKeyString;
    int32_t StackCount = 0;
    uint8_t InvenCategory = 0;  // INVEN_CATEGORY
    int32_t InvenPos = 0;
    uint8_t EnchantLevel = 0;
    uint8_t IsLock = 0;
    int32_t EnchantPoint = 0;
    uint64_t EquippedPCID = 0;  // 0 when nobody wears it.
    uint8_t EquipSlot = 0;
    FIELDS(ItemUID, ItemSN, ItemType, ItemKeyString, StackCount, InvenCategory, InvenPos, EnchantLevel, IsLock,
           EnchantPoint, EquippedPCID, EquipSlot)
};

struct ItemAttrInfo {
    uint8_t AttrType = 0;  // ACTOR_ATTR_TYPE
    double AttrValue = 0;
    FIELDS(AttrType, AttrValue)
};

// One change of the inventory.
struct UpdateItemInfo {
    uint8_t UpdateType = 0;  // 0 new, 1 the stack count changed, anything else gone.
    Shared<ItemInfo> Info = MakeShared<ItemInfo>();
    FIELDS(UpdateType, Info)
};

// The capacity of one inventory.
struct InvenMaxSlotInfo {
    uint8_t InvenCategory = 0;  // INVEN_CATEGORY
    uint16_t Count = 0;
    FIELDS(InvenCategory, Count)
};

// A capacity that grew.
struct InvenExtendInfo {
    uint8_t InvenType = 0;  // INVEN_EXTEND_TYPE
    uint32_t BeforeSlotCount = 0;
    uint32_t AfterSlotCount = 0;
    FIELDS(InvenType, BeforeSlotCount, AfterSlotCount)
};

// One page of the account's items.
struct InvenItemListResult {
    int32_t ErrorCode = 0;
    Records<InvenMaxSlotInfo> SlotInfo;
    Records<ItemInfo> Result;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotInfo, Result, Sequence)
};

struct ItemSetEquipResult {
    int32_t ErrorCode = 0;
    uint64_t ItemSN = 0;
    uint64_t TargetPCID = 0;
    uint8_t TargetEquipSlotNo = 0;
    uint8_t InvenCategory = 0;
    int32_t InvenPos = 0;
    uint8_t IsChangeSlot = 0;
    uint64_t ChangeItemSN = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemSN, TargetPCID, TargetEquipSlotNo, InvenCategory, InvenPos, IsChangeSlot, ChangeItemSN,
           Sequence)
};

struct ItemUnSetEquipResult {
    int32_t ErrorCode = 0;
    uint64_t ItemSN = 0;
    uint64_t TargetPCID = 0;
    uint8_t TargetEquipSlotNo = 0;
    uint8_t InvenCategory = 0;
    int32_t InvenPos = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemSN, TargetPCID, TargetEquipSlotNo, InvenCategory, InvenPos, Sequence)
};

struct RemoveConsumableItemResult {
    int32_t ErrorCode = 0;
    uint64_t ItemSN = 0;
    int32_t StackCount = 0;  // What is left.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemSN, StackCount, Sequence)
};

struct ItemLockStateResult {
    int32_t ErrorCode = 0;
    uint64_t ItemSN = 0;
    uint8_t State = 0;  // 1 locked, 0 unlocked.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemSN, State, Sequence)
};

}  // namespace corvane
