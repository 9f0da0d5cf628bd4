/*
 * Runs one equipment grid in three modes, set by _invenType: the warehouse, the choice of a piece
 * to enchant and the choice of pieces to take apart. SetEnchant or SetDisassemble picks the mode
 * before Start; without either it is the warehouse. ToogleChangeItem rebuilds the grid from
 * SourceItems on each change of filter, and taps reach ItemSelect, which branches on the mode. The
 * enchant mode answers its callback on the first tap, the disassemble mode gathers pieces in
 * _listDisSelectedItem until HandOver, and the warehouse sends lock requests for the chosen piece.
 */
#include "client/inventory/panel_item_inventory.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ItemInventory);

namespace {

constexpr int kDisassembleTip = 1221;
constexpr int kSelectionFull = 819;
constexpr int kDisassembleQuestion = 294;
constexpr int kQuestionTitle = 293;
// The lowest enchant level that makes OnBtnMatrialDecision ask first: a piece at 1 passes without
// a question, one at 2 does not.
constexpr int kQuestionedEnchantLevel = 2;

// Compares serial numbers and not pointers, so a piece counts as held even when the list has it as
// a different object.
bool Holds(const Records<ClientItemInfo>& items, const ClientItemInfo& item) {
    return std::ranges::any_of(items, [&](const Shared<ClientItemInfo>& held) { return held->ItemSN == item.ItemSN; });
}

}  // namespace

Panel_ItemInventory::Panel_ItemInventory() {
    isShow = true;
}

void Panel_ItemInventory::Describe(Binder<Panel_ItemInventory>& b) {
    DescribeItemList(b);
    b.FIELD(_goLock).FIELD(_goUnLock).FIELD(_lblItemCount).FIELD(_lblNoItem).FIELD(_goConfirm);
    b.FIELD(_toggleEquippedHide).FIELD(_lblTip);
    b.METHOD(OnBtnLock).METHOD(OnBtnUnLock).METHOD(OnBtnEquippedHide).METHOD(OnBtnMatrialDecision);
}

// Sets the mode as well as the callback, so it has to run before Start, which lays out the screen
// by the mode.
void Panel_ItemInventory::SetEnchant(Callback<void(Shared<ClientItemInfo>)> callback) {
    callbackEnchantSelect = std::move(callback);
    _invenType = INVENTYPE::INVENTYPE_EQUIP_ENCHANT;
}

void Panel_ItemInventory::SetDisassemble(const Records<ClientItemInfo>& listSelectedItem,
                                         Callback<void(Records<ClientItemInfo>)> callback) {
    callbackDisassemble = std::move(callback);
    // The caller's earlier selection is added to the list, and ToogleChangeItem marks these pieces
    // as chosen when the grid is built.
    _listDisSelectedItem.insert(_listDisSelectedItem.end(), listSelectedItem.begin(), listSelectedItem.end());
    _invenType = INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE;
}

ItemToggleInfo& Panel_ItemInventory::ScreenToggles() const {
    ToggleManager& toggles = ToggleManager::Instance();
    switch (_invenType) {
        case INVENTYPE::INVENTYPE_EQUIP_ENCHANT: return toggles.Item_EnchantTarget;
        case INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE: return toggles.Item_Diassemble;
        case INVENTYPE::INVENTYPE_WAREHOUSE: break;
    }
    return toggles.Item_Lobby;
}

void Panel_ItemInventory::Start() {
    Show(true, false, false);
    AddResources(false);
    // All mode-dependent controls start hidden. The confirm button returns below for disassembly,
    // the toggle in ToogleChangeItem for the warehouse, and a lock button once a warehouse piece
    // is tapped.
    for (const Ref<Object>& hidden : {_goConfirm, _goLock, _goUnLock, _toggleEquippedHide->GetObject()}) {
        hidden->SetActive(false);
    }
    KeyListener::GetClass()->AddPopupObj(GetObject());
    PrepareItemList();
    ListenToItemFilters();
    const DataManager& store = Common::Store();
    const bool disassemble = _invenType == INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE;
    // In the warehouse this takes worn pieces in even while the toggle hides them from the grid.
    const Records<ClientItemInfo> counted = disassemble ? store.GetAllItemWithOutAction() : store.GetAllEquipItem();
    _goConfirm->SetActive(disassemble);
    _lblTip->SetText(disassemble ? Localization::Get(kDisassembleTip) : std::string());
    ToogleChangeItem();
    // The count is of the whole source, filters aside, and stays as it was when the screen opened.
    _lblItemCount->SetText(
        fmt::format("{} / {}", counted.size(), store.GetInvenMaxCount(corvane::INVENTYPE::INVEN_EQUIP)));
    _lblNoItem->GetObject()->SetActive(counted.empty());
    EventManager::StartListening(this, &Panel_ItemInventory::HandlePakcetItemLockChangeState);
}

void Panel_ItemInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    // Drops the callback together with whatever it captured, in case the screen closes without a
    // choice.
    callbackEnchantSelect = nullptr;
}

// In the warehouse the answer depends on the toggle, so the toggle has to show the saved option
// before this is called.
Records<ClientItemInfo> Panel_ItemInventory::SourceItems() const {
    const DataManager& store = Common::Store();
    switch (_invenType) {
        case INVENTYPE::INVENTYPE_WAREHOUSE:
            return _toggleEquippedHide->IsOn() ? store.GetAllEquipItemNotEquipped() : store.GetAllEquipItem();
        case INVENTYPE::INVENTYPE_EQUIP_ENCHANT: return store.GetAllEquipItem();
        case INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE: break;
    }
    return store.GetAllItemWithOutAction();
}

// Makes new records on each call, so marks on the old ones are lost; in disassembly they are
// restored from _listDisSelectedItem.
void Panel_ItemInventory::ToogleChangeItem() {
    _gridItemList->ClearItem(false);
    _listCurFilter.clear();
    if (_invenType == INVENTYPE::INVENTYPE_WAREHOUSE) {
        _toggleEquippedHide->GetObject()->SetActive(true);
        // Must come before SourceItems below, which reads this toggle to decide whether worn
        // pieces are listed.
        _toggleEquippedHide->Set(GameOption::EquippedHide, false);
    }
    for (const Shared<ClientItemInfo>& item : SourceItems()) {
        if (!item->TableItemEquip || !PassesItemFilters(*item->TableItemEquip)) continue;
        auto record = std::make_shared<ItemCellInvenItem>();
        record->itemInfo = item;
        // The record holds the callbacks, so they keep only a weak pointer to it; a shared one
        // would form a cycle and never be freed.
        const std::weak_ptr<ItemCellInvenItem> weak = record;
        record->callbackSelect = Bind([this, weak](bool) {
            if (const auto held = weak.lock()) ItemSelect(held);
        });
        if (_invenType == INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE) {
            record->callbackDoubleClick = Bind([this, weak] {
                if (const auto held = weak.lock()) SelectAllAlike(held);
            });
            record->IsSelect = Holds(_listDisSelectedItem, *item);
        }
        record->IsLockView = _invenType == INVENTYPE::INVENTYPE_WAREHOUSE;
        _gridItemList->AddItem(record, false);
        // Keeps the records that pass the filters, in grid order, for SelectAllAlike to walk.
        _listCurFilter.push_back(record);
    }
    _gridItemList->UpdateAllCellData();
    _gridItemList->SetRepositionNow();
}

void Panel_ItemInventory::ItemSelect(const std::shared_ptr<ItemCellInvenItem>& record) {
    const bool disassemble = _invenType == INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE;
    // The limit stops only additions. A piece that is already in the selection can still be tapped
    // off when the list is full.
    if (disassemble && !Holds(_listDisSelectedItem, *record->itemInfo) &&
        _listDisSelectedItem.size() >= Const::MAX_ITEM_DISASSEMBLE_CLIENT) {
        ShowMessage(Localization::Get(kSelectionFull), MessageType::OK);
        return;
    }
    // A second tap on the chosen piece clears it and flips it back: it stays chosen.
    if (_invenType == INVENTYPE::INVENTYPE_WAREHOUSE && _oldCellItem) _oldCellItem->IsSelect = false;
    _oldCellItem = _selectCellItem = record;
    record->IsSelect = !record->IsSelect;
    _gridItemList->UpdateAllCellData();
    if (disassemble) {
        // Keeps the list in step with the mark flipped above: a piece found by its serial number
        // is removed, any other is added.
        const auto held = std::ranges::find_if(_listDisSelectedItem, [&](const Shared<ClientItemInfo>& item) {
            return item->ItemSN == record->itemInfo->ItemSN;
        });
        if (held != _listDisSelectedItem.end()) {
            _listDisSelectedItem.erase(held);
        } else {
            _listDisSelectedItem.push_back(record->itemInfo);
        }
    }
    if (_invenType == INVENTYPE::INVENTYPE_EQUIP_ENCHANT && callbackEnchantSelect) {
        // The callback is copied and cleared before it is called, so it can answer only once, even
        // if the call leads back here.
        const auto answer = callbackEnchantSelect;
        callbackEnchantSelect = nullptr;
        answer(record->itemInfo);
        return OnBack();
    }
    if (_invenType == INVENTYPE::INVENTYPE_WAREHOUSE) RefreshItemLock();
}

// Adds every listed piece with the tapped piece's key; pieces hidden by the filters are not
// touched. It never removes any, and pieces already chosen take no further room. With room for two
// and three more alike, two are added, then the message appears once and the loop ends.
void Panel_ItemInventory::SelectAllAlike(const std::shared_ptr<ItemCellInvenItem>& tapped) {
    for (const std::shared_ptr<ItemCellInvenItem>& record : _listCurFilter) {
        if (record->itemInfo->ItemKeyString != tapped->itemInfo->ItemKeyString) continue;
        const bool chosen = Holds(_listDisSelectedItem, *record->itemInfo);
        if (!chosen && _listDisSelectedItem.size() >= Const::MAX_ITEM_DISASSEMBLE_CLIENT) {
            ShowMessage(Localization::Get(kSelectionFull), MessageType::OK);
            break;
        }
        record->IsSelect = true;
        if (!chosen) _listDisSelectedItem.push_back(record->itemInfo);
    }
    // Also reached after the limit stops the loop, so the pieces marked before it are still
    // redrawn.
    _gridItemList->UpdateAllCellData();
}

// Shows the button for the opposite state: a piece with IsLock 1 offers unlock, any other value
// offers lock.
void Panel_ItemInventory::RefreshItemLock() {
    const bool locked = !_selectCellItem || _selectCellItem->itemInfo->IsLock == 1;
    _goLock->SetActive(!locked);
    _goUnLock->SetActive(locked);
}

// The state is 1 to lock and 0 to unlock. Nothing changes on screen until the reply arrives.
void Panel_ItemInventory::SendLock(uint8_t state) {
    if (!_selectCellItem) return;
    const DataManager& store = Common::Store();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_ITEMLOCK_CHANGE_STATE(store.AccessToken, store.WID, _selectCellItem->itemInfo->ItemSN, state);
}

void Panel_ItemInventory::OnBtnLock() {
    SendLock(1);
}

void Panel_ItemInventory::OnBtnUnLock() {
    SendLock(0);
}

void Panel_ItemInventory::HandlePakcetItemLockChangeState(const W2C_ITEMLOCK_CHANGE_STATE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // The button is chosen from the piece's own IsLock and not from the reply, so the record must
    // already carry the new state when this runs.
    RefreshItemLock();
    _gridItemList->UpdateAllCellData();
}

void Panel_ItemInventory::OnBtnEquippedHide() {
    // The option is saved before the rebuild because ToogleChangeItem sets the toggle from it; the
    // other way round, the old option would undo the tap.
    GameOption::EquippedHide = _toggleEquippedHide->IsOn();
    GameOption::SaveSetting();
    ToogleChangeItem();
}

void Panel_ItemInventory::OnBtnMatrialDecision() {
    if (_invenType != INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE) return;
    // One piece at the questioned enchant level or of at least the CHARACTER_S_RANK grade is
    // enough to ask. An empty selection has none, so it is handed over at once as an empty list.
    const bool precious = std::ranges::any_of(_listDisSelectedItem, [](const Shared<ClientItemInfo>& item) {
        return item->EnchantLevel >= kQuestionedEnchantLevel || Common::GetItemGrade(*item) >= Const::CHARACTER_S_RANK;
    });
    if (!precious) return HandOver();
    ShowMessage(Localization::Get(kDisassembleQuestion), Localization::Get(kQuestionTitle), "", "", "",
                MessageType::YESNO, Bind([this] { HandOver(); }), nullptr, nullptr);
}

// Taking the callback out first means that a second call can't answer again. The screen goes back
// even when there is no callback.
void Panel_ItemInventory::HandOver() {
    const auto answer = callbackDisassemble;
    callbackDisassemble = nullptr;
    if (answer) answer(_listDisSelectedItem);
    OnBack();
}

}  // namespace corvane
