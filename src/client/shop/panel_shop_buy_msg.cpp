/*
 * Fills a purchase popup from a shop row and carries the purchase through to its reply.
 * SetShopData or SetResultShopData stores the row, its description and the shop panel, which the
 * button handlers read later. OnBtnBuy runs the capacity checks, then the cash check, and sends
 * the request; PacketHandlerShopBuyCash ends the wait and closes the popup. The base class holds
 * this flow, and the two derived popups supply the picture through ShowIcon, one from sprites and
 * the other from textures.
 */
#include "client/shop/panel_shop_buy_msg.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/service_managers.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/model/shop_rules.h"
#include "client/shop/panel_shop.h"
#include "client/shop/panel_shop_percentage.h"
#include "client/tables/model/const.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(ShopBuyMsgBase);
REGISTER_COMPONENT(Panel_ShopBuyMsg);
REGISTER_COMPONENT(Panel_ShopBuyMsg_BG);

namespace {

// Ids of localized texts: the question asked when the cash is short, the sentence of the result
// view and the refusal for lack of room.
constexpr int kCashShort = 732;
constexpr int kBought = 742;
constexpr int kNoRoom = 791;
constexpr std::string_view kPriceShort = "[c][f10916]";

const DataManager& Store() {
    return Common::Store();
}

bool PaysInCash(const Table_Shop& row) {
    return row.MoneyType == ToNumber(MONEY_TYPE::CASH);
}

// Reads the cash from the store at each call, so a purchase is judged by the balance at the press,
// not by the one the price was drawn with.
bool CashShort(const Table_Shop& row) {
    return !ShopRules::CashPays(row, Store().Cash);
}

double TuningValue(GLOBAL_VALUE_TYPE type) {
    const Shared<Table_GlobalValue> row = Store().GetTableGlobalValue(type);
    return row ? row->Value : 0;
}

// Null when the layout gave no object, so a caller must test the result before filling the popup.
template <class Popup>
Ref<Popup> OpenLayout(std::string_view layout) {
    const Ref<Object> made = WorldUi::Open(layout);
    return made ? made->Get<Popup>() : nullptr;
}

}  // namespace

void ShopBuyMsgBase::Describe(Binder<ShopBuyMsgBase>& b) {
    b.FIELD(_lblShopName).FIELD(_goPriceType).FIELD(_lblPrice).FIELD(_goShopItem).FIELD(_goLackCash);
    b.FIELD(_goResultShopItem).FIELD(_lblItemDesc).FIELD(_lblResultShopName).FIELD(_lblResultPrice);
    b.FIELD(_lblResultDesc).FIELD(_goCash);
    b.METHOD(OnBtnBuy).METHOD(OnBtnCancel).METHOD(OnBtnShopOpen);
}

void ShopBuyMsgBase::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // Paired with StopListening in OnDestroy, so that no reply is delivered to a popup that is
    // gone.
    EventManager::StartListening(this, &ShopBuyMsgBase::PacketHandlerShopBuyCash);
}

void ShopBuyMsgBase::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// A null row changes nothing. A row without a description still fills the popup, with an empty
// name and text and the icon left as it was.
void ShopBuyMsgBase::SetShopData(const Shared<Table_Shop>& row, const Ref<Panel_Shop>& shop) {
    if (!row) return;
    _shopData = row;
    _shopDesc = Store().GetTableShopDesc(row->ShopDescKeyString);
    _panelShop = shop;
    _lblShopName->SetText(_shopDesc ? _shopDesc->ProductName : std::string());
    _lblItemDesc->SetText(_shopDesc ? _shopDesc->NPCDescription : std::string());
    _goShopItem->SetActive(true);
    _goResultShopItem->SetActive(false);
    // Only a price in cash is written; for another money type the price widgets keep the state
    // they had.
    if (PaysInCash(*row)) {
        _goPriceType->SetActive(true);
        const std::string price = Common::ConvertCommaNumber(row->CashCurrency);
        if (CashShort(*row)) {
            _goLackCash->SetActive(false);
            _lblPrice->SetText(std::string(kPriceShort) + price);
        } else {
            _lblPrice->SetText(price);
        }
    }
    if (_shopDesc) ShowIcon(_shopDesc->SellItemIcon, false);
    // Called for every product, not just for a gacha, so the button is also switched off where
    // there are no odds to show.
    ShowOdds(row->ProductType == ToNumber(SHOP_CATEGORY::GACHA));
}

void ShopBuyMsgBase::SetResultShopData(const Shared<Table_Shop>& row, const Ref<Panel_Shop>& shop) {
    if (!row) return;
    _shopData = row;
    _shopDesc = Store().GetTableShopDesc(row->ShopDescKeyString);
    _panelShop = shop;
    const std::string name = _shopDesc ? _shopDesc->ProductName : std::string();
    _lblResultShopName->SetText(name);
    _goLackCash->SetActive(false);
    // Both views live in one popup, so one goes off as the other goes on; SetShopData does the
    // reverse.
    _goShopItem->SetActive(false);
    _goResultShopItem->SetActive(true);
    if (_shopDesc) ShowIcon(_shopDesc->SellItemIcon, true);
    if (PaysInCash(*row)) {
        const std::string price = Common::ConvertCommaNumber(row->CashCurrency);
        _lblResultDesc->SetText(Localization::Format(kBought, price, name, "1"));
        _lblResultPrice->SetText(price);
        _goCash->SetActive(true);
    }
}

// Type and key must both match before `full` counts. With the squad list at Const::MAX_SQUAD_LIST,
// a squad extension shows the refusal and returns true, while another slot product gets false here
// and goes on to its own check. The caller works out `full` beforehand, so the store is read even
// when the key does not match.
bool ShopBuyMsgBase::Refuses(std::string_view key, bool full) {
    if (!_shopData || _shopData->ProductType != ToNumber(SHOP_CATEGORY::SLOT)) return false;
    if (_shopData->SellItemKeyString != key || !full) return false;
    ShowMessage(Localization::Get(kNoRoom), MessageType::OK);
    return true;
}

bool ShopBuyMsgBase::IsCheckSquadSlotCount() {
    return Refuses("Consumable_SquadExt", Store().GetAllSquadInfo().size() == Const::MAX_SQUAD_LIST);
}

bool ShopBuyMsgBase::IsCheckPCInvenSlotCount() {
    return Refuses("Consumable_PCInvenExt",
                   Store().GetInvenMaxCount(INVENTYPE::INVEN_PC) == TuningValue(GLOBAL_VALUE_TYPE::PC_SLOT_MAX_COUNT));
}

// Against the largest size: every account starts at the start size, which would refuse the first extension.
bool ShopBuyMsgBase::IsCheckEquipInvenSlotCount() {
    return Refuses("Consumable_EquipInvenExt", Store().GetInvenMaxCount(INVENTYPE::INVEN_EQUIP) >=
                                                   TuningValue(GLOBAL_VALUE_TYPE::INVEN_EQUIP_COUNT));
}

bool ShopBuyMsgBase::IsCheckPcRestoreSlotCount() {
    // No locked slots left means there is nothing more to open, which counts as full. The two
    // making-slot checks below follow the same rule.
    return Refuses("TestItem_11", Store().GetPcRestoreLockSlotCount() == 0);
}

bool ShopBuyMsgBase::IsCheckPCMakingSlotCount() {
    return Refuses("Consumable_PCMakingExt", Store().GetPCMakerLockSlotCount() == 0);
}

bool ShopBuyMsgBase::IsCheckEquipMakingSlotCount() {
    return Refuses("Consumable_EquipMakingExt", Store().GetEquipMakerLockSlotCount() == 0);
}

void ShopBuyMsgBase::OnBtnBuy() {
    if (!_shopData) return;
    // The chain stops at the first refusal, so one press shows at most one refusal box and sends
    // nothing.
    if (IsCheckSquadSlotCount() || IsCheckPCInvenSlotCount() || IsCheckEquipInvenSlotCount() ||
        IsCheckPcRestoreSlotCount() || IsCheckPCMakingSlotCount() || IsCheckEquipMakingSlotCount()) {
        return;
    }
    if (!PaysInCash(*_shopData)) return;
    if (CashShort(*_shopData)) {
        // Answering no has no action and leaves the popup open. Answering yes starts a routine
        // instead of calling OnBtnShopOpen directly, because the closing has to wait a frame.
        ShowMessage(Localization::Get(kCashShort), MessageType::YESNO,
                    Bind([this] { StartRoutine(OpenCashTabAfterBox(), "OpenCashTab"); }), nullptr);
        return;
    }
    const DataManager& store = Store();
    // Goes up before the request and comes down in PacketHandlerShopBuyCash.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SHOP_BUY_CASH(store.AccessToken, store.WID, _shopData->Key);
}

// The box that asked still heads the back key's stack until the frame ends; the popup closes once it is gone.
Routine ShopBuyMsgBase::OpenCashTabAfterBox() {
    co_await NextFrame();
    OnBtnShopOpen();
}

void ShopBuyMsgBase::OnBtnShopOpen() {
    // Without a shop panel there is no tab to switch, and the popup just closes.
    if (_panelShop) _panelShop->SetTab(SHOP_CATEGORY::CASH);
    OnBack();
}

void ShopBuyMsgBase::OnBtnCancel() {
    OnBack();
}

// The shop has shown the result by now; this popup only closes.
void ShopBuyMsgBase::PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply) {
    // Tracking needs a successful purchase and both rows. A failed one skips it but still ends the
    // wait and closes the popup.
    if (reply.result->ErrorCode == 0 && _shopData && _shopDesc) AppsFlyerManager::TrackingInapp(*_shopData, *_shopDesc);
    ShowWaitMessage(false, false);
    OnBack();
}

void Panel_ShopBuyMsg::Describe(Binder<Panel_ShopBuyMsg>& b) {
    b.FIELD(_sprIcon).FIELD(_sprResultIcon).OPTIONAL(_goBtnPercentage);
    b.METHOD(OnBtnPercentage);
}

Ref<Panel_ShopBuyMsg> Panel_ShopBuyMsg::Open(std::string_view layout) {
    return OpenLayout<Panel_ShopBuyMsg>(layout);
}

void Panel_ShopBuyMsg::ShowIcon(const std::string& name, bool result) {
    WorldUi::SetSprite(result ? _sprResultIcon : _sprIcon, name);
    // Exactly one of the two icons is left active, whichever view was shown before.
    _sprIcon->GetObject()->SetActive(!result);
    _sprResultIcon->GetObject()->SetActive(result);
}

void Panel_ShopBuyMsg::ShowOdds(bool gacha) {
    // The button is bound as optional in Describe, so a layout may do without it.
    if (_goBtnPercentage) _goBtnPercentage->SetActive(gacha);
}

void Panel_ShopBuyMsg::OnBtnPercentage() {
    if (!_shopData) return;
    if (const Ref<Panel_ShopPercentage> odds = WorldUi::OpenScreen<Panel_ShopPercentage>()) {
        // The key of the item sold serves as the gacha key that selects the reward rows.
        odds->BuildPercentList(_shopData->SellItemKeyString);
    }
}

void Panel_ShopBuyMsg_BG::Describe(Binder<Panel_ShopBuyMsg_BG>& b) {
    b.FIELD(_txIcon).FIELD(_txResultIcon);
}

Ref<Panel_ShopBuyMsg_BG> Panel_ShopBuyMsg_BG::Open() {
    return OpenLayout<Panel_ShopBuyMsg_BG>(kTemplate);
}

void Panel_ShopBuyMsg_BG::ShowIcon(const std::string& name, bool result) {
    WorldUi::SetTexture(result ? _txResultIcon : _txIcon, BundleNames::NovelBackground, name);
    _txIcon->GetObject()->SetActive(!result);
    _txResultIcon->GetObject()->SetActive(result);
}

}  // namespace corvane
