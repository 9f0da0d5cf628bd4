/*
 * Fills the cell of one owned character and lends its pieces (face, grade emblem, cost row,
 * enchant points) as free functions that other cells can call. A list's record comes in through
 * UpdateData, which keeps it in _cell and hands its character and action to SetSquadInfo; a screen
 * calls SetSquadInfo directly or ShowEmpty. The cost and enchant views read _pcInfo, so they do
 * nothing until a character has been set. Cells are reused, so switches are written both ways, on
 * and off.
 */
#include "client/inventory/ui_inven_squad.h"

#include <cstdlib>

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/inven_core_view.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIInvenSquad);

namespace {

// Clears every mark before lighting one, so a reused cell keeps no earlier mark. An index outside
// the list, negative included, leaves them all off.
void ShowOnly(const std::vector<Ref<Object>>& marks, int index) {
    for (const Ref<Object>& mark : marks) mark->SetActive(false);
    if (index >= 0 && static_cast<size_t>(index) < marks.size()) marks[index]->SetActive(true);
}

}  // namespace

// A name that the loaded bundle lacks also falls through to the built-in art. The result is null
// when neither has it, so callers test it before use.
Shared<Sprite> FindInvenIcon(std::string_view name) {
    if (Assets::FindBundle(BundleNames::PcInvenIcon)) {
        if (Shared<Sprite> icon = ResourceManager::LoadFrom<Sprite>(BundleNames::PcInvenIcon, name)) return icon;
    }
    return Assets::Find<Sprite>(name);
}

void ShowCharacterFace(const ClientPcInfo& pc, const Table_PC* row, Image& icon, Label& name, Label& level,
                       Image* grade) {
    icon.GetObject()->SetActive(true);
    if (const Shared<Table_CharSkin>& skin = pc.CurrentSkin()) {
        // The art is replaced only when a sprite was found; assigning a null one would blank the
        // image.
        if (Shared<Sprite> art = FindInvenIcon(skin->PCInvenIconID)) icon.Art = std::move(art);
    }
    name.SetText(row ? row->Name : std::string());
    level.GetObject()->SetActive(true);
    level.SetText(std::to_string(pc.Level));
    if (!grade) return;
    grade->GetObject()->SetActive(true);
    ShowGradeEmblem(*grade, row ? row->RoleType : 0, pc.Grade);
}

void ShowGradeEmblem(Image& emblem, int role, int grade) {
    // Remembers the art on display, because the lookup below may leave the emblem without any. The
    // order is role emblem, then plain tag (grade 3 asks for "Grade_Tag_3"), then this remembered
    // art.
    const Shared<Sprite> shown = emblem.Art;
    Common::GetGradeSpriteName(&emblem, role, grade, true);
    if (!emblem.Art) emblem.Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(grade));
    if (!emblem.Art) emblem.Art = shown;
}

// Null entries count as nothing spent. With a maximum of 60 and attributes at 20 and 15, the
// result is 25. It is not clamped, so spending above the maximum gives a negative number.
int RemainEnchantPoints(const ClientPcInfo& pc) {
    int spent = 0;
    for (const Shared<PCEnchantAttrInfo>& attribute : pc.PCEnchantAttrInfoList) {
        if (attribute) spent += static_cast<int>(attribute->EnchantAfterCount);
    }
    return static_cast<int>(pc.MaxEnchantCount) - spent;
}

void UIInvenSquad::Describe(Binder<UIInvenSquad>& b) {
    // The icon, name, squad number and level are used without a null check, so they have to stay
    // required.
    b.FIELD(_texPCIcon).FIELD(_lblName).FIELD(_lblSquadNumber).FIELD(_lblLevel).OPTIONAL(_goEmpty).OPTIONAL(_sprGrade);
    b.OPTIONAL(_goSelect).OPTIONAL(_goExpo).OPTIONAL(_goLock).OPTIONAL(_goRankFrame).OPTIONAL(_lblCostMetal);
    b.OPTIONAL(_lblCostNutrient).OPTIONAL(_lblCostPower).OPTIONAL(_goCostWrapper).OPTIONAL(_goClassType);
    b.OPTIONAL(_goRemainEnchantPoint).OPTIONAL(_lblRemainEnchantPoint).OPTIONAL(_invenCoreView);
    b.METHOD(OnSelectPC);
}

void UIInvenSquad::OnDestroy() {
    _calbackSelect = nullptr;
}

void UIInvenSquad::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record);
    if (!cell) return;
    // Kept before SetSquadInfo runs, which reads the selection, cost and enchant flags from it.
    _cell = cell;
    SetSquadInfo(cell->pcInfo, cell->callbackSelect);
}

void UIInvenSquad::SetSquadInfo(Shared<ClientPcInfo> pcInfo, Callback<> callbackSelect) {
    _pcInfo = std::move(pcInfo);
    _calbackSelect = std::move(callbackSelect);
    // Without a character the drawing stays as it was, and a tap does nothing because OnSelectPC
    // also needs _pcInfo.
    if (!_pcInfo) return;
    const DataManager& store = Common::Store();
    if (_goEmpty) _goEmpty->SetActive(false);
    // Hidden first and turned on again near the end only if the record asks for it.
    if (_goRemainEnchantPoint) _goRemainEnchantPoint->SetActive(false);
    const Shared<Table_PC> row = store.GetTablePC(_pcInfo->Index);
    ShowCharacterFace(*_pcInfo, row.get(), *_texPCIcon, *_lblName, *_lblLevel, _sprGrade.Get());
    const int squad = store.GetSquadNumber(_pcInfo->PCId);
    // -1 stands for a character in no squad.
    _lblSquadNumber->GetObject()->SetActive(squad != -1);
    if (squad != -1) _lblSquadNumber->SetText(std::to_string(squad));
    if (_goExpo) _goExpo->SetActive(store.IsExploration(_pcInfo->PCId));
    if (_goLock) _goLock->SetActive(_pcInfo->IsLock == 1);
    if (_goSelect && _cell) _goSelect->SetActive(_cell->IsSelect);
    // The frames start at grade 2: grade 5 lights index 3, while grade 1 gives -1 and lights none.
    if (!_goRankFrame.empty()) ShowOnly(_goRankFrame, _pcInfo->Grade - 2);
    if (!_goClassType.empty() && row) ShowOnly(_goClassType, row->ActorClassType);
    // A cell filled by a screen has no record and shows the cost by default; a list's cell follows
    // its record's flag.
    if (!_cell || _cell->IsCostView) {
        CostOn();
    } else {
        CostOff();
    }
    if (_cell && _cell->IsRemainEnchantPointView) SetRemainEnchantPointView();
    if (_invenCoreView) _invenCoreView->ShowCoreView(*_pcInfo);
}

void UIInvenSquad::ShowEmpty() {
    _pcInfo = nullptr;
    _calbackSelect = nullptr;
    if (_goEmpty) _goEmpty->SetActive(true);
    _texPCIcon->GetObject()->SetActive(false);
    _lblName->SetText("");
    _lblLevel->GetObject()->SetActive(false);
    _lblSquadNumber->GetObject()->SetActive(false);
    for (const Ref<Object>& frame : _goRankFrame) frame->SetActive(false);
    for (const Ref<Object>& mark : _goClassType) mark->SetActive(false);
    // These four are optional parts, so each is tested before it is switched off.
    for (const Ref<Object>& mark : {_goExpo, _goLock, _goSelect, _goRemainEnchantPoint}) {
        if (mark) mark->SetActive(false);
    }
    if (_sprGrade) _sprGrade->GetObject()->SetActive(false);
    CostOff();
}

void ShowSortieCost(const ClientPcInfo& pc, Object& row, Label& metal, Label& nutrient, Label& power) {
    const Shared<Table_PC> table = Common::Store().GetTablePC(pc.Index);
    const bool shown = table && table->Is_CoreUnit == 0 && table->Enchant_Exclusive != 1;
    row.SetActive(shown);
    if (!shown) return;
    int32_t metalCost = 0, nutrientCost = 0, powerCost = 0;
    Common::GetRequireResource(pc, metalCost, nutrientCost, powerCost);
    // Only the size of a cost is shown: -120 and 120 both read 120.
    metal.SetText(Common::ConvertCommaNumber(std::abs(metalCost)));
    nutrient.SetText(Common::ConvertCommaNumber(std::abs(nutrientCost)));
    power.SetText(Common::ConvertCommaNumber(std::abs(powerCost)));
}

// The row may still end up hidden, since ShowSortieCost decides that by the character's table row.
void UIInvenSquad::CostOn() {
    if (!_goCostWrapper || !_pcInfo) return;
    ShowSortieCost(*_pcInfo, *_goCostWrapper, *_lblCostMetal, *_lblCostNutrient, *_lblCostPower);
}

void UIInvenSquad::CostOff() {
    if (_goCostWrapper) _goCostWrapper->SetActive(false);
}

void UIInvenSquad::SetRemainEnchantPointView() {
    if (!_goRemainEnchantPoint || !_pcInfo) return;
    _lblRemainEnchantPoint->SetText(std::to_string(RemainEnchantPoints(*_pcInfo)));
    _goRemainEnchantPoint->SetActive(true);
}

// Judged by the empty mark and not by _pcInfo, so a cell built without that mark never counts as
// empty.
bool UIInvenSquad::isEmpty() const {
    return _goEmpty && _goEmpty->IsActiveSelf();
}

// 0 means that the cell holds no character.
uint64_t UIInvenSquad::GetPCID() const {
    return _pcInfo ? _pcInfo->PCId : 0;
}

void UIInvenSquad::OnSelectPC() {
    if (_calbackSelect && _pcInfo) _calbackSelect();
}

}  // namespace corvane
