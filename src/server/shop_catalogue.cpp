/*
 * Reads the catalogue JSON into two row lists, then derives from the products a second JSON text
 * with the cash rows alone and a version number from that text's hash. CashProduct applies the
 * same cash test to the same list, so it finds just what that text offers.
 */
#include "server/shop_catalogue.h"

#include <algorithm>

#include "client/tables/model/enums.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"

namespace corvane {
namespace {

bool SellsForCash(const Table_Shop& row) {
    return row.MoneyType == ToNumber(MONEY_TYPE::CASH);
}

}  // namespace

ShopCatalogue::ShopCatalogue(std::string_view json) {
    const JsonValue catalogue = ParseJson(json);
    for (const JsonMember& member : catalogue.Members()) {
        if (!member.value.IsArray()) continue;
        for (const JsonValue& item : member.value.Items()) {
            if (member.name == "Table_Shop") {
                ReadJson(item, *_products.emplace_back(MakeShared<Table_Shop>()));
            } else if (member.name == "Table_ExShop") {
                ReadJson(item, *_exchanges.emplace_back(MakeShared<Table_ExShop>()));
            }
        }
    }
    WriteCashText();
}

void ShopCatalogue::WriteCashText() {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("Table_Shop");
    writer.BeginArray();
    for (const Shared<Table_Shop>& row : _products) {
        if (SellsForCash(*row)) WriteJson(writer, *row);
    }
    writer.EndArray();
    writer.EndObject();
    _cashText = writer.Take();
    const std::string digest = Sha256(_cashText);
    uint64_t version = 0;
    // Takes the first eight digest bytes, highest first. The cast keeps a byte of 0x80 or more
    // from being sign-extended over the bytes already gathered.
    for (size_t i = 0; i < sizeof(version); ++i) version = version << 8 | static_cast<uint8_t>(digest[i]);
    // The shift leaves 63 bits, which also fit a signed 64-bit integer. A version of 0 or 1 would
    // shift to 0 and is raised to 1.
    _cashVersion = std::max<uint64_t>(version >> 1, 1);
}

Shared<Table_Shop> ShopCatalogue::CashProduct(std::string_view key) const {
    const auto found = std::ranges::find_if(
        _products, [&](const Shared<Table_Shop>& row) { return row->Key == key && SellsForCash(*row); });
    return found == _products.end() ? nullptr : *found;
}

}  // namespace corvane
