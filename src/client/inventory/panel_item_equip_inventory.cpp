/*
 * Builds the list of pieces that fit one slot and turns taps and server replies into screen
 * changes. SetEquipPc names the slot and its character before Start, which picks the fitting
 * pieces once into _listInven; later filter changes only refill the grid from those records. A tap
 * runs through ItemSelect to the two detail panes and the equip or take-off button. The buttons
 * send a request and raise the wait message; the reply handlers lower it and close the screen. A
 * change of wearer chains both requests through changeEquip and unquip, shared by the handlers and
 * the EquipOnceTakenOff routine.
 */
#include "client/inventory/panel_item_equip_inventory.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/inventory/model/equip_fit.h"
#include "client/inventory/ui_inven_item.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ItemEquipInventory);

namespace {

constexpr int kChangeQuestion = 851;
constexpr int kQuestionTitle = 293;

}  // namespace

void SendEquipItem(const ClientItemInfo& item, uint64_t pcId, const std::string& pcKey, uint8_t slotNo) {
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_SET_EQUIPITEM(store.AccessToken, store.WID, item.ItemSN, item.InvenCategory, item.InvenPos,
                                      item.ItemKeyString, pcId, pcKey, slotNo);
}

// The wearer is read from the piece and not from the screen's target, so the same request can take
// a piece off another character.
void SendUnequipItem(const ClientItemInfo& item) {
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_UNSET_EQUIPITEM(store.AccessToken, store.WID, item.EquippedPCID, item.ItemSN);
}

Panel_ItemEquipInventory::Panel_ItemEquipInventory() {
    isShow = true;
}

void Panel_ItemEquipInventory::Describe(Binder<Panel_ItemEquipInventory>& b) {
    DescribeItemList(b);
    b.FIELD(_lblItemCount).FIELD(_lblNoItem).FIELD(_goBtnUnEquip).FIELD(_goBtnEquip).FIELD(_goCurrentItemParent);
    b.FIELD(_currentItemName).FIELD(_currentItemDesc).FIELD(_currentItemDetailDesc).FIELD(_goChangeItemParent);
    b.FIELD(_changeItemName).FIELD(_changeItemDesc).FIELD(_changeItemDetailDesc).OPTIONAL(_goItemType);
    b.METHOD(OnBtnEquip).METHOD(OnBtnUnequip);
}

// Only stores the target. Start reads it, so this has to run first. A targetPcId of 0 means no
// character, a targetItemSN of 0 an empty slot, and ITEM_TYPE::__MAX__ lists every kind.
void Panel_ItemEquipInventory::SetEquipPc(ITEM_TYPE searchItemType, uint64_t targetPcId, std::string targetPcKeyString,
                                          uint8_t targetEquipSlotNo, uint64_t targetItemSN) {
    _searchItemType = searchItemType;
    TargetPCID = targetPcId;
    TargetPCKeyString = std::move(targetPcKeyString);
    TargetEquipSlotNo = targetEquipSlotNo;
    TargetItemSN = targetItemSN;
}

ItemToggleInfo& Panel_ItemEquipInventory::ScreenToggles() const {
    return ToggleManager::Instance().Item_Equip;
}

void Panel_ItemEquipInventory::Start() {
    Show(true, false, false);
    AddResources(false);
    // Both buttons are hidden before the list is built, because ItemSelect in the loop below may
    // already show one of them; hiding them later would undo that.
    _goBtnEquip->SetActive(false);
    _goBtnUnEquip->SetActive(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    const DataManager& store = Common::Store();
    Shared<Table_PC> row;
    // With no target character, row stays null and the FitsCharacter test is skipped. clientPcInfo
    // stays null as well.
    if (TargetPCID != 0) {
        clientPcInfo = store.GetMyPCClient(TargetPCID);
        row = store.GetTablePC(TargetPCID);
    }
    PrepareItemList();
    ListenToItemFilters();
    size_t fitting = 0;
    for (const Shared<ClientItemInfo>& item : store.GetAllEquipItem()) {
        const Shared<Table_ItemEquip>& equip = item->TableItemEquip;
        const bool kind = _searchItemType == ITEM_TYPE::__MAX__ || item->ItemType == ToNumber(_searchItemType);
        // Pieces without an equipment row are dropped here, which is why ToogleChangeItem can
        // dereference TableItemEquip without a test of its own.
        if (!equip || !kind || (row && !FitsCharacter(*equip, *row))) continue;
        auto record = std::make_shared<ItemCellInvenItem>();
        record->itemInfo = item;
        // The record owns this callback, so capturing the record itself would make a cycle that
        // keeps it alive for good. The weak pointer breaks the cycle.
        const std::weak_ptr<ItemCellInvenItem> weak = record;
        record->callbackSelect = Bind([this, weak](bool chosen) {
            if (const Record held = weak.lock(); held && chosen) ItemSelect(held);
        });
        _listInven.push_back(record);
        ++fitting;
        // The piece already in the slot starts out chosen. The grid gets its records only in the
        // ToogleChangeItem call after the loop, by which time this one is marked.
        if (item->ItemSN == TargetItemSN) ItemSelect(record);
    }
    ToogleChangeItem();
    // Counts the pieces that fit, whatever the filters hide: 12 fitting pieces and room for 200
    // read "12 / 200" even if only 7 are listed.
    _lblItemCount->SetText(fmt::format("{} / {}", fitting, store.GetInvenMaxCount(INVENTYPE::INVEN_EQUIP)));
    _lblNoItem->GetObject()->SetActive(fitting == 0);
    for (const Ref<Object>& marker : _goItemType) marker->SetActive(false);
    const size_t kind = static_cast<size_t>(ToNumber(_searchItemType));
    // The kind is used as an index into the markers. A kind beyond the list, or an empty list,
    // lights none.
    if (kind < _goItemType.size()) _goItemType[kind]->SetActive(true);
    RefreshEquipInfo();
    EventManager::StartListening(this, &Panel_ItemEquipInventory::HandlePakcetSetEquipItem);
    EventManager::StartListening(this, &Panel_ItemEquipInventory::HandlePakcetUnSetEquipItem);
}

void Panel_ItemEquipInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    // Ends the subscriptions made in Start, so that no later reply is delivered to a destroyed
    // panel.
    EventManager::StopListening(this);
}

// Refills the grid from the same records instead of making new ones, so the chosen mark survives a
// change of filters.
void Panel_ItemEquipInventory::ToogleChangeItem() {
    _gridItemList->ClearItem(false);
    for (const Record& record : _listInven) {
        if (PassesItemFilters(*record->itemInfo->TableItemEquip)) _gridItemList->AddItem(record, false);
    }
    _gridItemList->UpdateAllCellData();
    _gridItemList->SetRepositionNow();
}

// Tapping the held piece again flips it twice: it stays chosen.
void Panel_ItemEquipInventory::ItemSelect(const Record& record) {
    // With A held and B tapped, A goes from true to false here and B from false to true below.
    if (_SelectCellItem) _SelectCellItem->IsSelect = !_SelectCellItem->IsSelect;
    _SelectCellItem = record;
    record->IsSelect = !record->IsSelect;
    _gridItemList->UpdateAllCellData();
    RefreshEquipInfo();
    RefreshEquipBtn(*record->itemInfo);
}

// Fills one of the two panes. The cell is made on first need and kept in the caller's reference
// for later calls; if it can't be made, the texts are still set and the next call tries again.
// Without a piece the pane is hidden and its name and description read "-".
void Panel_ItemEquipInventory::ShowPanel(Ref<UIInvenItem>& cell, const Ref<Object>& parent,
                                         const Shared<ClientItemInfo>& item, Label& name, Label& desc, Label& detail) {
    if (!item || !item->TableItemEquip) {
        parent->SetActive(false);
        name.SetText("-");
        desc.SetText("-");
        detail.SetText("");
        return;
    }
    if (!cell) {
        const Ref<Object> made = ResourceManager::LoadUIPrefab(UIInvenItem::kTemplate)->Instantiate(parent);
        cell = made ? made->Get<UIInvenItem>() : nullptr;
    }
    parent->SetActive(true);
    if (cell) cell->SetItemInfo(item, nullptr);
    name.SetText(item->TableItemEquip->ItemName);
    desc.SetText(Common::GetItemDesc(*item));
    detail.SetText(Common::GetEquipOnlyDetailDesc(*item->TableItemEquip, item->EnchantLevel));
}

void Panel_ItemEquipInventory::RefreshEquipInfo() {
    const DataManager& store = Common::Store();
    ShowPanel(_currentItem, _goCurrentItemParent, TargetItemSN != 0 ? store.GetItem(TargetItemSN) : nullptr,
              *_currentItemName, *_currentItemDesc, *_currentItemDetailDesc);
    // When the held piece is the one in the slot, it is shown only as the current piece and the
    // change pane stays empty.
    const bool other = _SelectCellItem && _SelectCellItem->itemInfo->ItemSN != TargetItemSN;
    ShowPanel(_changeItem, _goChangeItemParent, other ? _SelectCellItem->itemInfo : nullptr, *_changeItemName,
              *_changeItemDesc, *_changeItemDetailDesc);
}

// A character without a slot list has worn nothing yet: every piece offers the equip button.
void Panel_ItemEquipInventory::RefreshEquipBtn(const ClientItemInfo& item) {
    // Looks through all slots of the character, not just the target slot, so a piece worn in
    // another of its slots gets the take-off button too.
    const bool worn = clientPcInfo && std::ranges::any_of(clientPcInfo->PCEquipSlotList, [&](const auto& slot) {
                          return slot && slot->EquippedItemInfo && slot->EquippedItemInfo->ItemSN == item.ItemSN;
                      });
    _goBtnEquip->SetActive(!worn);
    _goBtnUnEquip->SetActive(worn);
}

// Serves both the button and the second step of a change. On that second call the piece must no
// longer name another wearer, or the question would be asked again instead of the request being
// sent.
void Panel_ItemEquipInventory::OnBtnEquip() {
    if (!_SelectCellItem) return;
    const ClientItemInfo& item = *_SelectCellItem->itemInfo;
    if (item.EquippedPCID != 0 && item.EquippedPCID != TargetPCID) return AskChange();
    ShowWaitMessage(true, false);
    SendEquipItem(item, TargetPCID, TargetPCKeyString, TargetEquipSlotNo);
}

void Panel_ItemEquipInventory::AskChange() {
    ShowMessage(Localization::Get(kChangeQuestion), Localization::Get(kQuestionTitle), "", "", "", MessageType::YESNO,
                Bind([this] {
                    // The take-off goes out first; the routine then polls unquip each frame and
                    // calls OnBtnEquip once it is set.
                    OnBtnUnequip();
                    StartRoutine(EquipOnceTakenOff(this), "ChangeEquip");
                }),
                nullptr, nullptr);
}

void Panel_ItemEquipInventory::OnBtnUnequip() {
    if (!_SelectCellItem || _SelectCellItem->itemInfo->EquippedPCID == 0) return;
    const ClientItemInfo& item = *_SelectCellItem->itemInfo;
    ShowWaitMessage(true, false);
    SendUnequipItem(item);
}

void Panel_ItemEquipInventory::CloseDone() {
    SaveToggle();
    KeyListener::GetClass()->DeletePopupObj();
}

// A refused take-off ends the change and leaves the screen open for another try.
void Panel_ItemEquipInventory::HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply) {
    if (reply.result->ErrorCode != 0) {
        ShowWaitMessage(false, false);
        changeEquip = false;
        unquip = false;
        StopRoutine("ChangeEquip");
        return;
    }
    // During a change the wait message stays up, so that it covers the fitting request that
    // follows.
    if (!changeEquip) ShowWaitMessage(false, false);
    unquip = true;
    // The routine still has to send the fitting, so the screen must not close yet;
    // HandlePakcetSetEquipItem closes it.
    if (changeEquip) return;
    CloseDone();
}

void Panel_ItemEquipInventory::HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply) {
    ShowWaitMessage(false, false);
    // A refused fitting keeps the screen open with the held piece still chosen.
    if (reply.result->ErrorCode != 0) return;
    CloseDone();
}

}  // namespace corvane
