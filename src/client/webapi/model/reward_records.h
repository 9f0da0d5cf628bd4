// The reward bundle, and the replies that are little more than one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/character_records.h"
#include "client/webapi/model/item_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct GiveFavorPointRewardInfo {
    uint64_t PCID = 0;
    uint32_t GiveFavorPoint = 0;
    FIELDS(PCID, GiveFavorPoint)
};

// Everything that an action granted or cost. The six Curr members are the account's whole totals, zeros included.
struct WebGiveRewardInfo {
    uint8_t IsSendToMail = 0;  // 1 when the goods went to the mailbox instead.
    uint32_t BeforAccountLevel = 0;
    uint32_t CurrentAccountLevel = 0;
    uint32_t AddAccountExp = 0;  // When 0, the levels and CurrAccountExp mean nothing.
    uint32_t CurrAccountExp = 0;
    uint32_t AddCoin = 0;
    uint32_t AddCash = 0;
    uint32_t AddMetal = 0;
    uint32_t AddNutrient = 0;
    uint32_t AddPower = 0;
    uint32_t AddTraningTicket = 0;
    uint32_t CurrCoin = 0;
    uint32_t CurrCash = 0;
    uint32_t CurrMetal = 0;
    uint32_t CurrNutrient = 0;
    uint32_t CurrPower = 0;
    uint32_t CurrTriningTicket = 0;
    Records<PCInfo> PCRewardList;
    Records<UpdateItemInfo> ItemRewardList;
    std::vector<std::string> PCSkinKeyList;
    Records<GiveFavorPointRewardInfo> FavorRewardList;
    Records<InvenExtendInfo> InvenExtendList;
    Records<PCInfo> PCUpdateList;
    Records<UpdatePCSkillInfo> UpdateSkillUpList;
    std::string BGKeyString;  // A lobby background; empty for none.
    FIELDS(IsSendToMail, BeforAccountLevel, CurrentAccountLevel, AddAccountExp, CurrAccountExp, AddCoin, AddCash,
           AddMetal, AddNutrient, AddPower, AddTraningTicket, CurrCoin, CurrCash, CurrMetal, CurrNutrient, CurrPower,
           CurrTriningTicket, PCRewardList, ItemRewardList, PCSkinKeyList, FavorRewardList, InvenExtendList,
           PCUpdateList, UpdateSkillUpList, BGKeyString)
};

struct GiftResult {
    int32_t ErrorCode = 0;
    uint64_t TargetPCID = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, TargetPCID, RewardInfo, Sequence)
};

struct PCPromotionResult {
    int32_t ErrorCode = 0;
    Shared<PCInfo> PromotionPCInfo = MakeShared<PCInfo>();
    Shared<WebGiveRewardInfo> UpdateItemInfo = MakeShared<WebGiveRewardInfo>();  // A whole bundle, despite its name.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PromotionPCInfo, UpdateItemInfo, Sequence)
};

// Answers the enchant of a piece of equipment.
struct EnchantResult {
    int32_t ErrorCode = 0;
    uint64_t ItemSN = 0;
    uint8_t EnchantLevel = 0;
    int32_t EnchantPoint = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ItemSN, EnchantLevel, EnchantPoint, RewardInfo, Sequence)
};

struct DisassemblePCResult {
    int32_t ErrorCode = 0;
    std::vector<uint64_t> RemovePCIDList;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RemovePCIDList, RewardInfo, Sequence)
};

struct DisassembleItemResult {
    int32_t ErrorCode = 0;
    std::vector<uint64_t> RemoveItemSNList;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RemoveItemSNList, RewardInfo, Sequence)
};

struct UseCouponResult {
    int32_t ErrorCode = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardInfo, Sequence)
};

}  // namespace corvane
