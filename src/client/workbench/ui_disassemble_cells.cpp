/*
 * Fills the two disassembly cells from their records and passes taps on to the action given last.
 * The tab sets a cell either through SetEmpty, which stores just the action, or through the
 * filling method, which also keeps the record and its table row for the getters.
 */
#include "client/workbench/ui_disassemble_cells.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIDisassemblePC);
REGISTER_COMPONENT(UIDisassembleItem);

void UIDisassemblePC::Describe(Binder<UIDisassemblePC>& b) {
    b.FIELD(_lblSquadNumber).FIELD(_lblPCName).FIELD(_lblLevel).FIELD(_sprGrade).FIELD(_texPCIcon).FIELD(_goPCInfo);
    b.METHOD(OnBtnDisassembleClick);
}

// Touches no visuals, so the cell keeps the look it already has; returns itself so that calls can
// be chained.
UIDisassemblePC* UIDisassemblePC::SetEmpty(Callback<void(bool)> action) {
    callbackClick = std::move(action);
    return this;
}

void UIDisassemblePC::SetUnitEnchantInfo(Shared<ClientPcInfo> pc, Callback<void(bool)> action) {
    _pcInfo = std::move(pc);
    _tablePc = _pcInfo->PCTable();
    // Without a table row the role falls back to 0 and the name below to an empty text.
    const int role = _tablePc ? _tablePc->RoleType : 0;
    ShowGradeEmblem(*_sprGrade, role, _pcInfo->Grade);
    if (const Shared<Table_CharSkin>& skin = _pcInfo->CurrentSkin()) {
        if (Shared<Sprite> icon = FindInvenIcon(skin->PCInvenIconID)) _texPCIcon->Art = std::move(icon);
    }
    // -1 stands for no squad and shows as a dash; squad 2 shows as "2".
    const int squad = Common::GetPCSquadNumber(*_pcInfo);
    _lblSquadNumber->SetText(squad == -1 ? "-" : std::to_string(squad));
    _lblPCName->SetText(_tablePc ? _tablePc->Name : std::string());
    _lblLevel->SetText("Lv." + std::to_string(_pcInfo->Level));
    _goPCInfo->SetActive(true);
    callbackClick = std::move(action);
}

void UIDisassemblePC::OnBtnDisassembleClick() {
    // The unit cell itself only ever reports false, whether empty or filled.
    callbackClick(false);
}

void UIDisassembleItem::Describe(Binder<UIDisassembleItem>& b) {
    b.FIELD(_sprIcon).FIELD(_goItem).FIELD(_goEmtpy).FIELD(_lblName).METHOD(OnBtnMaterialSelect);
}

void UIDisassembleItem::SetEmpty(Callback<> action) {
    callbackSelect = std::move(action);
}

void UIDisassembleItem::SetMatrial(Shared<ItemInfo> item, Callback<> action) {
    _itemInfo = std::move(item);
    const Shared<Table_ItemEquip> row = Common::Store().GetTableItemEquip(_itemInfo->ItemKeyString);
    if (row) {
        // When no icon is found the picture keeps its current art.
        if (Shared<Sprite> icon = ResourceManager::ItemIcon(row->ImgName)) _sprIcon->Art = std::move(icon);
        _grade = row->ItemGrade;
    }
    std::string name = row ? row->ItemName : _itemInfo->ItemKeyString;
    // Level 0 leaves the name plain; level 3 appends " +3".
    if (_itemInfo->EnchantLevel != 0) name += " +" + std::to_string(_itemInfo->EnchantLevel);
    _lblName->SetText(name);
    _goItem->SetActive(true);
    _goEmtpy->SetActive(false);
    callbackSelect = std::move(action);
}

void UIDisassembleItem::OnBtnMaterialSelect() {
    callbackSelect();
}

}  // namespace corvane
