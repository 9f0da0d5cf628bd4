/*
 * Lists the player's consumable stacks, shows the tapped one in a larger view, and sends
 * throw-away requests to the server. RefreshData turns the store's items into ItemCellMaterialData
 * records, which the reuse grid hands to cells through UpdateData; a tap travels back through the
 * record's callback to OnTapCell. Both throw-away buttons end in AskThrowAway, which changes no
 * count itself: the list changes when the reply reaches HandlePakcetRemoveConsumableItem. The
 * record in _oldSelect, the list cell in _uiOldSelect and the large view in _uiSelect together
 * describe one selection.
 */
#include "client/inventory/panel_material_warehouse.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIMaterialWarehouse);
REGISTER_COMPONENT(UIMatrialWarehouse);
REGISTER_COMPONENT(Panel_MaterialWarehouse);

namespace {

constexpr int kThrowQuestion = 784;

// AskThrowAway turns the wait message on and the reply handler turns it off, so the two calls form
// a pair. With no current scene the call does nothing.
void ShowSceneWait(bool show) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(show);
}

}  // namespace

// A missing or empty stack gets no question. For a stack of 30 the box starts at amount 1 with a
// total of 30. The callback holds the item itself, so the answer can still name the stack if the
// list was rebuilt meanwhile.
void AskThrowAway(const Shared<ClientItemInfo>& item, const std::string& itemName) {
    if (!item || item->StackCount < 1) return;
    const Ref<Object> made = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, FirstUIRootObject());
    if (!made) return;
    const Ref<Panel_MessageBox> box = made->Get<Panel_MessageBox>();
    box->ShowInput();
    box->CurAmount = 1;
    box->TotalAmount = item->StackCount;
    const Ref<Panel_MessageBox> asked = box;
    box->SetMessage(Format(Localization::Get(kThrowQuestion), itemName), MessageType::YESNO, box->Bind([item, asked] {
        // If the box is gone the amount counts as 0, and nothing is sent.
        const int amount = asked ? asked->GetAmount() : 0;
        if (amount < 1) return;
        // Token and WID are read when the player answers, not when the question opens, so the
        // request carries the values current at that moment.
        const DataManager& store = Common::Store();
        ShowSceneWait(true);
        C2WPacket::Send_C2W_REMOVE_CONSUMABLE_ITEM(store.AccessToken, store.WID, item->ItemSN, item->ItemKeyString,
                                                   amount);
    }),
                    nullptr);
}

void UIMaterialWarehouse::Describe(Binder<UIMaterialWarehouse>& b) {
    b.FIELD(_sprIcon).FIELD(_lblName).FIELD(_lblAmount).FIELD(_goSelect).FIELD(_goThrow);
    b.METHOD(OnBtnSelect).METHOD(OnBtnThrow);
}

// Both arguments may be null: without a row the icon and name are blank, without an item the
// amount is that of 0. The clamp has to come before the cast, because a count of -1 cast to
// uint64_t would become 18446744073709551615.
void UIMaterialWarehouse::Fill(const Table_ItemConsumable* row, const Shared<ClientItemInfo>& item) {
    _item = item;
    _sprIcon->Art = row ? Assets::Find<Sprite>(row->ImgName) : nullptr;
    _lblName->SetText(row ? row->ItemName : std::string());
    _lblAmount->SetText("X" +
                        Common::ConvertCommaNumber(item ? static_cast<uint64_t>(std::max(0, item->StackCount)) : 0));
}

// Sets no callback, so a tap on such a view ends at the first line of OnBtnSelect.
void UIMaterialWarehouse::SetData(const Shared<Table_ItemConsumable>& row, const Shared<ClientItemInfo>& item) {
    _goThrow->SetActive(false);
    Fill(row.get(), item);
}

// The grid reuses cells for different records, so each visible part is written again here,
// including the selection mark and the throw button; a part left out would keep the look of the
// previous stack. A record of another type leaves the cell as it was.
void UIMaterialWarehouse::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellMaterialData>(record);
    if (!cell) return;
    res = cell;
    Fill(cell->TabelItemConsumable.get(), cell->ItemInfo);
    _goSelect->SetActive(cell->IsSelect);
    callback = cell->callback;
    // The same rule as MayThrowAway: IsExpire 1 hides the button, and a stack without a table row
    // keeps it. Change the two together.
    _goThrow->SetActive(!cell->TabelItemConsumable || cell->TabelItemConsumable->IsExpire != 1);
    _Index = cell->Index();
}

void UIMaterialWarehouse::HideSelect() {
    _goSelect->SetActive(false);
}

void UIMaterialWarehouse::OnBtnSelect() {
    if (!callback) return;
    // The callback has to run before the mark is lit. OnTapCell hides the mark of the previously
    // chosen cell, and on a second tap that is this same cell, so the reverse order would leave it
    // dark.
    callback(Ref<UIMaterialWarehouse>(this));
    _goSelect->SetActive(true);
}

void UIMaterialWarehouse::OnBtnThrow() {
    AskThrowAway(_item, _lblName->Text());
}

Panel_MaterialWarehouse::Panel_MaterialWarehouse() {
    isShow = true;
}

// The wastebasket button is optional, which is why RefreshWastebasket tests it for null; the
// labels and the grid are used without a test.
void Panel_MaterialWarehouse::Describe(Binder<Panel_MaterialWarehouse>& b) {
    b.FIELD(_Tabs).OPTIONAL(_toggleTab).FIELD(_reGrid).FIELD(_lblCash).FIELD(_lblItemName).FIELD(_lblItemDesc);
    b.FIELD(_goSelect).OPTIONAL(_btnWastebasket);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnWastebasket).METHOD(OnBack);
}

void Panel_MaterialWarehouse::Start() {
    Show(true, false, true);
    AddResources(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // The template must be loaded before the grid is set up, since the grid's factory instantiates
    // it, and OnTapCell uses it again for the large view.
    _cellTemplate = ResourceManager::LoadUIPrefab(UIMaterialWarehouse::kTemplate);
    _reGrid->InitData([this] { return _cellTemplate->Instantiate(_reGrid->GetObject()); });
    // Indexed by the value of TABTYPE, so the entries must stay in the enum's order. All three
    // lead to RefreshData, which looks at _eTabType to pick its source.
    _changeTabs = {&Panel_MaterialWarehouse::ChangeTabEnchantCreate, &Panel_MaterialWarehouse::ChangeTabRobot,
                   &Panel_MaterialWarehouse::ChangeTabGift};
    (this->*_changeTabs[static_cast<size_t>(_eTabType)])();
    _lblItemName->SetText("");
    _lblItemDesc->SetText("");
    SetItemCount();
    EventManager::StartListening(this, &Panel_MaterialWarehouse::HandlePakcetRemoveConsumableItem);
}

void Panel_MaterialWarehouse::OnDestroy() {
    Panel_Base::OnDestroy();
    // Ends the subscription made in Start, so that a later reply is not delivered to a destroyed
    // panel.
    EventManager::StopListening(this);
}

// Finds the tab by object name, and its position in _Tabs becomes the TABTYPE. An unknown name
// changes nothing.
void Panel_MaterialWarehouse::OnBtnClickTab(const Ref<Object>& tab) {
    if (!tab) return;
    for (size_t i = 0; i < _Tabs.size() && i < _changeTabs.size(); ++i) {
        if (!_Tabs[i] || _Tabs[i]->Name() != tab->Name()) continue;
        const auto chosen = static_cast<TABTYPE>(i);
        // Tapping the open tab again keeps its list and its selection.
        if (chosen == _eTabType) return;
        // Must be set before the call, because RefreshData reads it.
        _eTabType = chosen;
        return (this->*_changeTabs[i])();
    }
}

void Panel_MaterialWarehouse::SetItemCount() {
    const DataManager& store = Common::Store();
    _lblCash->SetText(
        fmt::format("{} / {}", store.GetItemEtcStackCount(), store.GetInvenMaxCount(INVENTYPE::INVEN_ETC)));
}

// A rebuilt list forgets the stack shown beside it, its name and description with it, so that another tab does not
// name a stack it does not list over the hint to touch one.
void Panel_MaterialWarehouse::ClearSelection() {
    _oldSelect = nullptr;
    _uiOldSelect = nullptr;
    // The large view is destroyed rather than blanked; OnTapCell makes a new one when _uiSelect is
    // null.
    if (_uiSelect) _uiSelect->GetObject()->Destroy();
    _uiSelect = nullptr;
    _lblItemName->SetText("");
    _lblItemDesc->SetText("");
    RefreshWastebasket();
}

void Panel_MaterialWarehouse::RefreshData() {
    _reGrid->ClearItem(false);
    _reGrid->ActiveInit();
    const DataManager& store = Common::Store();
    const Records<ClientItemInfo> source =
        _eTabType == TABTYPE::TAB_GIFT ? store.GetItemConsumableGift() : store.GetItemConsumableNotGift();
    ClearSelection();
    _listCellData.clear();
    for (const Shared<ClientItemInfo>& item : source) {
        auto record = std::make_shared<ItemCellMaterialData>();
        record->ItemInfo = item;
        record->TabelItemConsumable = store.GetTableItemConsumable(item->ItemKeyString);
        _reGrid->AddItem(record, false);
        // The record owns this callback, so capturing a strong pointer to the record would form a
        // cycle that keeps it alive for good.
        const std::weak_ptr<ItemCellMaterialData> weak = record;
        record->callback = Bind([this, weak](Ref<UIMaterialWarehouse> view) {
            if (const auto held = weak.lock()) OnTapCell(held, view);
        });
        _listCellData.push_back(record);
    }
    // Cells copy the callback out of their record in UpdateData, so this refresh has to come after
    // the loop has set the callbacks.
    _reGrid->UpdateAllCellData();
    _reGrid->SetRepositionNow();
}

void Panel_MaterialWarehouse::OnTapCell(const std::shared_ptr<ItemCellMaterialData>& record,
                                        const Ref<UIMaterialWarehouse>& view) {
    if (!_uiSelect) {
        const Ref<Object> made = _cellTemplate->Instantiate(_goSelect);
        _uiSelect = made ? made->Get<UIMaterialWarehouse>() : nullptr;
    }
    if (_uiSelect) _uiSelect->SetData(record->TabelItemConsumable, record->ItemInfo);
    // The old flag is cleared before the new one is set, so tapping the chosen stack again still
    // ends with it selected. The flag belongs to the record and so outlasts the reuse of its cell.
    if (_oldSelect) _oldSelect->IsSelect = false;
    record->IsSelect = true;
    _oldSelect = record;
    _lblItemName->SetText(record->TabelItemConsumable ? record->TabelItemConsumable->ItemName : std::string());
    _lblItemDesc->SetText(record->TabelItemConsumable ? record->TabelItemConsumable->ItemDesc : std::string());
    if (_uiOldSelect) _uiOldSelect->HideSelect();
    _uiOldSelect = view;
    RefreshWastebasket();
}

// The throw-away button of the selection area: the question for the chosen stack, unless it may not be thrown away.
namespace {

bool MayThrowAway(const std::shared_ptr<ItemCellMaterialData>& record) {
    if (!record || !record->ItemInfo) return false;
    return !record->TabelItemConsumable || record->TabelItemConsumable->IsExpire != 1;
}

}  // namespace

void Panel_MaterialWarehouse::OnBtnWastebasket() {
    // Tested here as well as for the button's look; it also guarantees that _oldSelect is not null
    // in the lines below.
    if (!MayThrowAway(_oldSelect)) return;
    const Shared<Table_ItemConsumable>& row = _oldSelect->TabelItemConsumable;
    AskThrowAway(_oldSelect->ItemInfo, row ? row->ItemName : std::string());
}

void Panel_MaterialWarehouse::RefreshWastebasket() {
    if (_btnWastebasket) _btnWastebasket->SetInteractable(MayThrowAway(_oldSelect));
}

void Panel_MaterialWarehouse::HandlePakcetRemoveConsumableItem(const W2C_REMOVE_CONSUMABLE_ITEM& reply) {
    // Comes before the error check, so a refused request also lifts the wait message.
    ShowSceneWait(false);
    if (reply.result->ErrorCode != 0) return;
    // The stack may not be in the open tab; then just the total at the end is refreshed.
    const auto found = std::ranges::find_if(_listCellData, [&](const std::shared_ptr<ItemCellMaterialData>& record) {
        return record->ItemInfo && record->ItemInfo->ItemSN == reply.result->ItemSN;
    });
    if (found != _listCellData.end()) {
        // A copy, because the erase below invalidates the iterator while the record is still
        // compared with _oldSelect.
        const std::shared_ptr<ItemCellMaterialData> record = *found;
        record->ItemInfo->StackCount = reply.result->StackCount;
        const bool shown =
            _uiSelect && _uiSelect->GetItemInfo() && _uiSelect->GetItemInfo()->ItemSN == reply.result->ItemSN;
        if (shown) _uiSelect->SetData(record->TabelItemConsumable, record->ItemInfo);
        // The reply carries what is left, not what was removed. Throwing 10 of 30 away brings 20
        // and a redraw; throwing all 30 away brings 0, and the record leaves both the grid and
        // _listCellData.
        if (reply.result->StackCount != 0) {
            _reGrid->UpdateAllCellData();
        } else {
            _reGrid->RemoveItem(record, true);
            _listCellData.erase(found);
            if (_oldSelect == record) _oldSelect = nullptr;
            RefreshWastebasket();
            _uiOldSelect = nullptr;
            if (shown) {
                _uiSelect->GetObject()->Destroy();
                _uiSelect = nullptr;
                _lblItemName->SetText("");
                _lblItemDesc->SetText("");
            }
        }
    }
    SetItemCount();
}

}  // namespace corvane
