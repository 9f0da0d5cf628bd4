// Requests about quests, events and attendance.
#pragma once

#include <cstdint>

#include "client/webapi/model/base_packet.h"
#include "platform/base/fields.h"

namespace corvane {

// The only request with a field between the two of the account.
struct C2W_TIMEQUEST_LIST : AccountRequest {
    uint8_t QuestType = 0;  // QUEST_TYPE
    FIELDS(AccessToken, QuestType, WID, Sequence)
};

struct C2W_ACHIEVEMENT_COMPLETE_LIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastQuestUID = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastQuestUID, Offset)
};

struct C2W_QUEST_REWARD : AccountRequest {
    uint64_t QuestUID = 0;
    ACCOUNT_FIELDS(QuestUID)
};

struct C2W_QUEST_REWARD_ALL : AccountRequest {
    uint8_t QuestType = 0;  // QUEST_TYPE
    ACCOUNT_FIELDS(QuestType)
};

struct C2W_EVENT_INFO : AccountRequest {
    int32_t EventUID = 0;
    ACCOUNT_FIELDS(EventUID)
};

struct C2W_ATTENDANCE_LIST : AccountRequest {
    int32_t AttendanceType = 0;  // 0 is the monthly calendar.
    ACCOUNT_FIELDS(AttendanceType)
};

struct C2W_ACHIEVEMENT_ING_LIST : AccountRequest {};
struct C2W_EVENTQUEST_LIST : AccountRequest {};
struct C2W_RESEARCHQUEST_LIST : AccountRequest {};
struct C2W_QUEST_UPDATE : AccountRequest {};
struct C2W_EVENT_LIST : AccountRequest {};
struct C2W_ATTENDANCE_CHECK : AccountRequest {};

}  // namespace corvane
