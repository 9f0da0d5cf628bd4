/*
 * Lists gift items in a reusable grid and reports the one the player picks. Start wraps each
 * stored item in an ItemCellCharacterGift with its table row and two bound panel methods, and
 * UpdateData copies these into the widget that shows the cell. A press on a widget runs the copied
 * callback with the widget itself as argument, so OnSelect and OnInfo read the item from the
 * widget and need no index into the list.
 */
#include "client/character/panel_character_gift.h"

#include "client/app/key_listener.h"
#include "client/character/character_screens.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/tooltip_func.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UICharacterGift);
REGISTER_COMPONENT(Panel_CharacterGift);

void UICharacterGift::Describe(Binder<UICharacterGift>& b) {
    b.FIELD(_sprIcon).FIELD(_lblName).FIELD(_lblAmount).FIELD(_goNotice).FIELD(_btnGift);
    b.METHOD(OnBtnSelect).METHOD(OnBtnInfo);
}

void UICharacterGift::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellCharacterGift>(record);
    // A record of another cell type leaves the widget as it was.
    if (!cell) return;
    TableItemConsumable = cell->TabelItemConsumable;
    ItemInfo = cell->ItemInfo;
    Common::AddTooltip(*_btnGift, TableItemConsumable);
    callbackSelect = cell->callbackSelect;
    callbackInfo = cell->callbackInfo;
    _lblAmount->SetPlainText("X " + std::to_string(ItemInfo->StackCount));
    // An item without a table row gets a blank name and no icon call, but keeps its count and
    // stays selectable.
    _lblName->SetPlainText(TableItemConsumable ? TableItemConsumable->ItemName : std::string());
    _goNotice->SetActive(Common::Store().IsCheckNetGiftItem(*ItemInfo));
    if (TableItemConsumable) Common::ShowSprite(*_sprIcon, TableItemConsumable->ImgName);
}

void UICharacterGift::OnBtnSelect() {
    if (callbackSelect) callbackSelect(*this);
}

void UICharacterGift::OnBtnInfo() {
    if (callbackInfo) callbackInfo(*this);
}

Panel_CharacterGift::Panel_CharacterGift() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_CharacterGift::Describe(Binder<Panel_CharacterGift>& b) {
    b.FIELD(_reGrid).FIELD(_goSelect).FIELD(_sprIcon).FIELD(_lblName).FIELD(_lblDesc);
    b.METHOD(OnBtnSelectClose).METHOD(OnBack).METHOD(BackGroundClose);
}

void Panel_CharacterGift::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    _goSelect->SetActive(false);
    DataManager& store = character::Store();
    _listGift = store.GetItemConsumableGift();
    character::MakeCells(_reGrid, UICharacterGift::kTemplate);
    _reGrid->ClearItem(false);
    for (const Shared<ClientItemInfo>& item : _listGift) {
        auto cell = std::make_shared<ItemCellCharacterGift>();
        cell->ItemInfo = item;
        cell->TabelItemConsumable = store.GetTableItemConsumable(item->ItemKeyString);
        cell->callbackSelect = Bind(&Panel_CharacterGift::OnSelect);
        cell->callbackInfo = Bind(&Panel_CharacterGift::OnInfo);
        _reGrid->AddItem(cell, false);
    }
    _reGrid->UpdateAllCellData();
    // The alarm is switched off once the list stands, while the store's record of new gifts is
    // left for OnDestroy, so the cells can still show their notice while the panel is open.
    store.SetAlram(REDDOT::GIFT_ITEM_NEW, false);
}

void Panel_CharacterGift::OnDestroy() {
    Panel_Base::OnDestroy();
    // The panel can be torn down when there is no store any more, so its presence is tested before
    // it is used.
    if (Common::HasStore()) character::Store().RemoveNewGiftItme();
}

void Panel_CharacterGift::OnSelect(UICharacterGift& cell) {
    // The local copy keeps the callable alive for the whole call, even if the member is replaced
    // meanwhile.
    const auto answer = callbackSelect;
    if (answer) answer(cell.ItemInfo);
    OnBack();
}

void Panel_CharacterGift::OnInfo(UICharacterGift& cell) {
    if (!cell.TableItemConsumable) return;
    _goSelect->SetActive(true);
    Common::ShowSprite(*_sprIcon, cell.TableItemConsumable->ImgName);
    _lblDesc->SetPlainText(cell.TableItemConsumable->ItemDesc);
    _lblName->SetPlainText(cell.TableItemConsumable->ItemName);
}

void Panel_CharacterGift::OnBtnSelectClose() {
    _goSelect->SetActive(false);
}

}  // namespace corvane
