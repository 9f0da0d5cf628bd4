// The exchange shop's rules, shared by the purchase popup, which shows them, and the server, which holds purchases
// to them: which products may be offered at all, how many units one purchase may take, and how the popup's arrows
// step through those counts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "client/webapi/model/shop_records.h"

namespace corvane::exchange {

// How many of a material the account holds.
using OwnedCount = std::function<int64_t(std::string_view materialKey)>;

// A product is offered only with a text row, one or two materials that are all consumables, as many amounts as
// materials, and every amount at least 1.
bool IsWellFormed(const ExShopData& product, bool hasText, const std::function<bool(std::string_view)>& isConsumable);

// The units still allowed by the product's purchase limit, or none without a limit.
std::optional<int64_t> LimitLeft(const ExShopData& product, int32_t bought);

// The largest count the popup offers now: for each material the units its stock covers (at least 1, so that a short
// material still shows its price), the smallest of them, then no more than the limit leaves, and at most 20 where
// the product says so. `bought` is the units bought before.
int32_t MaxCount(const ExShopData& product, const OwnedCount& owned, int32_t bought);

// Whether the stock covers every material for `count` units.
bool CoversCount(const ExShopData& product, const OwnedCount& owned, int32_t count);

// What the arrows leave: the new count, whether the refusal box ("891") shows and ends a held arrow's repeat, and
// whether the amounts are shown again for the count.
struct CountStep {
    int32_t count = 1;
    bool refused = false;
    bool refresh = true;
};
// The left arrow: one less, and from 1 round to the largest count.
CountStep StepLeft(int32_t count, int32_t maxCount);
// The right arrow: one more, held at the largest count; past it a limited product refuses without showing the
// amounts again, and past 20 a product of at most 20 a purchase refuses and stays at 20.
CountStep StepRight(const ExShopData& product, int32_t count, int32_t maxCount);

// Why the server refuses a purchase of `count` units, if it does.
enum class CountRefusal { None, BelowOne, OverTwenty, OverLimit, ShortOfMaterials };
CountRefusal CheckPurchase(const ExShopData& product, int32_t count, const OwnedCount& owned, int32_t bought);

}  // namespace corvane::exchange
