// The rows of the endless war and the daily training.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A stage of the endless war. The stored order is the ladder.
struct Table_MapStageEW {
    // FIELDS below repeats the member names, so a column that is added, renamed or removed here
    // must be changed there too.
    std::string Key;
    std::string StageName;
    std::string StageDesc;
    std::string ChapterIndex;
    std::string NextStageIndex;      // empty for a last stage
    // Absence is marked differently from NextStageIndex: a test for an empty string misses the "0"
    // used here and in EndCutsceneIndex.
    std::string StartCutsceneIndex;  // "0" for none
    std::string EndCutsceneIndex;    // "0" for none
    // Kept as a plain number, which can hold a value that GAME_MODE has no name for, so a switch
    // over it needs a default case.
    int32_t GameModeType = 0;        // GAME_MODE
    int32_t StageSubType = 0;        // STAGE_SUB_TYPE
    std::string LoadingImgName;
    std::vector<std::string> RewardIndex;
    // Nine numbered groups of three columns follow, one group per wave. The suffixes differ in
    // width: mobGroupDifficulty01 goes with WaveMobGroupRate1 and WaveEvent1. Waves() gathers the
    // difficulty lists, so code that walks the waves need not name each column.
    std::vector<int32_t> mobGroupDifficulty01;
    std::vector<std::string> WaveMobGroupRate1;
    std::vector<std::string> WaveEvent1;
    std::vector<int32_t> mobGroupDifficulty02;
    std::vector<std::string> WaveMobGroupRate2;
    std::vector<std::string> WaveEvent2;
    std::vector<int32_t> mobGroupDifficulty03;
    std::vector<std::string> WaveMobGroupRate3;
    std::vector<std::string> WaveEvent3;
    std::vector<int32_t> mobGroupDifficulty04;
    std::vector<std::string> WaveMobGroupRate4;
    std::vector<std::string> WaveEvent4;
    std::vector<int32_t> mobGroupDifficulty05;
    std::vector<std::string> WaveMobGroupRate5;
    std::vector<std::string> WaveEvent5;
    std::vector<int32_t> mobGroupDifficulty06;
    std::vector<std::string> WaveMobGroupRate6;
    std::vector<std::string> WaveEvent6;
    std::vector<int32_t> mobGroupDifficulty07;
    std::vector<std::string> WaveMobGroupRate7;
    std::vector<std::string> WaveEvent7;
    std::vector<int32_t> mobGroupDifficulty08;
    std::vector<std::string> WaveMobGroupRate8;
    std::vector<std::string> WaveEvent8;
    std::vector<int32_t> mobGroupDifficulty09;
    std::vector<std::string> WaveMobGroupRate9;
    std::vector<std::string> WaveEvent9;
    std::string VictoryDesc1;
    std::string VictoryDesc2;
    std::string VictoryDesc3;
    std::string DefeatDesc1;
    std::string DefeatDesc2;
    std::string DefeatDesc3;
    // The boss wave stands outside the nine numbered groups and has no event column of its own.
    // Waves() puts it after them, so the last entry there is the boss wave, not wave nine.
    std::vector<int32_t> BossMobGroup;
    std::vector<std::string> BossMobGroupRate;
    int32_t LeftPlayTime = 0;
    // Conditions and values pair up by suffix: StageClearGradeValue3 belongs to
    // StageClearGradeCond3.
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
    std::string StageButtonImg;
    std::string StageNoImg;
    int32_t SquadShiftLimit = 0;
    std::string StageMission1;
    std::string StageMission2;
    std::string StageMission3;
    std::string StageMission4;
    int32_t Stage_Pos = 0;
    std::string NeedClearStageIndex;
    // A number held as text, so it must be parsed before it is compared: as strings, "10" sorts
    // before "9".
    std::string StageIdxString;  // place on the ladder, from 1
    std::string StageBG;
    std::string BossMonster_Img;
    std::vector<std::string> Monster_Icon;  // monster keys
    std::string Stage_FirstClear_Reward;
    std::string Stage_AllMissionClear_Reward;
    int32_t Search_Enable = 0;
    std::vector<std::string> MidCutsceneIndex;
    // Waves count from 1 here, while the vector from Waves() counts from 0, so wave 3 is its
    // element 2.
    std::vector<int32_t> MidCutsceneWave;    // from 1
    std::vector<int32_t> MidCutsceneTiming;  // 0 as the wave begins, 1 as it ends
    // WaveReward does not consult this list, so it still returns an amount for a wave that has no
    // entry here. A caller that must stop at the rewarded waves has to check that itself.
    std::vector<int32_t> EWWaveLV;           // one entry per rewarded wave
    // The fixed part of WaveReward. With 10 here and 2 in EWWaveRewardR, wave 1 earns 12 and wave
    // 5 earns 20. The amount is for reaching that one wave, not a sum over the waves before it.
    int32_t EWWaveReward = 0;
    // The part that grows with the wave, multiplied by the wave itself and not by the wave less
    // one. WaveReward widens it to 64 bits before multiplying, so a high wave does not overflow
    // 32-bit arithmetic.
    int32_t EWWaveRewardR = 0;
    std::string StagePreview_Img;
    // Says what is earned, while WaveReward says how many.
    std::string Reward_Consumable;
    FIELDS(Key, StageName, StageDesc, ChapterIndex, NextStageIndex, StartCutsceneIndex, EndCutsceneIndex, GameModeType,
           StageSubType, LoadingImgName, RewardIndex, mobGroupDifficulty01, WaveMobGroupRate1, WaveEvent1,
           mobGroupDifficulty02, WaveMobGroupRate2, WaveEvent2, mobGroupDifficulty03, WaveMobGroupRate3, WaveEvent3,
           mobGroupDifficulty04, WaveMobGroupRate4, WaveEvent4, mobGroupDifficulty05, WaveMobGroupRate5, WaveEvent5,
           mobGroupDifficulty06, WaveMobGroupRate6, WaveEvent6, mobGroupDifficulty07, WaveMobGroupRate7, WaveEvent7,
           mobGroupDifficulty08, WaveMobGroupRate8, WaveEvent8, mobGroupDifficulty09, WaveMobGroupRate9, WaveEvent9,
           VictoryDesc1, VictoryDesc2, VictoryDesc3, DefeatDesc1, DefeatDesc2, DefeatDesc3, BossMobGroup,
           BossMobGroupRate, LeftPlayTime, StageClearGradeCond1, StageClearGradeValue1, StageClearGradeCond2,
           StageClearGradeValue2, StageClearGradeCond3, StageClearGradeValue3, StageClearGradeCond4,
           StageClearGradeValue4, StageClearGradeCond5, StageClearGradeValue5, BattlePower, StageUnlockCond,
           NumberOfSquad, StageButtonImg, StageNoImg, SquadShiftLimit, StageMission1, StageMission2, StageMission3,
           StageMission4, Stage_Pos, NeedClearStageIndex, StageIdxString, StageBG, BossMonster_Img, Monster_Icon,
           Stage_FirstClear_Reward, Stage_AllMissionClear_Reward, Search_Enable, MidCutsceneIndex, MidCutsceneWave,
           MidCutsceneTiming, EWWaveLV, EWWaveReward, EWWaveRewardR, StagePreview_Img, Reward_Consumable)

    // The mob-group difficulties of each wave in the order fought, the boss wave last.
    std::vector<std::vector<int32_t>> Waves() const;
    // How many of Reward_Consumable reaching a wave (from 1) earns: the climb's screen shows it and the server pays it.
    int64_t WaveReward(int64_t wave) const { return int64_t{EWWaveReward} + int64_t{EWWaveRewardR} * wave; }
};

// A season of the endless war. Its dates are "yyyy-MM-dd HH:mm:ss" in UTC.
struct Table_EWRewardDay {
    std::string Key;
    // The fixed-width, largest-unit-first format makes text order match time order, but only
    // against another UTC time in the same format. A local time has to be converted first.
    std::string EW_StartDay;
    std::string EW_EndDay;
    FIELDS(Key, EW_StartDay, EW_EndDay)
};

// One level of a daily training.
struct DailyLevel {
    // The string views own no text, so a DailyLevel must not be used after the strings it points
    // into are changed or destroyed.
    std::string_view Name;
    std::string_view Desc;  // lines separated by "&n"
    std::string_view StageKey;
    int32_t TokenCost = 0;
    std::string_view NeedResearch;
    std::string_view RecommendedPower;
};

// A daily training with its four levels.
struct Table_DailyStage {
    // The columns with suffixes 1 to 4 describe the four levels. Levels() offers them as a fixed
    // array, so it has four entries even when a level's columns are blank.
    std::string Key;
    int32_t GameModeType = 0;   // GAME_MODE
    int32_t DailyCategory = 0;  // DAILY_STAGECATEGORY
    std::string Daily_MainName;
    std::string Daily_MainDesc;
    int32_t DailyMainUiPos = 0;
    std::string DailyMainUiIcon;
    std::string DailyMainUiBG;
    // A list, because one training can open on several weekdays.
    std::vector<int32_t> OpeningDayType;  // WEEKDAY
    // A plain number, not the DailyLevel struct. That struct has no member for it, nor for
    // DailySubUiPos and DailySubUiIcon, so code that needs these three must read the row itself.
    int32_t DailyLevel_1 = 0;
    std::string DailySubName_1;
    std::string DailySubDesc_1;
    int32_t DailySubUiPos_1 = 0;
    std::string DailySubUiIcon_1;
    std::string Daily_StageKey_1;
    int32_t TokenCost_1 = 0;
    // This spelling is repeated in FIELDS, while the DailyLevel member is NeedResearch; a text
    // search for one does not find the other.
    std::string NeedReserchKeyString_1;
    int32_t DailyLevel_2 = 0;
    std::string DailySubName_2;
    std::string DailySubDesc_2;
    int32_t DailySubUiPos_2 = 0;
    std::string DailySubUiIcon_2;
    std::string Daily_StageKey_2;
    int32_t TokenCost_2 = 0;
    std::string NeedReserchKeyString_2;
    int32_t DailyLevel_3 = 0;
    std::string DailySubName_3;
    std::string DailySubDesc_3;
    int32_t DailySubUiPos_3 = 0;
    std::string DailySubUiIcon_3;
    std::string Daily_StageKey_3;
    int32_t TokenCost_3 = 0;
    std::string NeedReserchKeyString_3;
    int32_t DailyLevel_4 = 0;
    std::string DailySubName_4;
    std::string DailySubDesc_4;
    int32_t DailySubUiPos_4 = 0;
    std::string DailySubUiIcon_4;
    std::string Daily_StageKey_4;
    int32_t TokenCost_4 = 0;
    std::string NeedReserchKeyString_4;
    // The recommended powers sit apart from the level groups and have no underscore before the
    // number, but still pair by it: Stage_Rec_Power3 is for level 3. They are text, unlike the
    // numeric BattlePower of an endless war stage.
    std::string Stage_Rec_Power1;
    std::string Stage_Rec_Power2;
    std::string Stage_Rec_Power3;
    std::string Stage_Rec_Power4;
    FIELDS(Key, GameModeType, DailyCategory, Daily_MainName, Daily_MainDesc, DailyMainUiPos, DailyMainUiIcon,
           DailyMainUiBG, OpeningDayType, DailyLevel_1, DailySubName_1, DailySubDesc_1, DailySubUiPos_1,
           DailySubUiIcon_1, Daily_StageKey_1, TokenCost_1, NeedReserchKeyString_1, DailyLevel_2, DailySubName_2,
           DailySubDesc_2, DailySubUiPos_2, DailySubUiIcon_2, Daily_StageKey_2, TokenCost_2, NeedReserchKeyString_2,
           DailyLevel_3, DailySubName_3, DailySubDesc_3, DailySubUiPos_3, DailySubUiIcon_3, Daily_StageKey_3,
           TokenCost_3, NeedReserchKeyString_3, DailyLevel_4, DailySubName_4, DailySubDesc_4, DailySubUiPos_4,
           DailySubUiIcon_4, Daily_StageKey_4, TokenCost_4, NeedReserchKeyString_4, Stage_Rec_Power1, Stage_Rec_Power2,
           Stage_Rec_Power3, Stage_Rec_Power4)

    std::array<DailyLevel, 4> Levels() const;
};

}  // namespace corvane
