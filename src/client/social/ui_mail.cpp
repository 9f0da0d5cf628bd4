/*
 * Draws the mailbox's rows, the gifts attached to a letter, and the lines of the reward popup. A
 * list row keeps its cell and letter from UpdateData and, when tapped, calls the handler stored in
 * the cell; the screen decides what is chosen. Gift items and reward lines are filled by one
 * setter call each, which shows the matching part and hides the others. Icons named by text go
 * through ShowIcon, and the currency names offered here are also used by the reward popup.
 */
#include "client/social/ui_mail.h"

#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/panel_mail.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/model/character_records.h"
#include "client/webapi/model/item_records.h"
#include "client/webapi/model/mail_records.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIMailList);
REGISTER_COMPONENT(UIMailGiftItem);
REGISTER_COMPONENT(UIMailReward);

namespace {

constexpr int kExpiresIn = 553;
constexpr int kMetalName = 5521, kNutrientName = 5522, kPowerName = 5523, kCashName = 5524;

// Item icons live in the items' atlas, the others (currencies, characters' marks) in the interface's pictures.
void ShowIcon(Image& image, std::string_view name) {
    // The items' atlas is asked first, so a name found in both places shows the item's icon.
    if (Shared<Sprite> icon = ResourceManager::ItemIcon(name)) {
        image.Art = std::move(icon);
        return;
    }
    Common::ShowSprite(image, name);
}

// Takes 64 bits so that signed item amounts and unsigned currency amounts both fit: 4000000000 is
// written as "X 4000000000", not as a negative number.
std::string Times(int64_t amount) {
    return "X " + std::to_string(amount);
}

}  // namespace

// The four name functions look their text up at each call and keep no copy.
std::string MetalName() {
    return Localization::Get(kMetalName);
}
std::string NutrientName() {
    return Localization::Get(kNutrientName);
}
std::string PowerName() {
    return Localization::Get(kPowerName);
}
std::string CashName() {
    return Localization::Get(kCashName);
}

void UIMailList::Describe(Binder<UIMailList>& b) {
    b.FIELD(_lblTitle).FIELD(_lblContents).FIELD(_toggle).METHOD(OnBtnMailSelect);
}

void UIMailList::UpdateData(const ReuseCellRecord& record) {
    // The cell is replaced even when the record is of another kind. It is then null, and
    // OnBtnMailSelect ignores taps on the row.
    _cell = std::dynamic_pointer_cast<ItemCellMail>(record);
    if (!_cell || !_cell->MailInfo) return;
    _mail = _cell->MailInfo;
    _lblTitle->SetPlainText(_mail->Title);
    const int64_t now = static_cast<int64_t>(Common::Store().GetDBTimestamp());
    // Both times are made signed before the subtraction, so an expired letter gives a negative
    // number that max turns into 0. With now at 1000, an expiry of 4600 leaves 3600 seconds and
    // one of 400 leaves 0.
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(_mail->ExpireDate) - now, 0);
    _lblContents->SetPlainText(Localization::Get(kExpiresIn) + Common::ConvertSecToTimeStringLast2(left));
    _toggle->Set(_cell->IsSelect, false);
}

void UIMailList::OnBtnMailSelect() {
    if (!_cell) return;
    // The row's look follows the choice that the screen makes, not the tap.
    _toggle->Set(_cell->IsSelect, false);
    // The handler is copied out of the cell before the call, so it stays valid even if choosing a
    // letter gives this row another cell.
    if (const auto select = _cell->callbackfunc) select(Ref<UIMailList>(this));
}

void UIMailGiftItem::Describe(Binder<UIMailGiftItem>& b) {
    b.FIELD(_lblAmount).FIELD(_lblItemName).FIELD(_sprItemIcon).FIELD(_sprPcIcon).FIELD(_sprPcGrade);
}

// Switches all three pictures on each call, so the result does not depend on what the item showed
// before. The amount comes as finished text and gets only the "X " in front.
void UIMailGiftItem::SetGiftMailItem(const std::string& icon, const std::string& itemName, const std::string& amount) {
    _sprItemIcon->GetObject()->SetActive(true);
    _sprPcIcon->GetObject()->SetActive(false);
    _sprPcGrade->GetObject()->SetActive(false);
    ShowIcon(*_sprItemIcon, icon);
    _lblItemName->SetPlainText(itemName);
    _lblAmount->SetPlainText("X " + amount);
}

// The counterpart for a character, whose amount is fixed at one.
void UIMailGiftItem::SetGiftMailPC(const Table_PC& row) {
    _sprItemIcon->GetObject()->SetActive(false);
    _sprPcIcon->GetObject()->SetActive(true);
    _sprPcGrade->GetObject()->SetActive(true);
    // Without an icon the picture keeps the art it had; the name and grade are still written.
    if (Shared<Sprite> icon = FindInvenIcon(row.PCInvenIconID)) _sprPcIcon->Art = std::move(icon);
    // The grade is the starting one of the character's table row, as there is no character record
    // to read it from here.
    ShowGradeEmblem(*_sprPcGrade, row.RoleType, row.StartGrade);
    _lblItemName->SetPlainText(row.Name);
    _lblAmount->SetPlainText(Times(1));
}

void UIMailReward::Describe(Binder<UIMailReward>& b) {
    b.FIELD(_goPc).FIELD(_goEquip).FIELD(_goItem).FIELD(_sprPc).FIELD(_lblPcName).FIELD(_sprEquip);
    b.FIELD(_lblEquipName).FIELD(_sprItem).FIELD(_lblItemName).FIELD(_lblItemAmount).FIELD(_lblEquipAmount);
}

// Activates the layout passed in and turns the other two off. The argument must be one of the
// three, or nothing stays visible.
void UIMailReward::ShowOnly(const Ref<Object>& layout) {
    for (const Ref<Object>& each : {_goPc, _goEquip, _goItem}) each->SetActive(each == layout);
}

void UIMailReward::SetPc(const PCInfo& pc) {
    const Shared<Table_PC> row = Common::Store().GetTablePC(pc.Index);
    // The table row is looked up before the layout is switched, so an unknown character leaves the
    // line as it was made. SetEquip and SetItem keep the same order.
    if (!row) return;
    ShowOnly(_goPc);
    if (Shared<Sprite> icon = FindInvenIcon(row->PCInvenIconID)) _sprPc->Art = std::move(icon);
    _lblPcName->SetPlainText(row->Name);
    Common::AddTooltip(*_sprPc->GetObject(), row);
}

// The name and icon come from the equipment table by the item's key; the amount is what the caller
// worked out, not the stack's size.
void UIMailReward::SetEquip(const ItemInfo& item, int32_t amount) {
    const Shared<Table_ItemEquip> row = Common::Store().GetTableItemEquip(item.ItemKeyString);
    if (!row) return;
    ShowOnly(_goEquip);
    ShowIcon(*_sprEquip, row->ImgName);
    _lblEquipName->SetPlainText(row->ItemName);
    _lblEquipAmount->SetPlainText(Times(amount));
    Common::AddTooltip(*_sprEquip->GetObject(), row);
}

// Consumables and materials alike show their icon, name and the amount gained.
void UIMailReward::SetItem(const ItemInfo& item, int32_t amount) {
    const DataManager& store = Common::Store();
    // The common base type lets both kinds share the code below once the lookup is done. Any other
    // item type leaves it null and the function returns without showing a layout.
    Shared<ItemRow> row;
    if (item.ItemType == static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE)) {
        const Shared<Table_ItemConsumable> consumable = store.GetTableItemConsumable(item.ItemKeyString);
        // Only consumables get a tooltip here. It needs the row's own type, so it is added before
        // the row is stored as the base type.
        if (consumable) Common::AddTooltip(*_sprItem->GetObject(), consumable);
        row = consumable;
    } else if (item.ItemType == static_cast<uint8_t>(ITEM_TYPE::MATERIAL)) {
        row = store.GetTableItemMatrial(item.ItemKeyString);
    }
    if (!row) return;
    ShowOnly(_goItem);
    ShowIcon(*_sprItem, row->ImgName);
    _lblItemName->SetPlainText(row->ItemName);
    _lblItemAmount->SetPlainText(Times(amount));
}

// Cash differs from the other currencies only in its fixed icon and name.
void UIMailReward::SetCash(uint32_t amount) {
    SetResource(Const::CASH_REWARD_ICON_NAME, CashName(), amount);
}

// Uses the item layout without any table lookup, so the caller supplies both the icon name and the
// text to show.
void UIMailReward::SetResource(const std::string& imgName, const std::string& itemName, uint32_t amount) {
    ShowOnly(_goItem);
    ShowIcon(*_sprItem, imgName);
    _lblItemName->SetPlainText(itemName);
    _lblItemAmount->SetPlainText(Times(amount));
}

}  // namespace corvane
