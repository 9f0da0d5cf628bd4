/*
 * Orders the cash shop's products and works out percentages, limits and prices, keeping no state
 * of its own; CashPays rests on CashPrice, so both round alike.
 */
#include "client/shop/model/shop_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace corvane::ShopRules {
namespace {

std::optional<int32_t> KeyNumber(std::string_view key) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must parse: "12" gives 12, while "12a", an empty key or a number too big for
    // int32_t gives none.
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

}  // namespace

void OrderProducts(Records<Table_Shop>& rows) {
    // Two keys that are not numbers compare as equal, so only a stable sort keeps their catalogue
    // order.
    std::ranges::stable_sort(rows, [](const Shared<Table_Shop>& a, const Shared<Table_Shop>& b) {
        if (a->ShopItemType != b->ShopItemType) return a->ShopItemType < b->ShopItemType;
        const std::optional<int32_t> left = KeyNumber(a->Key), right = KeyNumber(b->Key);
        if (left && right) return *left < *right;
        return left.has_value() && !right.has_value();
    });
}

std::string PercentText(double rate) {
    return fmt::format("{:.15g}%", rate * 100.0);
}

bool IsSoldOut(const Table_Shop& row, int64_t bought) {
    return row.LimitType != 0 && bought >= row.LimitValue;
}

uint64_t CashPrice(const Table_Shop& row) {
    const double price = std::ceil(std::max(0.0, row.CashCurrency));
    // Negated so that infinity lands here too; converting 2^64 or more to uint64_t is undefined.
    if (!(price < 0x1p64)) return UINT64_MAX;
    return static_cast<uint64_t>(price);
}

bool CashPays(const Table_Shop& row, uint64_t cash) {
    return CashPrice(row) <= cash;
}

}  // namespace corvane::ShopRules
