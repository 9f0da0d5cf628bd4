/*
 * Runs the exchange's popup in its two forms: the order, with a count and its price, and the
 * result. The buttons change the count through the step rules in exchange, against a maximum
 * worked out anew from the store, and SetNeedItemInfo then redraws the price and decides whether
 * the order can be paid. The reply closes the ordering popup, while the shop opens another one for
 * the result. SetShopData or one of the SetResult methods must be called after opening, because
 * the other methods read the product kept there.
 */
#include "client/shop/panel_ex_shop_buy_msg.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_view_info.h"
#include "client/rules/common.h"
#include "client/shop/model/exchange_rules.h"
#include "client/shop/panel_ex_shop.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIExShopBuyMsgItem);
REGISTER_COMPONENT(Panel_ExShopBuyMsg);

namespace {

constexpr int kShortText = 886;
constexpr int kLimitText = 891;
constexpr int kCountText = 892;
constexpr int kResultText = 893;
// Between the result's name and its count.
constexpr float kResultCountGap = 16;

int64_t Held(std::string_view key) {
    return Common::Store().GetItemConsumableStackCount(key);
}

// The consumables that the purchase delivered, one line a key with the counts summed; only those marked as the
// exchange's goods, so that the materials spent are not listed.
std::vector<ItemViewInfo> DeliveredGoods(const WebGiveRewardInfo& reward) {
    const DataManager& store = Common::Store();
    std::vector<ItemViewInfo> goods;
    for (const Shared<UpdateItemInfo>& update : reward.ItemRewardList) {
        if (!update || !update->Info || update->Info->ItemType != static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE)) continue;
        const ItemInfo& item = *update->Info;
        const Shared<Table_ItemConsumable> row = store.GetTableItemConsumable(item.ItemKeyString);
        if (!row || row->Is_RBReward != 1) continue;
        const Shared<ClientItemInfo> held = store.GetItem(item.ItemSN);
        // What was delivered is the growth of the held stack: 12 now and 10 before gives 2. If the
        // store has no item with this serial, the count in the reward stands. A second stack of
        // the same key that grew by 3 raises the line to 5.
        const int count = held ? held->StackCount - held->BeforeStatckCount() : item.StackCount;
        const auto same = std::ranges::find(goods, item.ItemKeyString, &ItemViewInfo::itemName);
        if (same != goods.end()) {
            same->itemCount += count;
        } else {
            goods.emplace_back(item.ItemKeyString, count, false);
        }
    }
    return goods;
}

}  // namespace

void UIExShopBuyMsgItem::Describe(Binder<UIExShopBuyMsgItem>& b) {
    b.FIELD(_sprIcon).FIELD(_lblItemName).FIELD(_lblItemCount);
}

void UIExShopBuyMsgItem::SetReweard(std::string_view consumableKey, int32_t count) {
    const Shared<Table_ItemConsumable> row = Common::Store().GetTableItemConsumable(consumableKey);
    // An unknown key leaves the line as its template has it.
    if (!row) return;
    Common::ShowSprite(*_sprIcon, row->ImgName);
    _lblItemName->SetPlainText(row->ItemName);
    _lblItemCount->SetPlainText("x" + std::to_string(count));
    Common::AddTooltip(*_sprIcon->GetObject(), row);
}

void Panel_ExShopBuyMsg::Describe(Binder<Panel_ExShopBuyMsg>& b) {
    b.Optional("autoCountStartDelay", &Panel_ExShopBuyMsg::autoCountStartDelay);
    b.Optional("autoCountSecond", &Panel_ExShopBuyMsg::autoCountSecond);
    b.FIELD(_lblShopName).FIELD(_sprIcon).FIELD(_goShopItem).FIELD(_goResultShopItem).FIELD(_sprResultIcon);
    b.FIELD(_lblItemDesc).FIELD(_lblResultShopName).FIELD(_lblResultDesc).FIELD(_lblResulttCount);
    b.FIELD(_goNeedItem).FIELD(_sprPrice1).FIELD(_lblPrice1).FIELD(_sprPrice2).FIELD(_lblPrice2).FIELD(_lblBuyCount);
    b.FIELD(_goShopDataReward).FIELD(_goWebGiveReward).FIELD(_scrollViewWeb).FIELD(_tbWebGiveReward);
    b.METHOD(OnBtnBuy).METHOD(OnBtnCancel).METHOD(OnBtnLeft).METHOD(OnBtnRight).METHOD(OnBack);
    b.METHOD(IncreaseBuyCountOn).METHOD(IncreaseBuyCountOff).METHOD(DecreaseBuyCountOn).METHOD(DecreaseBuyCountOff);
}

void Panel_ExShopBuyMsg::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
    EventManager::StartListening(this, &Panel_ExShopBuyMsg::HandlePakcetExShopBuy);
}

void Panel_ExShopBuyMsg::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// First step of each way to fill the popup. The text row is required here because the name,
// description and icon are later read from it without a test.
void Panel_ExShopBuyMsg::KeepProduct(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop) {
    _exShopData = product;
    _shopDesc = Common::Store().GetTableShopDesc(product->ShopDescKeySTring);
    Require(_shopDesc != nullptr, "an exchange product without its text row");
    _panelExShop = shop;
}

void Panel_ExShopBuyMsg::ShowProductIcon(Image& icon) const {
    ShowExchangeIcon(icon, _shopDesc->SellItemIcon, _shopDesc->Is_CharItem == 1);
}

void Panel_ExShopBuyMsg::SetShopData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop) {
    KeepProduct(product, shop);
    _lblShopName->SetPlainText(_shopDesc->ProductName);
    _lblItemDesc->SetPlainText(_shopDesc->NPCDescription);
    _goShopItem->SetActive(true);
    _goResultShopItem->SetActive(false);
    ShowProductIcon(*_sprIcon);
    SetNeedItemInfo(_buyCount);
}

// Builds one price line, such as a red 12 followed by a grey 10 for a price of 3, a count of 4 and
// 10 held. As a side effect a shortage clears _isEnableBuy; nothing here sets it again, so the
// caller must do so before the first line.
std::string Panel_ExShopBuyMsg::AmountLine(size_t entry, int32_t count) {
    // Widened before the multiplication, so that a high price times a high count does not overflow
    // 32 bits.
    const int64_t needed = int64_t{_exShopData->NeedItemValue.at(entry)} * count;
    const int64_t held = Held(_exShopData->NeedItem.at(entry));
    if (held < needed) _isEnableBuy = false;
    return (held < needed ? Common::COLOR_RED : Common::COLOR_WHITE) + Common::ConvertCommaNumber(needed) +
           Common::COLOR_END + "[sub]" + Common::COLOR_GREY + " / " + Common::ConvertCommaNumber(held) +
           Common::COLOR_END;
}

void Panel_ExShopBuyMsg::SetNeedItemInfo(int32_t count) {
    // Set before any line is built: each AmountLine can only clear it, so a shortage of either
    // material is enough to block the purchase.
    _isEnableBuy = true;
    for (const Ref<Object>& layout : _goNeedItem) layout->SetActive(false);
    const DataManager& store = Common::Store();
    const ExShopData& product = *_exShopData;
    if (product.NeedItem.size() == 1) {
        _goNeedItem.at(0)->SetActive(true);
    } else {
        _goNeedItem.at(1)->SetActive(true);
        if (const Shared<Table_ItemConsumable> second = store.GetTableItemConsumable(product.NeedItem.at(1))) {
            Common::ShowSprite(*_sprPrice2, second->ImgName);
            Common::AddTooltip(*_sprPrice2->GetObject(), second);
        }
        // The line carries colour and [sub] codes, so it goes through SetText, unlike the names
        // and counts set as plain text.
        _lblPrice2->SetText(AmountLine(1, count));
    }
    const Shared<Table_ItemConsumable> first = store.GetTableItemConsumable(product.NeedItem.at(0));
    for (const Ref<Image>& icon : _sprPrice1) {
        // Without a row the icons and tooltips are left alone, but the amounts below are still
        // written.
        if (!first) break;
        Common::ShowSprite(*icon, first->ImgName);
        Common::AddTooltip(*icon->GetObject(), first);
    }
    const std::string line = AmountLine(0, count);
    for (const Ref<Label>& amount : _lblPrice1) amount->SetText(line);
    // Shows _buyCount, not the parameter, so callers must store a new count before they pass it.
    _lblBuyCount->SetPlainText(Localization::Format(kCountText, _buyCount));
}

// Worked out at each step from the current holdings and purchases, not kept, so it follows any
// change while the popup is open. No purchase record counts as none bought.
int32_t Panel_ExShopBuyMsg::GetMaxCount() const {
    const Shared<ExShopBuyInfo> bought = Common::Store().GetExShopBuyInfo(_exShopData->KeyString);
    return exchange::MaxCount(*_exShopData, Held, bought ? bought->BuyCount : 0);
}

void Panel_ExShopBuyMsg::Refuse() {
    ShowMessage(Localization::Get(kLimitText), MessageType::OK);
    // Ends the repeat of a held button, which would otherwise raise the same message again at each
    // interval.
    _isAutoCount = false;
}

void Panel_ExShopBuyMsg::OnBtnLeft() {
    _buyCount = exchange::StepLeft(_buyCount, GetMaxCount()).count;
    SetNeedItemInfo(_buyCount);
}

void Panel_ExShopBuyMsg::OnBtnRight() {
    // The rule answers three things apart: the new count, whether to tell the player of the limit,
    // and whether the price needs redrawing. The count is stored first, since the redraw reads it.
    const exchange::CountStep step = exchange::StepRight(*_exShopData, _buyCount, GetMaxCount());
    _buyCount = step.count;
    if (step.refused) Refuse();
    if (step.refresh) SetNeedItemInfo(_buyCount);
}

// Repeats a step while a button is held. The first wait comes before the first step, so a release
// within autoCountStartDelay adds no step from here; the flag is tested again after each later
// wait.
Routine Panel_ExShopBuyMsg::AutoCount(bool increase) {
    co_await Seconds(autoCountStartDelay);
    while (_isAutoCount) {
        if (increase) {
            OnBtnRight();
        } else {
            OnBtnLeft();
        }
        co_await Seconds(autoCountSecond);
    }
}

void Panel_ExShopBuyMsg::IncreaseBuyCountOn() {
    _isAutoCount = true;
    // Both directions run under the same routine name, so one stop ends whichever is running.
    StartRoutine(AutoCount(true), "coAutoCount");
}

void Panel_ExShopBuyMsg::IncreaseBuyCountOff() {
    _isAutoCount = false;
    StopRoutine("coAutoCount");
}

void Panel_ExShopBuyMsg::DecreaseBuyCountOn() {
    _isAutoCount = true;
    StartRoutine(AutoCount(false), "coAutoCount");
}

void Panel_ExShopBuyMsg::DecreaseBuyCountOff() {
    IncreaseBuyCountOff();
}

void Panel_ExShopBuyMsg::OnBtnBuy() {
    // The flag comes from the last SetNeedItemInfo, so it matches the amounts on display.
    if (!_isEnableBuy) {
        ShowMessage(Localization::Get(kShortText), MessageType::OK);
        return;
    }
    // A separate cap on one order for products marked with PurchaseLimit20; a count equal to the
    // constant still passes.
    if (_exShopData->PurchaseLimit20 == 1 && _buyCount > Const::MAX_EXSHOP_MAT_COUNT) {
        ShowMessage(Localization::Get(kLimitText), MessageType::OK);
        return;
    }
    ShowWaitMessage(true, false);
    // The result appears in a different instance of this popup, whose own _buyCount knows nothing
    // of the order, so the count is passed on through GameManager for ShowResult to read.
    GameManager::Instance()->ExShopBuyCount = _buyCount;
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_EXSHOP_BUY(store.AccessToken, store.WID, _exShopData->KeyString, _buyCount);
}

// Closes the popup whether or not the purchase succeeded; the error code is looked at by the shop,
// which hears the same reply.
void Panel_ExShopBuyMsg::HandlePakcetExShopBuy(W2C_EXSHOP_BUY&) {
    ShowWaitMessage(false, false);
    OnBack();
}

// Switches the popup to its result form, with either the list of delivered goods or the single
// product. KeepProduct must have run before.
void Panel_ExShopBuyMsg::ShowResult(bool rewardList) {
    _goShopItem->SetActive(false);
    _goResultShopItem->SetActive(true);
    _goShopDataReward->SetActive(!rewardList);
    _goWebGiveReward->SetActive(rewardList);
    _lblResultShopName->SetPlainText(_shopDesc->ProductName);
    ShowProductIcon(*_sprResultIcon);
    const int32_t count = GameManager::Instance()->ExShopBuyCount;
    _lblResulttCount->SetPlainText("x" + std::to_string(count));
    _lblResultDesc->SetPlainText(Localization::Format(kResultText, _shopDesc->ProductName, count));
    // The name and its count stand together in the middle of the line, however long the name.
    const float name = std::min(_lblResultShopName->Layout().size.x, _lblResultShopName->Width());
    // A text laid out wider than its label counts as the label's width, for the count as for the
    // name.
    const float amount = std::min(_lblResulttCount->Layout().size.x, _lblResulttCount->Width());
    // The name is placed by its centre and the count by its left edge. With a name 100 wide and a
    // count 30 wide, the line is 146 wide and starts at -73; the name goes to -23 and the count to
    // 43, ending at 73.
    const float left = -(name + kResultCountGap + amount) / 2;
    const Ref<Object> nameObject = _lblResultShopName->GetObject(), countObject = _lblResulttCount->GetObject();
    nameObject->SetLocalPosition({left + name / 2, nameObject->LocalPosition().y, 0});
    countObject->SetLocalPosition({left + name + kResultCountGap, countObject->LocalPosition().y, 0});
}

void Panel_ExShopBuyMsg::SetResultShopData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop) {
    KeepProduct(product, shop);
    ShowResult(false);
}

void Panel_ExShopBuyMsg::SetResultWebGiveData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop,
                                              const Shared<WebGiveRewardInfo>& reward) {
    KeepProduct(product, shop);
    ShowResult(true);
    // Rows already in the table are removed first, so the list holds this reward's goods alone. A
    // reply without a reward leaves it empty.
    _tbWebGiveReward->GetObject()->DestroyChildren();
    if (reward) {
        for (const ItemViewInfo& good : DeliveredGoods(*reward)) {
            const Ref<Object> row = WorldUi::Open(UIExShopBuyMsgItem::kTemplate, _tbWebGiveReward->GetObject());
            if (row) row->Get<UIExShopBuyMsgItem>()->SetReweard(good.itemName, good.itemCount);
        }
    }
    // The layout comes after the last row has been added, so that it takes in all of them, and the
    // scroll view is aligned to the table after that.
    _tbWebGiveReward->Reposition();
    Common::SetTableAlignment(*_scrollViewWeb, *_tbWebGiveReward);
}

}  // namespace corvane
