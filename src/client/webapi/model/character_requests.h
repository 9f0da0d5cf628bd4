// Requests about characters, squads, lobby presets and the collection.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/base_packet.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct C2W_PC2S_LIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastRecvPCID = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastRecvPCID, Offset)
};

struct C2W_SET_MASTER_PC : AccountRequest {
    uint64_t TargetPCID = 0;
    ACCOUNT_FIELDS(TargetPCID)
};

struct C2W_PCLOCK_CHANGE_STATE : AccountRequest {
    uint64_t Pcid = 0;
    uint8_t ChangeState = 0;  // 1 locks; 0 unlocks.
    ACCOUNT_FIELDS(Pcid, ChangeState)
};

struct C2W_SET_SKIN : AccountRequest {
    uint64_t TargetPCID = 0;
    std::string SkinKeyString;  // Empty for the default skin.
    ACCOUNT_FIELDS(TargetPCID, SkinKeyString)
};

struct C2W_GIFT : AccountRequest {
    std::string GiveItemKeyString;
    uint32_t GiveItemCount = 0;
    uint64_t TargetPCID = 0;
    ACCOUNT_FIELDS(GiveItemKeyString, GiveItemCount, TargetPCID)
};

struct C2W_GIVE_FAVORPOINT : AccountRequest {
    uint64_t TargetPCID = 0;
    ACCOUNT_FIELDS(TargetPCID)
};

struct C2W_SET_PC_TO_SQUAD : AccountRequest {
    uint64_t TargetPCID = 0;
    uint32_t TargetSquadIndex = 0;  // Counted from 1.
    uint8_t TargetSlotNo = 0;       // The cell: 0 to 8.
    uint8_t IsSetLeader = 0;
    ACCOUNT_FIELDS(TargetPCID, TargetSquadIndex, TargetSlotNo, IsSetLeader)
};

struct C2W_UNSET_PC_TO_SQUAD : AccountRequest {
    uint64_t TargetPCID = 0;
    uint32_t TargetSquadIndex = 0;
    uint8_t TargetSlotNo = 0;
    ACCOUNT_FIELDS(TargetPCID, TargetSquadIndex, TargetSlotNo)
};

struct C2W_SET_LEADER : AccountRequest {
    uint32_t TargetSquadIndex = 0;
    uint64_t LeaderPCID = 0;
    ACCOUNT_FIELDS(TargetSquadIndex, LeaderPCID)
};

// Chooses the squad that friends may borrow.
struct C2W_SET_MASTER_SQUAD : AccountRequest {
    uint32_t SquadIndex = 0;
    uint32_t BattlePower = 0;
    ACCOUNT_FIELDS(SquadIndex, BattlePower)
};

struct C2W_PRESET_UPDATE : AccountRequest {
    Shared<corvane::PresetInfo> PresetInfo;
    ACCOUNT_FIELDS(PresetInfo)
};

struct C2W_PRESET_CHANGE : AccountRequest {
    uint8_t PresetIndex = 0;
    ACCOUNT_FIELDS(PresetIndex)
};

struct C2W_PRESET_INITIALIZE : AccountRequest {
    uint8_t PresetIndex = 0;
    ACCOUNT_FIELDS(PresetIndex)
};

struct C2W_COLLECTION_LIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastCollectionUID = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastCollectionUID, Offset)
};

struct C2W_COLLECTION_REWARD : AccountRequest {
    std::string TroopKeyString;
    ACCOUNT_FIELDS(TroopKeyString)
};

struct C2W_SQUAD_LIST : AccountRequest {};
struct C2W_FREESET_LIST : AccountRequest {};
struct C2W_PRESET_CANCEL : AccountRequest {};
struct C2W_COLLECTION_REWARD_SQLIST : AccountRequest {};

}  // namespace corvane
