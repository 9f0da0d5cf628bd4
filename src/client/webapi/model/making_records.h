// The workbench's timed slots for making characters and equipment, and the logs of other players' recipes.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// The Status of a maker slot. It is the client that moves a slot to FINISH_MAKING, once its end time has passed.
enum class eMakingStatus : uint8_t { READY_MAKING, ING_MAKING, FINISH_MAKING, LOCA_MAKING };

// One character maker slot.
struct PCMakingIngInfo {
    uint8_t MakingType = 0;  // MAKING_TYPE
    uint8_t SlotNo = 0;      // Counted from 0.
    uint8_t Status = 0;      // eMakingStatus
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    FIELDS(MakingType, SlotNo, Status, StartTime, EndTime)
};

// One line of a recipe.
struct PCMakingResInfo {
    uint8_t PositionType = 0;  // PCMAKING_ANDROID_POS_TYPE
    uint8_t CurrencyType = 0;  // CURRENCY_TYPE
    uint16_t Count = 0;
    FIELDS(PositionType, CurrencyType, Count)
};

struct PCMakingListResult {
    int32_t ErrorCode = 0;
    Records<PCMakingIngInfo> IngInfoList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, IngInfoList, Sequence)
};

struct PCMakingCreateResult {
    int32_t ErrorCode = 0;
    uint8_t IsSpecialMaking = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    Shared<PCMakingIngInfo> IngInfo = MakeShared<PCMakingIngInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, IsSpecialMaking, RewardInfo, IngInfo, Sequence)
};

struct PCMakingRobotCreateResult {
    int32_t ErrorCode = 0;
    std::string PCMakingRobotKeyString;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    Shared<PCMakingIngInfo> IngInfo = MakeShared<PCMakingIngInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PCMakingRobotKeyString, RewardInfo, IngInfo, Sequence)
};

struct PCMakingResult {
    int32_t ErrorCode = 0;
    uint8_t SlotNo = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, RewardInfo, Sequence)
};

struct PCMakingUseItemResult {
    int32_t ErrorCode = 0;
    uint8_t SlotNo = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, RewardInfo, Sequence)
};

struct PCMakingLogInfo {
    uint64_t WID = 0;
    std::string PCKeyString;
    int32_t MetalUsed = 0;
    int32_t NutrientHeadUsed = 0;
    int32_t NutrientChestUsed = 0;
    int32_t NutrientLegUsed = 0;
    int32_t PowerUsed = 0;
    int32_t SpecialItemUsed = 0;
    uint64_t UpdateTime = 0;
    FIELDS(WID, PCKeyString, MetalUsed, NutrientHeadUsed, NutrientChestUsed, NutrientLegUsed, PowerUsed,
           SpecialItemUsed, UpdateTime)
};

// Repeats the filter of its request.
struct PCMakingLogResult {
    int32_t ErrorCode = 0;
    uint8_t IsSpecial = 0;
    uint8_t PCClassType = 0;  // ACTOR_CLASS, or 3 for all.
    uint8_t PCRoleType = 0;   // ROLE_TYPE, or 3 for all.
    uint8_t PCGrade = 0;      // 0 for all.
    Records<PCMakingLogInfo> PCMakingLogList;
    uint64_t UpdateTime = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, IsSpecial, PCClassType, PCRoleType, PCGrade, PCMakingLogList, UpdateTime, Sequence)
};

// One equipment maker slot.
struct EquipMakingIngInfo {
    uint8_t SlotNo = 0;  // Counted from 0.
    uint8_t Status = 0;  // eMakingStatus
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    FIELDS(SlotNo, Status, StartTime, EndTime)
};

struct EquipMakingListResult {
    int32_t ErrorCode = 0;
    Records<EquipMakingIngInfo> IngInfoList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, IngInfoList, Sequence)
};

struct EquipMakingCreateResult {
    int32_t ErrorCode = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    Shared<EquipMakingIngInfo> IngInfo = MakeShared<EquipMakingIngInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardInfo, IngInfo, Sequence)
};

struct EquipMakingResult {
    int32_t ErrorCode = 0;
    uint8_t SlotNo = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, RewardInfo, Sequence)
};

struct EquipMakingUseItemResult {
    int32_t ErrorCode = 0;
    uint8_t SlotNo = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, RewardInfo, Sequence)
};

struct EquipMakingLogInfo {
    uint64_t WID = 0;
    std::string ItemKeyString;
    int32_t MetalUsed = 0;
    int32_t NutrientUsed = 0;
    int32_t PowerUsed = 0;
    uint64_t UpdateTime = 0;
    FIELDS(WID, ItemKeyString, MetalUsed, NutrientUsed, PowerUsed, UpdateTime)
};

// Repeats the filter of its request.
struct EquipMakingLogResult {
    int32_t ErrorCode = 0;
    uint8_t ItemType = 0;   // ITEM_TYPE, or 6 for all.
    uint8_t ItemGrade = 0;  // 0 for all.
    Records<EquipMakingLogInfo> EquipMakingLogList;
    uint64_t UpdateTime = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemType, ItemGrade, EquipMakingLogList, UpdateTime, Sequence)
};

}  // namespace corvane
