// The shop catalogue with its new-product dots, the exchange shop, and the purchase counts of both.
#include <algorithm>
#include <set>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// Turns shop replies into the catalogue, purchase records and new-product dots that the shop
// screens read. The full download and the version check both end in one rebuild function per shop,
// which takes the new version with the rows. The main catalogue arrives as JSON text and is
// compared with the rows it replaces to find new products, while the exchange catalogue arrives as
// ready-made records. Purchase replies and purchase lists meet in the two merge functions, which
// keep one record per product key. The getters filter these lists and hand out the shared records
// themselves.
constexpr std::string_view kShopMember = "Table_Shop";

}  // namespace

// Parses into a local list first, so a JsonError thrown halfway leaves the member state untouched.
// Version, text and rows change only after the whole document has been read.
void DataManager::RebuildShopCatalogue(uint64_t version, const std::string& text) {
    Records<Table_Shop> rows;
    try {
        const JsonValue catalogue = ParseJson(text);
        for (const JsonMember& member : catalogue.Members()) {
            // Members with another name, or a Table_Shop that is not an array, are passed over
            // without an error. A document with no usable member therefore yields an empty
            // catalogue.
            if (member.name != kShopMember || !member.value.IsArray()) continue;
            for (const JsonValue& item : member.value.Items()) {
                Shared<Table_Shop> row = MakeShared<Table_Shop>();
                ReadJson(item, *row);
                rows.push_back(std::move(row));
            }
        }
    } catch (const JsonError& error) {
        // The earlier catalogue and its version stay, so that the next version check repairs it.
        LogWarning("The shop catalogue could not be read: {}", error.what());
        return;
    }
    Version = version;
    _shopData = text;
    // The old keys must be collected before the list is overwritten, since newness is judged
    // against the catalogue being replaced. With old keys A and B and new keys B and C, only C is
    // new. On the first load there are no old keys, so every row counts as new.
    std::set<std::string> previous;
    for (const Shared<Table_Shop>& row : _listShopData) previous.insert(row->Key);
    _listShopData = std::move(rows);
    _listNewShopData.clear();
    for (const Shared<Table_Shop>& row : _listShopData) {
        if (previous.contains(row->Key)) continue;
        _listNewShopData.push_back(row);
        SetAlram(REDDOT::SHOP_NEW, true);
    }
    // The new list was rebuilt from scratch, so a catalogue that adds no key also puts out a dot
    // left from the one before.
    if (_listNewShopData.empty()) SetAlram(REDDOT::SHOP_NEW, false);
}

void DataManager::PacketHandlerShopData(const W2C_SHOP_DATA& reply) {
    // An empty text carries no rows to parse, so the version is taken over while the product list
    // and its new marks stay as they are.
    if (reply.result->ShopData.empty()) {
        Version = reply.result->Version;
        _shopData.clear();
        return;
    }
    RebuildShopCatalogue(reply.result->Version, reply.result->ShopData);
}

void DataManager::PacketHandlerShopCheckVer(const W2C_SHOP_CHECK_VER& reply) {
    if (reply.result->ShopData.empty()) {
        Version = reply.result->NewVersion;
        _shopData.clear();
        return;
    }
    RebuildShopCatalogue(reply.result->NewVersion, reply.result->ShopData);
}

// An existing record is updated in place, so whoever already holds it sees the new count and end
// time. A product bought for the first time has its reply record stored directly. A null record is
// ignored.
void DataManager::MergeShopBuyInfo(const Shared<ShopBuyInfo>& info) {
    if (!info) return;
    if (Shared<ShopBuyInfo>* stored = _dicShopBuyInfo.Find(info->ShopKeyString)) {
        (*stored)->EndTime = info->EndTime;
        (*stored)->BuyCount = info->BuyCount;
        return;
    }
    _dicShopBuyInfo.Add(info->ShopKeyString, info);
}

// Works like MergeShopBuyInfo, but only the count is refreshed on a record already held.
void DataManager::MergeExShopBuyInfo(const Shared<ExShopBuyInfo>& info) {
    if (!info) return;
    if (Shared<ExShopBuyInfo>* stored = _dicExShopBuyInfo.Find(info->ExShopKeyString)) {
        (*stored)->BuyCount = info->BuyCount;
        return;
    }
    _dicExShopBuyInfo.Add(info->ExShopKeyString, info);
}

void DataManager::PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply) {
    MergeShopBuyInfo(reply.result->ShopAddInfo);
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

void DataManager::HandlePakcetShopBuyInfo(const W2C_SHOP_BUY_INFO& reply) {
    for (const Shared<ShopBuyInfo>& info : reply.result->ShopAddInfoList) MergeShopBuyInfo(info);
}

void DataManager::ReplaceExShopCatalogue(uint64_t version, const Records<ExShopData>& list) {
    ExShopVer = version;
    // An empty list means there are no rows to take over, so the held rows stay and only the
    // version moves.
    if (!list.empty()) _listExShopData = list;
}

void DataManager::HandlePakcetExShopData(const W2C_EXSHOP_DATA& reply) {
    ReplaceExShopCatalogue(reply.result->Version, reply.result->ExShopDataList);
}

void DataManager::HandlePakcetExShopCheckVer(const W2C_EXSHOP_CHECK_VER& reply) {
    ReplaceExShopCatalogue(reply.result->NewVersion, reply.result->ExShopDataList);
}

void DataManager::HandlePakcetExShopBuyInfo(const W2C_EXSHOP_BUY_INFO& reply) {
    for (const Shared<ExShopBuyInfo>& info : reply.result->ExShopAddInfoList) MergeExShopBuyInfo(info);
}

void DataManager::HandlePakcetExShopBuy(const W2C_EXSHOP_BUY& reply) {
    MergeExShopBuyInfo(reply.result->ExShopAddInfo);
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

Shared<ShopBuyInfo> DataManager::GetShopBuyInfo(std::string_view key) const {
    return _dicShopBuyInfo.GetOr(key);
}

Records<ShopBuyInfo> DataManager::GetShopBuyInfoType(SHOP_ITEM_TYPE type) const {
    Records<ShopBuyInfo> records;
    for (const auto& [key, info] : _dicShopBuyInfo) {
        if (info->ShopItemType == type) records.push_back(info);
    }
    return records;
}

Shared<ExShopBuyInfo> DataManager::GetExShopBuyInfo(std::string_view key) const {
    return _dicExShopBuyInfo.GetOr(key);
}

Records<ExShopData> DataManager::GetExShopData(EXSHOP_CATEGORY category) const {
    Records<ExShopData> rows;
    for (const Shared<ExShopData>& row : _listExShopData) {
        // These rows come straight from the reply and may hold null entries, unlike the main
        // catalogue, whose rows are all created during parsing.
        if (row && row->ProductType == category) rows.push_back(row);
    }
    return rows;
}

Records<ExShopData> DataManager::GetExShopDataIsSale(EXSHOP_CATEGORY category) const {
    Records<ExShopData> rows = GetExShopData(category);
    // The rows can be dereferenced without a check because GetExShopData has already dropped the
    // null ones.
    std::erase_if(rows, [](const auto& row) { return row->IsSale != 1; });
    return rows;
}

Shared<ExShopData> DataManager::GetExShopData(std::string_view key) const {
    return FirstWhere(_listExShopData, [&](const auto& row) { return row && row->KeyString == key; });
}

Records<Table_Shop> DataManager::GetTableShop(SHOP_CATEGORY category) const {
    Records<Table_Shop> rows;
    std::ranges::copy_if(_listShopData, std::back_inserter(rows),
                         [&](const auto& row) { return row->ProductType == category; });
    return rows;
}

Shared<Table_Shop> DataManager::GetTableShop(std::string_view key) const {
    const auto row =
        std::ranges::find(_listShopData, key, [](const auto& shop) -> const std::string& { return shop->Key; });
    // An unknown key gives null, so callers must test the result.
    return row == _listShopData.end() ? nullptr : *row;
}

bool DataManager::IsReddotShopCategory(SHOP_CATEGORY category) const {
    return std::any_of(_listNewShopData.begin(), _listNewShopData.end(),
                       [&](const auto& row) { return row->ProductType == category; });
}

// Compares the shared handles, not the keys. The row must come from the current catalogue, because
// a rebuild creates fresh objects for the same products.
bool DataManager::IsReddotShopItem(const Shared<Table_Shop>& row) const {
    return std::find(_listNewShopData.begin(), _listNewShopData.end(), row) != _listNewShopData.end();
}

void DataManager::RemoveReddotShopCategory(SHOP_CATEGORY category) {
    std::erase_if(_listNewShopData, [&](const auto& row) { return row->ProductType == category; });
    // The lobby's shop dot goes out once every tab has been seen.
    if (_listNewShopData.empty()) SetAlram(REDDOT::SHOP_NEW, false);
}

}  // namespace corvane
