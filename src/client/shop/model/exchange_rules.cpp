/*
 * Works out how many units of a product one purchase may take. MaxCount, StepLeft and StepRight
 * drive the popup's count, while CheckPurchase tests a count afresh against stock and limit
 * without relying on MaxCount. Both share LimitLeft and the cap on units per purchase.
 */
#include "client/shop/model/exchange_rules.h"

#include <algorithm>
#include <limits>

#include "client/tables/model/const.h"

namespace corvane::exchange {
namespace {

constexpr int32_t kMostAPurchase = Const::MAX_EXSHOP_MAT_COUNT;

bool HasTwentyCap(const ExShopData& product) {
    return product.PurchaseLimit20 == 1;
}

}  // namespace

bool IsWellFormed(const ExShopData& product, bool hasText, const std::function<bool(std::string_view)>& isConsumable) {
    const size_t materials = product.NeedItem.size();
    if (!hasText || materials < 1 || materials > 2 || product.NeedItemValue.size() != materials) return false;
    for (size_t i = 0; i < materials; ++i) {
        if (product.NeedItemValue[i] < 1 || !isConsumable(product.NeedItem[i])) return false;
    }
    return true;
}

std::optional<int64_t> LimitLeft(const ExShopData& product, int32_t bought) {
    if (product.LimitType == 0) return std::nullopt;
    // Widened before subtracting; the result is 0 once the limit is used up, and negative if more
    // than that was bought.
    return int64_t{product.LimitValue} - bought;
}

int32_t MaxCount(const ExShopData& product, const OwnedCount& owned, int32_t bought) {
    int64_t most = std::numeric_limits<int32_t>::max();
    const size_t materials = std::min(product.NeedItem.size(), product.NeedItemValue.size());
    for (size_t i = 0; i < materials; ++i) {
        if (product.NeedItemValue[i] < 1) continue;
        // Whole units only: 50 held at 20 each cover 2, while 5 held at 20 give 0, raised to 1.
        // The limit is applied after this floor, so a used-up limit still brings the result to 0.
        most = std::min(most, std::max<int64_t>(1, owned(product.NeedItem[i]) / product.NeedItemValue[i]));
    }
    if (const std::optional<int64_t> left = LimitLeft(product, bought)) most = std::min(most, *left);
    if (HasTwentyCap(product) && most >= kMostAPurchase) return kMostAPurchase;
    return static_cast<int32_t>(most);
}

bool CoversCount(const ExShopData& product, const OwnedCount& owned, int32_t count) {
    const size_t materials = std::min(product.NeedItem.size(), product.NeedItemValue.size());
    for (size_t i = 0; i < materials; ++i) {
        // There is no floor of 1 here, unlike in MaxCount, so a count of 1 that the popup offers
        // can still fall short. The multiplication is done in 64 bits, so that a large amount
        // times a large count cannot overflow.
        if (owned(product.NeedItem[i]) < int64_t{product.NeedItemValue[i]} * count) return false;
    }
    return true;
}

CountStep StepLeft(int32_t count, int32_t maxCount) {
    return {.count = count <= 1 ? maxCount : count - 1};
}

CountStep StepRight(const ExShopData& product, int32_t count, int32_t maxCount) {
    CountStep step{.count = count + 1};
    if (step.count > maxCount) {
        step.count = maxCount;
        // At a maximum of 5, a limited product stays at 5 and refuses; an unlimited one also stays
        // at 5, but as an ordinary step with a refresh.
        if (product.LimitType != 0) return {.count = step.count, .refused = true, .refresh = false};
    }
    if (HasTwentyCap(product) && step.count > kMostAPurchase)
        return {.count = kMostAPurchase, .refused = true, .refresh = false};
    return step;
}

CountRefusal CheckPurchase(const ExShopData& product, int32_t count, const OwnedCount& owned, int32_t bought) {
    if (count < 1) return CountRefusal::BelowOne;
    if (HasTwentyCap(product) && count > kMostAPurchase) return CountRefusal::OverTwenty;
    // `left` tests whether there is a limit at all, not whether units remain, so 0 left refuses
    // any count that gets this far.
    if (const std::optional<int64_t> left = LimitLeft(product, bought); left && count > *left) {
        return CountRefusal::OverLimit;
    }
    if (!CoversCount(product, owned, count)) return CountRefusal::ShortOfMaterials;
    return CountRefusal::None;
}

}  // namespace corvane::exchange
