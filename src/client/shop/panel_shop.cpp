/*
 * Runs the shop screen from tab choice to purchase result. A clicked tab goes through _changeTabs
 * to ChangeTabTo, an opener's choice through SetTab; both set _curCategory and call
 * RefreshShopData, which makes one ItemCellShopData per product on sale. A cell's buy button calls
 * back through its record into ChooseProduct, which stores the selection and opens a popup or
 * fills the background details. Server replies arrive through EventManager and refresh the chosen
 * record and the cells. _eTabType is the selected tab, while _curCategory decides which list, grid
 * and empty note are used.
 */
#include "client/shop/panel_shop.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/model/shop_rules.h"
#include "client/shop/panel_open_shopbox.h"
#include "client/shop/panel_shop_buy_msg.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/panel_resources.h"
#include "client/world/world_ui.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIShopItem);
REGISTER_COMPONENT(Panel_Shop);

namespace {

constexpr std::string_view kPurchaseSound = "item_purchase";
// The empty-list notes: the cash tab's tells where cash comes from, the bundle tab's why it holds none (bundles are
// sold for money), every other tab's that nothing is on sale.
constexpr int kCashNote = 2201;
constexpr int kEmptyNote = 2202;
constexpr int kBundleNote = 2203;

DataManager& Store() {
    return WorldUi::Store();
}

std::string PriceText(const Table_Shop& row) {
    return Common::ConvertCommaNumber(row.CashCurrency);
}

// A product without a purchase record counts as bought zero times.
bool IsSoldOut(const Table_Shop& row, const Shared<ShopBuyInfo>& bought) {
    return ShopRules::IsSoldOut(row, bought ? bought->BuyCount : 0);
}

// A product's icon is a sprite; a backdrop's is the picture of its backdrop.
void SetProductIcon(const Ref<Image>& image, const std::string& name) {
    // The picture is tried only if no sprite has this name and the backdrop bundle is found. If
    // the picture cannot be loaded either, the name still goes to SetSprite.
    if (!Assets::Find<Sprite>(name) && Assets::FindBundle(BundleNames::NovelBackground)) {
        if (Shared<Texture> picture = ResourceManager::LoadOptionalTexture(BundleNames::NovelBackground, name)) {
            image->Art = Sprite::FromTexture(std::move(picture));
            return;
        }
    }
    WorldUi::SetSprite(image, name);
}

void PlayUiSound(std::string_view clip) {
    // Without a sound manager the clip is skipped and the purchase display goes on.
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    if (sound) sound->PlaySFXUI(sound->LoadAudioSFX(std::string(clip)));
}

}  // namespace

void UIShopItem::Describe(Binder<UIShopItem>& b) {
    b.FIELD(_lblName).FIELD(_lblPrice).OPTIONAL(_lblTime).OPTIONAL(_lblLimit).OPTIONAL(_lblMoney).FIELD(_lblAmount);
    b.FIELD(_sprItemIcon).OPTIONAL(_goLimit).OPTIONAL(_goEvent).FIELD(_goCash).FIELD(_goNotice).FIELD(_goSoldOut);
    b.FIELD(_goAmount);
    b.METHOD(OnBtnBuy);
}

void UIShopItem::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellShopData>(record);
    // Nothing in the cell is touched until the record, its product and its text row are all found.
    if (!cell || !cell->shopData) return;
    const Table_Shop& row = *cell->shopData;
    const Shared<Table_ShopDesc> desc = Store().GetTableShopDesc(row.ShopDescKeyString);
    if (!desc) return;
    // The cell may have shown another product before, so product and action are replaced together;
    // OnBtnBuy then sends the product on display.
    mShopData = cell->shopData;
    callbackSend = cell->callbackSend;
    _lblName->SetText(desc->ProductName);
    _goCash->SetActive(true);
    if (_lblMoney) _lblMoney->SetText("");
    _lblPrice->SetText(PriceText(row));
    // The list shows no sale period.
    if (_goEvent) _goEvent->SetActive(false);
    if (_goLimit) _goLimit->SetActive(false);
    if (_lblTime) _lblTime->GetObject()->SetActive(false);
    SetProductIcon(_sprItemIcon, desc->SellItemIcon);
    _goNotice->SetActive(Store().IsReddotShopItem(cell->shopData));
    ShowLimit(row, cell->shopBuyInfo);
}

void UIShopItem::ShowLimit(const Table_Shop& row, const Shared<ShopBuyInfo>& bought) {
    // Limit type 0 means no limit, so neither the remaining amount nor the sold-out mark applies.
    // Each of the three outcomes sets both objects, because a reused cell still has the state of
    // its former product.
    if (row.LimitType == 0) {
        _goAmount->SetActive(false);
        _goSoldOut->SetActive(false);
        return;
    }
    if (IsSoldOut(row, bought)) {
        _goSoldOut->SetActive(true);
        _goAmount->SetActive(false);
        return;
    }
    // The label shows what is left: a limit of 5 with 2 bought gives "3", and with no purchase
    // record "5".
    _lblAmount->SetText(std::to_string(row.LimitValue - (bought ? bought->BuyCount : 0)));
    _goAmount->SetActive(true);
    _goSoldOut->SetActive(false);
}

void UIShopItem::OnBtnBuy() {
    // The sold-out mark doubles as the lock on buying, so ShowLimit has to keep it correct.
    if (!callbackSend || _goSoldOut->IsActiveSelf() || !mShopData) return;
    // A copy is called because choosing a product may refill this cell, which would replace
    // callbackSend while it runs.
    const Callback<void(Shared<Table_Shop>)> send = callbackSend;
    send(mShopData);
}

void Panel_Shop::Describe(Binder<Panel_Shop>& b) {
    b.FIELD(_Tabs).OPTIONAL(_toggleTab).FIELD(_notice).FIELD(_reGrid).FIELD(_reGridBg).FIELD(_reScrollView);
    b.FIELD(_reScrollViewBg).FIELD(_goShopNone).OPTIONAL(_lblShopNone).FIELD(_goNormalShop).FIELD(_goBgShop);
    b.FIELD(_lblBgItemName).FIELD(_lblBgItemDesc).FIELD(_txBgItem).FIELD(_lblBgItemPrice).FIELD(_goEnableBuy);
    b.FIELD(_goItemBgInfo);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnItemBgBuy).METHOD(OnBack);
}

void Panel_Shop::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    if (const Ref<Object> bar = AddResources(false)) {
        if (const Ref<Panel_Resources> resources = bar->Get<Panel_Resources>()) resources->ButtonOff();
    }
    const DataManager& store = Store();
    ShowWaitMessage(true, false);
    // The tab is listed below from the data at hand without waiting for this reply. The reply
    // handler takes down the wait message and, on success, lists the category again.
    C2WPacket::Send_C2W_SHOP_CHECK_VER(store.AccessToken, store.WID, store.Version);
    EventManager::StartListening(this, &Panel_Shop::PacketHandlerShopCheckVer);
    EventManager::StartListening(this, &Panel_Shop::PacketHandlerShopBuyCash);
    // Every dot goes off first, including those past the last category; the next loop lights those
    // whose category has something new.
    for (const Ref<Object>& dot : _notice) {
        if (dot) dot->SetActive(false);
    }
    for (size_t k = 0; k < _notice.size() && k < kTabs; ++k) {
        if (_notice[k] && store.IsReddotShopCategory(static_cast<SHOP_CATEGORY>(k))) _notice[k]->SetActive(true);
    }
    // The entries must follow the numeric order of SHOP_CATEGORY, because Start and OnBtnClickTab
    // use the category as the index. A new category needs its action at its own position.
    _changeTabs = {&Panel_Shop::ChangeTabCash,     &Panel_Shop::ChangeTabBundle, &Panel_Shop::ChangeTabEvent,
                   &Panel_Shop::ChangeTabResource, &Panel_Shop::ChangeTabTicket, &Panel_Shop::ChangeTabMatrial,
                   &Panel_Shop::ChangeTabSlot,     &Panel_Shop::ChangeTabGotcha, &Panel_Shop::ChangeTabBg};
    // The tab shown lights up quietly: its list is the tab action's to build.
    if (const Ref<Toggle> toggle = ToggleOf(_eTabType)) toggle->Set(true, false);
    (this->*_changeTabs[static_cast<size_t>(_eTabType)])();
}

Ref<Toggle> Panel_Shop::ToggleOf(SHOP_CATEGORY category) const {
    const auto k = static_cast<size_t>(category);
    if (k < _toggleTab.size() && _toggleTab[k]) return _toggleTab[k];
    return k < _Tabs.size() && _Tabs[k] ? _Tabs[k]->Get<Toggle>() : nullptr;
}

void Panel_Shop::OnDestroy() {
    Panel_Base::OnDestroy();
    // Replies must not reach a panel that is gone.
    EventManager::StopListening(this);
}

void Panel_Shop::OnEscBack(Callback<> closed) {
    // The action is copied before the base class closes the screen, since the panel's members may
    // not be usable afterwards.
    const Callback<> back = _callbackBack;
    Panel_Base::OnEscBack(std::move(closed));
    if (back) back();
}

// Does not touch _eTabType or the toggles: Start and OnBtnClickTab have settled the tab before
// they get here.
void Panel_Shop::ChangeTabTo(SHOP_CATEGORY category) {
    _curCategory = category;
    const auto k = static_cast<size_t>(category);
    if (k < _notice.size() && _notice[k]) _notice[k]->SetActive(false);
    RefreshShopData();
    // Only now: the rows just listed keep their "new" marks until the next rebuild.
    Store().RemoveReddotShopCategory(category);
}

void Panel_Shop::SetTab(SHOP_CATEGORY category) {
    // The tab is chosen before its toggle reports, so that the report selects nothing a second time: SetTab neither
    // hides the dot nor clears the new rows.
    _eTabType = category;
    // Every toggle is switched off before the chosen one goes on, so two tabs are not lit
    // together. StartsActive is written as well because openers call this before the shop has
    // started.
    for (size_t k = 0; k < kTabs; ++k) {
        const Ref<Toggle> toggle = ToggleOf(static_cast<SHOP_CATEGORY>(k));
        if (!toggle) continue;
        toggle->StartsActive = false;
        toggle->Set(false, true);
    }
    if (const Ref<Toggle> chosen = ToggleOf(category)) {
        chosen->StartsActive = true;
        chosen->Set(true, true);
    }
    _curCategory = category;
    RefreshShopData();
}

void Panel_Shop::OnBtnClickTab(const Ref<Object>& tab) {
    if (!tab) return;
    for (size_t i = 0; i < _Tabs.size() && i < kTabs; ++i) {
        // Tabs are matched by object name, so the names must differ; with two alike, the first
        // would be chosen for both.
        if (!_Tabs[i] || _Tabs[i]->Name() != tab->Name()) continue;
        const auto chosen = static_cast<SHOP_CATEGORY>(i);
        if (chosen == _eTabType) return;
        // The scroll view has to be reset before the tab action, which changes _curCategory and
        // with it the view that CurrentScrollView returns. Going from backgrounds to cash resets
        // the background list, the one being left.
        if (const Ref<UIReuseScrollView>& shown = CurrentScrollView()) shown->ResetPosition();
        _eTabType = chosen;
        if (_changeTabs[i]) (this->*_changeTabs[i])();
        return;
    }
}

const Ref<UIReuseGrid>& Panel_Shop::CurrentReGrid() const {
    return _curCategory == SHOP_CATEGORY::BACKGROUND ? _reGridBg : _reGrid;
}

const Ref<UIReuseScrollView>& Panel_Shop::CurrentScrollView() const {
    return _curCategory == SHOP_CATEGORY::BACKGROUND ? _reScrollViewBg : _reScrollView;
}

// The text depends on _curCategory, so the category must be set before this is called.
void Panel_Shop::ShowEmptyNote(bool show) {
    _goShopNone->SetActive(show);
    if (show && _lblShopNone) {
        const int note = _curCategory == SHOP_CATEGORY::CASH     ? kCashNote
                         : _curCategory == SHOP_CATEGORY::BUNDLE ? kBundleNote
                                                                 : kEmptyNote;
        _lblShopNone->SetText(Localization::Get(note));
    }
}

// Rebuilds the list for _curCategory from the store. It drops the old records and the selection,
// so callers must not count on SelectedProduct afterwards.
void Panel_Shop::RefreshShopData() {
    const bool background = _curCategory == SHOP_CATEGORY::BACKGROUND;
    _goNormalShop->SetActive(!background);
    _goBgShop->SetActive(background);
    const Ref<UIReuseGrid>& grid = CurrentReGrid();
    // These references pick the template and the flag that belong to the chosen grid, so the code
    // below serves both lists.
    Shared<Template>& cell = background ? _cellTemplateBg : _cellTemplate;
    bool& ready = background ? _gridBgReady : _gridReady;
    // Each grid gets its cell maker once, the first time its list is shown; later rebuilds only
    // exchange the records.
    if (!ready) {
        cell = ResourceManager::LoadUIPrefab(background ? UIShopItem::kTemplateBg : UIShopItem::kTemplate);
        // The maker is kept by the grid after this call returns, so it holds its own copies
        // instead of the references above.
        const Ref<UIReuseGrid> parent = grid;
        const Shared<Template> made = cell;
        grid->InitData([parent, made] { return made ? made->Instantiate(parent->GetObject()) : nullptr; });
        ready = true;
    }
    // Each rebuild starts with nothing chosen, so that the background details never offer another tab's product.
    _selectCellData = nullptr;
    _selectData = nullptr;
    grid->ClearItem(false);
    grid->ActiveInit();
    _records.clear();
    // The note starts visible and the first product listed hides it. It thus stays up both for an
    // empty category and for one whose rows are all filtered out, and the details panel below
    // relies on that state.
    ShowEmptyNote(true);

    DataManager& store = Store();
    Records<Table_Shop> rows = store.GetTableShop(_curCategory);
    ShopRules::OrderProducts(rows);
    std::shared_ptr<ItemCellShopData> first;
    for (const Shared<Table_Shop>& row : rows) {
        // A product without its text row would show another's name and price: it is left out.
        if (row->IsSale != 1 || !store.GetTableShopDesc(row->ShopDescKeyString)) continue;
        ShowEmptyNote(false);
        auto record = std::make_shared<ItemCellShopData>();
        record->shopData = row;
        record->shopBuyInfo = store.GetShopBuyInfo(row->Key);
        // The record owns this callback, so a strong pointer inside it would keep the record alive
        // for good. After a rebuild the weak pointer may give null, and ChooseProduct accepts
        // that.
        const std::weak_ptr<ItemCellShopData> weak = record;
        record->callbackSend = Bind([this, weak](Shared<Table_Shop> chosen) { ChooseProduct(chosen, weak.lock()); });
        grid->AddItem(record, false);
        _records.push_back(record);
        if (!first) first = record;
    }
    // Only backgrounds choose a product by themselves, to give the details something to show; on
    // an ordinary tab the same call would open a purchase popup.
    if (background && first) ChooseProduct(first->shopData, first);
    _goItemBgInfo->SetActive(background && !_goShopNone->IsActiveSelf());
    grid->UpdateAllCellData();
    grid->SetRepositionNow();
}

// A skin product gets the skin popup on any tab. Otherwise a background just fills the details,
// where buying is a separate button, and every other product opens the standard popup.
void Panel_Shop::ChooseProduct(const Shared<Table_Shop>& row, const std::shared_ptr<ItemCellShopData>& record) {
    if (!row) return;
    _selectData = row;
    _selectCellData = record;
    const Shared<Table_ShopDesc> desc = Store().GetTableShopDesc(row->ShopDescKeyString);
    std::string_view layout = Panel_ShopBuyMsg::kTemplate;
    if (desc && desc->Is_SkinItem == 1) {
        layout = Panel_ShopBuyMsg::kTemplateSkin;
    } else if (_curCategory == SHOP_CATEGORY::BACKGROUND) {
        RefreshBgShopInfo();
        return;
    }
    if (const Ref<Panel_ShopBuyMsg> popup = Panel_ShopBuyMsg::Open(layout))
        popup->SetShopData(row, Ref<Panel_Shop>(this));
}

void Panel_Shop::RefreshSelectedRecord() {
    // The record holds the purchase state from when it was made, so it must be renewed before
    // anything tests the limit again.
    if (_selectCellData && _selectData) _selectCellData->shopBuyInfo = Store().GetShopBuyInfo(_selectData->Key);
}

void Panel_Shop::RefreshBgShopInfo() {
    if (!_selectData) return;
    const Table_Shop& row = *_selectData;
    const Shared<Table_ShopDesc> desc = Store().GetTableShopDesc(row.ShopDescKeyString);
    _lblBgItemName->SetText(desc ? desc->ProductName : std::string());
    _lblBgItemDesc->SetText(desc ? desc->NPCDescription : std::string());
    _lblBgItemPrice->SetText(PriceText(row));
    // Without a text row the name and description are emptied, but the picture stays as it was.
    if (desc) WorldUi::SetTexture(_txBgItem, BundleNames::NovelBackground, desc->SellItemIcon);
    if (row.LimitType == 0) {
        _goEnableBuy->SetActive(true);
        return;
    }
    // Renewed before the test, so that a purchase just made counts and the buy button goes off
    // once the limit is reached.
    RefreshSelectedRecord();
    const Shared<ShopBuyInfo> bought = _selectCellData ? _selectCellData->shopBuyInfo : nullptr;
    _goEnableBuy->SetActive(!IsSoldOut(row, bought));
}

void Panel_Shop::OnBtnItemBgBuy() {
    if (!_selectData) return;
    if (const Ref<Panel_ShopBuyMsg_BG> popup = Panel_ShopBuyMsg_BG::Open()) {
        popup->SetShopData(_selectData, Ref<Panel_Shop>(this));
    }
}

void Panel_Shop::ShowBuyResult(const std::string& key) {
    const Shared<Table_Shop> row = Store().GetTableShop(key);
    // An unknown product key shows no result and plays no sound.
    if (!row) return;
    if (_curCategory == SHOP_CATEGORY::BACKGROUND) {
        if (const Ref<Panel_ShopBuyMsg_BG> popup = Panel_ShopBuyMsg_BG::Open()) {
            popup->SetResultShopData(row, Ref<Panel_Shop>(this));
        }
        // The background details stay on screen, so their buy button is brought up to date here.
        RefreshBgShopInfo();
    } else if (const Ref<Panel_ShopBuyMsg> popup = Panel_ShopBuyMsg::Open(Panel_ShopBuyMsg::kTemplate)) {
        popup->SetResultShopData(row, Ref<Panel_Shop>(this));
    }
    PlayUiSound(kPurchaseSound);
}

void Panel_Shop::PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply) {
    const ShopBuyResult& result = *reply.result;
    // A failed purchase leaves the list and the selection unchanged.
    if (result.ErrorCode != 0) return;
    if (result.IsGacha != 0) {
        if (const Ref<Panel_Open_shopbox> box = WorldUi::OpenScreen<Panel_Open_shopbox>()) {
            box->SetShopGotcha(reply.result);
        }
    } else {
        ShowBuyResult(result.BuyShopKeyString);
    }
    // The record comes first because the cells read their remaining amount from it: one more
    // purchase at "3" left then shows "2". Records of other products keep the state they were
    // listed with.
    RefreshSelectedRecord();
    CurrentReGrid()->UpdateAllCellData();
}

void Panel_Shop::PacketHandlerShopCheckVer(const W2C_SHOP_CHECK_VER& reply) {
    // The wait message is removed before the error test, so a failed check does not leave it
    // covering the shop; the list built in Start then stays.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshShopData();
}

}  // namespace corvane
