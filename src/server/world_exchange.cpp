// The exchange shop: its catalogue, the account's purchases, and a purchase paid in consumables. The catalogue is the
// Table_ExShop rows of the content build, less the products that name no text row or pay in anything but one or two
// consumables of at least one each; the counts follow the rules that the purchase popup shows.
#include <algorithm>

#include "client/shop/model/exchange_rules.h"
#include "client/tables/model/rows.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"
#include "server/shop_catalogue.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

Shared<ExShopData> RecordOf(const Table_ExShop& row) {
    auto product = MakeShared<ExShopData>();
    product->KeyString = row.Key;
    product->ProductType = static_cast<uint8_t>(row.ProductType);
    product->CategoryIndex = row.CategoryIndex;
    product->IsSale = static_cast<uint8_t>(row.IsSale);
    product->NeedItem = row.NeedItem;
    product->NeedItemValue = row.NeedItemValue;
    product->SellItemKeyString = row.SellItemKeyString;
    product->ShopDescKeySTring = row.ExShopDescKeyString;
    product->LimitType = static_cast<uint8_t>(row.LimitType);
    product->LimitValue = row.LimitValue;
    product->PurchaseLimit20 = row.Purchase_Limit20;
    return product;
}

Records<ExShopData> Catalogue(const Turn& turn) {
    Require(turn.shop != nullptr, "the world server answers the exchange without its catalogue");
    Records<ExShopData> products;
    for (const Shared<Table_ExShop>& row : turn.shop->Exchanges()) {
        Shared<ExShopData> product = RecordOf(*row);
        const bool wellFormed = exchange::IsWellFormed(
            *product, turn.tables.GetTableShopDesc(product->ShopDescKeySTring) != nullptr,
            [&](std::string_view key) { return turn.tables.GetTableItemConsumable(key) != nullptr; });
        if (wellFormed) products.push_back(std::move(product));
    }
    return products;
}

// The first sixty bits of the catalogue's digest, so that any change of it gives another version; never 0, which a
// new client holds.
uint64_t VersionOf(const Records<ExShopData>& catalogue) {
    ExShopDataResult list;
    list.ExShopDataList = catalogue;
    const std::string digest = Sha256(ToJson(list));
    uint64_t version = 0;
    for (size_t i = 0; i < 8; ++i) version = version << 8 | static_cast<uint8_t>(digest[i]);
    return (version >> 4) | 1;
}

Shared<ExShopBuyInfo> Purchases(Account& account, const std::string& key) {
    const auto found = std::ranges::find(account.ExShopPurchases, key,
                                         [](const auto& info) -> const std::string& { return info->ExShopKeyString; });
    return found == account.ExShopPurchases.end() ? nullptr : *found;
}

WorldError CodeOf(exchange::CountRefusal refusal) {
    switch (refusal) {
        case exchange::CountRefusal::BelowOne: return WorldError::Malformed;
        case exchange::CountRefusal::OverTwenty:
        case exchange::CountRefusal::OverLimit: return WorldError::NotAllowed;
        case exchange::CountRefusal::ShortOfMaterials: return WorldError::NotEnough;
        case exchange::CountRefusal::None: break;
    }
    return WorldError::None;
}

}  // namespace

ResultOf<C2W_EXSHOP_DATA> Answer(Turn& turn, const C2W_EXSHOP_DATA&) {
    ExShopDataResult reply;
    reply.ExShopDataList = Catalogue(turn);
    reply.Version = VersionOf(reply.ExShopDataList);
    return reply;
}

// The catalogue again only when the client's is not the current one.
ResultOf<C2W_EXSHOP_CHECK_VER> Answer(Turn& turn, const C2W_EXSHOP_CHECK_VER& request) {
    ExShopCheckVerResult reply;
    const Records<ExShopData> catalogue = Catalogue(turn);
    reply.NewVersion = VersionOf(catalogue);
    if (request.Version != reply.NewVersion) reply.ExShopDataList = catalogue;
    return reply;
}

ResultOf<C2W_EXSHOP_BUY_INFO> Answer(Turn& turn, const C2W_EXSHOP_BUY_INFO&) {
    ExShopBuyInfoResult reply;
    reply.ExShopAddInfoList = turn.account.ExShopPurchases;
    return reply;
}

// The materials of every unit leave their stacks, and the goods come in; both are listed in the reward's items.
ResultOf<C2W_EXSHOP_BUY> Answer(Turn& turn, const C2W_EXSHOP_BUY& request) {
    Demand(request.BuyExShopCount >= 1, WorldError::Malformed, "a count below one");
    const Records<ExShopData> catalogue = Catalogue(turn);
    const auto found = std::ranges::find(catalogue, request.BuyExShopKeyString,
                                         [](const auto& product) -> const std::string& { return product->KeyString; });
    Demand(found != catalogue.end(), WorldError::NotFound, "no such exchange product");
    const ExShopData& product = **found;
    Demand(product.IsSale == 1, WorldError::NotAllowed, "the product is not on sale");
    Shared<ExShopBuyInfo> bought = Purchases(turn.account, product.KeyString);
    const exchange::OwnedCount owned = [&](std::string_view key) -> int64_t {
        const Shared<ItemInfo> stack = turn.account.FindStack(key);
        return stack ? stack->StackCount : 0;
    };
    const exchange::CountRefusal refusal =
        exchange::CheckPurchase(product, request.BuyExShopCount, owned, bought ? bought->BuyCount : 0);
    Demand(refusal == exchange::CountRefusal::None, CodeOf(refusal), "the count is not allowed");

    auto bundle = MakeShared<WebGiveRewardInfo>();
    for (size_t i = 0; i < product.NeedItem.size(); ++i) {
        const auto units =
            static_cast<uint32_t>(product.NeedItemValue[i]) * static_cast<uint32_t>(request.BuyExShopCount);
        bundle->ItemRewardList.push_back(turn.Spend(product.NeedItem[i], units));
    }
    for (const Shared<UpdateItemInfo>& update :
         turn.Give(product.SellItemKeyString, static_cast<uint32_t>(request.BuyExShopCount))) {
        bundle->ItemRewardList.push_back(update);
    }
    if (!bought) {
        bought = MakeShared<ExShopBuyInfo>();
        bought->ExShopKeyString = product.KeyString;
        bought->BuyLimitType = product.LimitType;
        turn.account.ExShopPurchases.push_back(bought);
    }
    bought->BuyCount += request.BuyExShopCount;

    ExShopBuyResult reply;
    reply.BuyExShopKeyString = product.KeyString;
    reply.IsAddInfo = 1;
    reply.ExShopAddInfo = MakeShared<ExShopBuyInfo>(*bought);
    reply.RewardInfo = turn.Settle(bundle);
    return reply;
}

}  // namespace corvane
