// The rows of quests, research, attendance and events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A quest or achievement.
struct Table_Quest {
    // Numbers start at 0 and strings empty, so a row that was filled only in part still reads as
    // defined values.
    std::string Key;
    std::string QuestSortIndex;
    std::string QuestTitle;
    std::string QuestDesc;
    // Kept as a plain number, so a value outside the enum is stored unchanged and shows up only
    // where code casts or compares it.
    int32_t QuestCategory = 0;  // QUEST_CATEGORY
    int32_t QuestType = 0;      // QUEST_TYPE
    int32_t QuestSubType = 0;   // QUEST_SUB_TYPE
    std::string Hidden_Until_QuestClear;
    int32_t QuestObjectType = 0;  // QUEST_OBJECT_TYPE
    std::string QuestObjectTypeSub;
    int32_t QuestCompleteValue = 0;
    int32_t QuestPosType = 0;  // QUEST_POS_TYPE
    std::string QuestReward;
    std::string QuestIcon;
    std::string Event_Key;
    // The macro sees only the names it is given: a new member has to be declared above and listed
    // here too.
    FIELDS(Key, QuestSortIndex, QuestTitle, QuestDesc, QuestCategory, QuestType, QuestSubType, Hidden_Until_QuestClear,
           QuestObjectType, QuestObjectTypeSub, QuestCompleteValue, QuestPosType, QuestReward, QuestIcon, Event_Key)
};

// A node of a research tree.
struct Table_Research {
    std::string Key;
    int32_t Research_Category = 0;  // RESEARCH_CATEGORY
    std::string Research_Name;
    std::string Research_Desc;
    int32_t Research_Result = 0;  // RESEARCH_RESULT
    std::string Research_ResultTypeValue;
    std::string Research_ResultDesc;  // "0" for none
    std::vector<std::string> Research_ReqQuest;
    // A list, so a node can wait for several others; an empty one names no predecessor.
    std::vector<std::string> Unlock_Condition;  // research that comes first
    int32_t Research_Pos_Line = 0;
    int32_t Research_Pos_Row = 0;
    std::string Research_Icon;
    int32_t MetalCost = 0;
    int32_t NutrientCost = 0;
    int32_t PowerCost = 0;
    // Nothing here ties its length to that of NeedItemCount, so code that walks the two together
    // has to check both sizes.
    std::vector<std::string> NeedItemKeyString;
    std::vector<int32_t> NeedItemCount;
    // An hour and a half is 5400.
    int32_t Research_Time = 0;  // seconds
    FIELDS(Key, Research_Category, Research_Name, Research_Desc, Research_Result, Research_ResultTypeValue,
           Research_ResultDesc, Research_ReqQuest, Unlock_Condition, Research_Pos_Line, Research_Pos_Row, Research_Icon,
           MetalCost, NutrientCost, PowerCost, NeedItemKeyString, NeedItemCount, Research_Time)
};

// A day of the monthly attendance.
struct Table_LoginReward {
    std::string Key;
    // The date is split over three numbers. The default month and day of 0 are on no calendar, so
    // an unfilled row matches no real date.
    int32_t Login_Reward_Year = 0;
    int32_t Login_Reward_Month = 0;
    int32_t Login_Reward_Day = 0;
    std::string Login_Reward;
    FIELDS(Key, Login_Reward_Year, Login_Reward_Month, Login_Reward_Day, Login_Reward)
};

// A day of an event attendance.
struct Table_EventLoginReward {
    std::string Key;
    int32_t AttendanceType = 0;  // ATTENDANCE_TYPE
    int32_t EventInstantKey = 0;
    // A bare day number: unlike Table_LoginReward, the row has no year or month to go with it.
    int32_t LoginRewardDay = 0;
    std::string Login_Reward;
    std::string Event_Key;
    FIELDS(Key, AttendanceType, EventInstantKey, LoginRewardDay, Login_Reward, Event_Key)
};

// An entry of the event panel.
struct Table_EventDesc {
    std::string Key;
    std::string Event_Title;
    std::string Event_BannerImg;
    std::string Event_Desc;
    int32_t Event_Banner_Index = 0;
    std::string Event_Img;
    int32_t Event_QuickLink = 0;  // QUICKLINK
    int32_t Event_Activation = 0;
    FIELDS(Key, Event_Title, Event_BannerImg, Event_Desc, Event_Banner_Index, Event_Img, Event_QuickLink,
           Event_Activation)
};

}  // namespace corvane
