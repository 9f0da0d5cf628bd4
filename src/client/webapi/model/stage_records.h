// Cleared stages, explorations, the endless war and character stories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct MissionInfo {
    std::string MissionKeyString;
    int32_t MissionCount = 0;
    uint8_t SuccessYN = 0;
    FIELDS(MissionKeyString, MissionCount, SuccessYN)
};

// One cleared stage. Also sent by the battle server.
struct StageClearInfo {
    uint64_t UID = 0;  // The cursor of the stage-clear list.
    std::string StageKeyString;
    int32_t ClearCount = 0;
    Records<MissionInfo> MissionInfoList;
    FIELDS(UID, StageKeyString, ClearCount, MissionInfoList)
};

struct StageClearListResult {
    int32_t ErrorCode = 0;
    Records<StageClearInfo> Result;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Result, Sequence)
};

// A squad away on a stage; the stage's key identifies it.
struct ExplorationInfo {
    uint8_t Status = 0;  // 0 under way, 1 finished.
    std::string StageKeyString;
    uint32_t SquadIndex = 0;
    uint64_t EnterTime = 0;
    uint64_t EndTime = 0;
    FIELDS(Status, StageKeyString, SquadIndex, EnterTime, EndTime)
};

struct ExplorationEnterResult {
    int32_t ErrorCode = 0;
    Shared<ExplorationInfo> EnterInfo = MakeShared<ExplorationInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, EnterInfo, Sequence)
};

struct ExplorationListResult {
    int32_t ErrorCode = 0;
    Records<ExplorationInfo> ExplorationList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ExplorationList, Sequence)
};

struct ExplorationRewardResult {
    int32_t ErrorCode = 0;
    std::string StageKeyString;
    uint32_t SquadIndex = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, StageKeyString, SquadIndex, RewardInfo, Sequence)
};

struct ExplorationCancelResult {
    int32_t ErrorCode = 0;
    std::string StageKeyString;
    uint8_t SquadIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, StageKeyString, SquadIndex, Sequence)
};

// The account's standing in the endless war.
struct EternityStageClearInfoResult {
    int32_t ErrorCode = 0;
    std::string EternityStageDivisionKey;  // The current period, a Table_EWRewardDay key.
    std::string LastEternityStageKey;      // The furthest stage reached; empty for none.
    int32_t LastEternityStageWave = 0;
    uint64_t UpdateTime = 0;
    uint8_t IsClear = 0;
    uint8_t IsClose = 0;  // Not 0 between two periods.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, EternityStageDivisionKey, LastEternityStageKey, LastEternityStageWave, UpdateTime, IsClear,
           IsClose, Sequence)
};

// The stories now open, by their StoryNo.
struct StoryGetResult {
    int32_t ErrorCode = 0;
    std::vector<int32_t> StoryIdxList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, StoryIdxList, Sequence)
};

struct StoryCompleteResult {
    int32_t ErrorCode = 0;
    std::vector<int32_t> StoryIdxList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, StoryIdxList, Sequence)
};

// One page of the open stories.
struct StoryIngListResult {
    int32_t ErrorCode = 0;
    std::vector<int32_t> IngStoryIdxList;
    std::vector<int32_t> ReadYNList;  // 1 or 0 for each of them.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, IngStoryIdxList, ReadYNList, Sequence)
};

// One page of the completed stories.
struct StorySuccessListResult {
    int32_t ErrorCode = 0;
    std::vector<int32_t> SuccessStoryIdxList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SuccessStoryIdxList, Sequence)
};

}  // namespace corvane
