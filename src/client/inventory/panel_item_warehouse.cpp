/*
 * Runs one grid of equipment cells in three modes: answering with an enchant target, equipping a
 * character's slot, or gathering enchant materials. A Set method fixes the mode and its target
 * before Start, which reads them to choose, filter and preselect the cells. A tap arrives in
 * ItemSelect; the two enchant modes answer through a callback that is cleared before it runs,
 * while the equip mode sends a request and waits for its reply handler. Sorting and filtering work
 * on the same cells and leave their selection alone.
 */
#include "client/inventory/panel_item_warehouse.h"

#include <algorithm>
#include <array>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_item_equip_inventory.h"
#include "client/inventory/ui_inven_item.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/format.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ItemWarehouse);

namespace {

// The grade OnBtnBRankSelect picks out.
constexpr int kBGrade = 2;

// The four values of a cell that the sort orders combine, each order ranking them differently.
struct Keys {
    int grade, use, level, type;
};

Keys KeysOf(const UIInvenItem& view) {
    return {view.GetRank(), view.GetUse(), view.GetEnchantLevel(), view.GetItemType()};
}

// With f the direction: -f when a's key is larger, f when smaller, the next key on a tie.
template <size_t N>
int Compare(const std::array<int, N>& a, const std::array<int, N>& b, int f) {
    // The first differing key decides. With f = 1, {3, 0} against {2, 5} gives -1, so the larger
    // first key goes in front; with f = -1 the same pair gives 1.
    for (size_t i = 0; i < N; ++i) {
        if (a[i] > b[i]) return -f;
        if (a[i] < b[i]) return f;
    }
    return 0;
}

}  // namespace

Panel_ItemWarehouse::Panel_ItemWarehouse() {
    isShow = true;
}

void Panel_ItemWarehouse::Describe(Binder<Panel_ItemWarehouse>& b) {
    b.FIELD(_lblItemCount).FIELD(_lblNoItem).FIELD(_gridItemList).FIELD(_goEnchantMatBRankSelect);
    b.FIELD(_goEnchantMatDecision).FIELD(_toggleItemGrade).FIELD(_toggleItemType);
    b.METHOD(OnBtnEquip).METHOD(OnBtnUnequip).METHOD(OnBtnBRankSelect).METHOD(OnBtnMatrialDecision);
    b.METHOD(OnBtnSortRank).METHOD(OnBtnSortType).METHOD(OnBtnSortLevel).METHOD(OnBtnSortUse);
    b.METHOD(ToogleChangeItem).METHOD(onReposition).METHOD(MemeberCheck).METHOD(OnBack);
}

// Has to run before Start, which loads the character by targetPcId and filters the list by
// searchItemType. A targetItemSN of 0 means no piece is preselected.
void Panel_ItemWarehouse::SetEquipPc(ITEM_TYPE searchItemType, uint64_t targetPcId, std::string targetPcKeyString,
                                     uint8_t targetEquipSlotNo, uint64_t targetItemSN) {
    _invenType = INVENTYPE::INVENTYPE_EQUIP_ITEM;
    _searchItemType = searchItemType;
    TargetPCID = targetPcId;
    TargetPCKeyString = std::move(targetPcKeyString);
    TargetEquipSlotNo = targetEquipSlotNo;
    TargetItemSN = targetItemSN;
}

void Panel_ItemWarehouse::SetEnchant(Callback<void(Shared<ClientItemInfo>)> callback) {
    _invenType = INVENTYPE::INVENTYPE_EQUIP_ENCHANT;
    callbackEnchantSelect = std::move(callback);
}

void Panel_ItemWarehouse::SetMaterial(Shared<ItemInfo> targetItem, const Records<ItemInfo>& needItem,
                                      Callback<void(Records<ClientItemInfo>)> callback) {
    _invenType = INVENTYPE::INVENTYPE_EQUIP_MATRIAL;
    _TargetEnchantItem = std::move(targetItem);
    // Appends to what is already held. Start uses these records only to mark the matching cells as
    // selected.
    _EnchantNeed.insert(_EnchantNeed.end(), needItem.begin(), needItem.end());
    callbackEnchantMat = std::move(callback);
}

void Panel_ItemWarehouse::Start() {
    Show(true, false, false);
    AddResources(false);
    const bool materials = _invenType == INVENTYPE::INVENTYPE_EQUIP_MATRIAL;
    _goEnchantMatBRankSelect->SetActive(materials);
    _goEnchantMatDecision->SetActive(materials);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    _gridItemList->Order = corvane::CellOrder::Custom;
    // Installs the starting order before the cells are made, so the first layout already uses it.
    ApplyOrder();
    _gridItemList->Repositioned = Bind([this] { onReposition(); });
    const DataManager& store = Common::Store();
    // Without a character id clientPcInfo stays null, and EquipStep then takes no piece for the
    // character's own.
    if (TargetPCID != 0) clientPcInfo = store.GetMyPCClient(TargetPCID);
    _cellTemplate = ResourceManager::LoadUIPrefab(UIInvenItem::kTemplate);
    for (const Shared<ClientItemInfo>& item : materials ? store.GetAllItemWithOutAction() : store.GetAllEquipItem()) {
        // The piece being enchanted must not be offered as its own material.
        if (_TargetEnchantItem && item->ItemSN == _TargetEnchantItem->ItemSN) continue;
        // __MAX__ stands for no type filter, its value unless SetEquipPc gave another.
        if (_searchItemType != ITEM_TYPE::__MAX__ && item->ItemType != ToNumber(_searchItemType)) continue;
        const Ref<Object> made = _cellTemplate->Instantiate(_gridItemList->GetObject());
        const Ref<UIInvenItem> view = made ? made->Get<UIInvenItem>() : nullptr;
        if (!view) continue;
        // A tap reaches the selection, and through it the mode's step.
        view->SetItemInfo(item, Bind([this, view](bool) { ItemSelect(view); }));
        // Matched by serial number, since the earlier choice holds ItemInfo records and the list
        // holds ClientItemInfo. A serial listed twice still toggles its cell only once.
        const bool chosen =
            std::ranges::any_of(_EnchantNeed, [&](const auto& need) { return need->ItemSN == item->ItemSN; });
        // Marks the cell directly instead of through ItemSelect, so _SelectItem stays null.
        if (chosen) view->ToggleSelect();
        _listInven.push_back(view);
    }
    // The first number counts the cells made above, after the target and other types were left
    // out; the second is the capacity.
    _lblItemCount->SetText(
        fmt::format("{} / {}", _listInven.size(), store.GetInvenMaxCount(corvane::INVENTYPE::INVEN_EQUIP)));
    _lblNoItem->GetObject()->SetActive(_listInven.empty());
    for (const Refs<Toggle>* group : {&_toggleItemGrade, &_toggleItemType}) {
        for (const Ref<Toggle>& toggle : *group) toggle->Change.Add(Bind([this] { ToogleChangeItem(); }));
    }
    // These replies complete what OnBtnEquip and OnBtnUnequip send; both handlers take down the
    // wait message.
    EventManager::StartListening(this, &Panel_ItemWarehouse::HandlePakcetSetEquipItem);
    EventManager::StartListening(this, &Panel_ItemWarehouse::HandlePakcetUnSetEquipItem);
}

void Panel_ItemWarehouse::OnDestroy() {
    Panel_Base::OnDestroy();
    // The event manager would otherwise keep handlers pointing at a destroyed panel.
    EventManager::StopListening(this);
    callbackEnchantSelect = nullptr;
    callbackEnchantMat = nullptr;
}

void Panel_ItemWarehouse::ItemSelect(const Ref<UIInvenItem>& view) {
    // Only the equip mode holds a single selection. Tapping the same cell twice clears it here and
    // ToggleSelect sets it again, so it stays selected; in material mode the second tap deselects.
    if (_invenType == INVENTYPE::INVENTYPE_EQUIP_ITEM && _SelectItem) _SelectItem->Select(false);
    _SelectItem = view;
    view->ToggleSelect();
    switch (_invenType) {
        case INVENTYPE::INVENTYPE_EQUIP_ENCHANT:
            if (callbackEnchantSelect) {
                const auto answer = callbackEnchantSelect;
                // Cleared before the call, so another tap before the panel has closed, or one
                // raised by the answer itself, cannot answer twice.
                callbackEnchantSelect = nullptr;
                answer(view->GetItemInfo());
                OnBack();
            }
            return;
        case INVENTYPE::INVENTYPE_EQUIP_ITEM: return EquipStep(view);
        // Materials only collect their marks here; OnBtnMatrialDecision reads them later.
        case INVENTYPE::INVENTYPE_EQUIP_MATRIAL: return;
    }
}

// A free piece goes on at once; a worn one comes off its wearer first. One the target already wears stays.
void Panel_ItemWarehouse::EquipStep(const Ref<UIInvenItem>& view) {
    const Shared<ClientItemInfo>& item = view->GetItemInfo();
    if (!item) return;
    // EquippedPCID 0 means nobody wears the piece, so no taking-off is needed.
    if (item->EquippedPCID == 0) return OnBtnEquip();
    // Looks through all of the character's slots, not just the target slot, and skips slots that
    // are null or empty.
    const bool ownPiece = clientPcInfo && std::ranges::any_of(clientPcInfo->PCEquipSlotList, [&](const auto& slot) {
                              return slot && slot->EquippedItemInfo && slot->EquippedItemInfo->ItemSN == item->ItemSN;
                          });
    if (ownPiece) return;
    StartExchange();
}

void Panel_ItemWarehouse::StartExchange() {
    OnBtnUnequip();
    // The routine carries a name so that HandlePakcetUnSetEquipItem can stop it when the server
    // refuses the taking-off.
    StartRoutine(EquipOnceTakenOff(this), "Exchange");
}

void Panel_ItemWarehouse::OnBtnEquip() {
    // Works on _SelectItem, which ItemSelect has to set before EquipStep comes here.
    if (!_SelectItem || !_SelectItem->GetItemInfo()) return;
    const ClientItemInfo& item = *_SelectItem->GetItemInfo();
    ShowWaitMessage(true, false);
    SendEquipItem(item, TargetPCID, TargetPCKeyString, TargetEquipSlotNo);
}

void Panel_ItemWarehouse::OnBtnUnequip() {
    // A piece nobody wears is left alone, so no request goes out and no wait message is raised.
    if (!_SelectItem || !_SelectItem->GetItemInfo() || _SelectItem->GetItemInfo()->EquippedPCID == 0) return;
    const ClientItemInfo& item = *_SelectItem->GetItemInfo();
    ShowWaitMessage(true, false);
    SendUnequipItem(item);
}

void Panel_ItemWarehouse::OnBtnBRankSelect() {
    for (const Ref<UIInvenItem>& view : _listInven) {
        // Select(true) rather than a toggle, so a second press keeps the marks. The loop covers
        // cells the filter has hidden too.
        if (view->GetRank() == kBGrade) view->Select(true);
    }
}

void Panel_ItemWarehouse::OnBtnMatrialDecision() {
    if (!callbackEnchantMat) return;
    Records<ClientItemInfo> chosen;
    // The choice is read from the cells themselves, hidden ones included. With nothing selected
    // the callback still runs, with an empty list.
    for (const Ref<UIInvenItem>& view : _listInven) {
        if (view->IsSelect()) chosen.push_back(view->GetItemInfo());
    }
    const auto answer = callbackEnchantMat;
    callbackEnchantMat = nullptr;
    answer(chosen);
    OnBack();
}

void Panel_ItemWarehouse::ToogleChangeItem() {
    const auto on = [](const Refs<Toggle>& toggles, int index) {
        // A grade or type that has no toggle counts as off, so its cells are hidden.
        return index >= 0 && static_cast<size_t>(index) < toggles.size() && toggles[index]->IsOn();
    };
    for (const Ref<UIInvenItem>& view : _listInven) {
        // Both toggles must be on. Grades start at 2 and types at 0: grade 4, type 1 needs
        // _toggleItemGrade[2] and _toggleItemType[1].
        view->GetObject()->SetActive(on(_toggleItemGrade, view->GetRank() - 2) &&
                                     on(_toggleItemType, view->GetItemType()));
    }
    _gridItemList->RepositionNow = true;
}

void Panel_ItemWarehouse::ChooseOrder(Order order) {
    // Choosing the current order again flips its direction; another order starts at 1. As the
    // panel opens on Use, the first press of that button already reverses it.
    _invertSort = order == _order ? -_invertSort : 1;
    _order = order;
    ApplyOrder();
}

void Panel_ItemWarehouse::ApplyOrder() {
    const Order order = _order;
    const int f = _invertSort;
    // Order and direction are copied into the comparison, so a later change has no effect until
    // ApplyOrder runs again. Equal cells give false both ways, as a strict ordering requires.
    _gridItemList->CustomOrder = [order, f](const Ref<Object>& a, const Ref<Object>& b) {
        const Ref<UIInvenItem> left = a->Get<UIInvenItem>();
        const Ref<UIInvenItem> right = b->Get<UIInvenItem>();
        if (!left || !right) return false;
        const Keys x = KeysOf(*left), y = KeysOf(*right);
        switch (order) {
            case Order::Rank:
                return Compare<4>({x.grade, x.use, x.level, x.type}, {y.grade, y.use, y.level, y.type}, f) < 0;
            // This order leaves the enchant level out, so cells differing only in level tie.
            case Order::Use: return Compare<3>({x.use, x.grade, x.type}, {y.use, y.grade, y.type}, f) < 0;
            case Order::Type:
                return Compare<4>({x.type, x.use, x.level, x.grade}, {y.type, y.use, y.level, y.grade}, f) < 0;
            case Order::Level: break;
        }
        return Compare<4>({x.level, x.use, x.grade, x.type}, {y.level, y.use, y.grade, y.type}, f) < 0;
    };
    _gridItemList->RepositionNow = true;
}

// The slot's own piece is chosen once the list is laid out, as a tap would choose it.
void Panel_ItemWarehouse::onReposition() {
    const int f = _invertSort;
    // Sorts the panel's own list by grade and then use, whatever order the grid shows. That is the
    // sequence in which OnBtnMatrialDecision hands over the materials.
    std::ranges::stable_sort(_listInven, [f](const Ref<UIInvenItem>& a, const Ref<UIInvenItem>& b) {
        return Compare<2>({a->GetRank(), a->GetUse()}, {b->GetRank(), b->GetUse()}, f) < 0;
    });
    // Runs after each layout, so a selection already made must not be replaced by the slot's
    // piece.
    if (_SelectItem || TargetItemSN == 0) return;
    for (const Ref<UIInvenItem>& view : _listInven) {
        if (view->GetItemSN() != TargetItemSN) continue;
        return view->OnSelectItem();
    }
}

void Panel_ItemWarehouse::HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply) {
    ShowWaitMessage(false, false);
    // A refusal leaves the picker open for another choice.
    if (reply.result->ErrorCode == 0) KeyListener::GetClass()->DeletePopupObj();
}

// A refused taking-off ends the exchange: no reply would ever let it go on.
void Panel_ItemWarehouse::HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) {
        changeEquip = false;
        StopRoutine("Exchange");
        return;
    }
    unquip = true;
    // During an exchange the popup has to stay for the putting-on that follows; a plain taking-off
    // is finished here.
    if (!changeEquip) KeyListener::GetClass()->DeletePopupObj();
}

}  // namespace corvane
