// Requests of the cash shop, the exchange shop and coupons.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/base_packet.h"
#include "platform/base/fields.h"

namespace corvane {

// Asks for shop catalogues, purchases and coupon use. ACCOUNT_FIELDS adds the common account
// fields around each record's own, and MakeRequest fills them by position.
struct C2W_SHOP_DATA : AccountRequest {
    std::string DeviceID;
    ACCOUNT_FIELDS(DeviceID)
};

struct C2W_SHOP_CHECK_VER : AccountRequest {
    // The version of the catalogue held; the reply's ShopData stays empty if that is still
    // current.
    uint64_t Version = 0;
    ACCOUNT_FIELDS(Version)
};

struct C2W_SHOP_BUY_CASH : AccountRequest {
    std::string BuyShopKeyString;
    ACCOUNT_FIELDS(BuyShopKeyString)
};

struct C2W_EXSHOP_CHECK_VER : AccountRequest {
    uint64_t Version = 0;
    ACCOUNT_FIELDS(Version)
};

struct C2W_EXSHOP_BUY : AccountRequest {
    std::string BuyExShopKeyString;
    int32_t BuyExShopCount = 0;
    ACCOUNT_FIELDS(BuyExShopKeyString, BuyExShopCount)
};

struct C2W_USE_COUPON : AccountRequest {
    std::string CouponNo;
    ACCOUNT_FIELDS(CouponNo)
};

// With no fields of their own, these take only the account arguments.
struct C2W_SHOP_BUY_INFO : AccountRequest {};
struct C2W_EXSHOP_DATA : AccountRequest {};
struct C2W_EXSHOP_BUY_INFO : AccountRequest {};

}  // namespace corvane
