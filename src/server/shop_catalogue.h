// The two catalogues that the world server hands out: the cash shop's products and the exchange shop's. They are
// not in the table store; the content build writes them beside it as one JSON text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/tables/model/reward_rows.h"
#include "platform/base/shared.h"

namespace corvane {

class ShopCatalogue {
public:
    static constexpr char kFile[] = "ShopCatalogue.json";

    ShopCatalogue() = default;
    // Reads `{"Table_Shop": [...], "Table_ExShop": [...]}`; a damaged text throws JsonError.
    explicit ShopCatalogue(std::string_view json);

    const Records<Table_Shop>& Products() const { return _products; }
    const Records<Table_ExShop>& Exchanges() const { return _exchanges; }
    // A product that sells for cash; none for any other key.
    Shared<Table_Shop> CashProduct(std::string_view key) const;

    // What the client is sent: the products that sell for cash, as a catalogue text of its own, and a version that
    // changes whenever that text does (never 0, which a new client holds).
    const std::string& CashText() const { return _cashText; }
    uint64_t CashVersion() const { return _cashVersion; }

private:
    void WriteCashText();

    Records<Table_Shop> _products;
    Records<Table_ExShop> _exchanges;
    std::string _cashText = R"({"Table_Shop":[]})";
    uint64_t _cashVersion = 1;
};

}  // namespace corvane
