// The rows of character making and of the character book.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A robot blueprint.
struct Table_RobotMaking {
    // DataTable indexes a view of this text rather than a copy, so the key must stay unchanged
    // once the row is in a table.
    std::string Key;
    std::string PCKeyString;
    int32_t PCMakingTime = 0;   // seconds
    // The default 0 lies below the range, so a row that was never filled in cannot pass for the
    // first blueprint.
    int32_t BluePrint_Idx = 0;  // from 1
    int32_t MetalCost = 0;
    int32_t NutrientCost = 0;
    int32_t PowerCost = 0;
    std::vector<std::string> NeedItemKeyString;
    // Nothing in the row ties this list's length to that of NeedItemKeyString, so code that pairs
    // them by place must check both sizes.
    std::vector<int32_t> NeedItemCount;
    int32_t NeedAICore = 0;
    std::vector<std::string> ReqResearch;
    // The list names every field in declared order; keep it in step when a field is added, moved
    // or renamed.
    FIELDS(Key, PCKeyString, PCMakingTime, BluePrint_Idx, MetalCost, NutrientCost, PowerCost, NeedItemKeyString,
           NeedItemCount, NeedAICore, ReqResearch)
};

// The odds and time of making the character that is the key.
struct Table_PCMaking {
    std::string Key;
    int32_t PCMakingPercentage = 0;
    int32_t PCMakingTime = 0;    // seconds
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;        // ROLE_TYPE
    int32_t StartGrade = 0;
    // Six pairs start here, a double and an integer under one suffix each. The two names of a pair
    // are easy to swap, and a swap still compiles: 1.5 put into the integer becomes 1.
    double MakingBonusRH = 0;
    int32_t RHBonus = 0;
    double MakingBonusRT = 0;
    int32_t RTBonus = 0;
    double MakingBonusRL = 0;
    int32_t RLBonus = 0;
    double MakingBonusBH = 0;
    int32_t BHBonus = 0;
    double MakingBonusBT = 0;
    int32_t BTBonus = 0;
    double MakingBonusBL = 0;
    int32_t BLBonus = 0;
    FIELDS(Key, PCMakingPercentage, PCMakingTime, ActorClassType, RoleType, StartGrade, MakingBonusRH, RHBonus,
           MakingBonusRT, RTBonus, MakingBonusRL, RLBonus, MakingBonusBH, BHBonus, MakingBonusBT, BTBonus,
           MakingBonusBL, BLBonus)
};

// An entry of the character book. The display ratings run up to 10.
struct Table_CharCollection {
    std::string Key;
    int32_t Char_BodyType = 0;  // ACTOR_BODY_TYPE
    int32_t Char_Number = 0;
    // DataTable::Find looks at Key alone, so a search by this field has to scan with a test.
    std::string Char_Key;
    std::string Troop_Category;
    std::string Char_Name;
    std::string Char_Name_EngDisp;
    int32_t Char_Grade = 0;
    int32_t Char_Class = 0;  // ACTOR_CLASS
    int32_t Char_Role = 0;   // ROLE_TYPE
    // Height and weight are texts, so comparing them as they stand goes by character: "95" sorts
    // after "160".
    std::string Char_Height;
    std::string Char_Weight;
    std::string Char_Voice;
    std::string Char_WeaponDesc1;
    std::string Char_WeaponDesc2;
    // This and the next five ratings are plain integers that the row does not clamp to the range.
    int32_t Char_AtkDisp = 0;
    int32_t Char_AtkRateDisp = 0;
    int32_t Char_SpeedDisp = 0;
    int32_t Char_HpDisp = 0;
    int32_t Char_DefDisp = 0;
    int32_t Char_AssistDisp = 0;
    std::string Char_Desc;
    std::string PCFullbodyID;
    std::string PCModelID;
    std::string PCInvenIconID;
    FIELDS(Key, Char_BodyType, Char_Number, Char_Key, Troop_Category, Char_Name, Char_Name_EngDisp, Char_Grade,
           Char_Class, Char_Role, Char_Height, Char_Weight, Char_Voice, Char_WeaponDesc1, Char_WeaponDesc2,
           Char_AtkDisp, Char_AtkRateDisp, Char_SpeedDisp, Char_HpDisp, Char_DefDisp, Char_AssistDisp, Char_Desc,
           PCFullbodyID, PCModelID, PCInvenIconID)
};

// A troop of the book: completing it earns a reward.
struct Table_TroopCategory {
    std::string Key;
    int32_t Squad_Index = 0;
    std::string Squad_Icon;
    std::string Squad_Name;
    std::string Squad_Desc;
    std::vector<std::string> Squad_Member;
    std::vector<std::string> Squad_CompleteReward;
    // A count of its own, which need not equal the size of Squad_Member.
    int32_t Req_Squad_Member = 0;
    FIELDS(Key, Squad_Index, Squad_Icon, Squad_Name, Squad_Desc, Squad_Member, Squad_CompleteReward, Req_Squad_Member)
};

// A fixed line-up.
struct Table_FixedSquadMember {
    std::string Key;
    // Five separate fields, as many as Const::MAX_SQUAD_ENTER_UNIT_COUNT; raising that constant
    // adds no place here.
    std::string Squad_Fixed_Char1;
    std::string Squad_Fixed_Char2;
    std::string Squad_Fixed_Char3;
    std::string Squad_Fixed_Char4;
    std::string Squad_Fixed_Char5;
    FIELDS(Key, Squad_Fixed_Char1, Squad_Fixed_Char2, Squad_Fixed_Char3, Squad_Fixed_Char4, Squad_Fixed_Char5)
};

}  // namespace corvane
