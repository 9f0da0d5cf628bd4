// The rows that describe the characters, monsters and summons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A character. Screens take its models and icons from the skin it wears.
struct Table_PC {
    std::string Key;
    std::string Name;
    int32_t IsUse = 0;
    std::string GroupType;
    int32_t IsHavingTurn = 0;
    int32_t Gender = 0;
    int32_t ActorBodyType = 0;   // ACTOR_BODY_TYPE
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;        // ROLE_TYPE
    std::string SkillGroupIndex;
    std::string SkillGroupIndex_CH;
    int32_t DefaultLevel = 0;
    int32_t StartGrade = 0;  // also picks the experience curve
    int32_t MaxGrade = 0;
    int32_t ResellCoin = 0;
    std::string PCModelID;
    std::string PCModelID_CH;  // the form a skill changes it into
    std::string PCFullbodyID;
    std::string PCLongIMGID;
    std::string PCInvenIconID;  // in lists
    std::string PCTbarIconID;   // on the turn-order bar
    std::string PCTbarIconID_CH;
    std::string PCETCIconID;
    std::string PCETCIconID_CH;
    std::string PC2DModelID;  // the illustration
    std::string DialogJoin;
    std::vector<std::string> DialogJoinVoice;
    int32_t IsStarterSquad = 0;
    double BattleClearFavorRatio = 0;
    double DeathFavorRatio = 0;
    double AssistantLoginFavorRatio = 0;
    double GivePresentFavorRatio = 0;
    int32_t Enchant_Exclusive = 0;  // 1: only enhancement material
    std::string PC2DModelID_Damage;
    std::string Skin_LobbyScript;
    int32_t Is_CoreUnit = 0;
    FIELDS(Key, Name, IsUse, GroupType, IsHavingTurn, Gender, ActorBodyType, ActorClassType, RoleType, SkillGroupIndex,
           SkillGroupIndex_CH, DefaultLevel, StartGrade, MaxGrade, ResellCoin, PCModelID, PCModelID_CH, PCFullbodyID,
           PCLongIMGID, PCInvenIconID, PCTbarIconID, PCTbarIconID_CH, PCETCIconID, PCETCIconID_CH, PC2DModelID,
           DialogJoin, DialogJoinVoice, IsStarterSquad, BattleClearFavorRatio, DeathFavorRatio,
           AssistantLoginFavorRatio, GivePresentFavorRatio, Enchant_Exclusive, PC2DModelID_Damage, Skin_LobbyScript,
           Is_CoreUnit)
};

// A creature's stats at level 1 and their growth, under the creature's own key. Rates are decimal texts.
struct ActorAbility {
    std::string Key;
    double AttackDmg = 0;
    double AddAttackDmgByLevel = 0;
    double DefenseDmg = 0;
    double AddDefenseDmgByLevel = 0;
    double DefaultHP = 0;
    double DefaultHPByLevel = 0;
    std::string ApplyRate;
    std::string EvadeRate;
    std::string CriRate;
    std::string FireResist;
    std::string IceResist;
    std::string EletronicResist;
    double TurnSpeed = 0;
    FIELDS(Key, AttackDmg, AddAttackDmgByLevel, DefenseDmg, AddDefenseDmgByLevel, DefaultHP, DefaultHPByLevel,
           ApplyRate, EvadeRate, CriRate, FireResist, IceResist, EletronicResist, TurnSpeed)

    // The stats grown to a level, from the first level's and their growth per level above it: the client's stat
    // sheet and the server's characters and stand-in squads grow them alike.
    double AttackAt(int level) const { return AttackDmg + (level - 1.0) * AddAttackDmgByLevel; }
    double DefenceAt(int level) const { return DefenseDmg + (level - 1.0) * AddDefenseDmgByLevel; }
    double HealthAt(int level) const { return DefaultHP + (level - 1.0) * DefaultHPByLevel; }
};
struct Table_PCAbility : ActorAbility {};
struct Table_MonsterAbility : ActorAbility {};
struct Table_SummonAbility : ActorAbility {};

// The experience that fills a level, for characters of one starting grade.
struct Table_PCExp {
    std::string Key;
    int32_t Grade = 0;
    int32_t Level = 0;
    int32_t Exp = 0;
    int32_t NeedExp = 0;
    FIELDS(Key, Grade, Level, Exp, NeedExp)
};

// The experience that fills an account level.
struct Table_AccountExp {
    std::string Key;
    int32_t Level = 0;
    int32_t Exp = 0;
    int32_t NeedExp = 0;
    FIELDS(Key, Level, Exp, NeedExp)
};

// A skin. The store builder adds "default_" + key for each character.
struct Table_CharSkin {
    std::string Key;
    std::string Skin_Equip_Char;
    int32_t Skin_Idx = 0;  // -1 for the default skin
    std::string SkinName;
    std::string SkinDesc;
    std::string PCModelID;
    std::string PCModelID_CH;  // the form a skill changes it into
    std::string PCFullbodyID;
    std::string PCLongIMGID;
    std::string PCInvenIconID;  // in lists
    std::string PCTbarIconID;   // on the turn-order bar
    std::string PCTbarIconID_CH;
    std::string PCETCIconID;
    std::string PCETCIconID_CH;
    std::string PC2DModelID;  // the illustration
    std::string SkinUnlockItem;
    std::string PC2DModelID_Damage;
    std::string Skin_LobbyScript;
    int32_t Req_Grade = 0;
    FIELDS(Key, Skin_Equip_Char, Skin_Idx, SkinName, SkinDesc, PCModelID, PCModelID_CH, PCFullbodyID, PCLongIMGID,
           PCInvenIconID, PCTbarIconID, PCTbarIconID_CH, PCETCIconID, PCETCIconID_CH, PC2DModelID, SkinUnlockItem,
           PC2DModelID_Damage, Skin_LobbyScript, Req_Grade)
};

// A cut-in that a character shows on a battle event.
struct Table_BattleCutIn {
    std::string Key;
    std::string CutIn_CharKey;
    int32_t CutIn_Condition = 0;        // CUT_IN_CONDITION
    std::string CutIn_Condition_Value;  // the skill or buff key, else "0"
    std::string CutIn_Img;
    FIELDS(Key, CutIn_CharKey, CutIn_Condition, CutIn_Condition_Value, CutIn_Img)
};

// What an event does to a character's favour.
struct Table_FavorReact {
    std::string Key;
    int32_t FavorEvent = 0;  // FAVOR_EVENT
    std::string FavorEventValue;
    std::string FavorValue;
    std::string FavorEffect;
    FIELDS(Key, FavorEvent, FavorEventValue, FavorValue, FavorEffect)
};

// A monster.
struct Table_Monster {
    std::string Key;
    std::string Name;
    int32_t IsUse = 0;
    int32_t MonsterType = 0;     // MONSTER_TYPE
    int32_t MonsterSubType = 0;  // MONSTER_SUB_TYPE
    int32_t IsHavingTurn = 0;
    int32_t Gender = 0;
    int32_t ActorBodyType = 0;   // ACTOR_BODY_TYPE
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;        // ROLE_TYPE
    std::string SkillGroupIndex;
    int32_t DefaultLevel = 0;
    int32_t StartGrade = 0;
    std::string MonsterModelID;
    std::string MonsterFullbodyID;
    std::string MonsterTbarIconID;
    std::string MonsterETCIconID;
    std::string AIKeyString;
    int32_t Req_InfoAccLevel = 0;  // account level that reveals its skills
    std::string Mob_Info;
    FIELDS(Key, Name, IsUse, MonsterType, MonsterSubType, IsHavingTurn, Gender, ActorBodyType, ActorClassType, RoleType,
           SkillGroupIndex, DefaultLevel, StartGrade, MonsterModelID, MonsterFullbodyID, MonsterTbarIconID,
           MonsterETCIconID, AIKeyString, Req_InfoAccLevel, Mob_Info)
};

// A creature that a skill puts on the grid.
struct Table_Summon {
    std::string Key;
    std::string Name;
    int32_t IsUse = 0;
    int32_t SummonType = 0;        // SUMMON_TYPE
    int32_t InstallPosType = 0;    // INSTALL_POS_TYPE
    int32_t SummonOverlapCnt = 0;  // how many may be out at once
    int32_t IsHavingTurn = 0;
    int32_t ActorBodyType = 0;   // ACTOR_BODY_TYPE
    int32_t ActorClassType = 0;  // ACTOR_CLASS
    int32_t RoleType = 0;        // ROLE_TYPE
    std::string SkillGroupIndex;
    int32_t DefaultLevel = 0;
    int32_t StartGrade = 0;
    std::string SummonModelID;
    std::string SummonFullbodyID;
    std::string SummonTbarIconID;
    std::string SummonETCIconID;
    std::string AIKeyString;
    int32_t LifeCycleRound = 0;
    int32_t IsShelter = 0;
    FIELDS(Key, Name, IsUse, SummonType, InstallPosType, SummonOverlapCnt, IsHavingTurn, ActorBodyType, ActorClassType,
           RoleType, SkillGroupIndex, DefaultLevel, StartGrade, SummonModelID, SummonFullbodyID, SummonTbarIconID,
           SummonETCIconID, AIKeyString, LifeCycleRound, IsShelter)
};

}  // namespace corvane
