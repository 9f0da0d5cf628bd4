// Requests about the inventory, equipment and cores.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/base_packet.h"
#include "platform/base/fields.h"

namespace corvane {

struct C2W_INVEN_ITEMLIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastRecvItemUID = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastRecvItemUID, Offset)
};

struct C2W_SET_EQUIPITEM : AccountRequest {
    uint64_t ItemSN = 0;
    uint8_t InvenCategory = 0;
    int32_t InvenPos = 0;
    std::string ItemKeyString;
    uint64_t TargetPCID = 0;
    std::string TargetPCKeyString;
    uint8_t TargetEquipSlotNo = 0;
    ACCOUNT_FIELDS(ItemSN, InvenCategory, InvenPos, ItemKeyString, TargetPCID, TargetPCKeyString, TargetEquipSlotNo)
};

struct C2W_UNSET_EQUIPITEM : AccountRequest {
    uint64_t TargetPCID = 0;
    uint64_t EquipItemSN = 0;
    ACCOUNT_FIELDS(TargetPCID, EquipItemSN)
};

struct C2W_SET_CORESLOT : AccountRequest {
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    uint64_t CorePCID = 0;
    uint8_t IsPermanentCore = 0;
    ACCOUNT_FIELDS(TargetPCID, TargetCoreSlotNo, CorePCID, IsPermanentCore)
};

struct C2W_UNSET_CORESLOT : AccountRequest {
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    uint64_t CorePCID = 0;
    ACCOUNT_FIELDS(TargetPCID, TargetCoreSlotNo, CorePCID)
};

struct C2W_SET_COREBONUS : AccountRequest {
    uint64_t TargetPCID = 0;
    std::string ChoiceBunusKeyString;  // Spelt so on the wire.
    ACCOUNT_FIELDS(TargetPCID, ChoiceBunusKeyString)
};

struct C2W_SET_CORESKIN : AccountRequest {
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    std::string SkinKeyString;
    ACCOUNT_FIELDS(TargetPCID, TargetCoreSlotNo, SkinKeyString)
};

struct C2W_ITEMLOCK_CHANGE_STATE : AccountRequest {
    uint64_t ItemSN = 0;
    uint8_t ChangeState = 0;  // 1 locks; 0 unlocks.
    ACCOUNT_FIELDS(ItemSN, ChangeState)
};

struct C2W_REMOVE_CONSUMABLE_ITEM : AccountRequest {
    uint64_t ItemSN = 0;
    std::string ItemKeyString;
    int32_t RemoveCount = 0;
    ACCOUNT_FIELDS(ItemSN, ItemKeyString, RemoveCount)
};

}  // namespace corvane
