// The shop's pure rules: how a pick rate reads, the order of a tab's products, and what the shop and the server
// both hold a purchase to.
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

// The shop greys a product and its buy popup warns of the cash by these, and the server refuses by the same.
TEST(ShopRules, AProductIsSoldOutAtItsLimitAndTheCashPaysARoundedUpPrice) {
    const Table_Shop unlimited{.LimitType = 0, .LimitValue = 0}, twice{.LimitType = 1, .LimitValue = 2};
    EXPECT_FALSE(ShopRules::IsSoldOut(unlimited, 1000));
    EXPECT_FALSE(ShopRules::IsSoldOut(twice, 1));
    EXPECT_TRUE(ShopRules::IsSoldOut(twice, 2));
    EXPECT_TRUE(ShopRules::IsSoldOut(twice, 3));

    const struct {
        double amount;
        uint64_t price;
        uint64_t cash;
        bool pays;
    } cases[] = {{300, 300, 300, true},
                 {300, 300, 299, false},
                 {99.5, 100, 99, false},
                 {99.5, 100, 100, true},
                 {-5, 0, 0, true},
                 {0, 0, 0, true},
                 {1e30, UINT64_MAX, UINT32_MAX, false}};
    for (const auto& c : cases) {
        const Table_Shop row{.CashCurrency = c.amount};
        EXPECT_EQ(ShopRules::CashPrice(row), c.price) << c.amount;
        EXPECT_EQ(ShopRules::CashPays(row, c.cash), c.pays) << c.amount << " with " << c.cash;
    }
}

}  // namespace
}  // namespace corvane
