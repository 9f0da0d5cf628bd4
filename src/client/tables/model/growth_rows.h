// The rows of how characters grow, and what that costs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// How a material character's points are split over the stats; the shares add up to 1.
struct Table_PCEnchant_Proportion {
    std::string Key;
    int32_t ClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;   // ROLE_TYPE
    double ATKPercentage = 0;
    double DEFPercentage = 0;
    double HPPercentage = 0;
    double APPLYPercentage = 0;
    double EVADEPercentage = 0;
    double CRIPercentage = 0;
    FIELDS(Key, ClassType, RoleType, ATKPercentage, DEFPercentage, HPPercentage, APPLYPercentage, EVADEPercentage,
           CRIPercentage)
};

// The points that a material character gives; the key is its grade.
struct Table_PCEnchant_ReinforValue {
    std::string Key;
    int32_t GiveReinforceValue = 0;
    FIELDS(Key, GiveReinforceValue)
};

// The points that raise a stat to the level that is the key.
struct Table_PCEnchant_ReqReinforValue {
    std::string Key;
    int32_t NeedPoint = 0;
    FIELDS(Key, NeedPoint)
};

// What one step adds to a stat; the key is its ACTOR_ATTR_TYPE number.
struct Table_PCEnchant_StatUpValue {
    std::string Key;
    double StatUpValue = 0;
    FIELDS(Key, StatUpValue)
};

// What raising a character from one grade to the next requires.
struct Table_PCPromotion {
    std::string Key;
    std::string Promotion_CharIdx;
    int32_t Req_CharGrade = 0;
    int32_t Promotion_CharLv = 0;
    int32_t Req_CharFavor = 0;
    int32_t PromotionGrade = 0;
    std::vector<std::string> Req_ConsumableItem;
    std::vector<int32_t> Req_ConsumableItemQty;
    std::string CharSkin_Activate;
    FIELDS(Key, Promotion_CharIdx, Req_CharGrade, Promotion_CharLv, Req_CharFavor, PromotionGrade, Req_ConsumableItem,
           Req_ConsumableItemQty, CharSkin_Activate)
};

// The stats that a character has gained at a grade above its first.
struct Table_PCPromotionBonus {
    std::string Key;
    std::string Promotion_PCKey;
    int32_t PC_Grade = 0;
    double AttackDmg_Bonus = 0;
    double DefenseDmg_Bonus = 0;
    double DefaultHP_Bonus = 0;
    std::string ApplyRate_Bonus;
    std::string EvadeRate_Bonus;
    std::string CriRate_Bonus;
    std::string FireResist_Bonus;
    std::string IceResist_Bonus;
    std::string EletronicResist_Bonus;
    double TurnSpeed_Bonus = 0;
    FIELDS(Key, Promotion_PCKey, PC_Grade, AttackDmg_Bonus, DefenseDmg_Bonus, DefaultHP_Bonus, ApplyRate_Bonus,
           EvadeRate_Bonus, CriRate_Bonus, FireResist_Bonus, IceResist_Bonus, EletronicResist_Bonus, TurnSpeed_Bonus)
};

// Repair costs and seconds per missing hit point.
struct Table_PCRestore {
    std::string Key;
    int32_t RoleType = 0;        // ROLE_TYPE
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t MetalCost = 0;
    int32_t NutrientCost = 0;
    int32_t PowerCost = 0;
    int32_t TimeCost = 0;
    FIELDS(Key, RoleType, ActorClassType, MetalCost, NutrientCost, PowerCost, TimeCost)
};

// What a character adds to its squad's sortie cost.
struct Table_RequireResource {
    std::string Key;
    int32_t ActorBodyType = 0;   // ACTOR_BODY_TYPE
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;        // ROLE_TYPE
    int32_t Grade = 0;
    int32_t CoreLink = 0;  // linked cores
    int32_t ReqMetal = 0;
    int32_t ReqNutrient = 0;
    int32_t ReqPower = 0;
    FIELDS(Key, ActorBodyType, ActorClassType, RoleType, Grade, CoreLink, ReqMetal, ReqNutrient, ReqPower)
};

// The bonuses that a character gets from linked cores, and its choices once fully linked.
struct Table_CoreLink {
    std::string Key;
    std::string PC_Key;
    std::vector<std::string> Link_Bonus;
    std::string FullLink_Bonus_Type1;
    std::string FullLink_Bonus_Type2;
    std::string FullLink_Bonus_Type3;
    std::string FullLink_Bonus_Type4;
    std::string FullLink_Bonus_Type5;
    FIELDS(Key, PC_Key, Link_Bonus, FullLink_Bonus_Type1, FullLink_Bonus_Type2, FullLink_Bonus_Type3,
           FullLink_Bonus_Type4, FullLink_Bonus_Type5)
};

// One core-link bonus.
struct Table_CoreLinkBonus {
    std::string Key;
    int32_t CoreLink_Bonus = 0;  // CORE_LINK_BONUS
    std::string CoreLink_Bonus_Value;
    std::string CoreLink_Bonus_String;      // {0} is the value
    int32_t CoreLink_Bonus_DescOutput = 0;  // NUM_OUTPUTTYPE
    int32_t CoreLink_Percentage_Output = 0;
    FIELDS(Key, CoreLink_Bonus, CoreLink_Bonus_Value, CoreLink_Bonus_String, CoreLink_Bonus_DescOutput,
           CoreLink_Percentage_Output)
};

}  // namespace corvane
