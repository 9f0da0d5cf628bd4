// The exchange shop's catalogue and purchases, and coupon codes: what each grants, and every refusal leaving the
// account as it was.
#include "client/tables/model/enums.h"
#include "platform/base/json.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// Sends exchange shop and coupon requests to a server that the fixture has restarted with its own
// tables, catalogue and coupon settings. Each test starts with a signed-in pilot holding eleven
// modules, and its purchases and coupons build on one another, so the order of the calls matters.
// Held and Snapshot ask the server for the account's state, and comparing snapshots taken around a
// run of refusals shows that none of them changed it. Both the purchase and the coupon test end by
// restarting the server to check that the records last.
constexpr char kCatalogue[] = R"({"Table_Shop": [], "Table_ExShop": [
  {"Key": "1", "ProductType": 1, "CategoryIndex": 1, "IsSale": 1, "NeedItem": ["Item_Module"], "NeedItemValue": [3],
   "SellItemKeyString": "Item_Notes", "ExShopDescKeyString": "Desc_Notes", "Purchase_Limit20": 1},
  {"Key": "2", "ProductType": 2, "CategoryIndex": 1, "IsSale": 1, "NeedItem": ["Item_Module"], "NeedItemValue": [1],
   "SellItemKeyString": "Item_QuickFix", "ExShopDescKeyString": "Desc_Notes", "LimitType": 1, "LimitValue": 2},
  {"Key": "3", "ProductType": 2, "CategoryIndex": 2, "IsSale": 0, "NeedItem": ["Item_Module"], "NeedItemValue": [1],
   "SellItemKeyString": "Item_Notes", "ExShopDescKeyString": "Desc_Notes"},
  {"Key": "4", "ProductType": 1, "CategoryIndex": 2, "IsSale": 1, "NeedItem": ["Item_Gift_Bolt_Missing"],
   "NeedItemValue": [1], "SellItemKeyString": "Item_Notes", "ExShopDescKeyString": "Desc_Notes"}]})";

// The fixture's tables with eleven modules in the start package, a text row for the products and a coupon's reward;
// one code on the command line and one in the settings file.
struct Exchange : ::testing::Test {
    ServerHarness harness;
    // Members are initialized in the order of declaration, so this lambda runs after the harness
    // is up and before the player below connects. Moved below the player, it would stop the server
    // under an open session.
    bool prepared = [this] {
        harness.Stop();
        Shared<CorvaneTable> store = MakeFixtureStore();
        CvTableManager& t = store->_TableManager;
        t._Table_StartPackage.Rows().front()->DefaultGiveItemIndex.push_back(kModule);
        // Eleven covers the purchase test exactly: 3 units at 3 modules take 9, and two single
        // units of product 2 take the last 2.
        t._Table_StartPackage.Rows().front()->DefaultGiveItemCount.push_back(11);
        auto desc = MakeShared<Table_ShopDesc>();
        desc->Key = "Desc_Notes";
        t._Table_ShopDesc.Add(desc);
        auto reward = MakeShared<Table_Reward>();
        reward->Key = "Reward_Coupon";
        // Equal bounds make the cash a fixed 100, which the coupon test can then expect.
        reward->CashMin = reward->CashMax = 100;
        reward->ItemIndexString = {kModule};
        reward->ItemCount = {2};
        t._Table_Reward.Add(reward);
        WriteFile(harness.options.tablesFile, store->Encode());
        // The catalogue is placed beside the tables file.
        WriteFile(harness.options.tablesFile.parent_path() / "ShopCatalogue.json", kCatalogue);
        harness.options.settingsFile = harness.folder / "corvane-server.settings.json";
        WriteFile(harness.options.settingsFile, R"({"Coupons": {"LANTERN": "Reward_Coupon"}})");
        // The spaces and mixed case are deliberate input: the code must still match however the
        // pilot types it.
        harness.options.coupons = {" Welcome-2030 =Reward_Coupon"};
        harness.Start();
        return true;
    }();
    Player player{harness, "exchange"};
    LoginResult login = player.LogIn();

    // Asks the server anew on each call and returns the count of the first stack with that key, or
    // 0 when there is none.
    int32_t Held(std::string_view key) {
        for (const Shared<ItemInfo>& item : player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (item->ItemKeyString == key) return item->StackCount;
        }
        return 0;
    }
    // What the account holds, without the replies' numbering.
    std::string Snapshot() {
        InvenItemListResult items;
        // Only the list is taken over, so the other fields of this reply keep their defaults and
        // cannot make two snapshots differ.
        items.Result = player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result;
        auto money = player.Send<C2W_CURRENCY_INFO>();
        auto bought = player.Send<C2W_EXSHOP_BUY_INFO>();
        // The sequence belongs to the reply and not to the account; left in, it could make equal
        // holdings look different.
        money.Sequence = bought.Sequence = 0;
        return WriteReply<C2W_INVEN_ITEMLIST>(items) + WriteReply<C2W_CURRENCY_INFO>(money) +
               WriteReply<C2W_EXSHOP_BUY_INFO>(bought);
    }
};

TEST_F(Exchange, TheCatalogueLeavesOutWhatCannotBeSoldAndComesAgainOnlyWhenChanged) {
    const auto data = player.Send<C2W_EXSHOP_DATA>();
    ASSERT_EQ(data.ErrorCode, 0);
    std::vector<std::string> keys;
    for (const Shared<ExShopData>& product : data.ExShopDataList) keys.push_back(product->KeyString);
    // Product 3 is listed although it is not on sale, and buying it gives 103; product 4 is left
    // out, and buying it gives 101 like an unknown key.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"})) << "the product paid in no consumable is left out";
    EXPECT_EQ(data.ExShopDataList.at(0)->ShopDescKeySTring, "Desc_Notes");
    EXPECT_EQ(data.ExShopDataList.at(0)->PurchaseLimit20, 1);
    // The check with version 0 below must bring the full list, so 0 may not be the version of a
    // real catalogue.
    EXPECT_NE(data.Version, 0u);

    const auto current = player.Send<C2W_EXSHOP_CHECK_VER>(data.Version);
    EXPECT_EQ(current.NewVersion, data.Version);
    EXPECT_TRUE(current.ExShopDataList.empty());
    EXPECT_EQ(player.Send<C2W_EXSHOP_CHECK_VER>(uint64_t{0}).ExShopDataList.size(), 3u);
}

TEST_F(Exchange, APurchaseSpendsEveryUnitsMaterialsAndCountsTowardItsLimit) {
    // Materials are charged per unit: 3 x 3 = 9 of the eleven modules, which leaves 2.
    const auto bought = player.Send<C2W_EXSHOP_BUY>("1", 3);
    ASSERT_EQ(bought.ErrorCode, 0);
    EXPECT_EQ(bought.BuyExShopKeyString, "1");
    EXPECT_EQ(bought.ExShopAddInfo->BuyCount, 3);
    EXPECT_EQ(Held(kModule), 2);
    EXPECT_EQ(Held(kNotes), 3);
    ASSERT_EQ(bought.RewardInfo->ItemRewardList.size(), 2u) << "the spent stack and the goods";
    // The spent stack comes first with what is left of it, 2 modules, and the goods follow.
    EXPECT_EQ(bought.RewardInfo->ItemRewardList[0]->Info->ItemKeyString, kModule);
    EXPECT_EQ(bought.RewardInfo->ItemRewardList[0]->Info->StackCount, 2);
    EXPECT_EQ(bought.RewardInfo->ItemRewardList[1]->Info->StackCount, 3);

    // Leaves 1 module and 1 of the 2 units that product 2 allows, which is the state the refusals
    // below count on.
    ASSERT_EQ(player.Send<C2W_EXSHOP_BUY>("2", 1).ErrorCode, 0);
    const std::string before = Snapshot();
    const struct {
        const char* what;
        const char* key;
        int32_t count;
        int32_t code;
    } refusals[] = {
        {"no units", "1", 0, 100},
        {"more than the modules left pay for", "1", 1, 102},
        {"twenty-one of a product of twenty a purchase", "1", 21, 103},
        {"beyond the limit's last unit", "2", 2, 103},
        {"a product not on sale", "3", 1, 103},
        {"a product the catalogue leaves out", "4", 1, 101},
        {"no such product", "99", 1, 101},
    };
    for (const auto& refusal : refusals) {
        // The limits come before the materials: 21 units of product 1 would need 63 modules with 1
        // left, yet the answer is 103 and not 102.
        EXPECT_EQ(player.Send<C2W_EXSHOP_BUY>(refusal.key, refusal.count).ErrorCode, refusal.code) << refusal.what;
    }
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(player.Send<C2W_EXSHOP_BUY>("2", 1).ErrorCode, 0) << "the limit's last unit";
    // No modules are left either, and again the limit's 103 is what the pilot gets.
    EXPECT_EQ(player.Send<C2W_EXSHOP_BUY>("2", 1).ErrorCode, 103);

    harness.Stop();
    harness.Start();
    Player again{harness, "exchange"};
    again.LogIn();
    const auto records = again.Send<C2W_EXSHOP_BUY_INFO>().ExShopAddInfoList;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->ExShopKeyString, "1");
    EXPECT_EQ(records[0]->BuyCount, 3);
    // Two separate purchases of one unit add up in a single record.
    EXPECT_EQ(records[1]->BuyCount, 2);
}

TEST_F(Exchange, ACouponGrantsItsRewardOncePerPilot) {
    // Neither the case nor the outer spaces match the option's text, so both sides must be brought
    // to one form before they are compared.
    const auto used = player.Send<C2W_USE_COUPON>("  welcome-2030 ");
    ASSERT_EQ(used.ErrorCode, 0);
    EXPECT_EQ(used.RewardInfo->AddCash, 100u);
    EXPECT_EQ(used.RewardInfo->CurrCash, player.Send<C2W_CURRENCY_INFO>().Cash);
    ASSERT_EQ(used.RewardInfo->ItemRewardList.size(), 1u);
    // The eleven of the start package and the coupon's 2.
    EXPECT_EQ(Held(kModule), 13);

    const std::string before = Snapshot();
    // A used code and an unknown one have different answers, 5202 and 5201; an empty code counts
    // as unknown.
    const struct {
        const char* what;
        const char* code;
        int32_t error;
    } refusals[] = {
        {"the same code again", "WELCOME-2030", 5202},
        {"a code nobody set", "MADE-UP", 5201},
        {"an empty code", "", 5201},
        {"a code's reward key, which is no code", "Reward_Coupon", 5201},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(player.Send<C2W_USE_COUPON>(refusal.code).ErrorCode, refusal.error) << refusal.what;
    }
    // Taken before the settings file's coupon is used, since that one grants its reward and
    // changes the holdings.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(player.Send<C2W_USE_COUPON>("lantern").ErrorCode, 0) << "a code of the settings file";

    // A second account on the same server shows that use is recorded per pilot and does not
    // exhaust the code.
    Player other{harness, "another pilot"};
    other.LogIn();
    EXPECT_EQ(other.Send<C2W_USE_COUPON>("Welcome-2030").ErrorCode, 0) << "each pilot uses each code once";

    harness.Stop();
    harness.Start();
    Player again{harness, "exchange"};
    again.LogIn();
    EXPECT_EQ(again.Send<C2W_USE_COUPON>("welcome-2030").ErrorCode, 5202) << "a used code stays used";
}

}  // namespace
}  // namespace corvane::test
