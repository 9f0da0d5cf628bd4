// Quests, attendance calendars, the character collection and events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// One quest of the account. Also sent by the battle server.
struct QuestInfo {
    uint64_t UID = 0;
    uint8_t QuestCategory = 0;  // QUEST_CATEGORY
    uint8_t QuestType = 0;      // QUEST_TYPE
    uint8_t QuestSubType = 0;   // QUEST_SUB_TYPE
    std::string QuestKeyString;
    uint8_t QuestObjectType = 0;  // QUEST_OBJECT_TYPE
    uint8_t Status = 0;           // QUEST_STATUS_TYPE
    uint32_t IngCount = 0;
    FIELDS(UID, QuestCategory, QuestType, QuestSubType, QuestKeyString, QuestObjectType, Status, IngCount)
};

struct QuestListResult {
    int32_t ErrorCode = 0;
    Records<QuestInfo> QuestList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, QuestList, Sequence)
};

struct QuestRewardResult {
    int32_t ErrorCode = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    std::vector<uint64_t> RewardQuestIdxList;  // The UIDs of the quests claimed.
    Records<QuestInfo> NewQuestList;           // Their follow-ups.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardInfo, RewardQuestIdxList, NewQuestList, Sequence)
};

// The state of one calendar.
struct AttendanceInfo {
    int32_t Type = 0;  // 0 is the monthly calendar, any other an event's.
    uint16_t RewardYear = 0;
    uint8_t RewardMonth = 0;
    uint8_t RewardDayCount = 0;  // Days reached; 0 when this login brought nothing new.
    FIELDS(Type, RewardYear, RewardMonth, RewardDayCount)
};

struct AttendanceResult {
    int32_t ErrorCode = 0;
    Records<AttendanceInfo> RewardList;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardList, RewardInfo, Sequence)
};

struct AttendanceListResult {
    int32_t ErrorCode = 0;
    int32_t AttendanceType = 0;
    uint16_t RewardYear = 0;
    uint8_t RewardMonth = 0;
    uint8_t RewardDayCount = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, AttendanceType, RewardYear, RewardMonth, RewardDayCount, Sequence)
};

// One page of the characters ever owned; the two lists are parallel.
struct CollectionListResult {
    int32_t ErrorCode = 0;
    std::vector<uint64_t> UIDList;
    std::vector<std::string> CollectPCKeyString;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, UIDList, CollectPCKeyString, Sequence)
};

struct CollectionRewardResult {
    int32_t ErrorCode = 0;
    std::string TroopKeyString;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TroopKeyString, RewardInfo, Sequence)
};

struct CollectionRewardSqlistResult {
    int32_t ErrorCode = 0;
    std::vector<int32_t> SqIdxList;  // The Squad_Index of every troop whose reward was claimed.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SqIdxList, Sequence)
};

struct EventListInfo {
    int32_t EventUID = 0;
    int32_t EventType = 0;
    std::string EventDescKeyString;
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    FIELDS(EventUID, EventType, EventDescKeyString, StartTime, EndTime)
};

struct EventListResult {
    int32_t ErrorCode = 0;
    Records<EventListInfo> InfoList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, InfoList, Sequence)
};

struct EventInfoResult {
    int32_t ErrorCode = 0;
    int32_t EventUID = 0;
    std::string RewardKeyString;
    int32_t CompletValue = 0;
    int32_t CurrentValue = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, EventUID, RewardKeyString, CompletValue, CurrentValue, Sequence)
};

}  // namespace corvane
