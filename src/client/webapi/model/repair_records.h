// The workbench's timed repair slots.
#pragma once

#include <cstdint>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Describes a repair slot and carries the outcome of listing, filling, finishing and opening
// slots. The replies lead with ErrorCode and end with Sequence, and tie their result to a slot
// through SlotNo or a nested slot record. Lock and occupancy are separate facts: an open slot with
// PCID 0 is free.
struct PCRestoreSlotInfo {
    uint8_t SlotNo = 0;     // Counted from 0.
    uint8_t SlotState = 0;  // 0 locked, 1 open.
    uint64_t PCID = 0;      // 0 when the slot is empty.
    uint64_t RegDate = 0;
    uint64_t ExpireDate = 0;
    FIELDS(SlotNo, SlotState, PCID, RegDate, ExpireDate)
};

struct PCRestoreSlotListResult {
    int32_t ErrorCode = 0;
    Records<PCRestoreSlotInfo> SlotList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotList, Sequence)
};

struct PCRestoreAddResult {
    int32_t ErrorCode = 0;
    // Default-built rather than null; until it is filled it reads as slot 0, locked and empty, so
    // check ErrorCode before using it.
    Shared<PCRestoreSlotInfo> RegInfo = MakeShared<PCRestoreSlotInfo>();
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RegInfo, RewardInfo, Sequence)
};

struct PCRestoreUseItemResult {
    int32_t ErrorCode = 0;
    uint64_t PCID = 0;
    uint8_t SlotNo = 0;
    int32_t HP = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PCID, SlotNo, HP, RewardInfo, Sequence)
};

struct PCRestoreOpenSlotResult {
    int32_t ErrorCode = 0;
    // No SlotState comes along, so a client that keeps the slot list must mark this entry open
    // itself or ask for the list again.
    uint8_t SlotNo = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, Sequence)
};

struct PCRestoreCheckSuccessResult {
    // A plain test against 0 would take those two codes for failures.
    int32_t ErrorCode = 0;  // 603 and 604 count as success too.
    uint8_t SlotNo = 0;
    uint64_t PCID = 0;
    int32_t HP = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SlotNo, PCID, HP, Sequence)
};

}  // namespace corvane
