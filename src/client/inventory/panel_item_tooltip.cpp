/*
 * Fills a popup card from one record and stretches it to fit its detail text. Each SetItemTooltip
 * overload picks an icon source, adds one detail row to the grid and sets the frame, name, short
 * description and enchant label. Rows are added without clearing earlier ones, so one popup takes
 * a single fill; a second would stack another row under the first. The fill only requests a grid
 * layout, and the card's height is measured from the placed labels in LateUpdate.
 */
#include "client/inventory/panel_item_tooltip.h"

#include <algorithm>
#include <cmath>

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/webapi/model/item_records.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ItemTooltip);

namespace {

// The grade that the first entry of _goGradeFrame stands for; ShowGradeFrame subtracts it to get
// an index.
constexpr int kLowestGrade = 2;
// Design units: the card never ends above the header's foot, and ends this far below its last line.
constexpr float kHeaderHeight = 270;
constexpr float kBottomMargin = 36;

// "0" in these columns stands for no text.
std::string TextOrNone(const std::string& text) {
    return text == "0" ? std::string() : text;
}

}  // namespace

void Panel_ItemTooltip::Describe(Binder<Panel_ItemTooltip>& b) {
    // Only the wrapper and the grade frames may be absent from the template: FitToDetail returns
    // without a wrapper, and an empty frame list shows no frame. The other fields are dereferenced
    // unchecked.
    b.OPTIONAL(_goWrapper).FIELD(_grid).OPTIONAL(_goGradeFrame).FIELD(_sprIcon).FIELD(_txIcon).FIELD(_lblName);
    b.FIELD(_lblSimpleDesc).FIELD(_sprGrade).FIELD(_lblEnchantLevel);
}

void Panel_ItemTooltip::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_ItemTooltip::LateUpdate() {
    // Measured again each frame, because AddDetail only flags the grid for repositioning and a
    // label's bounds can still change after the fill.
    FitToDetail();
}

void Panel_ItemTooltip::FitToDetail() {
    const Ref<Widget> card = _goWrapper ? _goWrapper->Get<Widget>() : nullptr;
    if (!card) return;
    const float scale = _goWrapper->WorldScale().y;
    // The scale is a divisor below, so a card scaled to zero keeps its present size.
    if (scale <= 0) return;
    const float top = _goWrapper->Position().y;
    float height = kHeaderHeight;
    for (const Ref<Label>& line : _grid->GetObject()->GetAllInChildren<Label>()) {
        if (line->Text().empty()) continue;
        // World distance from the wrapper's position down to the label's lower edge, turned into
        // design units. With top 300, min.y -100 and scale 1 this gives 400 + 36 = 436; a line
        // ending only 200 below gives 236, and the header's 270 stands.
        height = std::max(height, (top - line->GetBounds().min.y) / scale + kBottomMargin);
    }
    // The half-unit tolerance keeps rounding differences from resizing the card frame after frame.
    if (std::abs(card->Size().y - height) > 0.5f) card->SetSize({card->Size().x, height});
}

void Panel_ItemTooltip::SetSprite(bool isSprite) {
    _sprIcon->SetEnabled(isSprite);
    _txIcon->SetEnabled(!isSprite);
}

void Panel_ItemTooltip::AddDetail(const std::string& text) {
    const Ref<Object> row = AddShellTemplate(kRowTemplate, _grid->GetObject());
    if (const Ref<Label> label = row ? row->GetInChildren<Label>(Search::All) : nullptr) label->SetText(text);
    // The new row gets its place only when the grid repositions.
    _grid->RepositionNow = true;
}

void Panel_ItemTooltip::ShowGradeFrame(int grade) {
    // All frames go off first, so a grade outside the range leaves none showing. Grade 2 lights
    // index 0 and grade 4 index 2, while grade 0 gives -2 and lights nothing.
    for (const Ref<Object>& frame : _goGradeFrame) frame->SetActive(false);
    const int index = grade - kLowestGrade;
    if (index >= 0 && index < static_cast<int>(_goGradeFrame.size())) _goGradeFrame[index]->SetActive(true);
}

void Panel_ItemTooltip::ShowSpriteIcon(std::string_view sprite) {
    SetSprite(true);
    _sprIcon->Art = sprite.empty() ? nullptr : Assets::Find<Sprite>(sprite);
    // A picture the atlas lacks leaves the frame empty rather than white.
    _sprIcon->SetAlpha(_sprIcon->Art ? 1.0f : 0.0f);
}

void Panel_ItemTooltip::ShowGrade(std::string_view sprite, bool enabled) {
    _sprGrade->Art = sprite.empty() ? nullptr : Assets::Find<Sprite>(sprite);
    // Stays hidden when no sprite was found, even if the caller asks for it.
    _sprGrade->SetEnabled(enabled && _sprGrade->Art != nullptr);
}

void Panel_ItemTooltip::SetItemTooltip(const ItemInfo& itemInfo, const Table_ItemEquip& tableEquip) {
    ShowSpriteIcon(tableEquip.ImgName);
    AddDetail(Common::GetEquipDetailDesc(itemInfo, itemInfo.EnchantLevel));
    ShowGradeFrame(tableEquip.ItemGrade);
    _lblName->SetText(tableEquip.ItemName);
    _lblSimpleDesc->SetText(Common::GetItemDesc(itemInfo));
    _sprGrade->Art =
        Assets::Find<Sprite>(Common::GetItemGradeSpriteNameCommon(tableEquip.ItemType, tableEquip.ItemGrade));
    // An unenchanted piece shows no level at all; level 7 reads "+7".
    _lblEnchantLevel->SetText(itemInfo.EnchantLevel == 0 ? std::string() : "+" + std::to_string(itemInfo.EnchantLevel));
}

void Panel_ItemTooltip::SetItemTooltip(const Table_ItemEquip& tableEquip) {
    ShowSpriteIcon(tableEquip.ImgName);
    // A template has no level of its own, so it is described at level 0 and the level label is
    // cleared.
    AddDetail(Common::GetEquipDetailDesc(tableEquip, 0));
    ShowGradeFrame(tableEquip.ItemGrade);
    _lblName->SetText(tableEquip.ItemName);
    _lblSimpleDesc->SetText(Common::GetItemDesc(tableEquip));
    ShowGrade(Common::GetItemGradeSpriteNameCommon(tableEquip.ItemType, tableEquip.ItemGrade), true);
    _lblEnchantLevel->SetText("");
}

void Panel_ItemTooltip::SetItemTooltip(const Table_ItemConsumable& tableConsume) {
    ShowSpriteIcon(tableConsume.ImgName);
    // The drop text fills the detail row and the item's own description goes in the header; either
    // column may hold "0", which becomes empty text.
    AddDetail(TextOrNone(tableConsume.DropDesc));
    ShowGradeFrame(tableConsume.ItemGrade);
    _lblName->SetText(tableConsume.ItemName);
    _lblSimpleDesc->SetText(TextOrNone(tableConsume.ItemDesc));
    _sprGrade->SetEnabled(false);
    _lblEnchantLevel->SetText("");
}

void Panel_ItemTooltip::SetItemTooltip(const Table_PC& tablePc) {
    SetSprite(true);
    const Shared<SpriteAtlas> atlas = ResourceManager::LoadAtlas(ResourceManager::kCharacterAtlas);
    // The portrait comes out of the character atlas rather than through Assets::Find. A missing
    // atlas or an empty icon id gives no art, and the alpha below then hides the image.
    _sprIcon->Art = atlas && !tablePc.PCInvenIconID.empty() ? atlas->GetSprite(tablePc.PCInvenIconID) : nullptr;
    _sprIcon->SetAlpha(_sprIcon->Art ? 1.0f : 0.0f);
    // The row is added but stays empty; FitToDetail skips empty labels, so it adds nothing to the
    // card's height.
    AddDetail("");
    ShowGradeFrame(tablePc.StartGrade);
    _lblName->SetText(tablePc.Name);
    _lblSimpleDesc->SetText(Common::GetClassRoleType(tablePc.ActorClassType, tablePc.RoleType));
    ShowGrade(Common::GetGradeSpriteName(tablePc.RoleType, tablePc.StartGrade), true);
    _lblEnchantLevel->SetText("");
}

void Panel_ItemTooltip::SetItemTooltip(const Table_Monster& tableMonster) {
    // Monsters are the one case drawn from a texture, so the sprite icon is switched off here.
    SetSprite(false);
    ShowIcon(*_txIcon, BundleNames::TurnBarIcon, tableMonster.MonsterTbarIconID);
    AddDetail(tableMonster.Mob_Info);
    ShowGradeFrame(tableMonster.StartGrade);
    _lblName->SetText(tableMonster.Name);
    _lblSimpleDesc->SetText(Common::GetClassRoleType(tableMonster.ActorClassType, tableMonster.RoleType));
    ShowGrade(Common::GetGradeSpriteName(tableMonster.RoleType, tableMonster.StartGrade), true);
    _lblEnchantLevel->SetText("");
}

void Panel_ItemTooltip::SetItemTooltip(const Table_ShopDesc& tableShopDesc) {
    ShowSpriteIcon(tableShopDesc.SellItemIcon);
    AddDetail(TextOrNone(tableShopDesc.NPCDescription));
    // Products carry no grade here: 0 falls below kLowestGrade and turns all frames off.
    ShowGradeFrame(0);
    _lblName->SetText(tableShopDesc.ProductName);
    _lblSimpleDesc->SetText("");
    _sprGrade->SetEnabled(false);
    _lblEnchantLevel->SetText("");
}

}  // namespace corvane
