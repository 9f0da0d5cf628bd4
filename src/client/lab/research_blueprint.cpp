/*
 * Fills a reused list cell with one robot blueprint and passes its selection on. UpdateData runs
 * again for each record the cell is given, so it rebuilds the research state and resets the
 * toggle. A press goes through OnBtnClick to the record's callbackSelect, which receives the cell
 * and can ask it which researches are still open.
 */
#include "client/lab/research_blueprint.h"

#include "client/character/ui_character_book.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_base.h"
#include "client/world/world_ui.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"

namespace corvane {

REGISTER_COMPONENT(UIResearchBlueprint);

void UIResearchBlueprint::Describe(Binder<UIResearchBlueprint>& b) {
    b.FIELD(_srpIcon).FIELD(_sprGrade).FIELD(_lblName).FIELD(_btnClick).FIELD(_btnInfo).FIELD(_toggle);
    b.METHOD(OnBtnClick).METHOD(OnBtnInfo);
}

void UIResearchBlueprint::UpdateData(const ReuseCellRecord& record) {
    // A record of another type, or one without its row, leaves the cell unchanged.
    const auto blueprint = std::dynamic_pointer_cast<itemCellRobotBluePrint>(record);
    if (!blueprint || !blueprint->TableRobotMaking) return;
    _listNotResearch.clear();
    const DataManager& store = Common::Store();
    const Table_RobotMaking& row = *blueprint->TableRobotMaking;
    if (const Shared<Table_PC> pc = store.GetTablePC(row.PCKeyString)) {
        WorldUi::SetSprite(_srpIcon, pc->PCInvenIconID);
        Common::GetGradeSpriteName(_sprGrade.Get(), pc->RoleType, pc->StartGrade, true);
        // Where the art has no emblem for the role, the grade's plain tag.
        if (!_sprGrade->Art) {
            _sprGrade->Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(std::clamp(pc->StartGrade, 2, 5)));
            _sprGrade->SetSize({72, 44});
        }
        _lblName->SetText(pc->Name);
    }
    TableRobotMaking = blueprint->TableRobotMaking;
    _isCreateRobot = true;
    // With three required researches of which two are done, the list holds the one open key and
    // the flag is false. A blueprint that requires none can be made.
    for (const std::string& key : row.ReqResearch) {
        if (store.GetResourceSearchInfo(key)) continue;
        _isCreateRobot = false;
        _listNotResearch.push_back(key);
    }
    // Grey does not block selection, as OnBtnClick never tests _isCreateRobot. Only the info
    // button is disabled.
    if (_btnClick->Target) _btnClick->Target->SetGrey(!_isCreateRobot);
    _btnInfo->SetInteractable(_isCreateRobot);
    _toggle->Set(false, true);
    callbackSelect = blueprint->callbackSelect;
    if (blueprint->startActive) {
        _toggle->Set(true, true);
        OnBtnClick();
        // Cleared in the record, not the cell, so scrolling the blueprint back into view does not
        // select it again.
        blueprint->startActive = false;
    }
}

void UIResearchBlueprint::OnBtnClick() {
    _toggle->Set(true, false);
    if (callbackSelect) {
        // A copy is called because the callback may refill this cell, which would replace
        // callbackSelect while it runs.
        const auto select = callbackSelect;
        select(*this);
    }
}

// The robot's page of the collection book, over everything, as the book itself opens it.
void UIResearchBlueprint::OnBtnInfo() {
    if (!TableRobotMaking) return;
    const Shared<Table_CharCollection> entry = Common::Store().GetTableCharCollection(TableRobotMaking->PCKeyString);
    if (!entry) return;
    OpenBookDetail(entry, nullptr, BookNumberText(entry->Char_Number), entry->Char_Number, true, FirstUIRootObject());
}

}  // namespace corvane
