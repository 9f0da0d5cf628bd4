// The mailbox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct MailItemInfo {
    std::string ItemKeyString;
    int32_t ItemCount = 0;
    FIELDS(ItemKeyString, ItemCount)
};

struct MailInfo {
    uint64_t MailIndex = 0;
    uint8_t MailCategory = 0;  // MAIL_CATEGORY_TYPE
    uint8_t IsGMMail = 0;
    uint8_t MailFromType = 0;  // MAIL_FROM_TYPE
    std::string Title;
    std::string Msg;
    std::vector<std::string> MailPCList;  // Table_PC keys.
    std::string BGKeyString;
    Records<MailItemInfo> MailItemList;
    uint64_t SentDate = 0;
    uint64_t ExpireDate = 0;
    uint32_t Metal = 0;
    uint32_t Nutrient = 0;
    uint32_t Power = 0;
    uint32_t Cash = 0;
    FIELDS(MailIndex, MailCategory, IsGMMail, MailFromType, Title, Msg, MailPCList, BGKeyString, MailItemList, SentDate,
           ExpireDate, Metal, Nutrient, Power, Cash)
};

struct MailInfoResult {
    int32_t ErrorCode = 0;
    uint32_t SystemMailCount = 0;
    uint32_t NormalMailCount = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, SystemMailCount, NormalMailCount, Sequence)
};

struct MailListResult {
    int32_t ErrorCode = 0;
    Records<MailInfo> MailList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, MailList, Sequence)
};

struct MailRewardResult {
    int32_t ErrorCode = 0;
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    std::vector<uint64_t> RewardMailIndexList;  // These mails leave the mailbox.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RewardInfo, RewardMailIndexList, Sequence)
};

}  // namespace corvane
