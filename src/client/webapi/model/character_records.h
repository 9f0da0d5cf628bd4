// Owned characters, and the replies that change one without granting anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/item_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct SkillInfo {
    std::string SkillKeyString;
    uint8_t SkillLevel = 0;
    uint32_t SkillExp = 0;
    FIELDS(SkillKeyString, SkillLevel, SkillExp)
};

struct SkinInfo {
    std::string SkinKeyString;
    FIELDS(SkinKeyString)
};

// A filled equipment or core slot. It holds a core when its item's type is PCITEM.
struct PCEquipSlotInfo {
    uint8_t SlotNo = 0;
    Shared<ItemInfo> EquippedItemInfo = MakeShared<ItemInfo>();
    uint8_t IsPermanentCoreSlot = 0;
    std::string PermanentCore_PCKeyString;
    uint8_t PCGrade = 0;
    uint8_t IsSetSkin = 0;
    std::string SkinKeyString;
    FIELDS(SlotNo, EquippedItemInfo, IsPermanentCoreSlot, PermanentCore_PCKeyString, PCGrade, IsSetSkin, SkinKeyString)
};

// One enchanted attribute.
struct PCEnchantAttrInfo {
    uint32_t EnchantAfterCount = 0;  // Steps spent on it, out of the character's MaxEnchantCount.
    double EnchantExp = 0;
    uint8_t AttrType = 0;  // ACTOR_ATTR_TYPE
    double AttrValue = 0;
    FIELDS(EnchantAfterCount, EnchantExp, AttrType, AttrValue)
};

// How far each attribute's ceiling has been raised.
struct PCMaxEnchantAttrInfo {
    int32_t MaxAtkValue = 0;
    double MaxAtkExp = 0;
    int32_t MaxDefValue = 0;
    double MaxDefExp = 0;
    int32_t MaxHPValue = 0;
    double MaxHPExp = 0;
    int32_t MaxAccValue = 0;
    double MaxAccExp = 0;
    int32_t MaxEvadeValue = 0;
    double MaxEvadeExp = 0;
    int32_t MaxCriValue = 0;
    double MaxCriExp = 0;
    FIELDS(MaxAtkValue, MaxAtkExp, MaxDefValue, MaxDefExp, MaxHPValue, MaxHPExp, MaxAccValue, MaxAccExp, MaxEvadeValue,
           MaxEvadeExp, MaxCriValue, MaxCriExp)
};

// One owned character. Also sent by the battle server.
struct PCInfo {
    uint64_t PCId = 0;
    std::string Index;  // Table_PC key.
    uint8_t Grade = 0;
    uint8_t Level = 0;
    uint32_t CurrentExp = 0;
    int32_t HP = 0;  // Damage stays until it is repaired.
    int32_t MaxHP = 0;
    uint16_t ATK = 0;
    uint16_t DEF = 0;
    uint16_t EVADE = 0;
    uint16_t TURNSPEED = 0;
    uint16_t RESFIRE = 0;
    uint16_t RESICE = 0;
    uint16_t RESLIGHTNING = 0;
    uint64_t CreateTime = 0;
    Records<SkillInfo> HaveSkillList;
    Records<PCEquipSlotInfo> PCEquipSlotList;
    uint16_t MaxEnchantCount = 0;
    Records<PCEnchantAttrInfo> PCEnchantAttrInfoList;
    Shared<corvane::PCMaxEnchantAttrInfo> PCMaxEnchantAttrInfo = MakeShared<corvane::PCMaxEnchantAttrInfo>();
    uint8_t IsFirstGainPC = 0;
    uint8_t IsUseCoreslotRef = 0;
    uint8_t IsLock = 0;
    uint32_t FavorPoint = 0;
    uint64_t LastGiveFavorPointTime = 0;
    std::string SetSkinKeyString;  // Empty for the character's own look.
    Records<SkinInfo> HaveSkinList;
    uint8_t Destroyed = 0;
    std::string CoreLinkBonus_KeyString;  // Empty for none.
    FIELDS(PCId, Index, Grade, Level, CurrentExp, HP, MaxHP, ATK, DEF, EVADE, TURNSPEED, RESFIRE, RESICE, RESLIGHTNING,
           CreateTime, HaveSkillList, PCEquipSlotList, MaxEnchantCount, PCEnchantAttrInfoList, PCMaxEnchantAttrInfo,
           IsFirstGainPC, IsUseCoreslotRef, IsLock, FavorPoint, LastGiveFavorPointTime, SetSkinKeyString, HaveSkinList,
           Destroyed, CoreLinkBonus_KeyString)
};

// A member of a friend's support squad.
struct PCSimpleInfo {
    uint64_t PCId = 0;  // 0 marks an empty position.
    std::string Index;  // Table_PC key.
    uint8_t Grade = 0;
    uint8_t Level = 0;
    FIELDS(PCId, Index, Grade, Level)
};

// The points that one enchant adds to each attribute.
struct PCEnchantInfo {
    int32_t AtkValue = 0;
    int32_t DefValue = 0;
    int32_t HPValue = 0;
    int32_t AccValue = 0;
    int32_t EvadeValue = 0;
    int32_t CriValue = 0;
    FIELDS(AtkValue, DefValue, HPValue, AccValue, EvadeValue, CriValue)
};

// The skills of one character that gained experience.
struct UpdatePCSkillInfo {
    uint64_t PCId = 0;
    Records<SkillInfo> HaveSkillList;
    FIELDS(PCId, HaveSkillList)
};

// One page of the account's characters.
struct PCListResult {
    int32_t ErrorCode = 0;
    uint32_t MaxHavePCSlot = 0;         // The capacity of the character warehouse.
    std::vector<uint64_t> FavorPCList;  // Those who can take a favour touch now.
    Records<PCInfo> Result;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, MaxHavePCSlot, FavorPCList, Result, Sequence)
};

struct PCLockStateResult {
    int32_t ErrorCode = 0;
    uint64_t Pcid = 0;
    uint8_t State = 0;  // 1 locked, 0 unlocked.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Pcid, State, Sequence)
};

// Answers C2W_PC_ENCHANT, which spends points.
struct PCEnchantResultNew {
    int32_t ErrorCode = 0;
    Shared<PCInfo> Info = MakeShared<PCInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Info, Sequence)
};

// Answers C2W_PCENCHANT, which consumes other characters.
struct PCEnchantResult {
    int32_t ErrorCode = 0;
    Shared<PCInfo> Info = MakeShared<PCInfo>();
    std::vector<uint64_t> RemovePCIDList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Info, RemovePCIDList, Sequence)
};

struct PCMaxEnchantResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    Shared<PCMaxEnchantAttrInfo> MaxEnchantAttrInfo = MakeShared<PCMaxEnchantAttrInfo>();
    std::vector<uint64_t> RemovePCIDList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, MaxEnchantAttrInfo, RemovePCIDList, Sequence)
};

struct PCEnchantResetResult {
    int32_t ErrorCode = 0;
    Shared<PCInfo> Info = MakeShared<PCInfo>();
    Shared<UpdateItemInfo> ItemInfo = MakeShared<UpdateItemInfo>();  // The reset item that was spent.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Info, ItemInfo, Sequence)
};

struct CoreSetEquipResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    uint64_t CorePCID = 0;
    uint8_t IsChangeSlot = 0;
    uint64_t ChangePCID = 0;
    uint8_t IsPermanentCore = 0;
    std::string PermanentPCKeyString;
    uint64_t RemovePCID = 0;  // The character that a permanent link consumed, or 0.
    uint8_t PCGrade = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, TargetCoreSlotNo, CorePCID, IsChangeSlot, ChangePCID, IsPermanentCore,
           PermanentPCKeyString, RemovePCID, PCGrade, Sequence)
};

struct CoreUnSetEquipResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    uint64_t CorePCID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, TargetCoreSlotNo, CorePCID, Sequence)
};

struct CoreSetBonusResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    std::string ChoiceBunusKeyString;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, ChoiceBunusKeyString, Sequence)
};

struct CoreSetSkinResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    std::string SetSkinKeyString;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, TargetCoreSlotNo, SetSkinKeyString, Sequence)
};

struct SetSkinResult {
    int32_t ErrorCode = 0;
    uint64_t ApplyPCID = 0;
    std::string ApplySkinKeyString;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ApplyPCID, ApplySkinKeyString, Sequence)
};

struct GiveFavorPointResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    uint32_t CurrentFavorPoint = 0;
    int32_t Offset = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, CurrentFavorPoint, Offset, Sequence)
};

}  // namespace corvane
