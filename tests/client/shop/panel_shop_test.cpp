// The cash shop's screens over the game's own tables: the lists of a tab, the purchase confirmation's refusals and
// questions, a crate's reveal and its odds.
#include "client/shop/panel_shop.h"

#include "client/app/key_listener.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/web_manager.h"
#include "client/resources/resource_manager.h"
#include "client/shop/panel_open_shopbox.h"
#include "client/shop/panel_shop_buy_msg.h"
#include "client/shop/panel_shop_percentage.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/model/shop_records.h"
#include "client/world/world_ui.h"
#include "platform/base/json.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

// A crate in four rows: one without its text row, one not on sale, and two whose keys order them by number; a
// backdrop not on sale ahead of one that is; the squad banner, and the same key sold as a supply; and a repair kit.
constexpr char kCatalogue[] =
    R"({"Table_Shop":[)"
    R"({"Key":"12","ProductType":7,"IsSale":1,"MoneyType":1,"CashCurrency":100,"SellItemKeyString":"Consumable_SupplyCrate","ShopDescKeyString":"Shop_SupplyCrate"},)"
    R"({"Key":"4","ProductType":7,"IsSale":1,"MoneyType":1,"CashCurrency":100,"SellItemKeyString":"Consumable_SupplyCrate","ShopDescKeyString":"Shop_Nothing"},)"
    R"({"Key":"5","ProductType":7,"IsSale":0,"MoneyType":1,"CashCurrency":100,"SellItemKeyString":"Consumable_SupplyCrate","ShopDescKeyString":"Shop_SupplyCrate"},)"
    R"({"Key":"3","ProductType":7,"IsSale":1,"MoneyType":1,"CashCurrency":40,"SellItemKeyString":"Consumable_SupplyCrate","ShopDescKeyString":"Shop_SupplyCrate","LimitType":1,"LimitValue":2},)"
    R"({"Key":"801","ProductType":8,"IsSale":0,"MoneyType":1,"CashCurrency":300,"SellItemKeyString":"Consumable_BG_Harbour","ShopDescKeyString":"Shop_BG_Harbour"},)"
    R"({"Key":"802","ProductType":8,"IsSale":1,"MoneyType":1,"CashCurrency":400,"SellItemKeyString":"Consumable_BG_Lanterns","ShopDescKeyString":"Shop_BG_Lanterns","LimitType":1,"LimitValue":1},)"
    R"({"Key":"403","ProductType":6,"IsSale":1,"MoneyType":1,"CashCurrency":300,"SellItemKeyString":"Consumable_SquadExt","ShopDescKeyString":"Shop_SquadExt"},)"
    R"({"Key":"402","ProductType":6,"IsSale":1,"MoneyType":1,"CashCurrency":200,"SellItemKeyString":"Consumable_EquipInvenExt","ShopDescKeyString":"Shop_EquipInvenExt"},)"
    R"({"Key":"404","ProductType":6,"IsSale":1,"MoneyType":1,"CashCurrency":300,"SellItemKeyString":"TestItem_11","ShopDescKeyString":"Shop_RepairBay"},)"
    R"({"Key":"103","ProductType":3,"IsSale":1,"MoneyType":1,"CashCurrency":300,"SellItemKeyString":"Consumable_SquadExt","ShopDescKeyString":"Shop_SquadExt"},)"
    R"({"Key":"101","ProductType":3,"IsSale":1,"MoneyType":1,"CashCurrency":50,"SellItemKeyString":"Consumable_RepairKit","ShopDescKeyString":"Shop_RepairKit"}]})";

// Opens the cash shop over the small catalogue above with 300 cash in the store. Tests play the
// server's answers themselves, so a request that a button sends stays pending and can be counted.
class Shop : public LobbyScene {
protected:
    Shop() {
        // ShopData is a string that itself holds JSON, so the catalogue is encoded once more, with
        // quotes and escapes, before it is put into the reply.
        const std::string catalogue = ToJson(std::string(kCatalogue));
        Reply<W2C_SHOP_DATA>(R"({"ErrorCode":0,"Version":5,"ShopData":)" + catalogue + "}");
        store->Cash = 300;
        // The lobby holds the back key until its opening requests are answered, which no server does here.
        KeyListener::GetClass()->isPlaySequence = false;
    }

    // With a tab given, it is set before the first step, so the screen has it by the time the
    // caller looks. Without one, the screen keeps the tab it chooses itself.
    static Ref<Panel_Shop> OpenShop(std::optional<SHOP_CATEGORY> tab = std::nullopt) {
        const Ref<Panel_Shop> shop =
            ResourceManager::LoadUIPrefab("Panel_Shop")->Instantiate(FirstUIRootObject())->Get<Panel_Shop>();
        if (tab) shop->SetTab(*tab);
        Step();
        return shop;
    }
    // Gives the keys in the order of the current tab's grid. The cast is unchecked, so that grid
    // must hold shop cells only.
    static std::vector<std::string> Listed(const Panel_Shop& shop) {
        std::vector<std::string> keys;
        for (const ReuseCellRecord& record : shop.CurrentReGrid()->GetCellData()) {
            keys.push_back(std::static_pointer_cast<ItemCellShopData>(record)->shopData->Key);
        }
        return keys;
    }
    // Opens the confirmation for a catalogue row directly, without its button in the list. The row
    // need not be in the tab shown: the tests confirm slot extensions from the supply tab and a
    // repair kit from the crate tab.
    Ref<Panel_ShopBuyMsg> Confirm(const Ref<Panel_Shop>& shop, std::string_view key, std::string_view layout) {
        const Ref<Panel_ShopBuyMsg> popup = Panel_ShopBuyMsg::Open(layout);
        popup->SetShopData(store->GetTableShop(key), shop);
        Step();
        return popup;
    }
    // Tests compare this count before and after a press: one more means that the request went out,
    // the same number that the purchase was refused.
    static int Pending() { return WebManager::Instance()->GetPendingCount(); }
};

TEST_F(Shop, ItOpensOnTheCrateTabWithOnlyTheRowsOnSaleThatHaveTextsInTheirOrder) {
    const Ref<Panel_Shop> shop = OpenShop();
    EXPECT_EQ(shop->GetCategory(), SHOP_CATEGORY::GACHA);
    // Of the four crate rows, 4 has no text row and 5 is not on sale. The other two are ordered as
    // numbers: as text, "12" would come before "3".
    EXPECT_EQ(Listed(*shop), (std::vector<std::string>{"3", "12"}));
    EXPECT_FALSE(shop->_goShopNone->IsActiveSelf());
    // A limited row bought up to its limit is sold out and ignores taps; one never bought shows its whole limit.
    EXPECT_EQ(Object::FindComponents<UIShopItem>().front()->_lblAmount->Text(), "2");
    // Two bought of a LimitValue of 2 leaves none, so the row must turn to sold out on the
    // refresh.
    Reply<W2C_SHOP_BUY_INFO>(R"({"ErrorCode":0,"ShopAddInfoList":[{"ShopKeyString":"3","BuyCount":2}]})");
    shop->RefreshShopData();
    Step();
    // The row is fetched again after the refresh and its key checked, so that the lines below
    // surely look at the limited row.
    const Ref<UIShopItem> limited = Object::FindComponents<UIShopItem>().front();
    ASSERT_EQ(limited->ShopData()->Key, "3");
    EXPECT_TRUE(limited->_goSoldOut->IsActiveSelf());
    // The handler is called directly, so the row itself has to ignore the tap: no confirmation may
    // open.
    limited->OnBtnBuy();
    Step();
    EXPECT_TRUE(Object::FindComponents<ShopBuyMsgBase>().empty());
}

TEST_F(Shop, APurchaseShowsItsResultAndTheChosenRowItsNewCountAtOnce) {
    const Ref<Panel_Shop> shop = OpenShop();
    const Ref<UIShopItem> limited = Object::FindComponents<UIShopItem>().front();
    ASSERT_EQ(limited->ShopData()->Key, "3");
    limited->OnBtnBuy();
    Step();
    const Refs<ShopBuyMsgBase> asked = Object::FindComponents<ShopBuyMsgBase>();
    ASSERT_EQ(asked.size(), 1u);
    asked.front()->OnBtnBuy();
    Step();
    // The answer carries both changes: 300 cash less the price of 40 is 260, and one bought of two
    // leaves 1 on the row.
    Reply<W2C_SHOP_BUY_CASH>(R"({"ErrorCode":0,"BuyShopKeyString":"3","IsAddInfo":1,)"
                             R"("ShopAddInfo":{"ShopKeyString":"3","BuyLimitType":1,"BuyCount":1},)"
                             R"("RewardInfo":{"CurrCash":260}})");
    Step(2);
    EXPECT_EQ(store->Cash, 260u);
    // This is the row found before the purchase, and the test calls no refresh: the answer alone
    // must bring its new count.
    EXPECT_EQ(limited->_lblAmount->Text(), "1");
    const Refs<ShopBuyMsgBase> shown = Object::FindComponents<ShopBuyMsgBase>();
    ASSERT_EQ(shown.size(), 1u) << "the confirmation went, the result came";
    // The result is a popup of its own and not the confirmation with other contents.
    EXPECT_NE(shown.front(), asked.front());
    EXPECT_TRUE(shown.front()->_goResultShopItem->IsActiveSelf());
    EXPECT_EQ(shown.front()->_lblResultDesc->Text(), "Bought for 40 cash: Supply Crate x1.");
}

TEST_F(Shop, TheBackdropTabChoosesTheFirstRowListedAndTheCashTabSaysWhereCashComesFrom) {
    const Ref<Panel_Shop> shop = OpenShop(SHOP_CATEGORY::BACKGROUND);
    // Row 801 stands first in the catalogue but is not on sale. The choice must therefore follow
    // the list shown, where 802 is first.
    EXPECT_EQ(Listed(*shop), std::vector<std::string>{"802"});
    ASSERT_TRUE(shop->SelectedProduct());
    EXPECT_EQ(shop->SelectedProduct()->Key, "802");
    EXPECT_EQ(shop->_lblBgItemName->Text(), "Lantern Night");
    EXPECT_TRUE(shop->_goItemBgInfo->IsActiveSelf());
    EXPECT_TRUE(shop->_goEnableBuy->IsActiveSelf());
    // The catalogue has nothing for the cash tab, so this switch also shows that an empty tab
    // drops the backdrop chosen before.
    shop->SetTab(SHOP_CATEGORY::CASH);
    Step();
    EXPECT_TRUE(shop->_goShopNone->IsActiveSelf());
    EXPECT_FALSE(shop->SelectedProduct()) << "nothing of another tab stays chosen";
    EXPECT_TRUE(BoxSays("300 in your starter package"));
}

TEST_F(Shop, ShowShopOpensOnTheTabAskedForAndRunsItsClosingActionOnceItCloses) {
    // The counter is shared with the closing action, which holds its own reference, so it stays
    // valid for as long as that action is kept.
    const auto closed = std::make_shared<int>(0);
    Common::ShowShop(SHOP_CATEGORY::SLOT, Unowned([closed] { ++*closed; }));
    Step();
    const Refs<Panel_Shop> shops = Object::FindComponents<Panel_Shop>();
    ASSERT_EQ(shops.size(), 1u);
    const Ref<Panel_Shop> shop = shops.front();
    EXPECT_EQ(shop->GetCategory(), SHOP_CATEGORY::SLOT);
    // The catalogue gives 403 before 402; the list puts them in the order of their numbers.
    EXPECT_EQ(Listed(*shop), (std::vector<std::string>{"402", "403", "404"}));
    EXPECT_EQ(*closed, 0);
    // The version is the 5 that the fixture loaded and no data comes with it, so the catalogue
    // stays as it is.
    Reply<W2C_SHOP_CHECK_VER>(R"({"ErrorCode":0,"NewVersion":5,"ShopData":""})");
    Step();
    KeyListener::GetClass()->Call_BackBtnAction();
    Step();
    // The reference turns false once its object is destroyed, which is how the tests here see that
    // a screen has closed.
    EXPECT_FALSE(shop);
    EXPECT_EQ(*closed, 1);
}

TEST_F(Shop, TheConfirmationBuysWhatTheCashCoversAndRefusesWhatThereIsNoRoomFor) {
    // Eight squads leave no room for the squad banner, while the 100 equipment slots played next
    // can still be extended.
    Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[{"SquadIndex":1},{"SquadIndex":2},{"SquadIndex":3},)"
                          R"({"SquadIndex":4},{"SquadIndex":5},{"SquadIndex":6},{"SquadIndex":7},{"SquadIndex":8}]})");
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":100}],"Result":[]})");
    const Ref<Panel_Shop> shop = OpenShop(SHOP_CATEGORY::RESOURCE);
    constexpr char kBaysOpen[] =
        R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1},{"SlotNo":1,"SlotState":1}]})";
    constexpr char kBayLocked[] =
        R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1},{"SlotNo":1,"SlotState":0}]})";
    // Each case presses buy once and expects either a request or a box. The refusals for lack of
    // room have cash equal to the price, so that cash cannot be their cause. Rows 403 and 103 sell
    // the same item key under product types 6 and 3, and only the first is refused: the key alone
    // does not decide.
    const struct {
        const char* key;
        uint32_t cash;
        const char* bays;  // the repair slots the store holds
        const char* box;   // empty: the request goes
        const char* why;
    } cases[] = {
        {"101", 50, kBaysOpen, "", "a price equal to the cash"},
        {"101", 49, kBaysOpen, "You do not have enough cash", "one unit more than the cash"},
        {"403", 300, kBaysOpen, "There is no room left to extend", "the squad banner at eight squads"},
        {"103", 300, kBaysOpen, "", "the squad banner's key sold as a supply"},
        {"402", 300, kBaysOpen, "", "the equipment racks at their start size"},
        {"404", 300, kBaysOpen, "There is no room left to extend", "a repair bay with none locked"},
        {"404", 300, kBayLocked, "", "a repair bay with one locked"},
    };
    for (const auto& c : cases) {
        store->Cash = c.cash;
        Reply<W2C_PCRESTORE_SLOTLIST>(c.bays);
        // Taken anew for each case, as requests sent by earlier cases are still unanswered and
        // stay in the count.
        const int before = Pending();
        const Ref<Panel_ShopBuyMsg> popup = Confirm(shop, c.key, Panel_ShopBuyMsg::kTemplate);
        popup->OnBtnBuy();
        Step();
        if (*c.box == 0) {
            EXPECT_EQ(Pending(), before + 1) << c.why;
            EXPECT_FALSE(BoxSays("You do not have enough cash")) << c.why;
        } else {
            EXPECT_EQ(Pending(), before) << c.why;
            EXPECT_TRUE(BoxSays(c.box)) << c.why;
        }
        // Boxes, the wait message and the popup all go before the next case; a box left open could
        // satisfy the next check of its text.
        CloseBoxes();
        popup->ShowWaitMessage(false, false);
        popup->GetObject()->DestroyNow();
        Step();
    }
}

TEST_F(Shop, TheEquipmentRacksAreRefusedAtTheStoragesLargestSize) {
    // The test before buys the same row at 100 slots; at 200 it must be refused. The 300 cash
    // covers its price of 200, so only the size can be the reason.
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":200}],"Result":[]})");
    const Ref<Panel_Shop> shop = OpenShop(SHOP_CATEGORY::SLOT);
    const int before = Pending();
    Confirm(shop, "402", Panel_ShopBuyMsg::kTemplate)->OnBtnBuy();
    Step();
    EXPECT_EQ(Pending(), before);
    EXPECT_TRUE(BoxSays("There is no room left to extend"));
}

TEST_F(Shop, TheOddsButtonIsACratesAloneAndItsListGoesFromTheHighestGradeAndTheRarestRow) {
    const Ref<Panel_Shop> shop = OpenShop();
    // Row 12 is a crate, of product type 7, and 101 a repair kit, of type 3. Both confirmations
    // stay open together, and the odds are asked for from the crate's.
    const Ref<Panel_ShopBuyMsg> crate = Confirm(shop, "12", Panel_ShopBuyMsg::kTemplate);
    EXPECT_TRUE(crate->_goBtnPercentage->IsActiveSelf());
    const Ref<Panel_ShopBuyMsg> kit = Confirm(shop, "101", Panel_ShopBuyMsg::kTemplate);
    EXPECT_FALSE(kit->_goBtnPercentage->IsActiveSelf());
    crate->OnBtnPercentage();
    Step(2);
    const Refs<Panel_ShopPercentage> odds = Object::FindComponents<Panel_ShopPercentage>();
    ASSERT_EQ(odds.size(), 1u);
    std::vector<std::string> lines;
    // The children are read in their order under the table, so the comparison below checks the
    // order of the lines as well as their texts.
    for (const Ref<Object>& line : odds.front()->_tablePercent->GetObject()->Children()) {
        const Ref<UIShopPercentageDetail> detail = line->Get<UIShopPercentageDetail>();
        lines.push_back(detail->_lblName->Text() + " " + detail->_lblPercent->Text());
    }
    // Name and chance are joined by a space: the heading gives "Item Chance", and the line after
    // it, with both labels empty, a single space. The seven chances add up to 100.
    EXPECT_EQ(lines, (std::vector<std::string>{"Item Chance", " ", "Special Module x1 2%", "Tin Music Box x1 5%",
                                               "Advanced Module x2 8%", "Tactic Record x2 15%",
                                               "Training Manual x2 15%", "Normal Module x3 25%", "Hot Cocoa x2 30%"}));
}

TEST_F(Shop, ACratesCardsTurnAQuarterOfASecondApartAndTheBoxClosesOnlyAfterTheLast) {
    auto result = MakeShared<ShopBuyResult>();
    // One piece of equipment, one material and one consumable, two of each, since a material's
    // card is drawn differently from the others.
    for (const char* key : {"Equip_BeaconOS", "Material_Saltglass", "Consumable_Manual"}) {
        result->GachaList.push_back(MakeShared<GachaRewardInfo>(GachaRewardInfo{key, 2}));
    }
    const Ref<Panel_Open_shopbox> box = WorldUi::OpenScreen<Panel_Open_shopbox>();
    box->SetShopGotcha(result);
    Step();
    const std::vector<Ref<UIItemGotcha>>& cells = box->Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->_grade, 5);
    EXPECT_EQ(cells[1]->_grade, 2) << "a material";
    EXPECT_FALSE(cells[1]->_goRankFrame[0]->IsActiveSelf()) << "a material shows no frame";
    EXPECT_EQ(cells[1]->_lblItemCount->Text(), "x2");
    // Joins the names of the coming and the current state, so a card counts as turned both while
    // its animation is still blending in and once it plays.
    const auto state = [&](size_t cell) {
        return std::string(cells[cell]->_animator->NextState()) + std::string(cells[cell]->_animator->CurrentState());
    };
    // The first card turns at once, without waiting a quarter of a second.
    EXPECT_NE(state(0).find("SS_Rank"), std::string::npos);
    EXPECT_EQ(state(1).find("Other_Rank"), std::string::npos) << "not yet";
    // The fixture cleared this flag, so it is the box that has set it, to hold the back key while
    // cards are turning.
    EXPECT_TRUE(KeyListener::GetClass()->isPlaySequence);
    // 0.3 seconds lies between the second card's turn at 0.25 and the third's at 0.5, so exactly
    // one more card may have turned.
    RunFor(0.3f);
    EXPECT_NE(state(1).find("Other_Rank"), std::string::npos);
    EXPECT_EQ(state(2).find("Other_Rank"), std::string::npos) << "not before half a second";
    // This goes to the box itself, past the key listener, so the box has to refuse on its own
    // account.
    box->OnBack();
    Step();
    EXPECT_TRUE(box) << "the back key waits for the last card";
    // This brings the time to about 0.8 seconds, past the last card's turn. The flag must then be
    // down, or the key press below would close nothing.
    RunFor(0.5f);
    EXPECT_NE(state(2).find("Other_Rank"), std::string::npos);
    EXPECT_FALSE(KeyListener::GetClass()->isPlaySequence);
    KeyListener::GetClass()->Call_BackBtnAction();
    Step();
    EXPECT_FALSE(box);
}

TEST_F(Shop, AnEmptyDrawLeavesABoxThatCloses) {
    const Ref<Panel_Open_shopbox> box = WorldUi::OpenScreen<Panel_Open_shopbox>();
    // The result has no cards, so no last card can end the sequence. The flag must be down all the
    // same, or the back key would stay held and the player could not leave the box.
    box->SetShopGotcha(MakeShared<ShopBuyResult>());
    Step(2);
    EXPECT_FALSE(KeyListener::GetClass()->isPlaySequence);
    KeyListener::GetClass()->Call_BackBtnAction();
    Step();
    EXPECT_FALSE(box);
}

}  // namespace
}  // namespace corvane
