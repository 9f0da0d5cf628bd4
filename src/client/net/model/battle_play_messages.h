// The battle server's messages about the play of a battle and its results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/model/battle_records.h"
#include "client/net/model/packet_ids.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Defines what the battle server reports while a battle is played: buffs, turns, actions, waves,
// rewards and the stage's result. Each struct couples a packet id in kId with a FIELDS list naming
// the members that belong to the message. Record lists hold the shared records of
// battle_records.h, so a change to one of those alters each message that carries it. Shared
// members start out as default records, so a newly made message holds no null there.
struct S2C_APPLY_BUFF : ApplyBuffInfo {
    // The fields and their FIELDS list come from the base, so they sit at the top level of this
    // message, while S2C_APPLY_BUFFLIST nests the same record in a list. A new member belongs in
    // ApplyBuffInfo, where both pick it up.
    static constexpr S2C kId = S2C::S2C_APPLY_BUFF;
};

struct S2C_APPLY_BUFFLIST {
    static constexpr S2C kId = S2C::S2C_APPLY_BUFFLIST;
    Records<ApplyBuffInfo> ApplyBuffList;
    FIELDS(ApplyBuffList)
};

// Finds the buff by the BuffID that ApplyBuffInfo introduced. Only the remaining rounds are sent,
// so the table key, attribute and value have to be kept from the time the buff was applied.
struct S2C_UPDATE_BUFF {
    static constexpr S2C kId = S2C::S2C_UPDATE_BUFF;
    uint64_t Aid = 0;
    uint64_t BuffID = 0;
    int32_t LeftRoundCount = 0;
    FIELDS(Aid, BuffID, LeftRoundCount)
};

struct S2C_REMOVE_BUFF : RemoveBuffInfo {
    static constexpr S2C kId = S2C::S2C_REMOVE_BUFF;
};

struct S2C_REMOVE_BUFFLIST {
    static constexpr S2C kId = S2C::S2C_REMOVE_BUFFLIST;
    Records<RemoveBuffInfo> RemoveBuffList;
    FIELDS(RemoveBuffList)
};

struct S2C_PCINFO {
    static constexpr S2C kId = S2C::S2C_PCINFO;
    // The member has the same name as its type and hides it within the struct, so the type needs
    // its namespace. S2C_CREATEPC_SUCCESS calls its member pcInfo and can do without.
    Shared<corvane::PCInfo> PCInfo = MakeShared<corvane::PCInfo>();
    FIELDS(PCInfo)
};

struct S2C_START_NEW_TURN {
    static constexpr S2C kId = S2C::S2C_START_NEW_TURN;
    uint8_t CurrentRound = 0;
    int32_t CurrentGlobalTurn = 0;
    Records<TurnInfo> TurnList;
    Records<TurnInfo> DisplayTurnList;  // the order shown on the turn bar
    uint8_t IsSkillSelectTurn = 0;      // 1 when a new round starts and the player gives orders
    uint8_t IsReconnect = 0;
    FIELDS(CurrentRound, CurrentGlobalTurn, TurnList, DisplayTurnList, IsSkillSelectTurn, IsReconnect)
};

struct S2C_HP {
    static constexpr S2C kId = S2C::S2C_HP;
    uint64_t Trid = 0;  // a later result with the same id replaces a pending one
    // Aid and Aid_Doer are ids within this battle, not PCIDs, so they are looked up among the
    // creatures on the field.
    uint64_t Aid = 0;
    int32_t HP = 0;
    int32_t MaxHP = 0;
    int32_t Damage = 0;  // 0 is a miss
    uint64_t Aid_Doer = 0;
    uint8_t DamageType = 0;
    uint8_t BuffEffectType = 0;
    uint8_t IsCri = 0;
    FIELDS(Trid, Aid, HP, MaxHP, Damage, Aid_Doer, DamageType, BuffEffectType, IsCri)
};

struct S2C_ATTACK_TARGET {
    static constexpr S2C kId = S2C::S2C_ATTACK_TARGET;
    // Order matters here: with entries whose AttackerAid is 7 and then 9, creature 7 is the actor
    // that IsNotRemove refers to. An empty list names no actor, so check before reading the first
    // entry.
    Records<AttackTargetInfo> AttackTargetList;  // the first entry names the acting creature
    uint8_t IsNotRemove = 0;                     // 1 keeps the actor on the round list afterwards
    uint8_t TargetGridPos = 0;
    FIELDS(AttackTargetList, IsNotRemove, TargetGridPos)
};

struct S2C_CHANGE_WAVE_BEGIN {
    static constexpr S2C kId = S2C::S2C_CHANGE_WAVE_BEGIN;
    // Counts like MonsterEnterInfo::WaveStep, from 0: a value of 1 brings in the second wave.
    // Since 255 is taken as the end mark, real waves can only use 0 to 254.
    uint8_t NextWaveStep = 0;  // 255 when no wave follows
    Shared<GiveRewardInfo> ClearRewardInfo = MakeShared<GiveRewardInfo>();
    Records<PCExpAndLevelupInfo> pcExpAndLevelupList;
    Records<PCSkillExpAndLevelupInfo> SkillExpAndLevelupList;
    uint8_t IsApplyOpenUI = 0;
    uint64_t OpenUI_ActorID = 0;
    uint8_t WaveClearRank = 0;
    FIELDS(NextWaveStep, ClearRewardInfo, pcExpAndLevelupList, SkillExpAndLevelupList, IsApplyOpenUI, OpenUI_ActorID,
           WaveClearRank)
};

struct S2C_STAGE_CLEAR {
    static constexpr S2C kId = S2C::S2C_STAGE_CLEAR;
    std::string StageKeyString;
    uint8_t Difficulty = 0;
    // The outcome hangs on this flag and not on the arrival of the message. Left at its default it
    // reads as a failure.
    uint8_t IsSuccess = 0;
    uint8_t WonTeam = 0;
    Shared<GiveRewardInfo> StageClearRewardInfo = MakeShared<GiveRewardInfo>();
    Records<PCExpAndLevelupInfo> pcExpAndLevelupList;
    Records<PCSkillExpAndLevelupInfo> SkillExpAndLevelupList;
    Records<MissionInfo> MissionInfoList;
    uint32_t TotalExp = 0;
    FIELDS(StageKeyString, Difficulty, IsSuccess, WonTeam, StageClearRewardInfo, pcExpAndLevelupList,
           SkillExpAndLevelupList, MissionInfoList, TotalExp)
};

// Orders go out with an Aid in SkillSelectInfo, but the refusal names an owned character by PCID.
// The two ids cannot be compared directly; PCEnterInfo holds both and links them.
struct S2C_SKILL_SELECT_FAIL {
    static constexpr S2C kId = S2C::S2C_SKILL_SELECT_FAIL;
    int32_t nErrCode = 0;
    uint64_t TargetPCID = 0;
    FIELDS(nErrCode, TargetPCID)
};

struct S2C_CREATEPC_SUCCESS {
    static constexpr S2C kId = S2C::S2C_CREATEPC_SUCCESS;
    Shared<PCInfo> pcInfo = MakeShared<PCInfo>();
    FIELDS(pcInfo)
};

struct S2C_PC_EXP {
    static constexpr S2C kId = S2C::S2C_PC_EXP;
    uint64_t PCID = 0;
    uint32_t CurrentExp = 0;
    uint32_t OffsetExp = 0;
    FIELDS(PCID, CurrentExp, OffsetExp)
};

struct S2C_PC_LEVEL {
    static constexpr S2C kId = S2C::S2C_PC_LEVEL;
    uint64_t PCID = 0;
    uint8_t CurrentLevel = 0;
    // Signed, while CurrentExp in S2C_PC_EXP is unsigned. A direct comparison converts this value
    // to unsigned, so -1 would count as 4294967295.
    int32_t NextLevelNeedExp = 0;
    uint16_t MaxEnchantCount = 0;
    FIELDS(PCID, CurrentLevel, NextLevelNeedExp, MaxEnchantCount)
};

struct S2C_CHANGE_ROUND {
    static constexpr S2C kId = S2C::S2C_CHANGE_ROUND;
    int32_t NextRound = 0;
    Records<GridPosInfo> GridPosList;
    FIELDS(NextRound, GridPosList)
};

struct S2C_STAGECLEAR_UPDATE {
    static constexpr S2C kId = S2C::S2C_STAGECLEAR_UPDATE;
    Shared<StageClearInfo> UpdateInfo = MakeShared<StageClearInfo>();
    FIELDS(UpdateInfo)
};

struct S2C_ITEM_UPDATE {
    static constexpr S2C kId = S2C::S2C_ITEM_UPDATE;
    // Code that handles this needs removal as its fallback branch: 2 and 7 both remove. The
    // default of 0 means that a record left unfilled reads as an addition.
    uint8_t UpdateType = 0;  // 0 adds, 1 sets the stack, anything else removes
    Shared<ItemInfo> Info = MakeShared<ItemInfo>();
    FIELDS(UpdateType, Info)
};

struct S2C_SKILL_LEVELUP {
    static constexpr S2C kId = S2C::S2C_SKILL_LEVELUP;
    uint64_t PCID = 0;
    Shared<SkillInfo> UpdateSkillInfo = MakeShared<SkillInfo>();
    FIELDS(PCID, UpdateSkillInfo)
};

// Refusal and result share one type, unlike the skill selection with its separate fail message, so
// nErrCode has to be looked at before the other fields are used.
struct S2C_CHANGE_SQUAD {
    static constexpr S2C kId = S2C::S2C_CHANGE_SQUAD;
    int32_t nErrCode = 0;
    int32_t SquadIndex = 0;
    int32_t LeftChangeSquadCount = 0;
    FIELDS(nErrCode, SquadIndex, LeftChangeSquadCount)
};

// Does not repeat the squad index that C2S_CHANGE_GRIDPOS sends; the creatures are told apart by
// the Aid in each entry.
struct S2C_CHANGE_GRIDPOS {
    static constexpr S2C kId = S2C::S2C_CHANGE_GRIDPOS;
    int32_t nErrCode = 0;
    Records<GridPosInfo> GridPosList;
    FIELDS(nErrCode, GridPosList)
};

// The resources left are only 16 bits wide here; the currency request after the logout repairs them.
struct S2C_FAST_PCRESTORE {
    static constexpr S2C kId = S2C::S2C_FAST_PCRESTORE;
    int32_t nErrCode = 0;
    Shared<PCInfo> pcInfo = MakeShared<PCInfo>();
    // At most 65535 fits, whereas S2C_ENTER_STAGE_SUCCESS reports these resources in 32 bits. A
    // balance of 70000 cannot be expressed here, so do not take these three as the account's final
    // amounts.
    uint16_t Metal = 0;
    uint16_t Nutrient = 0;
    uint16_t Power = 0;
    Shared<UpdateItemInfo> ItemInfo = MakeShared<UpdateItemInfo>();
    FIELDS(nErrCode, pcInfo, Metal, Nutrient, Power, ItemInfo)
};

struct S2C_CHANGE_FRIENDSQUAD {
    static constexpr S2C kId = S2C::S2C_CHANGE_FRIENDSQUAD;
    int32_t nErrCode = 0;
    int32_t LeftChangeSquadCount = 0;
    FIELDS(nErrCode, LeftChangeSquadCount)
};

struct S2C_ENTER_SUMMONINFO {
    static constexpr S2C kId = S2C::S2C_ENTER_SUMMONINFO;
    Records<SummonEnterInfo> EnterInfoList;
    uint64_t ParentActorAID = 0;
    std::string SkillKeyString;
    uint8_t IsSkip = 0;  // 1 places them without the summoning presentation
    FIELDS(EnterInfoList, ParentActorAID, SkillKeyString, IsSkip)
};

// Summons can enter several at a time through EnterInfoList but leave one per message.
struct S2C_REMOVE_SUMMON {
    static constexpr S2C kId = S2C::S2C_REMOVE_SUMMON;
    uint64_t SummonActorID = 0;
    FIELDS(SummonActorID)
};

struct S2C_CURRENT_FAVORPOINT {
    static constexpr S2C kId = S2C::S2C_CURRENT_FAVORPOINT;
    uint64_t ActorID = 0;
    uint32_t CurrentFavorPoint = 0;
    // Signed, unlike the total beside it, so that a loss of points can be expressed.
    int32_t OffSet = 0;
    FIELDS(ActorID, CurrentFavorPoint, OffSet)
};

struct S2C_QUEST_UPDATE_NTF {
    static constexpr S2C kId = S2C::S2C_QUEST_UPDATE_NTF;
    Shared<QuestInfo> UpdateQuestInfo = MakeShared<QuestInfo>();
    FIELDS(UpdateQuestInfo)
};

struct S2C_CUTSCENE_BEGIN {
    static constexpr S2C kId = S2C::S2C_CUTSCENE_BEGIN;
    // C2S_CUTSCENE_ENDED has a field of the same name, with which the client says which scene has
    // finished.
    std::string CutSceneKeyString;
    FIELDS(CutSceneKeyString)
};

struct S2C_ACCOUNT_EXP {
    static constexpr S2C kId = S2C::S2C_ACCOUNT_EXP;
    int32_t AccountLevel = 0;
    int32_t AccountExp = 0;
    int32_t AddExp = 0;
    FIELDS(AccountLevel, AccountExp, AddExp)
};

struct S2C_SET_AUTO {
    static constexpr S2C kId = S2C::S2C_SET_AUTO;
    int32_t nErrCode = 0;
    uint8_t AutoStatus = 0;
    FIELDS(nErrCode, AutoStatus)
};

// Starts an exchange of three messages: the server lists the squads, the client names its pick in
// the C2S message of the same name, and the COMPLETE message below reports the outcome with the
// squad and the changes left.
struct S2C_ETERNITY_STAGE_SQUAD_CHANGE {
    static constexpr S2C kId = S2C::S2C_ETERNITY_STAGE_SQUAD_CHANGE;
    std::vector<int32_t> RemainSquadIndexList;  // the squads that can still fight
    FIELDS(RemainSquadIndexList)
};

struct S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE {
    static constexpr S2C kId = S2C::S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE;
    int32_t nErrCode = 0;
    int32_t SquadIndex = 0;
    int32_t LeftChangeSquadCount = 0;
    FIELDS(nErrCode, SquadIndex, LeftChangeSquadCount)
};

struct S2C_ETERNITY_STAGE_CLEAR_INFO {
    static constexpr S2C kId = S2C::S2C_ETERNITY_STAGE_CLEAR_INFO;
    std::string lastStageKey;
    int32_t lastWave = 0;
    // A 32-bit number here, though the other yes-or-no fields of these messages are 8 bits wide.
    int32_t isClear = 0;
    FIELDS(lastStageKey, lastWave, isClear)
};

}  // namespace corvane
