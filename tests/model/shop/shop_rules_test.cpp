// The shop's pure rules: how a pick rate reads, and the order of a tab's products.
#include "client/shop/model/shop_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ShopRules, APickRateReadsAsItsShortestPercentage) {
    const struct {
        double rate;
        const char* text;
    } cases[] = {{0.07, "7%"},      {0.015, "1.5%"},    {0.02, "2%"},
                 {0.3, "30%"},      {0.1 + 0.2, "30%"}, {1, "100%"},
                 {0.0001, "0.01%"}, {0, "0%"},          {0.123456789012345678, "12.3456789012346%"}};
    for (const auto& c : cases) EXPECT_EQ(ShopRules::PercentText(c.rate), c.text) << c.rate;
}

TEST(ShopRules, ProductsGoByTypeThenByNumberAndKeysThatAreNoNumberKeepTheirPlaceAfterThem) {
    Records<Table_Shop> rows;
    for (auto [key, type] : {std::pair{"12", 0}, {"Crate", 0}, {"3", 1}, {"9", 0}, {"Box", 0}, {"-4", 0}, {"2", 1}}) {
        rows.push_back(MakeShared<Table_Shop>(Table_Shop{.Key = key, .ShopItemType = type}));
    }
    ShopRules::OrderProducts(rows);
    std::vector<std::string> keys;
    for (const Shared<Table_Shop>& row : rows) keys.push_back(row->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"-4", "9", "12", "Crate", "Box", "2", "3"}));
}

}  // namespace
}  // namespace corvane
