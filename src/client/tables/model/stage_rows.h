// The rows of chapters, stages and their waves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A chapter. The stored order is the order of the areas on the world map.
struct Table_MapChapter {
    // Loading fills a new row column by column and then hands it to the manager's table. The
    // values after = hold only for rows made in code, since a loaded row has each column named in
    // FIELDS overwritten.
    std::string Key;
    std::string ChapterName;
    // Kept as a plain number: the store holds it as four bytes, and loading does not compare it
    // with the enum.
    int32_t GameModeType = 0;  // GAME_MODE
    std::string StartCutsceneIndex;
    std::string ChapterMapBG;
    std::string ChapterMapImg;
    std::string ChapterString;
    std::string Event_Category;
    int32_t Chapter_IDX = 0;
    // The order here is the order of the columns in the store. WriteTable writes this list ahead
    // of the rows and ReadTable refuses a store whose list differs, so adding, renaming or moving
    // a column calls for a newly encoded "data.bin".
    FIELDS(Key, ChapterName, GameModeType, StartCutsceneIndex, ChapterMapBG, ChapterMapImg, ChapterString,
           Event_Category, Chapter_IDX)
};

// A stage. Each wave lists the mob groups that may form it.
struct Table_MapStage {
    std::string Key;
    std::string StageName;
    std::string StageDesc;
    std::string ChapterIndex;
    // Two marks for nothing meet in this row: this column is left empty, while the two cutscene
    // columns below hold "0". A test for empty text alone would take a missing cutscene for one
    // named "0".
    std::string NextStageIndex;      // empty for a last stage
    std::string StartCutsceneIndex;  // "0" for none
    std::string EndCutsceneIndex;    // "0" for none
    int32_t GameModeType = 0;        // GAME_MODE
    int32_t StageSubType = 0;        // STAGE_SUB_TYPE
    std::string LoadingImgName;
    std::vector<std::string> RewardIndex;
    // The columns of a wave share its digit: the groups, their rates and the events. The digit is
    // part of the column name, so a tenth wave would need three new members, their entries in
    // FIELDS and a change to whatever gathers the waves.
    std::vector<std::string> WaveMobGroup1;
    // Rates are texts, not numbers, so they have to be converted before any arithmetic.
    std::vector<std::string> WaveMobGroupRate1;
    std::vector<std::string> WaveEvent1;
    std::vector<std::string> WaveMobGroup2;
    std::vector<std::string> WaveMobGroupRate2;
    std::vector<std::string> WaveEvent2;
    std::vector<std::string> WaveMobGroup3;
    std::vector<std::string> WaveMobGroupRate3;
    std::vector<std::string> WaveEvent3;
    std::vector<std::string> WaveMobGroup4;
    std::vector<std::string> WaveMobGroupRate4;
    std::vector<std::string> WaveEvent4;
    std::vector<std::string> WaveMobGroup5;
    std::vector<std::string> WaveMobGroupRate5;
    std::vector<std::string> WaveEvent5;
    std::vector<std::string> WaveMobGroup6;
    std::vector<std::string> WaveMobGroupRate6;
    std::vector<std::string> WaveEvent6;
    std::vector<std::string> WaveMobGroup7;
    std::vector<std::string> WaveMobGroupRate7;
    std::vector<std::string> WaveEvent7;
    std::vector<std::string> WaveMobGroup8;
    std::vector<std::string> WaveMobGroupRate8;
    std::vector<std::string> WaveEvent8;
    std::vector<std::string> WaveMobGroup9;
    std::vector<std::string> WaveMobGroupRate9;
    std::vector<std::string> WaveEvent9;
    std::string VictoryDesc1;
    std::string VictoryDesc2;
    std::string VictoryDesc3;
    std::string DefeatDesc1;
    std::string DefeatDesc2;
    std::string DefeatDesc3;
    // The boss wave has groups and rates like the numbered waves but no event column of its own.
    // It comes last in Waves(), however many numbered waves are in use.
    std::vector<std::string> BossMobGroup;
    std::vector<std::string> BossMobGroupRate;
    int32_t LeftPlayTime = 0;
    // Condition and value belong together by their digit, in five pairs. Both are plain numbers,
    // so a value means nothing without the condition beside it.
    int32_t StageClearGradeCond1 = 0;
    int32_t StageClearGradeValue1 = 0;
    int32_t StageClearGradeCond2 = 0;
    int32_t StageClearGradeValue2 = 0;
    int32_t StageClearGradeCond3 = 0;
    int32_t StageClearGradeValue3 = 0;
    int32_t StageClearGradeCond4 = 0;
    int32_t StageClearGradeValue4 = 0;
    int32_t StageClearGradeCond5 = 0;
    int32_t StageClearGradeValue5 = 0;
    int32_t BattlePower = 0;
    std::vector<std::string> StageUnlockCond;
    int32_t NumberOfSquad = 0;
    int32_t RequireSearchNo = 0;  // members an exploration needs
    int32_t RequireSearchLv = 0;  // and their average level
    std::string TicketReward1;
    std::string TicketReward2;
    std::string TicketReward3;
    int32_t GetMetal = 0;
    int32_t GetNutrient = 0;
    int32_t GetPower = 0;
    // For example, 5400 stands for an hour and a half.
    int32_t GetTimeNeeds = 0;  // seconds of one exploration
    std::string StageButtonImg;
    std::string StageNoImg;
    int32_t SquadShiftLimit = 0;
    int32_t FriendSquadAllowed = 0;
    std::string StageMission1;
    std::string StageMission2;
    std::string StageMission3;
    std::string StageMission4;
    int32_t Stage_Pos = 0;            // marker on the chapter map
    // This points back to the stage that must be cleared, while NextStageIndex points forward.
    // Loading does not compare the two columns, so a change to the order of stages has to edit
    // both.
    std::string NeedClearStageIndex;  // a first stage's also locks its chapter
    std::string FixedSquadMember1;
    std::string FixedSquadMember2;
    std::string FixedSquadMember3;
    std::string FixedSquadMember4;
    std::string StageIdxString;
    std::string StageBG;
    std::string Stage_FirstClear_Reward;
    std::string Stage_AllMissionClear_Reward;
    int32_t Search_Enable = 0;
    // The three lists run side by side, entry i of each describing one cutscene. With waves {2, 3}
    // and timings {1, 0}, the first plays as wave 2 ends and the second as wave 3 begins. Each
    // list is stored with its own count and loading does not compare them, so a row must keep them
    // equally long.
    std::vector<std::string> MidCutsceneIndex;
    std::vector<int32_t> MidCutsceneWave;    // from 1
    std::vector<int32_t> MidCutsceneTiming;  // 0 as the wave begins, 1 as it ends
    // A member left out of this list still compiles, but it is neither written nor read and keeps
    // its default after loading. Check the list whenever a member is added above.
    FIELDS(Key, StageName, StageDesc, ChapterIndex, NextStageIndex, StartCutsceneIndex, EndCutsceneIndex, GameModeType,
           StageSubType, LoadingImgName, RewardIndex, WaveMobGroup1, WaveMobGroupRate1, WaveEvent1, WaveMobGroup2,
           WaveMobGroupRate2, WaveEvent2, WaveMobGroup3, WaveMobGroupRate3, WaveEvent3, WaveMobGroup4,
           WaveMobGroupRate4, WaveEvent4, WaveMobGroup5, WaveMobGroupRate5, WaveEvent5, WaveMobGroup6,
           WaveMobGroupRate6, WaveEvent6, WaveMobGroup7, WaveMobGroupRate7, WaveEvent7, WaveMobGroup8,
           WaveMobGroupRate8, WaveEvent8, WaveMobGroup9, WaveMobGroupRate9, WaveEvent9, VictoryDesc1, VictoryDesc2,
           VictoryDesc3, DefeatDesc1, DefeatDesc2, DefeatDesc3, BossMobGroup, BossMobGroupRate, LeftPlayTime,
           StageClearGradeCond1, StageClearGradeValue1, StageClearGradeCond2, StageClearGradeValue2,
           StageClearGradeCond3, StageClearGradeValue3, StageClearGradeCond4, StageClearGradeValue4,
           StageClearGradeCond5, StageClearGradeValue5, BattlePower, StageUnlockCond, NumberOfSquad, RequireSearchNo,
           RequireSearchLv, TicketReward1, TicketReward2, TicketReward3, GetMetal, GetNutrient, GetPower, GetTimeNeeds,
           StageButtonImg, StageNoImg, SquadShiftLimit, FriendSquadAllowed, StageMission1, StageMission2, StageMission3,
           StageMission4, Stage_Pos, NeedClearStageIndex, FixedSquadMember1, FixedSquadMember2, FixedSquadMember3,
           FixedSquadMember4, StageIdxString, StageBG, Stage_FirstClear_Reward, Stage_AllMissionClear_Reward,
           Search_Enable, MidCutsceneIndex, MidCutsceneWave, MidCutsceneTiming)

    // The waves in the order fought: the numbered ones that name a group, then the boss wave.
    std::vector<std::vector<std::string>> Waves() const;
    // The views own no text, so they must not outlive the text they point to. The size is fixed: a
    // stage with fewer missions still yields four entries, and the caller has to pass over the
    // unused ones.
    std::array<std::string_view, 4> Missions() const;
};

// A stage mission, which the battle server judges.
struct Table_MissionObject {
    std::string Key;
    std::string Mission_ObjectString;
    int32_t MissionTriggerType = 0;  // MISSION_TRIGGER_TYPE
    // Text whatever the type beside it, so a numeric value has to be parsed by whoever reads the
    // type. The object pair below works the same way.
    std::string MissionTriggerValue;
    int32_t MissionObjectType = 0;  // MISSION_OBJECT_TYPE
    std::string MissionObjectValue;
    FIELDS(Key, Mission_ObjectString, MissionTriggerType, MissionTriggerValue, MissionObjectType, MissionObjectValue)
};

// What a stage shows that it may yield.
struct Table_StageRewardView {
    std::string Key;
    // Ties the row to its stage; Key identifies the row itself.
    std::string Stage_Key;
    std::vector<std::string> Reward_Char;
    std::vector<std::string> Reward_Item;
    FIELDS(Key, Stage_Key, Reward_Char, Reward_Item)
};

// An entry of the event list; it opens the chapters of its category.
struct Table_EventChapter {
    std::string Key;
    // Compared with the column of the same name in Table_MapChapter, so one entry can open several
    // chapters, whereas Chapter_Key has room for a single key.
    std::string Event_Category;
    std::string Event_CategoryName;
    std::string Event_CategoryDesc;
    int32_t Event_CategoryPos = 0;
    std::string Event_CategoryIcon;
    std::string Chapter_Key;
    std::string StartCutsceneIndex;  // "0" for none
    int32_t Apply_Event = 0;
    std::string Event_Key;
    FIELDS(Key, Event_Category, Event_CategoryName, Event_CategoryDesc, Event_CategoryPos, Event_CategoryIcon,
           Chapter_Key, StartCutsceneIndex, Apply_Event, Event_Key)
};

// The monster on one grid slot of a mob group.
struct MobGroupMember {
    // A view, not a copy: it is valid only as long as the text it was taken from.
    std::string_view Monster;  // empty for a free slot
    // Look at Monster first. On a free slot this number applies to nothing.
    int32_t Level = 0;
};

// The monsters of one wave: member N stands on grid slot N.
struct Table_MobGroup {
    std::string Key;
    std::string groupName;
    // Name and level of a slot share its digit. The digits count from 1 but the array of Members()
    // from 0, so the monster of slot 5 is element 4. A free slot keeps its place in the array;
    // closing the gaps would move the monsters behind it to other slots.
    std::string mobIndexString1;
    int32_t mobLevel1 = 0;
    std::string mobIndexString2;
    int32_t mobLevel2 = 0;
    std::string mobIndexString3;
    int32_t mobLevel3 = 0;
    std::string mobIndexString4;
    int32_t mobLevel4 = 0;
    std::string mobIndexString5;
    int32_t mobLevel5 = 0;
    std::string mobIndexString6;
    int32_t mobLevel6 = 0;
    std::string mobIndexString7;
    int32_t mobLevel7 = 0;
    std::string mobIndexString8;
    int32_t mobLevel8 = 0;
    std::string mobIndexString9;
    int32_t mobLevel9 = 0;
    std::vector<std::string> Rank_B_Reward;
    std::vector<std::string> Rank_A_Reward;
    std::vector<std::string> Rank_S_Reward;
    int32_t mobGroupDifficulty = 0;  // what the endless war picks groups by
    int32_t mobGroupPattern = 0;
    int32_t mobGroupRewardUse = 0;
    // Names and levels alternate here as they do in the store. The 26 columns take at least four
    // bytes each, so even a group with no monsters and no rewards fills 104 bytes.
    FIELDS(Key, groupName, mobIndexString1, mobLevel1, mobIndexString2, mobLevel2, mobIndexString3, mobLevel3,
           mobIndexString4, mobLevel4, mobIndexString5, mobLevel5, mobIndexString6, mobLevel6, mobIndexString7,
           mobLevel7, mobIndexString8, mobLevel8, mobIndexString9, mobLevel9, Rank_B_Reward, Rank_A_Reward,
           Rank_S_Reward, mobGroupDifficulty, mobGroupPattern, mobGroupRewardUse)

    std::array<MobGroupMember, 9> Members() const;
};

// A scripted event of a wave.
struct Table_WaveEvent {
    std::string Key;
    // Three trigger slots, each with a type, a sub value and a value under the same digit. The
    // types are numbers and the other two are texts.
    int32_t Event_Trigger1 = 0;  // EVENT_TRIGGER
    std::string Event_TriggerSub1;
    std::string Event_TriggerValue1;
    int32_t Event_Trigger2 = 0;  // EVENT_TRIGGER
    std::string Event_TriggerSub2;
    std::string Event_TriggerValue2;
    int32_t Event_Trigger3 = 0;  // EVENT_TRIGGER
    std::string Event_TriggerSub3;
    std::string Event_TriggerValue3;
    // There is one result for all three trigger slots, so an event with a second outcome needs a
    // row of its own.
    int32_t Event_Result = 0;  // EVENT_RESULT
    std::string Event_ResultSub;
    std::string Event_ResultValue;
    int32_t Event_Priority = 0;
    int32_t Is_StoryEvent = 0;
    FIELDS(Key, Event_Trigger1, Event_TriggerSub1, Event_TriggerValue1, Event_Trigger2, Event_TriggerSub2,
           Event_TriggerValue2, Event_Trigger3, Event_TriggerSub3, Event_TriggerValue3, Event_Result, Event_ResultSub,
           Event_ResultValue, Event_Priority, Is_StoryEvent)
};

}  // namespace corvane
