// The cash shop on the server: what a purchase costs and refuses, limits that outlive a restart, expansions up to
// their maxima, backdrops, and crates whose draws follow their rates.
#include <map>

#include "platform/base/json.h"
#include "server/account_store.h"
#include "server/shop_catalogue.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// A purchase is followed here from the shop's own tables to the stored account. The fixture writes
// its tables and catalogue to files, restarts the server on them and logs a player in, and the
// tests then send purchases over loopback. They check the reply and, for what the account must
// keep, open the account database afresh, so a result that was answered but not stored fails.
// Prices, limits and start cash are chosen together, so a change to one shifts the expected codes
// and balances in several tests.
constexpr char kCrate[] = "Item_Crate";
constexpr char kDock[] = "BG_Dock";
// Prices lean on this: product 1 costs exactly 300, product 2 costs 301, and all thirteen
// expansion purchases at 10 take 130, so none of those fails for want of cash.
constexpr uint32_t kStartCash = 300;

// The fixture's tables with the items that the products deliver: four expansions, a backdrop and a crate of three
// rewards drawn at 60, 30 and 10 in a hundred. Crew quarters grow by ten up to 120.
Shared<CorvaneTable> ShopStore() {
    Shared<CorvaneTable> store = MakeFixtureStore();
    CvTableManager& t = store->_TableManager;
    // A reference into the store's row, so the start cash is set in place before the tables are
    // encoded.
    Table_StartPackage& package = *t._Table_StartPackage.Rows().front();
    package.DefaultGiveCurrencyType4 = static_cast<int>(CURRENCY_TYPE::CASH);
    package.DefaultGiveCurrencyValue4 = static_cast<int>(kStartCash);
    // Adds a consumable and the function row that says what it does, joined by the key:
    // "Consumable_SquadExt" points to "Func_Consumable_SquadExt". Both rows must be present for
    // the product to have an effect.
    const auto item = [&](std::string key, FUNCTION_TYPE function, std::string amount) {
        Table_ItemConsumable row;
        row.Key = key;
        row.ItemType = static_cast<int>(ITEM_TYPE::CONSUMABLE);
        // Every item made here has the same subtype, so only the function row's type tells an
        // expansion from a backdrop.
        row.ItemSubType = static_cast<int>(ITEM_SUB_TYPE::PC_RESTORE_OPENSLOT);
        row.FunctionIndex = "Func_" + key;
        AddRow(t._Table_ItemConsumable, row);
        Table_Function effect;
        effect.Key = row.FunctionIndex;
        effect.FuncType1 = static_cast<int32_t>(function);
        effect.FuncParam1 = std::move(amount);
        AddRow(t._Table_Function, effect);
    };
    item("Consumable_PCInvenExt", FUNCTION_TYPE::CHAR_SLOT_UP, "10");
    item("Consumable_SquadExt", FUNCTION_TYPE::SQUAD_SLOT_UP, "1");
    item("TestItem_11", FUNCTION_TYPE::REPAIR_SLOT_UP, "1");
    item("Consumable_PCMakingExt", FUNCTION_TYPE::CHAR_MAKE_SLOT_UP, "1");
    // For a backdrop the parameter is the key of the backdrop, not an amount, and it needs the
    // matching lobby row added below.
    item("Item_Backdrop", FUNCTION_TYPE::BG_ACTIVATE, kDock);
    Table_LobbyBG dock;
    dock.Key = kDock;
    AddRow(t._Table_LobbyBG, dock);
    // The crate has no function row; its rewards hang on it through the GachaKey of the rows that
    // follow.
    Table_ItemConsumable crate;
    crate.Key = kCrate;
    AddRow(t._Table_ItemConsumable, crate);
    int number = 0;
    // The first two tuples fix the element type that the braced third one converts to. The rates
    // add up to 1, and the draw test repeats this list, so the two must change together.
    for (auto [reward, rate, count] : {std::tuple{kGift, 0.6, 2}, std::tuple{kModule, 0.3, 1}, {kNotes, 0.1, 3}}) {
        Table_Gacha row;
        row.Key = "Gacha_" + std::to_string(++number);
        row.GachaKey = kCrate;
        row.GachaRate = rate;
        row.GachaRewardItemKeyString = reward;
        row.GachaRewardItemCount = count;
        row.Gacha_Grade = number;
        AddRow(t._Table_Gacha, row);
    }
    // Starting from 100 quarters, a cap of 120 leaves room for two purchases of ten.
    Table_GlobalValue cap;
    cap.Key = "GV_PcSlotMax";
    cap.Type = static_cast<int32_t>(GLOBAL_VALUE_TYPE::PC_SLOT_MAX_COUNT);
    cap.Value = 120;
    AddRow(t._Table_GlobalValue, cap);
    return store;
}

// Gives a product that is on sale for cash and has no limit; Catalogue changes the few rows that
// differ afterwards.
Table_Shop Product(std::string key, SHOP_CATEGORY category, double price, std::string sells) {
    Table_Shop row;
    row.Key = std::move(key);
    row.ProductType = static_cast<int32_t>(category);
    row.IsSale = 1;
    row.MoneyType = static_cast<int32_t>(MONEY_TYPE::CASH);
    row.CashCurrency = price;
    row.SellItemKeyString = std::move(sells);
    return row;
}

std::string Catalogue() {
    std::vector<Table_Shop> rows = {
        Product("1", SHOP_CATEGORY::RESOURCE, kStartCash, kRepairKit),
        Product("2", SHOP_CATEGORY::RESOURCE, kStartCash + 1, kRepairKit),
        Product("3", SHOP_CATEGORY::RESOURCE, 10, kRepairKit),
        Product("4", SHOP_CATEGORY::SLOT, 10, "Consumable_PCInvenExt"),
        Product("5", SHOP_CATEGORY::SLOT, 10, "Consumable_SquadExt"),
        Product("6", SHOP_CATEGORY::SLOT, 10, "TestItem_11"),
        Product("7", SHOP_CATEGORY::SLOT, 10, "Consumable_PCMakingExt"),
        Product("8", SHOP_CATEGORY::BACKGROUND, 10, "Item_Backdrop"),
        Product("9", SHOP_CATEGORY::GACHA, 1, kCrate),
        Product("10", SHOP_CATEGORY::RESOURCE, 10, kRepairKit),
        Product("11", SHOP_CATEGORY::CASH, 0, kRepairKit),
    };
    // Keys count from 1 and positions from 0, so rows[2] is product "3", which may be bought
    // twice.
    rows[2].LimitType = 1;
    rows[2].LimitValue = 2;
    rows[7].LimitType = 1;
    rows[7].LimitValue = 5;  // the backdrop is refused as owned before its limit
    // Product "10" stays in the catalogue but is not on sale, which must give another refusal than
    // a product that is not there.
    rows[9].IsSale = 0;
    // Product "11" is priced in money, so the server is expected to leave it out of the cash
    // catalogue altogether.
    rows[10].MoneyType = static_cast<int32_t>(MONEY_TYPE::WON);
    std::string text = R"({"Table_Shop":[)";
    // A comma goes before each row but the first, which keeps the list valid JSON.
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + ToJson(rows[i]);
    return text + R"(],"Table_ExShop":[]})";
}

struct Shop : ::testing::Test {
    // The harness comes up with a running server on its plain tables. It is stopped first, both
    // files are replaced, and only the new start reads them; the login must come last, since the
    // account receives its start package from the new tables.
    Shop() {
        harness.Stop();
        WriteFile(harness.options.tablesFile, ShopStore()->Encode());
        WriteFile(harness.options.tablesFile.parent_path() / ShopCatalogue::kFile, Catalogue());
        harness.Start();
        player.LogIn();
    }

    ShopBuyResult Buy(std::string_view key) { return player.Send<C2W_SHOP_BUY_CASH>(std::string(key)); }
    // Opens the database file with a store of its own, so the result is what the server has
    // written and not what it holds in memory. The account must already be stored.
    Account Stored() {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        return *store.Load(player.Wid());
    }

    // Declared before the player, which keeps a reference to it and so must be built later and
    // destroyed sooner.
    ServerHarness harness;
    Player player{harness, "buyer"};
};

TEST_F(Shop, TheCatalogueHoldsWhatSellsForCashWithAVersionThatSparesAResend) {
    const auto data = player.Send<C2W_SHOP_DATA>(std::string("buyer"));
    const JsonValue catalogue = ParseJson(data.ShopData);
    size_t listed = 0;
    for (const JsonMember& member : catalogue.Members()) {
        if (member.name != "Table_Shop") continue;
        for (const JsonValue& row : member.value.Items()) {
            ++listed;
            Table_Shop product;
            ReadJson(row, product);
            EXPECT_NE(product.Key, "11") << "sold for money, not cash";
        }
    }
    // Eleven rows less the one sold for money; product 10 counts although it is not on sale.
    EXPECT_EQ(listed, 10u);
    EXPECT_NE(data.Version, 0u);
    // A client that names the version it already holds gets the same number back and no catalogue
    // text, while version 0 brings the whole text again.
    const auto current = player.Send<C2W_SHOP_CHECK_VER>(data.Version);
    EXPECT_EQ(current.NewVersion, data.Version);
    EXPECT_TRUE(current.ShopData.empty());
    EXPECT_EQ(player.Send<C2W_SHOP_CHECK_VER>(uint64_t{0}).ShopData, data.ShopData);
}

TEST_F(Shop, APurchaseCostsItsPriceAndIsRefusedWhenItCannot) {
    struct Case {
        const char* key;
        int32_t code;
        uint32_t cashAfter;
        const char* why;
    };
    // The refusals come first because the last case spends all the cash. Each refusal must leave
    // 300 in the stored account, so a charge made before a check would show here.
    for (const Case& c :
         {Case{"2", 102, kStartCash, "one more than the cash"}, Case{"10", 103, kStartCash, "not on sale"},
          Case{"11", 101, kStartCash, "sold for money"}, Case{"99", 101, kStartCash, "no such product"},
          Case{"1", 0, 0, "a price equal to the cash"}}) {
        const ShopBuyResult bought = Buy(c.key);
        EXPECT_EQ(bought.ErrorCode, c.code) << c.why;
        EXPECT_EQ(Stored().Money.Cash, c.cashAfter) << c.why;
        // A refused purchase has no reward to look at, so the checks below are for the taken one
        // only.
        if (c.code != 0) continue;
        EXPECT_EQ(bought.RewardInfo->CurrCash, 0u);
        EXPECT_EQ(bought.IsGacha, 0);
        ASSERT_EQ(bought.RewardInfo->ItemRewardList.size(), 1u);
        // The stack in the reply is the total now held, 2 + 1, and not the amount bought.
        EXPECT_EQ(bought.RewardInfo->ItemRewardList[0]->Info->StackCount, 3) << "the start's two kits and this one";
        EXPECT_EQ(bought.ShopAddInfo->BuyCount, 1);
    }
}

TEST_F(Shop, ALimitCountsEveryPurchaseAndOutlivesARestart) {
    EXPECT_EQ(Buy("3").ShopAddInfo->BuyCount, 1);
    EXPECT_EQ(Buy("3").ShopAddInfo->BuyCount, 2);
    // There are still 280 cash left at a price of 10, so this refusal can only come from the limit
    // of two.
    EXPECT_EQ(Buy("3").ErrorCode, 103);
    // Stopping destroys the server object, so the count reported after the new login must come
    // from storage. The same player, with the same device id, returns to the same account.
    harness.Stop();
    harness.Start();
    player.LogIn();
    const Records<ShopBuyInfo> bought = player.Send<C2W_SHOP_BUY_INFO>().ShopAddInfoList;
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(std::tuple(bought[0]->ShopKeyString, bought[0]->BuyCount, bought[0]->BuyLimitType),
              std::tuple(std::string("3"), 2, 1));
    EXPECT_EQ(Buy("3").ErrorCode, 103);
    // Two purchases at 10 were charged; the two refused ones, before and after the restart, cost
    // nothing.
    EXPECT_EQ(Stored().Money.Cash, kStartCash - 20);
}

TEST_F(Shop, AnExpansionGrowsItsCapacityUntilItsMaximum) {
    struct Case {
        const char* key;
        INVEN_EXTEND_TYPE kind;
        std::vector<uint32_t> counts;  // before the first purchase, then after each one that is taken
    };
    // Crew quarters show the pattern: 100 grows to 110 and then 120, two purchases are taken, and
    // the third is refused at the cap of 120.
    for (const Case& c : {Case{"4", INVEN_EXTEND_TYPE::PC_INVEN, {100, 110, 120}},
                          Case{"5", INVEN_EXTEND_TYPE::SQUAD_SLOT, {5, 6, 7, 8}},
                          Case{"6", INVEN_EXTEND_TYPE::PC_RESTORE_SLOT, {2, 3, 4}},
                          Case{"7", INVEN_EXTEND_TYPE::PC_MAKING_SLOT, {2, 3, 4, 5, 6, 7, 8}}}) {
        // Starts at 1 because counts[0] is the capacity before any purchase; step 1 compares
        // counts[0] with counts[1].
        for (size_t step = 1; step < c.counts.size(); ++step) {
            const ShopBuyResult bought = Buy(c.key);
            ASSERT_EQ(bought.ErrorCode, 0) << c.key << " purchase " << step;
            ASSERT_EQ(bought.RewardInfo->InvenExtendList.size(), 1u);
            const InvenExtendInfo& grown = *bought.RewardInfo->InvenExtendList[0];
            EXPECT_EQ(std::tuple(grown.InvenType, grown.BeforeSlotCount, grown.AfterSlotCount),
                      std::tuple(static_cast<uint8_t>(c.kind), c.counts[step - 1], c.counts[step]))
                << c.key;
        }
        EXPECT_EQ(Buy(c.key).ErrorCode, 103) << c.key << " at its maximum";
    }
    const Account account = Stored();
    EXPECT_EQ(account.MaxHavePCSlot, 120u);
    ASSERT_EQ(account.Squads.size(), 8u);
    EXPECT_EQ(account.Squads.back()->SquadIndex, 8);
    EXPECT_EQ(account.Squads.back()->SquadSlotList.size(), 9u);
    // Repair slots and makers are counted by their open state, not by the length of the list, and
    // must match the last figures above, 4 and 8.
    EXPECT_EQ(std::ranges::count_if(account.RepairSlots, [](const auto& slot) { return slot->SlotState == 1; }), 4);
    EXPECT_EQ(std::ranges::count_if(account.UnitMakers, [](const auto& slot) { return slot->Open == 1; }), 8);
    // Thirteen purchases at 10 leave 170, which shows that the four refusals at the maximum were
    // free.
    EXPECT_EQ(account.Money.Cash, kStartCash - 10 * (2 + 3 + 2 + 6));
}

TEST_F(Shop, ABackdropIsOwnedOnce) {
    const ShopBuyResult bought = Buy("8");
    ASSERT_EQ(bought.ErrorCode, 0);
    EXPECT_EQ(bought.RewardInfo->BGKeyString, kDock);
    // The backdrop is reported by its own key only; the consumable that carries it never reaches
    // the player's items.
    EXPECT_TRUE(bought.RewardInfo->ItemRewardList.empty());
    EXPECT_EQ(Buy("8").ErrorCode, 103);
    const Account account = Stored();
    EXPECT_EQ(std::ranges::count(account.Backgrounds, std::string(kDock)), 1);
    EXPECT_EQ(account.Money.Cash, kStartCash - 10);
}

// With any seed, a thousand draws come within four standard deviations of each rate, and the account keeps every
// draw's items.
TEST_F(Shop, ACratesDrawsFollowItsRatesWhateverTheSeed) {
    // Each seed has a new account, so the hundred purchases at a price of 1 fit into its 300 cash
    // and the counts do not mix.
    for (const uint64_t seed : {1ull, 7ull, 2026ull}) {
        harness.random.Seed(seed);
        Player buyer(harness, "crates" + std::to_string(seed));
        buyer.LogIn();
        // Adds up every stack of the key in the stored account; a key that is not held gives 0.
        const auto held = [&](std::string_view key) {
            AccountStore store(harness.options.dataFolder / "accounts.sqlite");
            const std::optional<Account> account = store.Load(buyer.Wid());
            int64_t count = 0;
            for (const Shared<ItemInfo>& item : account.value().Items) {
                if (item->ItemKeyString == key) count += item->StackCount;
            }
            return count;
        };
        // The start package may already hold some of the rewards, so the final check compares
        // growth and not totals.
        std::map<std::string, int64_t> before;
        for (const char* key : {kGift, kModule, kNotes}) before[key] = held(key);
        std::map<std::string, int> drawn;
        std::map<std::string, int> given;
        for (int purchase = 0; purchase < 100; ++purchase) {
            // Ten draws a purchase over a hundred purchases make the 1000 draws that the expected
            // figures rest on.
            const ShopBuyResult bought = buyer.Send<C2W_SHOP_BUY_CASH>(std::string("9"));
            ASSERT_EQ(bought.ErrorCode, 0);
            EXPECT_EQ(bought.IsGacha, 1);
            ASSERT_EQ(bought.GachaList.size(), 10u);
            for (const Shared<GachaRewardInfo>& draw : bought.GachaList) {
                ++drawn[draw->ItemKeyString];
                given[draw->ItemKeyString] += draw->ItemCount;
            }
        }
        for (auto [key, rate, count] : {std::tuple{kGift, 0.6, 2}, std::tuple{kModule, 0.3, 1}, {kNotes, 0.1, 3}}) {
            const double expected = 1000 * rate;
            // At a rate of 0.6 the expected count is 600 and the deviation is the root of 600 *
            // 0.4, about 15.5, so up to about 62 either way is accepted; at 0.1 it is about 38
            // around 100.
            EXPECT_NEAR(drawn[key], expected, 4 * std::sqrt(expected * (1 - rate))) << key << " seed " << seed;
            EXPECT_EQ(given[key], drawn[key] * count) << key;
            EXPECT_EQ(held(key), before[key] + given[key]) << key << " seed " << seed;
        }
        // The lookups above have already put the three known keys into the map, so a larger size
        // means that some other item was drawn.
        EXPECT_EQ(drawn.size(), 3u) << "nothing outside the crate";
    }
}

}  // namespace
}  // namespace corvane::test
