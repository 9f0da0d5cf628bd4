/*
 * Fills the exchange's product list and the list of held materials, and keeps both in step with
 * the chosen tab and with purchases. A product's cell hands its record back to the panel through a
 * callback, and the panel opens the purchase popup for it. The popup sends the order; the reply is
 * heard here as well, where it opens a second popup with the result and redraws both lists.
 * Products, text rows, held items and purchase records are all read from the shared DataManager,
 * so a refresh shows whatever it holds at that moment.
 */
#include "client/shop/panel_ex_shop.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/model/exchange_rules.h"
#include "client/shop/panel_ex_shop_buy_msg.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/clicked_tab.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/panel_resources.h"
#include "client/world/world_ui.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIExShopItem);
REGISTER_COMPONENT(UIExShopMatItem);
REGISTER_COMPONENT(Panel_ExShop);

namespace {

constexpr int kNoProductText = 787;
constexpr int kNoSkinToSellText = 955;
constexpr int kSentToMailText = 898;
constexpr std::string_view kCostumeTicket = "Consumable_CostumeTicket";
constexpr std::string_view kPurchaseSound = "item_purchase";

size_t TabIndex(Panel_ExShop::TABTYPE tab) {
    return static_cast<size_t>(tab);
}

// Selling skins and buying them share one side view: the held skins and the ticket count in place
// of the general materials.
bool IsSkinTab(Panel_ExShop::TABTYPE tab) {
    return tab == Panel_ExShop::TABTYPE::SELL_SKIN || tab == Panel_ExShop::TABTYPE::SKIN;
}

}  // namespace

// UIExShopItem::UpdateData uses the text row and the consumables' rows without testing them, so a
// product has to pass here before it is given a cell.
bool IsOfferedExchange(const ExShopData& product) {
    const DataManager& store = Common::Store();
    return exchange::IsWellFormed(product, store.GetTableShopDesc(product.ShopDescKeySTring) != nullptr,
                                  [&](std::string_view key) { return store.GetTableItemConsumable(key) != nullptr; });
}

void ShowExchangeIcon(Image& icon, std::string_view sprite, bool isChar) {
    const Shared<SpriteAtlas> atlas =
        ResourceManager::LoadAtlas(isChar ? ResourceManager::kCharacterAtlas : ResourceManager::kItemAtlas);
    Shared<Sprite> art = atlas ? atlas->GetSprite(sprite) : nullptr;
    // A sprite that the atlas lacks is looked up by the same name among the loose assets. If that
    // fails too, the image keeps the art it had.
    if (!art) art = Assets::Find<Sprite>(sprite);
    if (art) icon.Art = std::move(art);
}

void UIExShopItem::Describe(Binder<UIExShopItem>& b) {
    b.FIELD(_lblName).FIELD(_goNeedItem).FIELD(_sprPrice1).FIELD(_sprPrice2).FIELD(_lblPrice1).FIELD(_lblPrice2);
    b.FIELD(_sprItemIcon).FIELD(_goSoldOut).FIELD(_lblAmount).FIELD(_goAmount).METHOD(OnBtnBuy);
}

// A cell may be filled again with another product, so each part is written whichever way the
// product goes: both price layouts are hidden before one is shown, and a single price clears the
// second icon and amount.
void UIExShopItem::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellExShopData>(record);
    if (!cell || !cell->exShopData) return;
    mShopData = cell->exShopData;
    callbackSend = cell->callbackSend;
    const DataManager& store = Common::Store();
    const ExShopData& product = *mShopData;
    const Shared<Table_ShopDesc> text = store.GetTableShopDesc(product.ShopDescKeySTring);
    _lblName->SetPlainText(text->ProductName);
    ShowExchangeIcon(*_sprItemIcon, text->SellItemIcon, cell->isChar);
    for (const Ref<Object>& layout : _goNeedItem) layout->SetActive(false);
    const Shared<Table_ItemConsumable> first = store.GetTableItemConsumable(product.NeedItem.at(0));
    // Layout 0 is for one material and layout 1 for two. IsOfferedExchange lets through one or
    // two, so the other branch can read entry 1.
    if (product.NeedItem.size() == 1) {
        _goNeedItem.at(0)->SetActive(true);
        _sprPrice2->Art = nullptr;
        _lblPrice2->SetPlainText("");
    } else {
        _goNeedItem.at(1)->SetActive(true);
        Common::ShowSprite(*_sprPrice2, store.GetTableItemConsumable(product.NeedItem.at(1))->ImgName);
        _lblPrice2->SetPlainText(std::to_string(product.NeedItemValue.at(1)));
    }
    // The first price stands in both layouts, hence the lists of icons and labels; filling them
    // all spares a choice by layout.
    for (const Ref<Image>& icon : _sprPrice1) Common::ShowSprite(*icon, first->ImgName);
    for (const Ref<Label>& amount : _lblPrice1) amount->SetPlainText(std::to_string(product.NeedItemValue.at(0)));
    ShowLimit(*cell);
}

// LimitType 0 means no limit, and then neither the remaining count nor the sold-out mark shows.
// Otherwise one of the two does: with a LimitValue of 5 and 3 bought the cell shows 2, and with 5
// bought it shows the mark.
void UIExShopItem::ShowLimit(const ItemCellExShopData& cell) {
    const ExShopData& product = *cell.exShopData;
    if (product.LimitType == 0) {
        _goAmount->SetActive(false);
        _goSoldOut->SetActive(false);
        return;
    }
    const int32_t bought = cell.exShopBuyInfo ? cell.exShopBuyInfo->BuyCount : 0;
    const bool soldOut = cell.exShopBuyInfo && bought >= product.LimitValue;
    _goSoldOut->SetActive(soldOut);
    _goAmount->SetActive(!soldOut);
    if (!soldOut) _lblAmount->SetPlainText(std::to_string(product.LimitValue - bought));
}

void UIExShopItem::OnBtnBuy() {
    // The mark set by ShowLimit doubles as the sold-out state, so a tap is refused exactly when
    // the cell shows it.
    if (!callbackSend || _goSoldOut->IsActiveSelf()) return;
    callbackSend(mShopData);
}

void UIExShopItem::OnDestroy() {
    callbackSend = nullptr;
}

void UIExShopMatItem::Describe(Binder<UIExShopMatItem>& b) {
    b.FIELD(_goSkin).FIELD(_lblSkinValue).FIELD(_sprIcon).FIELD(_lblName).FIELD(_lblAmount).FIELD(_goSelect);
    b.METHOD(OnBtnSelect);
}

void UIExShopMatItem::ShowStack(const Table_ItemConsumable& row, const ClientItemInfo& item) {
    Common::ShowSprite(*_sprIcon, row.ImgName);
    _lblName->SetPlainText(row.ItemName);
    _lblAmount->SetPlainText("X" + Common::ConvertCommaNumber(item.StackCount));
}

void UIExShopMatItem::UpdateData(const ReuseCellRecord& record) {
    res = std::dynamic_pointer_cast<ItemCellExShopMatData>(record);
    if (!res || !res->TabelItemConsumable || !res->ItemInfo) return;
    _item = res->ItemInfo;
    ShowStack(*res->TabelItemConsumable, *_item);
    _goSelect->SetActive(res->IsSelect);
    callback = res->callback;
    const bool skin = res->TabelItemConsumable->Is_SkinItem == 1;
    _goSkin->SetActive(skin);
    if (skin) _lblSkinValue->SetPlainText("");
    Common::AddTooltip(*_sprIcon->GetObject(), res->TabelItemConsumable);
}

void UIExShopMatItem::SetData(const Shared<Table_ItemConsumable>& row, const Shared<ClientItemInfo>& item) {
    // The stack is kept even when its row is missing, so GetItemInfo returns it although nothing
    // is drawn.
    _item = item;
    if (row && item) ShowStack(*row, *item);
}

void UIExShopMatItem::HideSelect() {
    _goSelect->SetActive(false);
}

void Panel_ExShop::Describe(Binder<Panel_ExShop>& b) {
    b.FIELD(_Tabs).FIELD(_toggleTab).FIELD(_reGridShopItem).FIELD(_reGridConsumView).FIELD(_reScrollView);
    b.FIELD(_lblShopNone).FIELD(_goSkinMat).FIELD(_goConsumableMat).OPTIONAL(_goBtnSellSkin).FIELD(_lblSkinTicket);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnSellSkin).METHOD(OnBack);
}

void Panel_ExShop::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    if (const Ref<Object> bar = AddResources(false)) bar->Get<Panel_Resources>()->ButtonOff();
    const DataManager& store = Common::Store();
    // The wait message stays up until HandlePakcetExShopCheckVer takes it down.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_EXSHOP_CHECK_VER(store.AccessToken, store.WID, store.ExShopVer);
    EventManager::StartListening(this, &Panel_ExShop::HandlePakcetExShopCheckVer);
    EventManager::StartListening(this, &Panel_ExShop::HandlePakcetExShopBuy);
    // OnBtnClickTab picks the entry by the tab's position, so the order must be that of TABTYPE:
    // index 2, for example, is MAKING. A new tab needs its entry here at the same place.
    _changeTabs = {&Panel_ExShop::ChangeTabEvent,        &Panel_ExShop::ChangeTabEnchantMat,
                   &Panel_ExShop::ChangeTabMakingMat,    &Panel_ExShop::ChangeTabSkinToTicket,
                   &Panel_ExShop::ChangeTabTicketToSkin, &Panel_ExShop::ChangeTabCharItem};
    // A tab other than EVENT that was set before this point stands. On the default tab the panel
    // opens on the events if one of their products is on sale, else on the enchanting materials.
    if (_eTabType == TABTYPE::EVENT) {
        const bool eventOnSale = !store.GetExShopDataIsSale(EXSHOP_CATEGORY::EVENT).empty();
        SetTab(eventOnSale ? TABTYPE::EVENT : TABTYPE::ENCHANT);
    }
}

void Panel_ExShop::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_ExShop::OnBack() {
    Panel_Base::OnBack();
}

void Panel_ExShop::OnEscBack(Callback<> closed) {
    // The callback is copied before the base closes the panel, so that running it afterwards reads
    // no member of this object.
    Callback<> back = _callbackBack;
    Panel_Base::OnEscBack(std::move(closed));
    if (back) back();
}

// Chooses a tab from code, without the handlers of _changeTabs. All toggles are turned off before
// the chosen one is turned on, so that one tab is lit at the end.
void Panel_ExShop::SetTab(TABTYPE tab) {
    for (const Ref<Toggle>& toggle : _toggleTab) {
        toggle->StartsActive = false;
        toggle->Set(false, true);
    }
    _toggleTab.at(TabIndex(tab))->Set(true, true);
    // Both fields must change before the refresh: _curCategory picks the products, while _eTabType
    // picks the empty-list notice, the skin filter and the materials shown.
    _eTabType = _curCategory = tab;
    RefreshShopData();
}

void Panel_ExShop::OnBtnClickTab(const Ref<Object>& clicked) {
    const std::optional<size_t> found = ClickedTab(_Tabs, clicked);
    if (!found) return;
    const size_t index = *found;
    // A tab's toggle also reports being turned off, when another is chosen.
    if (index >= _toggleTab.size() || !_toggleTab[index]->IsOn()) return;
    const auto tab = static_cast<TABTYPE>(index);
    // A tap on the tab already open ends here, so the list is not rebuilt and keeps its scroll
    // position.
    if (tab == _eTabType) return;
    _reScrollView->ResetPosition();
    _eTabType = tab;
    (this->*_changeTabs.at(index))();
}

// Completes a tab's change: OnBtnClickTab has already set _eTabType, and the category has to
// follow before the refresh.
void Panel_ExShop::ShowCategory(TABTYPE tab) {
    _curCategory = tab;
    RefreshShopData();
}

std::string Panel_ExShop::SetNoneShopMsg() const {
    return Localization::Get(_eTabType == TABTYPE::SELL_SKIN ? kNoSkinToSellText : kNoProductText);
}

// On the selling tab a product is listed if the player holds at least one of each consumable it
// asks for; other tabs list products whatever is held. This is no test of the price: a product
// that needs 2 is listed with 1 held, and the popup then shows the amount in red.
bool Panel_ExShop::IsEnableConsume(const ExShopData& product) const {
    if (_eTabType != TABTYPE::SELL_SKIN) return true;
    const DataManager& store = Common::Store();
    return std::ranges::all_of(product.NeedItem,
                               [&](const std::string& key) { return store.GetItemConsumableStackCount(key) >= 1; });
}

void Panel_ExShop::RefreshShopData() {
    // SetTab can be called from outside, so the grids are initialised here on first use instead of
    // being assumed ready.
    if (!_reGridConsumView->IsInit()) _reGridConsumView->InitData();
    if (!_reGridShopItem->IsInit()) _reGridShopItem->InitData();
    // The cells are about to be replaced, and a cell kept from the old list would no longer be one
    // of those on display.
    _selectCellData.reset();
    _reGridShopItem->ClearItem(false);
    _reGridShopItem->ActiveInit();
    _lblShopNone->SetPlainText(SetNoneShopMsg());
    // The notice is shown first and hidden by the first product that gets a cell, so it remains
    // when the filters leave nothing.
    _lblShopNone->GetObject()->SetActive(true);
    const DataManager& store = Common::Store();
    // The cast holds only while TABTYPE and EXSHOP_CATEGORY number their entries alike.
    Records<ExShopData> products = store.GetExShopData(static_cast<EXSHOP_CATEGORY>(_curCategory));
    // The sort is not stable, so products that share a CategoryIndex have no guaranteed order
    // among themselves.
    std::ranges::sort(products, {}, [](const Shared<ExShopData>& product) { return product->CategoryIndex; });
    for (const Shared<ExShopData>& product : products) {
        // A product that the tables cannot show or price is left out.
        if (!IsOfferedExchange(*product)) continue;
        const Shared<Table_ShopDesc> text = store.GetTableShopDesc(product->ShopDescKeySTring);
        if (product->IsSale != 1 || !IsEnableConsume(*product)) continue;
        _lblShopNone->GetObject()->SetActive(false);
        auto cell = std::make_shared<ItemCellExShopData>();
        cell->exShopData = product;
        cell->exShopBuyInfo = store.GetExShopBuyInfo(product->KeyString);
        cell->isChar = text->Is_CharItem == 1;
        // The cell holds a reference to the panel and tests it at the tap, before the panel is
        // used.
        cell->callbackSend = Unowned([self = Ref<Panel_ExShop>(this)](const Shared<ExShopData>& chosen) {
            if (self) self->ChooseProduct(chosen);
        });
        _reGridShopItem->AddItem(cell, false);
    }
    _reGridShopItem->UpdateAllCellData();
    RefreshConsumableView();
}

// Remembers the product's cell as well as the product, because the purchase's reply has to renew
// the record that this cell holds. The cell is found by the identity of its product record, not by
// key.
void Panel_ExShop::ChooseProduct(const Shared<ExShopData>& product) {
    _selectData = product;
    _selectCellData.reset();
    for (const ReuseCellRecord& record : _reGridShopItem->GetCellData()) {
        auto cell = std::dynamic_pointer_cast<ItemCellExShopData>(record);
        if (cell && cell->exShopData == product) _selectCellData = cell;
    }
    const Ref<Object> popup = WorldUi::Open(Panel_ExShopBuyMsg::kTemplate, FirstUIRootObject());
    Require(popup, "the exchange's purchase popup is missing");
    popup->Get<Panel_ExShopBuyMsg>()->SetShopData(product, Ref<Panel_ExShop>(this));
}

void Panel_ExShop::RefreshConsumableView() {
    _reGridConsumView->ClearItem(false);
    _reGridConsumView->ActiveInit();
    const DataManager& store = Common::Store();
    Records<ClientItemInfo> held;
    if (IsSkinTab(_eTabType)) {
        held = store.GetItemConsumableSkin();
        _goSkinMat->SetActive(true);
        _goConsumableMat->SetActive(false);
        _lblSkinTicket->SetPlainText("x " + std::to_string(store.GetItemConsumableStackCount(kCostumeTicket)));
    } else {
        held = store.GetItemConsumableNotGift();
        _goSkinMat->SetActive(false);
        _goConsumableMat->SetActive(true);
    }
    // The button is bound as optional, so a template may lack it. It shows on the SKIN tab, from
    // where it leads to SELL_SKIN.
    if (_goBtnSellSkin) _goBtnSellSkin->SetActive(_eTabType == TABTYPE::SKIN);
    for (const Shared<ClientItemInfo>& item : held) {
        auto cell = std::make_shared<ItemCellExShopMatData>();
        cell->ItemInfo = item;
        cell->TabelItemConsumable = store.GetTableItemConsumable(item->ItemKeyString);
        // UIExShopMatItem draws from the table row, so an item without one gets no cell.
        if (!cell->TabelItemConsumable) continue;
        cell->callback = Unowned([](const Ref<UIExShopMatItem>&) {});
        _reGridConsumView->AddItem(cell, false);
    }
    _reGridConsumView->UpdateAllCellData();
}

void Panel_ExShop::HandlePakcetExShopCheckVer(W2C_EXSHOP_CHECK_VER& reply) {
    // The wait message goes down before the error is looked at, so a failed reply does not leave
    // it standing.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshShopData();
}

void Panel_ExShop::HandlePakcetExShopBuy(W2C_EXSHOP_BUY& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const DataManager& store = Common::Store();
    // The product is looked up by the key in the reply, not taken from _selectData. If it or its
    // text row is not found, there is no result popup, but the sound and the refresh below still
    // follow.
    const Shared<ExShopData> product = store.GetExShopData(reply.result->BuyExShopKeyString);
    const Shared<Table_ShopDesc> text = product ? store.GetTableShopDesc(product->ShopDescKeySTring) : nullptr;
    if (product && text) {
        const Ref<Object> popup = WorldUi::Open(Panel_ExShopBuyMsg::kTemplate, FirstUIRootObject());
        Require(popup, "the exchange's purchase popup is missing");
        const Ref<Panel_ExShopBuyMsg> result = popup->Get<Panel_ExShopBuyMsg>();
        // With Is_RB set, the popup lists the goods delivered with the reply; otherwise it shows
        // the product itself.
        if (text->Is_RB == 1) {
            result->SetResultWebGiveData(product, Ref<Panel_ExShop>(this), reply.result->RewardInfo);
        } else {
            result->SetResultShopData(product, Ref<Panel_ExShop>(this));
        }
    }
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(std::string(kPurchaseSound)), 1, 0, true);
    // The cell took its purchase record when the list was built, and that was null before the
    // first purchase, so it must be fetched again. With a LimitValue of 5, a first purchase of 2
    // brings the cell from 5 left to 3.
    if (_selectCellData)
        _selectCellData->exShopBuyInfo = store.GetExShopBuyInfo(_selectCellData->exShopData->KeyString);
    // The cells are redrawn, not rebuilt, so _selectCellData still belongs to the list and serves
    // a further purchase.
    _reGridShopItem->UpdateAllCellData();
    RefreshConsumableView();
    if (reply.result->RewardInfo && reply.result->RewardInfo->IsSendToMail == 1) {
        ShowMessage(Localization::Get(kSentToMailText), MessageType::OK);
    }
}

}  // namespace corvane
