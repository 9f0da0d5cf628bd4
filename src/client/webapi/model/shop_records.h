// The cash shop and the exchange shop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/reward_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// The account's purchases of one product of the cash shop.
struct ShopBuyInfo {
    std::string ShopKeyString;
    int32_t ShopItemType = 0;  // SHOP_ITEM_TYPE
    int32_t BuyLimitType = 0;  // BUY_LIMIT_TYPE
    int32_t BuyCount = 0;
    uint64_t EndTime = 0;  // When a timed product runs out.
    FIELDS(ShopKeyString, ShopItemType, BuyLimitType, BuyCount, EndTime)
};

struct GachaRewardInfo {
    std::string ItemKeyString;
    int32_t ItemCount = 0;
    FIELDS(ItemKeyString, ItemCount)
};

struct EventRewardInfo {
    int32_t EventUID = 0;
    std::string RewardKeyString;
    Shared<WebGiveRewardInfo> EvRewardInfo = MakeShared<WebGiveRewardInfo>();
    FIELDS(EventUID, RewardKeyString, EvRewardInfo)
};

struct ShopDataResult {
    int32_t ErrorCode = 0;
    uint64_t Version = 0;
    std::string ShopData;  // A JSON text whose member "Table_Shop" holds the rows.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Version, ShopData, Sequence)
};

struct ShopCheckVerResult {
    int32_t ErrorCode = 0;
    uint64_t NewVersion = 0;
    std::string ShopData;  // Empty when the client's catalogue is current.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, NewVersion, ShopData, Sequence)
};

struct ShopBuyInfoResult {
    int32_t ErrorCode = 0;
    Records<ShopBuyInfo> ShopAddInfoList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ShopAddInfoList, Sequence)
};

struct ShopBuyResult {
    int32_t ErrorCode = 0;
    std::string BuyShopKeyString;
    uint8_t IsGacha = 0;
    uint8_t GachaType = 0;
    uint8_t IsAddInfo = 0;
    Shared<ShopBuyInfo> ShopAddInfo = MakeShared<ShopBuyInfo>();
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    Records<EventRewardInfo> EventRewardList;
    Records<GachaRewardInfo> GachaList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, BuyShopKeyString, IsGacha, GachaType, IsAddInfo, ShopAddInfo, RewardInfo, EventRewardList,
           GachaList, Sequence)
};

// One product of the exchange shop.
struct ExShopData {
    std::string KeyString;
    uint8_t ProductType = 0;    // EXSHOP_CATEGORY
    int32_t CategoryIndex = 0;  // The order within its tab.
    uint8_t IsSale = 0;
    std::vector<std::string> NeedItem;
    std::vector<int32_t> NeedItemValue;  // How many of each NeedItem one unit costs.
    std::string SellItemKeyString;
    std::string ShopDescKeySTring;  // Spelt so on the wire.
    uint8_t LimitType = 0;          // BUY_LIMIT_TYPE
    int32_t LimitValue = 0;
    int32_t PurchaseLimit20 = 0;  // 1: at most 20 units in one purchase.
    FIELDS(KeyString, ProductType, CategoryIndex, IsSale, NeedItem, NeedItemValue, SellItemKeyString, ShopDescKeySTring,
           LimitType, LimitValue, PurchaseLimit20)
};

// The account's purchases of one product of the exchange shop.
struct ExShopBuyInfo {
    std::string ExShopKeyString;
    int32_t BuyLimitType = 0;  // BUY_LIMIT_TYPE
    int32_t BuyCount = 0;
    FIELDS(ExShopKeyString, BuyLimitType, BuyCount)
};

struct ExShopDataResult {
    int32_t ErrorCode = 0;
    uint64_t Version = 0;
    Records<ExShopData> ExShopDataList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Version, ExShopDataList, Sequence)
};

struct ExShopCheckVerResult {
    int32_t ErrorCode = 0;
    uint64_t NewVersion = 0;
    Records<ExShopData> ExShopDataList;  // Empty when the client's catalogue is current.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, NewVersion, ExShopDataList, Sequence)
};

struct ExShopBuyInfoResult {
    int32_t ErrorCode = 0;
    Records<ExShopBuyInfo> ExShopAddInfoList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ExShopAddInfoList, Sequence)
};

struct ExShopBuyResult {
    int32_t ErrorCode = 0;
    std::string BuyExShopKeyString;
    uint8_t IsAddInfo = 0;
    Shared<ExShopBuyInfo> ExShopAddInfo = MakeShared<ExShopBuyInfo>();
    Shared<WebGiveRewardInfo> RewardInfo = MakeShared<WebGiveRewardInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, BuyExShopKeyString, IsAddInfo, ExShopAddInfo, RewardInfo, Sequence)
};

}  // namespace corvane
