// The exchange shop's screens and the coupon's reward popup over the game's own tables: the products a tab lists,
// the empty tabs' notes, the purchase popup's count, and the reward lines a coupon shows.
#include "client/app/key_listener.h"
#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/shop/panel_coupon.h"
#include "client/shop/panel_ex_shop.h"
#include "client/shop/panel_ex_shop_buy_msg.h"
#include "client/social/ui_mail.h"
#include "client/ui/reuse_grid.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

// Upgrades: a manual, one without its text row, one paid in a material, one of unequal lists, and one off sale.
constexpr char kCatalogue[] =
    R"({"ErrorCode":0,"Version":7,"ExShopDataList":[)"
    R"({"KeyString":"1","ProductType":1,"CategoryIndex":2,"IsSale":1,"NeedItem":["Normal_Module"],"NeedItemValue":[3],"SellItemKeyString":"Consumable_Manual","ShopDescKeySTring":"ExShop_Manual","PurchaseLimit20":1},)"
    R"({"KeyString":"2","ProductType":1,"CategoryIndex":1,"IsSale":1,"NeedItem":["Normal_Module"],"NeedItemValue":[3],"SellItemKeyString":"Consumable_Manual","ShopDescKeySTring":"ExShop_Nothing"},)"
    R"({"KeyString":"3","ProductType":1,"CategoryIndex":1,"IsSale":1,"NeedItem":["Material_StormShard"],"NeedItemValue":[3],"SellItemKeyString":"Consumable_Manual","ShopDescKeySTring":"ExShop_Manual"},)"
    R"({"KeyString":"4","ProductType":1,"CategoryIndex":1,"IsSale":1,"NeedItem":["Normal_Module","Advanced_Module"],"NeedItemValue":[3],"SellItemKeyString":"Consumable_Manual","ShopDescKeySTring":"ExShop_Manual"},)"
    R"({"KeyString":"5","ProductType":1,"CategoryIndex":3,"IsSale":0,"NeedItem":["Normal_Module"],"NeedItemValue":[3],"SellItemKeyString":"Consumable_Manual","ShopDescKeySTring":"ExShop_Manual"},)"
    R"({"KeyString":"6","ProductType":1,"CategoryIndex":1,"IsSale":1,"NeedItem":["Normal_Module","Advanced_Module"],"NeedItemValue":[10,2],"SellItemKeyString":"Consumable_RobotCore","ShopDescKeySTring":"ExShop_RobotCore"}]})";

// Lobby scene with the catalogue above already in the store when a test opens its first panel, so
// tabs and popups read the same six products.
class ExchangeScreens : public LobbyScene {
protected:
    ExchangeScreens() {
        Reply<W2C_EXSHOP_DATA>(kCatalogue);
        KeyListener::GetClass()->isPlaySequence = false;
    }

    // Returns the root object of the new copy; callers take the panel component from it and run a
    // frame before they read what it shows.
    static Ref<Object> Open(std::string_view name) {
        return ResourceManager::LoadUIPrefab(name)->Instantiate(FirstUIRootObject());
    }
    // Reads the grid's records, not its cells, so the result follows the data order and does not
    // depend on which cells are on screen. The cast is unchecked: each record in this grid has to
    // be an ItemCellExShopData.
    static std::vector<std::string> Listed(const Panel_ExShop& shop) {
        std::vector<std::string> keys;
        for (const ReuseCellRecord& record : shop._reGridShopItem->GetCellData()) {
            keys.push_back(std::static_pointer_cast<ItemCellExShopData>(record)->exShopData->KeyString);
        }
        return keys;
    }
};

TEST_F(ExchangeScreens, ATabListsOnlyTheProductsItCanSellInTheirOrderAndEmptyTabsSaySo) {
    const Ref<Panel_ExShop> shop = Open(Panel_ExShop::kTemplate)->Get<Panel_ExShop>();
    Step();
    EXPECT_EQ(shop->CurrentTab(), Panel_ExShop::TABTYPE::ENCHANT) << "no event product is on sale";
    // Of six products two remain. 2 names a text row that is missing, 3 is paid in a material, 4
    // has two needs but one value, and 5 has IsSale 0. Product 6 comes last in the reply yet leads
    // here, as its CategoryIndex is 1 and that of product 1 is 2.
    EXPECT_EQ(Listed(*shop), (std::vector<std::string>{"6", "1"}));
    EXPECT_FALSE(shop->_lblShopNone->GetObject()->IsActiveSelf());
    const struct {
        Panel_ExShop::TABTYPE tab;
        const char* note;
    } empty[] = {{Panel_ExShop::TABTYPE::EVENT, "Nothing to exchange"},
                 {Panel_ExShop::TABTYPE::SELL_SKIN, "no outfits"}};
    // One panel goes through both tabs after showing products, so a switch has to empty the list
    // and replace the note, not merely add to what was there.
    for (const auto& tab : empty) {
        shop->SetTab(tab.tab);
        EXPECT_TRUE(Listed(*shop).empty());
        EXPECT_TRUE(shop->_lblShopNone->GetObject()->IsActiveSelf());
        EXPECT_NE(shop->_lblShopNone->Text().find(tab.note), std::string::npos) << shop->_lblShopNone->Text();
    }
    shop->SetTab(Panel_ExShop::TABTYPE::SKIN);
    EXPECT_TRUE(shop->_goSkinMat->IsActiveSelf());
    EXPECT_TRUE(shop->_goBtnSellSkin->IsActiveSelf()) << "only the outfit tab leads to the trade-in";
}

TEST_F(ExchangeScreens, ThePurchasePopupShowsWhatTheCountNeedsAgainstWhatIsHeld) {
    const Ref<Panel_ExShop> shop = Open(Panel_ExShop::kTemplate)->Get<Panel_ExShop>();
    Step();
    const Ref<Panel_ExShopBuyMsg> popup = Open(Panel_ExShopBuyMsg::kTemplate)->Get<Panel_ExShopBuyMsg>();
    // A purchase of product 6 takes 10 of one module and 2 of another, so both price labels are in
    // use.
    popup->SetShopData(store->GetExShopData("6"), shop);
    Step();
    // The lobby's pilot holds no modules: the price shows red, the largest count is still 1, and the buy is refused.
    EXPECT_FALSE(popup->IsEnableBuy());
    // 0 held over 10 needed would give 0; the largest count has a floor of 1, which keeps the
    // chosen count at a valid value.
    EXPECT_EQ(popup->GetMaxCount(), 1);
    EXPECT_NE(popup->_lblPrice1.front()->Text().find(Common::COLOR_RED + "10"), std::string::npos);
    EXPECT_NE(popup->_lblPrice2->Text().find(" / 0"), std::string::npos);
    popup->OnBtnLeft();
    EXPECT_EQ(popup->BuyCount(), 1) << "from 1 the left arrow wraps to the largest count";
    // Called directly although IsEnableBuy is false: the handler itself has to refuse and tell the
    // player why.
    popup->OnBtnBuy();
    Step();
    EXPECT_TRUE(BoxSays("You don't hold enough materials"));
}

TEST_F(ExchangeScreens, AHeldArrowRunsOnUntilTheLargestCountAndStopsWhenLetGo) {
    // The stack must arrive before SetShopData, since the largest count is worked out from what is
    // held.
    Reply<W2C_INVEN_ITEMLIST>(
        R"({"ErrorCode":0,"Result":[{"ItemUID":30,"ItemSN":30,"ItemType":4,"ItemKeyString":"Normal_Module","StackCount":30}]})");
    const Ref<Panel_ExShop> shop = Open(Panel_ExShop::kTemplate)->Get<Panel_ExShop>();
    Step();
    const Ref<Panel_ExShopBuyMsg> popup = Open(Panel_ExShopBuyMsg::kTemplate)->Get<Panel_ExShopBuyMsg>();
    popup->SetShopData(store->GetExShopData("1"), shop);
    Step();
    // 30 held at 3 apiece pay for 10. An assertion, because the rest of the case counts up to this
    // limit.
    ASSERT_EQ(popup->GetMaxCount(), 10);
    popup->IncreaseBuyCountOn();
    // At 60 frames a second this is a third of a second, still inside the first wait; 30 frames
    // more are enough for the repeat to pass 2.
    Step(20);
    EXPECT_EQ(popup->BuyCount(), 1) << "the repeat waits a moment first";
    Step(30);
    // The count reached hangs on the pace of the repeat, so it is read once and compared with
    // itself after 60 frames without the hold.
    const int32_t held = popup->BuyCount();
    EXPECT_GT(held, 2);
    popup->IncreaseBuyCountOff();
    Step(60);
    EXPECT_EQ(popup->BuyCount(), held) << "let go, it stops";
    popup->IncreaseBuyCountOn();
    // Five seconds, longer than the climb to 10 takes, so the repeat goes on pressing against the
    // limit and must neither pass it nor wrap to 1.
    Step(300);
    EXPECT_EQ(popup->BuyCount(), 10) << "held at the largest count";
    EXPECT_FALSE(BoxSays("as many as")) << "an unlimited product says nothing there";
    // The label shows the price of the whole purchase: 10 * 3 = 30.
    EXPECT_NE(popup->_lblPrice1.front()->Text().find("30"), std::string::npos);
    // The hold ends first, so the single press after it is all that could move the count. At the
    // limit the right arrow stays put, whereas the left one wraps at 1.
    popup->IncreaseBuyCountOff();
    popup->OnBtnRight();
    EXPECT_EQ(popup->BuyCount(), 10);
}

TEST_F(ExchangeScreens, ACouponsRewardListsEachResourceCashAndItemWithWhatCame) {
    auto reward = MakeShared<WebGiveRewardInfo>();
    reward->AddMetal = 100;
    reward->AddCash = 50;
    auto consumable = MakeShared<UpdateItemInfo>();
    consumable->Info->ItemType = static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE);
    consumable->Info->ItemKeyString = "Consumable_RepairKit";
    // The serial number and the stack count are far apart, so a line that printed the wrong one
    // could not pass for "X 3".
    consumable->Info->ItemSN = 987654;
    consumable->Info->StackCount = 3;
    auto equipment = MakeShared<UpdateItemInfo>();
    equipment->Info->ItemType = static_cast<uint8_t>(ITEM_TYPE::CHIP);
    // No stack count is set for the chip, yet its line must read "X 1".
    equipment->Info->ItemKeyString = "Equip_AttackChip";
    reward->ItemRewardList = {consumable, equipment};
    const Ref<Panel_CouponReward> popup = Open(Panel_CouponReward::kTemplate)->Get<Panel_CouponReward>();
    popup->SetMailRewardEtc(reward);
    Step();
    std::vector<std::string> lines;
    for (const Ref<UIMailReward>& line : popup->_tableEtc->GetObject()->GetAllInChildren<UIMailReward>(Search::All)) {
        // A line has an item half and an equipment half; the text is taken from the half that is
        // switched on, as the other may still hold the template's words.
        const bool equip = line->_goEquip->IsActiveSelf();
        lines.push_back((equip ? line->_lblEquipName : line->_lblItemName)->Text() + " " +
                        (equip ? line->_lblEquipAmount : line->_lblItemAmount)->Text());
    }
    // Guards the indexes below. Resources come before items, and the items keep the order of
    // ItemRewardList.
    ASSERT_EQ(lines.size(), 4u);
    // Comparing the tail alone leaves the resource's own name out of it. A line shorter than the
    // tail would make substr throw.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "X 100") << "the metal first";
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), "X 50") << "then the cash";
    EXPECT_EQ(lines[2], "Repair Kit X 3") << "the count that came";
    EXPECT_EQ(lines[3], "Attack Chip X 1") << "equipment has its line";
}

}  // namespace
}  // namespace corvane
