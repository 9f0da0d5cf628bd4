/*
 * Fills an equipment cell in one of two ways: through UpdateData, when a list hands over a record,
 * or through SetItemInfo directly. The first wraps the second and adds the selection, the
 * double-tap callback and the lock mark, which SetItemInfo itself only hides. The item record
 * supplies the owned state, and its table row supplies name, art and grade; either may be absent,
 * and the getters that need it then return zero or an empty string. Taps and double taps are
 * passed to callbacks, while a long press is handled here with a tooltip.
 */
#include "client/inventory/ui_inven_item.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_base.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/event_listener.h"

namespace corvane {

REGISTER_COMPONENT(UIInvenItem);

void UIInvenItem::Describe(Binder<UIInvenItem>& b) {
    b.FIELD(_sprItemIcon).FIELD(_lblName).OPTIONAL(_lblDesc).FIELD(_sprGrade).FIELD(_goSelect).FIELD(_goUsed);
    b.FIELD(_sprUsePcIcon).FIELD(_lblEnchantLevel).FIELD(_btnSelect).OPTIONAL(_goLock).OPTIONAL(_goGradeFrame);
    b.FIELD(_goOtherUser);
    b.METHOD(OnSelectItem).METHOD(OnDoubleClick).METHOD(OnLongPress);
}

void UIInvenItem::OnCreate() {
    if (_goSelect) _goSelect->SetActive(false);
}

void UIInvenItem::Start() {
    if (_btnSelect) EventListener::On(_btnSelect)->Hold.Add(Component::Bind([this] { OnLongPress(); }));
}

void UIInvenItem::OnDestroy() {
    _calbackSelect = nullptr;
    _callbackDoubleClick = nullptr;
}

void UIInvenItem::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellInvenItem>(record);
    if (!cell) return;
    _cell = cell;
    _callbackDoubleClick = cell->callbackDoubleClick;
    Select(cell->IsSelect);
    SetItemInfo(cell->itemInfo, cell->callbackSelect);
    // Has to follow SetItemInfo, which hides the lock and stores the item whose IsLock is read
    // here.
    if (cell->IsLockView) SetLock();
}

void UIInvenItem::SetItemInfo(Shared<ClientItemInfo> itemInfo, Callback<void(bool)> callbackSelect) {
    _goOtherUser->SetActive(false);
    if (_goLock) _goLock->SetActive(false);
    _itemInfo = std::move(itemInfo);
    _calbackSelect = std::move(callbackSelect);
    if (!_itemInfo) return;
    _sprItemIcon->GetObject()->SetActive(true);
    const DataManager& store = Common::Store();
    _tableItem = store.GetTableItemEquip(_itemInfo->ItemKeyString);
    // A missing row and a row without a picture both end at the default icon; a missing row also
    // empties the name.
    const std::string icon =
        _tableItem && !_tableItem->ImgName.empty() ? _tableItem->ImgName : std::string(kDefaultIcon);
    _sprItemIcon->Art = Assets::Find<Sprite>(icon);
    _lblName->SetText(_tableItem ? _tableItem->ItemName : std::string());
    if (_tableItem) {
        // The grade's plain tag where the art has no emblem of the kind.
        _sprGrade->Art =
            Assets::Find<Sprite>(Common::GetItemGradeSpriteNameCommon(_tableItem->ItemType, _tableItem->ItemGrade));
        if (!_sprGrade->Art)
            _sprGrade->Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(_tableItem->ItemGrade));
    }
    if (_lblDesc) _lblDesc->SetText(_tableItem ? Common::GetItemDesc(*_itemInfo) : std::string());
    _goUsed->SetActive(false);
    _lblEnchantLevel->SetText(std::to_string(_itemInfo->EnchantLevel));
    if (_itemInfo->EquippedPCID != 0) {
        _goUsed->SetActive(true);
        if (Shared<Sprite> wearer = FindInvenIcon(Common::GetPcInvenSpriteName(_itemInfo->EquippedPCID))) {
            _sprUsePcIcon->Art = std::move(wearer);
        }
        // Asked only for a worn item; the mark was hidden at the top, so an unworn one keeps it
        // off.
        if (store.IsExploration(_itemInfo->EquippedPCID)) _goOtherUser->SetActive(true);
    }
    if (!_goGradeFrame.empty() && _tableItem) {
        for (const Ref<Object>& frame : _goGradeFrame) frame->SetActive(false);
        // Frames start at grade 2: grade 2 lights frame 0 and grade 5 frame 3, if the prefab has
        // that many. Grade 1 gives -1 and lights none.
        const int index = _tableItem->ItemGrade - 2;
        if (index >= 0 && static_cast<size_t>(index) < _goGradeFrame.size()) _goGradeFrame[index]->SetActive(true);
    }
}

uint64_t UIInvenItem::GetItemSN() const {
    return _itemInfo ? _itemInfo->ItemSN : 0;
}

void UIInvenItem::OnSelectItem() {
    // The argument is true on every tap, also on a cell already selected, so the receiver has to
    // work out a deselection itself.
    if (_calbackSelect) _calbackSelect(true);
}

void UIInvenItem::OnDoubleClick() {
    if (_callbackDoubleClick) _callbackDoubleClick();
}

void UIInvenItem::OnLongPress() {
    // Both records are dereferenced for the tooltip, so an empty cell or an item without a row
    // opens nothing.
    if (!_itemInfo || !_tableItem) return;
    const Ref<Object> popup = PrefabLoader::Instantiate(Panel_ItemTooltip::kTemplate, FirstUIRootObject());
    if (popup) popup->Get<Panel_ItemTooltip>()->SetItemTooltip(*_itemInfo, *_tableItem);
}

void UIInvenItem::Select(bool selected) {
    _goSelect->SetActive(selected);
}

void UIInvenItem::ToggleSelect() {
    _goSelect->SetActive(!_goSelect->IsActiveSelf());
}

bool UIInvenItem::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void UIInvenItem::SetLock() {
    if (_goLock && _itemInfo) _goLock->SetActive(_itemInfo->IsLock == 1);
}

void UIInvenItem::SetSelectDisable() {
    // Destroying the object can't be undone for this cell. Clearing the reference makes Start skip
    // the hold handler if this runs before it.
    if (_btnSelect) _btnSelect->Destroy();
    _btnSelect = nullptr;
}

uint64_t UIInvenItem::GetItemUID() const {
    return _itemInfo ? _itemInfo->ItemUID : 0;
}

int UIInvenItem::GetItemType() const {
    return _itemInfo ? _itemInfo->ItemType : 0;
}

int UIInvenItem::GetEnchantLevel() const {
    return _itemInfo ? _itemInfo->EnchantLevel : 0;
}

int UIInvenItem::GetRank() const {
    return _tableItem ? _tableItem->ItemGrade : 0;
}

int UIInvenItem::GetUse() const {
    return _itemInfo && _itemInfo->EquippedPCID != 0 ? 1 : 0;
}

std::string UIInvenItem::GetName() const {
    return _tableItem ? _tableItem->ItemName : std::string();
}

}  // namespace corvane
