// Squads on their 3 by 3 grids.
#pragma once

#include <cstdint>

#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Models squads as lists of cells and carries the replies that list or change them.
// SetPcToSquadResult brings complete squads that can replace the held ones, whereas the removal,
// leader and master replies name only what changed and must be applied to the held squads.
struct SquadSlotInfo {
    uint64_t PCId = 0;  // 0 marks an empty cell.
    FIELDS(PCId)
};

struct SquadInfo {
    uint8_t SquadIndex = 0;                // Counted from 1.
    uint64_t LeaderPCID = 0;               // 0 for none.
    // With rows and columns counted from 0, a cell's index is row * 3 + column: row 1, column 2 is
    // cell 5.
    Records<SquadSlotInfo> SquadSlotList;  // The nine cells, row by row.
    FIELDS(SquadIndex, LeaderPCID, SquadSlotList)
};

struct MySquadInfoResult {
    int32_t ErrorCode = 0;
    Records<SquadInfo> Result;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Result, Sequence)
};

struct MyFreeSetInfoResult {
    int32_t ErrorCode = 0;
    Records<SquadInfo> FreeSetList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FreeSetList, Sequence)
};

struct SetPcToSquadResult {
    int32_t ErrorCode = 0;
    // More than one squad can be listed, so go through the whole list and match by SquadIndex.
    Records<SquadInfo> UpdateSquadInfo;  // Every squad that changed, complete.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, UpdateSquadInfo, Sequence)
};

struct UnSetPcToSquadResult {
    int32_t ErrorCode = 0;
    uint64_t PCID = 0;
    // Wider than the uint8_t of SquadInfo, though it names the same index.
    uint32_t SquadIndex = 0;
    uint8_t SlotNo = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PCID, SquadIndex, SlotNo, Sequence)
};

struct SetLeaderResult {
    int32_t ErrorCode = 0;
    uint32_t TargetSquadIndex = 0;
    uint64_t LeaderPCID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetSquadIndex, LeaderPCID, Sequence)
};

struct SetMasterSquadResult {
    int32_t ErrorCode = 0;
    uint32_t SquadIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SquadIndex, Sequence)
};

}  // namespace corvane
