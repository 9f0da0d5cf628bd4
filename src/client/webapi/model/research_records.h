// The research lab.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Describes a research and carries the outcome of listing, beginning, cancelling, refreshing and
// finishing one by item. UID links the steps: a begin returns it inside NewInfo, and later
// requests send it back as ResearchUID.
struct ResearchInfo {
    uint64_t UID = 0;
    std::string ResearchKeyString;
    uint8_t Status = 0;       // 0 running, 1 completed.
    uint8_t ResultType = 0;   // RESEARCH_RESULT
    // Kept as text, so it must be parsed before any arithmetic.
    std::string EffectValue;  // A decimal number, such as "0.1" for 10 %.
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    FIELDS(UID, ResearchKeyString, Status, ResultType, EffectValue, StartTime, EndTime)
};

struct ResearchListResult {
    int32_t ErrorCode = 0;
    Records<ResearchInfo> ResearchList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ResearchList, Sequence)
};

struct ResearchBeginResult {
    int32_t ErrorCode = 0;
    // The bundle covers costs as well as gains, so what the start consumed can be reported here
    // too.
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    Shared<ResearchInfo> NewInfo = MakeShared<ResearchInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardInfo, NewInfo, Sequence)
};

struct ResearchCancelResult {
    int32_t ErrorCode = 0;
    // The only trace of the cancelled research; its other values must be looked up in the list
    // already held.
    uint64_t UID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, UID, Sequence)
};

// Only the researches that changed.
struct ResearchUpdateResult {
    int32_t ErrorCode = 0;
    // Merge by UID instead of replacing the held list: a research absent here is unchanged, not
    // gone.
    Records<ResearchInfo> UpdateResearchList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, UpdateResearchList, Sequence)
};

struct ResearchUseItemResult {
    int32_t ErrorCode = 0;
    Shared<ResearchInfo> SuccessInfo = MakeShared<ResearchInfo>();
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SuccessInfo, RewardInfo, Sequence)
};

}  // namespace corvane
