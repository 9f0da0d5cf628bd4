// The records that ride inside the battle server's packets. An `Aid` names a creature within one battle; a `PCID`
// names an owned character. Grid cells run from 0 to 8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/character_records.h"
#include "client/webapi/model/item_records.h"
#include "client/webapi/model/quest_records.h"
#include "client/webapi/model/stage_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// One of the player's or the support friend's characters.
struct PCEnterInfo {
    uint64_t Aid = 0;
    uint64_t PCID = 0;
    std::string Index;  // the key of its table row
    uint8_t Grade = 0;
    uint8_t Level = 0;
    int32_t MaxHP = 0;
    uint16_t MaxAP = 0;
    int32_t HP = 0;
    uint16_t GridPosIndex = 0;
    uint8_t TeamId = 0;
    uint8_t IsFriend = 0;
    FIELDS(Aid, PCID, Index, Grade, Level, MaxHP, MaxAP, HP, GridPosIndex, TeamId, IsFriend)
};

struct MonsterEnterInfo {
    uint64_t Aid = 0;
    std::string Index;
    uint8_t Grade = 0;
    uint8_t Level = 0;
    int32_t MaxHP = 0;
    uint16_t MaxAP = 0;
    int32_t HP = 0;
    uint16_t AP = 0;
    uint16_t GridPosIndex = 0;
    uint8_t TeamId = 0;
    std::string MobGroupKeyString;
    uint8_t WaveStep = 0;  // the wave in which it enters, from 0
    FIELDS(Aid, Index, Grade, Level, MaxHP, MaxAP, HP, AP, GridPosIndex, TeamId, MobGroupKeyString, WaveStep)
};

struct SummonEnterInfo {
    uint64_t Aid = 0;
    std::string Index;
    uint8_t Grade = 0;
    uint8_t Level = 0;
    int32_t HP = 0;  // before MaxHP, unlike in the other entry records
    int32_t MaxHP = 0;
    uint16_t GridPosIndex = 0;
    uint8_t TeamId = 0;
    Records<SkillInfo> HaveSkillList;
    FIELDS(Aid, Index, Grade, Level, HP, MaxHP, GridPosIndex, TeamId, HaveSkillList)
};

// One creature's place in a round.
struct TurnInfo {
    uint64_t Aid = 0;
    uint8_t TeamType = 0;
    double PreTurnPos = 0;  // the turn gauge before this round's gain
    double TurnPos = 0;
    int32_t Index = 0;
    int32_t ReserveRound = 0;  // the round in which a reserved skill fires
    uint8_t IsReserveSkill = 0;
    std::string ReserveSkillKeyString;
    FIELDS(Aid, TeamType, PreTurnPos, TurnPos, Index, ReserveRound, IsReserveSkill, ReserveSkillKeyString)
};

// One special effect of an action.
struct SpecialSkillInfo {
    std::string SkillKeyString;
    uint8_t Type = 0;
    double Value = 0;  // for a move, the destination cell
    uint64_t TargetAID = 0;
    FIELDS(SkillKeyString, Type, Value, TargetAID)
};

// One action of one creature.
struct AttackTargetInfo {
    uint64_t AttackerAid = 0;
    std::vector<uint64_t> TargetAidList;
    std::vector<int32_t> TargetGridList;
    std::string AttackerSkillKeyString;  // "Move" for a move
    uint8_t IsCri = 0;
    Records<SpecialSkillInfo> SsInfoList;
    FIELDS(AttackerAid, TargetAidList, TargetGridList, AttackerSkillKeyString, IsCri, SsInfoList)
};

struct ApplyBuffInfo {
    uint64_t FromAid = 0;
    uint64_t Aid = 0;
    uint64_t BuffID = 0;  // names this instance in later updates and removals
    std::string BuffTableKeyString;
    int32_t LeftRoundCount = 0;
    std::string FromSkillKeyString;
    uint16_t AttrType = 0;
    uint8_t AttrValueType = 0;
    float AttrValue = 0;
    uint8_t BuffSortIndex = 0;  // which of the buff row's descriptions applies
    uint8_t IsTransform = 0;
    Shared<PCInfo> TransformPCInfo = MakeShared<PCInfo>();
    FIELDS(FromAid, Aid, BuffID, BuffTableKeyString, LeftRoundCount, FromSkillKeyString, AttrType, AttrValueType,
           AttrValue, BuffSortIndex, IsTransform, TransformPCInfo)
};

struct RemoveBuffInfo {
    uint64_t FromAid = 0;
    uint64_t Aid = 0;
    uint64_t BuffID = 0;
    uint8_t IsTransform = 0;
    Shared<PCInfo> TransformOrgPCInfo = MakeShared<PCInfo>();
    FIELDS(FromAid, Aid, BuffID, IsTransform, TransformOrgPCInfo)
};

struct GridPosInfo {
    uint64_t Aid = 0;
    uint8_t TeamId = 0;
    uint16_t GridPosIndex = 0;
    FIELDS(Aid, TeamId, GridPosIndex)
};

// One creature's order for the round.
struct SkillSelectInfo {
    uint64_t Aid = 0;
    std::string SkillKeyString;  // a skill's key, "Move" or "Wait"
    uint64_t TargetAid = 0;
    uint8_t TargetGridPos = 0;
    FIELDS(Aid, SkillKeyString, TargetAid, TargetGridPos)
};

// The touch with which the player confirmed a round.
struct UserActionInfo {
    uint64_t TimeSpan = 0;  // milliseconds since the previous confirmation
    int32_t PosX = 0;
    int32_t PosY = 0;
    FIELDS(TimeSpan, PosX, PosY)
};

struct GiveRewardPCInfo {
    std::string PCKeyString;
    uint8_t Grade = 0;
    uint8_t Level = 0;
    FIELDS(PCKeyString, Grade, Level)
};

// The part of a reward that goes to the mailbox.
struct MailRewardInfo {
    Records<GiveRewardPCInfo> PCRewardList;
    Records<ItemInfo> ItemRewardList;
    FIELDS(PCRewardList, ItemRewardList)
};

// What a cleared wave or stage grants.
struct GiveRewardInfo {
    uint32_t Exp = 0;
    uint32_t AccountExp = 0;
    uint32_t Coin = 0;
    uint32_t Cash = 0;
    uint32_t Metal = 0;
    uint32_t Nutrient = 0;
    uint32_t Power = 0;
    Records<GiveRewardPCInfo> PCRewardList;
    Records<ItemInfo> ItemRewardList;
    Shared<MailRewardInfo> MailReward = MakeShared<MailRewardInfo>();
    FIELDS(Exp, AccountExp, Coin, Cash, Metal, Nutrient, Power, PCRewardList, ItemRewardList, MailReward)
};

struct PCExpAndLevelupInfo {
    uint64_t PCID = 0;
    int32_t BeforeExp = 0;
    int32_t AfterExp = 0;
    int32_t OffsetExp = 0;
    uint8_t IsLevelUp = 0;
    uint8_t BeforeLevel = 0;
    uint8_t AfterLevel = 0;
    int32_t BeforeHP = 0;
    int32_t AfterHP = 0;
    FIELDS(PCID, BeforeExp, AfterExp, OffsetExp, IsLevelUp, BeforeLevel, AfterLevel, BeforeHP, AfterHP)
};

struct SkillLevelupInfo {
    std::string SkillKeyString;
    uint32_t BeforeExp = 0;
    uint32_t AfterExp = 0;
    uint32_t OffsetExp = 0;
    uint8_t IsLevelUp = 0;
    uint8_t BeforeLevel = 0;
    uint8_t AfterLevel = 0;
    FIELDS(SkillKeyString, BeforeExp, AfterExp, OffsetExp, IsLevelUp, BeforeLevel, AfterLevel)
};

struct PCSkillExpAndLevelupInfo {
    uint64_t PCID = 0;
    Records<SkillLevelupInfo> SkillInfo;
    FIELDS(PCID, SkillInfo)
};

}  // namespace corvane
