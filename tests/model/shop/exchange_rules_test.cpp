// The exchange popup's count rules: the largest count its stock, limit and per-purchase cap allow, and where its
// arrows take the count from there; and which purchases the server refuses.
#include <gtest/gtest.h>

#include <map>

#include "client/shop/model/exchange_rules.h"

namespace corvane::exchange {
namespace {

// Each entry of prices becomes one material and its amount per unit: the first is "Module" and
// later ones are "Ticket", so Product({2, 5}) costs 2 Module and 5 Ticket. With the defaults,
// neither a limit nor the cap of twenty applies.
ExShopData Product(std::vector<int32_t> prices, uint8_t limitType = 0, int32_t limit = 0, int32_t cap20 = 0) {
    ExShopData product;
    product.KeyString = "1";
    // The keys are pushed before prices is moved from; after the move its size could no longer be
    // relied on.
    for (size_t i = 0; i < prices.size(); ++i) product.NeedItem.push_back(i == 0 ? "Module" : "Ticket");
    product.NeedItemValue = std::move(prices);
    product.LimitType = limitType;
    product.LimitValue = limit;
    product.PurchaseLimit20 = cap20;
    return product;
}

// Any key other than "Module" reads as tickets. The counts are captured by value, so the returned
// function may outlive this call.
OwnedCount Holding(int64_t modules, int64_t tickets = 0) {
    return [=](std::string_view key) { return key == "Module" ? modules : tickets; };
}

// A count is the whole units the stock pays for, cut by what the limit leaves and by the cap. With
// amounts {2, 5}, 100 Module pay for 50 units but 10 Ticket for only 2, so the answer is 2. The
// result is 1 even with nothing held, so a count from here does not prove that the purchase can be
// paid; CheckPurchase decides that.
TEST(ExchangeCounts, TheLargestCountFollowsStockLimitAndCap) {
    const struct {
        const char* what;
        ExShopData product;
        int64_t modules, tickets;
        int32_t bought;
        int32_t most;
    } cases[] = {
        {"stock for three units", Product({3}), 9, 0, 0, 3},
        {"a remainder does not make a unit", Product({3}), 11, 0, 0, 3},
        {"stock short of one unit still offers one", Product({3}), 2, 0, 0, 1},
        {"nothing held still offers one", Product({3}), 0, 0, 0, 1},
        {"the scarcer of two materials decides", Product({2, 5}), 100, 10, 0, 2},
        {"a limit of five with four bought leaves one", Product({1}, 1, 5, 0), 50, 0, 4, 1},
        {"a limit below the stock decides", Product({1}, 1, 5, 0), 50, 0, 0, 5},
        {"the cap stops at twenty", Product({1}, 0, 0, 1), 50, 0, 0, 20},
        {"below twenty the cap changes nothing", Product({1}, 0, 0, 1), 7, 0, 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxCount(c.product, Holding(c.modules, c.tickets), c.bought), c.most) << c.what;
    }
}

// The right arrow treats two kinds of ceiling differently: on a product with a limit, a step past
// the largest count is refused and asks for no refresh, while at the ceiling of stock or cap the
// count stays and still refreshes.
TEST(ExchangeCounts, TheArrowsWrapHoldAndRefuse) {
    const ExShopData open = Product({3});
    const ExShopData limited = Product({1}, 1, 5, 0);
    const ExShopData capped = Product({1}, 0, 0, 1);
    const struct {
        const char* what;
        // Held by reference, so the products are named locals that live as long as the table.
        const ExShopData& product;
        bool right;
        int32_t count, most;
        // The expected values are in the order count, refused, refresh.
        CountStep step;
    } cases[] = {
        {"left from 1 wraps to the largest", open, false, 1, 3, {3, false, true}},
        {"left steps down", open, false, 3, 3, {2, false, true}},
        {"right steps up", open, true, 2, 3, {3, false, true}},
        {"right at the stock's largest stays, quietly", open, true, 3, 3, {3, false, true}},
        {"right past a limit refuses and shows nothing new", limited, true, 1, 1, {1, true, false}},
        {"right under a limit steps up", limited, true, 1, 5, {2, false, true}},
        {"right at twenty on a capped product stays", capped, true, 20, 20, {20, false, true}},
    };
    for (const auto& c : cases) {
        // StepLeft takes no product: wrapping from 1 needs only the largest count.
        const CountStep step = c.right ? StepRight(c.product, c.count, c.most) : StepLeft(c.count, c.most);
        EXPECT_EQ(step.count, c.step.count) << c.what;
        EXPECT_EQ(step.refused, c.step.refused) << c.what;
        EXPECT_EQ(step.refresh, c.step.refresh) << c.what;
    }
}

// Each refused row breaks a single rule, so the expected reason does not depend on the order of
// the checks. Three units of {1, 2} need 3 Module and 6 Ticket, and only 5 Ticket are held; with 4
// of 5 already bought, 2 more make 6 and pass the limit.
TEST(ExchangeCounts, ThePurchaseIsCheckedInFull) {
    const struct {
        const char* what;
        ExShopData product;
        int32_t count;
        int64_t modules, tickets;
        int32_t bought;
        CountRefusal refusal;
    } cases[] = {
        {"three units paid exactly", Product({3}), 3, 9, 0, 0, CountRefusal::None},
        {"one unit more than the stock", Product({3}), 4, 9, 0, 0, CountRefusal::ShortOfMaterials},
        {"the second material short", Product({1, 2}), 3, 10, 5, 0, CountRefusal::ShortOfMaterials},
        {"no units", Product({3}), 0, 9, 0, 0, CountRefusal::BelowOne},
        {"twenty-one on a capped product", Product({1}, 0, 0, 1), 21, 100, 0, 0, CountRefusal::OverTwenty},
        {"beyond what the limit leaves", Product({1}, 1, 5, 0), 2, 100, 0, 4, CountRefusal::OverLimit},
        {"exactly what the limit leaves", Product({1}, 1, 5, 0), 1, 100, 0, 4, CountRefusal::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckPurchase(c.product, c.count, Holding(c.modules, c.tickets), c.bought), c.refusal) << c.what;
    }
}

TEST(ExchangeCounts, OnlyWellFormedProductsAreOffered) {
    // Only "Alloy" fails as a material, so the other rows are turned down for their shape, their
    // amounts or the missing text.
    const auto consumable = [](std::string_view key) { return key != "Alloy"; };
    ExShopData material = Product({3});
    material.NeedItem = {"Alloy"};
    ExShopData uneven = Product({3, 2});
    // Replaces the amounts alone, which leaves two materials against one amount.
    uneven.NeedItemValue = {3};
    const struct {
        const char* what;
        ExShopData product;
        bool hasText;
        bool offered;
    } cases[] = {
        {"one consumable", Product({3}), true, true},
        {"two consumables", Product({3, 1}), true, true},
        {"no text row", Product({3}), false, false},
        {"a material that is no consumable", material, true, false},
        {"amounts and materials of unequal length", uneven, true, false},
        {"an amount of zero", Product({0}), true, false},
        {"three materials", Product({1, 1, 1}), true, false},
        {"no material", Product({}), true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWellFormed(c.product, c.hasText, consumable), c.offered) << c.what;
}

}  // namespace
}  // namespace corvane::exchange
