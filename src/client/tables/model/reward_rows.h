// The rows of what a player can be given or buy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A reward bundle. Previews show the largest amounts.
struct Table_Reward {
    std::string Key;
    int32_t RewardPosType = 0;  // REWARD_POS_TYPE
    // A range with its rate, as in the blocks further down. Previews take the upper end: with a
    // minimum of 100 and a maximum of 300 they show 300. The struct does not check that the
    // minimum is the smaller.
    int32_t AccountExpMin = 0;
    int32_t AccountExpMax = 0;
    // Text, unlike Table_Gacha::GachaRate, so it has to be parsed before any arithmetic.
    std::string AccountExpRate;
    int32_t ExpMin = 0;
    int32_t ExpMax = 0;
    std::string ExpRate;
    int32_t SkillExp = 0;
    int32_t CoinMin = 0;
    int32_t CoinMax = 0;
    std::string CoinRate;
    int32_t CashMin = 0;
    int32_t CashMax = 0;
    std::string CashRate;
    int32_t MetalMin = 0;
    int32_t MetalMax = 0;
    std::string MetalRate;
    int32_t NutrientMin = 0;
    int32_t NutrientMax = 0;
    std::string NutrientRate;
    int32_t PowerMin = 0;
    int32_t PowerMax = 0;
    std::string PowerRate;
    // Three separate lists describe the items, and nothing here keeps them equally long. A loop
    // over one must check the sizes of the others before it uses the same index.
    std::vector<int32_t> ItemCount;
    std::vector<std::string> ItemIndexString;
    std::vector<std::string> ItemRate;
    std::vector<std::string> CharIndexString;
    std::vector<std::string> CharRate;
    FIELDS(Key, RewardPosType, AccountExpMin, AccountExpMax, AccountExpRate, ExpMin, ExpMax, ExpRate, SkillExp, CoinMin,
           CoinMax, CoinRate, CashMin, CashMax, CashRate, MetalMin, MetalMax, MetalRate, NutrientMin, NutrientMax,
           NutrientRate, PowerMin, PowerMax, PowerRate, ItemCount, ItemIndexString, ItemRate, CharIndexString, CharRate)
};

// A product of the catalogue, which the world server sends.
struct Table_Shop {
    // The display texts and icon are not here but in Table_ShopDesc.
    std::string Key;
    int32_t ProductType = 0;  // SHOP_CATEGORY
    int32_t GachaType = 0;
    int32_t IsSale = 0;
    int32_t MoneyType = 0;  // MONEY_TYPE
    double CashCurrency = 0;
    double KRW = 0;
    // A double holds 4.99 only as the nearest value it can, while a whole amount such as 5900 is
    // exact, so round before showing or comparing.
    double USD = 0;
    int32_t Recommendation = 0;
    std::string SellItemKeyString;
    std::string ShopDescKeyString;
    int32_t ShopItemType = 0;  // SHOP_ITEM_TYPE
    int32_t DurationValue = 0;
    int32_t LimitType = 0;  // BUY_LIMIT_TYPE
    int32_t LimitValue = 0;
    FIELDS(Key, ProductType, GachaType, IsSale, MoneyType, CashCurrency, KRW, USD, Recommendation, SellItemKeyString,
           ShopDescKeyString, ShopItemType, DurationValue, LimitType, LimitValue)
};

// A product of the exchange shop.
struct Table_ExShop {
    std::string Key;
    // Table_Shop marks its ProductType as SHOP_CATEGORY; no enum is named for this one, so do not
    // mix the two numbers.
    int32_t ProductType = 0;
    int32_t CategoryIndex = 0;
    int32_t IsSale = 0;
    // The price can be several items at once. The amounts are in NeedItemValue, a list of its own
    // whose length may differ, so check both.
    std::vector<std::string> NeedItem;
    std::vector<int32_t> NeedItemValue;
    std::string SellItemKeyString;
    std::string ExShopDescKeyString;
    int32_t LimitType = 0;  // BUY_LIMIT_TYPE
    int32_t LimitValue = 0;
    int32_t Purchase_Limit20 = 0;
    FIELDS(Key, ProductType, CategoryIndex, IsSale, NeedItem, NeedItemValue, SellItemKeyString, ExShopDescKeyString,
           LimitType, LimitValue, Purchase_Limit20)
};

// The texts and icon of a product.
struct Table_ShopDesc {
    std::string Key;
    std::string ProductName;
    std::string NPCDescription;
    std::string SellItemIcon;
    std::string ProductNameEN;
    int32_t Is_SkinItem = 0;
    int32_t Is_CharItem = 0;
    int32_t Is_RB = 0;  // 1 shows the reward bundle as the result
    FIELDS(Key, ProductName, NPCDescription, SellItemIcon, ProductNameEN, Is_SkinItem, Is_CharItem, Is_RB)
};

// The shopkeeper's lines.
struct Table_ShopDialog {
    std::string Key;
    // The lines for an occasion are a list that may be empty, so test it before picking: a random
    // number modulo a size of 0 is undefined.
    std::vector<std::string> Shop_Enter_Dlg;
    std::vector<std::string> Shop_Random_Dlg1;
    std::vector<std::string> Shop_Random_Dlg2;
    std::vector<std::string> Shop_Random_Dlg3;
    std::vector<std::string> Shop_Buy_Dlg;
    std::vector<std::string> Shop_Gacha_Dlg;
    FIELDS(Key, Shop_Enter_Dlg, Shop_Random_Dlg1, Shop_Random_Dlg2, Shop_Random_Dlg3, Shop_Buy_Dlg, Shop_Gacha_Dlg)
};

// One possible result of a gacha.
struct Table_Gacha {
    std::string Key;
    // One row is one result, so the rows of a gacha have their own keys and are tied together by
    // this name.
    std::string GachaKey;
    int32_t GachaBunusMinGrade = 0;
    // 0.015 is a chance of 1.5 percent. Sums of such fractions may miss 1 by a rounding error, so
    // a draw against a running total needs an answer for a number past the last sum.
    double GachaRate = 0;  // a fraction of 1
    std::string GachaRewardItemKeyString;
    int32_t GachaRewardItemCount = 0;
    int32_t Gacha_Grade = 0;
    FIELDS(Key, GachaKey, GachaBunusMinGrade, GachaRate, GachaRewardItemKeyString, GachaRewardItemCount, Gacha_Grade)
};

// What a new account starts with. The currency types are CURRENCY_TYPE numbers.
struct Table_StartPackage {
    std::string Key;
    std::vector<std::string> DefaultGivePC;
    // Type and value belong together by their number. A pair left at its defaults has the value 0
    // and so adds nothing, whatever its type says.
    int32_t DefaultGiveCurrencyType1 = 0;
    int32_t DefaultGiveCurrencyValue1 = 0;
    int32_t DefaultGiveCurrencyType2 = 0;
    int32_t DefaultGiveCurrencyValue2 = 0;
    int32_t DefaultGiveCurrencyType3 = 0;
    int32_t DefaultGiveCurrencyValue3 = 0;
    int32_t DefaultGiveCurrencyType4 = 0;
    int32_t DefaultGiveCurrencyValue4 = 0;
    int32_t DefaultGiveCurrencyType5 = 0;
    int32_t DefaultGiveCurrencyValue5 = 0;
    int32_t DefaultGiveCurrencyType6 = 0;
    int32_t DefaultGiveCurrencyValue6 = 0;
    int32_t DefaultGiveCurrencyType7 = 0;
    int32_t DefaultGiveCurrencyValue7 = 0;
    std::vector<std::string> DefaultGiveItemIndex;
    std::vector<int32_t> DefaultGiveItemCount;
    std::vector<std::string> DefaultDeck1;
    std::vector<std::string> DefaultDeck2;
    std::vector<std::string> DefaultDeck3;
    std::vector<std::string> DefaultDeck4;
    std::vector<std::string> DefaultDeck5;
    std::string DefaultMasterPC;
    // Another currency pair or deck needs its own members and their names in this list.
    FIELDS(Key, DefaultGivePC, DefaultGiveCurrencyType1, DefaultGiveCurrencyValue1, DefaultGiveCurrencyType2,
           DefaultGiveCurrencyValue2, DefaultGiveCurrencyType3, DefaultGiveCurrencyValue3, DefaultGiveCurrencyType4,
           DefaultGiveCurrencyValue4, DefaultGiveCurrencyType5, DefaultGiveCurrencyValue5, DefaultGiveCurrencyType6,
           DefaultGiveCurrencyValue6, DefaultGiveCurrencyType7, DefaultGiveCurrencyValue7, DefaultGiveItemIndex,
           DefaultGiveItemCount, DefaultDeck1, DefaultDeck2, DefaultDeck3, DefaultDeck4, DefaultDeck5, DefaultMasterPC)
};

}  // namespace corvane
