/*
 * Draws the slot cells of the character details screen and passes their presses on. SetLevel gives
 * a cell its slot, opening level and callback, and SetLock then gives it its content, either a
 * plain icon name or a worn item. The base class switches just the lock, while the core and item
 * cells override SetLock to draw their icon as well. A short press calls back with the slot index;
 * a long press on an item cell opens the tooltip of the item stored last.
 */
#include "client/character/ui_character_equip.h"

#include "client/datastore/client_records.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_base.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/event_listener.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UICharacterEquip);
REGISTER_COMPONENT(UICharacterEquipCore);
REGISTER_COMPONENT(UICharacterEquipItem);

namespace {

// Both texts are patterns with a place for one argument: the opening level in the first, the core
// value in the second.
constexpr int kOpensAtText = 192;
constexpr int kCoreValueText = 790;

}  // namespace

void ShowCharacterGrade(Image& sprite, int role, int grade) {
    Common::GetGradeSpriteName(&sprite, role, grade, true);
    // Art still empty after the lookup is taken as no emblem for this role. Grade 3 then shows
    // "Grade_Tag_3" at a fixed size of 96 by 56.
    if (sprite.Art) return;
    sprite.Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(grade));
    sprite.SetSize({96, 56});
}

void UICharacterEquip::Describe(Binder<UICharacterEquip>& b) {
    b.FIELD(_lock).FIELD(_lblLevelLimit).FIELD(_goNotice).METHOD(OnbtnEquipSelect);
}

void UICharacterEquip::SetLevel(ClientPcInfo& pc, int index, int level, int pcLevel, int itemType,
                                Callback<void(int)> select) {
    _index = index;
    _level = level;
    _itemType = itemType;
    _lblLevelLimit->SetText(Format(Localization::Get(kOpensAtText), level));
    // Reaching the level opens the cell, but a lower level does not close it: the lock then stays
    // as it was until SetLock is called. The call runs the subclass's version with an empty name,
    // which also hides the icon, so a slot's content has to be set after SetLevel.
    if (pcLevel >= level) SetLock(false, std::string());
    callbackSelect = std::move(select);
    // Only the first cell of each kind can show the dot: showing it clears the flag.
    bool& flag = itemType == ToNumber(ITEM_TYPE::PCITEM) ? pc.RedDotCoreLink : pc.RedDotEquipSlotOpen;
    _goNotice->SetActive(flag);
    flag = false;
}

// The base has no icon to draw, so both overloads ignore their second argument; it matters to the
// cells that override them.
void UICharacterEquip::SetLock(bool locked, const std::string&) {
    _lock->SetActive(locked);
}

void UICharacterEquip::SetLock(bool locked, const Shared<ItemInfo>&) {
    _lock->SetActive(locked);
}

void UICharacterEquip::OnbtnEquipSelect() {
    if (callbackSelect) callbackSelect(_index);
}

bool UICharacterEquip::IsLock() const {
    return _lock->IsActiveSelf();
}

std::string UICharacterEquip::GetLevelText() const {
    return _lblLevelLimit->Text();
}

void UICharacterEquipCore::Describe(Binder<UICharacterEquipCore>& b) {
    b.FIELD(_sprCoreIcon).FIELD(_lblCoreValue).FIELD(_goLock);
}

void UICharacterEquipCore::SetLock(bool locked, const std::string& iconName) {
    UICharacterEquip::SetLock(locked, iconName);
    WorldUi::SetSprite(_sprCoreIcon, iconName);
    _sprCoreIcon->GetObject()->SetActive(!iconName.empty());
    // A second lock object of the core cell, kept in step with the one that the base switches.
    _goLock->SetActive(locked);
}

void UICharacterEquipCore::SetCoreValue(const std::string& value) {
    _lblCoreValue->SetText(Format(Localization::Get(kCoreValueText), value));
}

void UICharacterEquipItem::Describe(Binder<UICharacterEquipItem>& b) {
    b.FIELD(_sprItemIcon).FIELD(_sprGrade).FIELD(_btnSelect).FIELD(_lblEnchantLv);
}

void UICharacterEquipItem::Start() {
    EventListener::On(_btnSelect)->Hold.Set(Bind(&UICharacterEquipItem::OnHoldItem));
}

void UICharacterEquipItem::SetLock(bool locked, const Shared<ItemInfo>& item) {
    UICharacterEquip::SetLock(locked, item);
    _itemInfo = item;
    const Shared<Table_ItemEquip> row = item ? Common::Tables().GetTableItemEquip(item->ItemKeyString) : nullptr;
    // An empty slot and an item without a table row look the same. Art, grade and enchant text are
    // all cleared, so nothing remains of the item shown before.
    if (!row) {
        _sprItemIcon->Art = nullptr;
        _sprItemIcon->GetObject()->SetActive(false);
        _sprGrade->GetObject()->SetActive(false);
        _lblEnchantLv->SetText("");
        return;
    }
    WorldUi::SetSprite(_sprItemIcon, row->ImgName);
    _sprItemIcon->GetObject()->SetActive(true);
    WorldUi::SetSprite(_sprGrade, Common::GetItemGradeSpriteNameCommon(row->ItemType, row->ItemGrade));
    _sprGrade->GetObject()->SetActive(true);
    // Enchant level 3 shows as "+3", and level 0 shows no text.
    _lblEnchantLv->SetText(item->EnchantLevel > 0 ? "+" + std::to_string(item->EnchantLevel) : std::string());
}

// For a slot that shows a picture and no worn item: grade and enchant text belong to items and are
// put away.
void UICharacterEquipItem::SetLock(bool locked, const std::string& iconName) {
    UICharacterEquip::SetLock(locked, iconName);
    WorldUi::SetSprite(_sprItemIcon, iconName);
    _lblEnchantLv->SetText("");
    _sprGrade->GetObject()->SetActive(false);
    _sprItemIcon->GetObject()->SetActive(!iconName.empty());
}

// An empty slot or an item without a table row opens nothing, so the tooltip gets both records
// whole.
void UICharacterEquipItem::OnHoldItem() {
    if (!_itemInfo) return;
    const Shared<Table_ItemEquip> row = Common::Tables().GetTableItemEquip(_itemInfo->ItemKeyString);
    if (!row) return;
    const Ref<Object> tooltip = WorldUi::Open(Panel_ItemTooltip::kTemplate, FirstUIRootObject());
    if (tooltip) tooltip->Get<Panel_ItemTooltip>()->SetItemTooltip(*_itemInfo, *row);
}

}  // namespace corvane
