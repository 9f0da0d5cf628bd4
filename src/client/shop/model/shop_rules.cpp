#include "client/shop/model/shop_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace corvane::ShopRules {
namespace {

std::optional<int32_t> KeyNumber(std::string_view key) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

}  // namespace

void OrderProducts(Records<Table_Shop>& rows) {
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

}  // namespace corvane::ShopRules
