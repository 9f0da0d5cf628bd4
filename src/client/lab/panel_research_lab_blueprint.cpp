// The robot blueprints of the lab's robotics tab: which robots the researches done allow, and the way to make one.
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/lab/research_blueprint.h"
#include "client/lab/research_lab_article.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/workbench/panel_character_creator.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int kMissingResearchText = 659;
constexpr int kNoMakerSlotText = 745;
constexpr int kRobotLockedText = 527;
constexpr int kToTheLabText = 512;

}  // namespace

// Switches the robotics tab to its second view and fills the grid with a cell for each row of the
// robot table. RefreshResearch also ends here when _defaultRobotMaking is set; that default serves
// one fill and is then cleared.
void Panel_ResearchLab::OnBtnRobotBlueprint() {
    if (IsRobotViewTurnedOff()) return;
    for (size_t i = 0; i < _goRobotView.size(); ++i) _goRobotView[i]->SetActive(i == 1);
    // Without a selection OnBtnResearchStart does nothing, and OnBtnRobotResearch picks a node
    // afresh on the way back.
    if (_selectLabArticle) {
        _selectLabArticle->SetSelect(false);
        _selectLabArticle = nullptr;
    }
    _goIng->SetActive(false);
    _goRoboTeckcomplete->SetActive(false);
    _goResearchStart.at(Index(RESEARCH_CATEGORY::ROBOT_TECH))->SetActive(true);
    _btnRobotCreate->SetInteractable(false);
    if (!_reGrid->IsInit()) _reGrid->InitData();
    // Records of an earlier visit go first, or the robots would be listed twice.
    _reGrid->ClearItem(false);
    for (const Shared<Table_RobotMaking>& row : Common::Store().GetTableRobotMaking()) {
        auto record = std::make_shared<itemCellRobotBluePrint>();
        record->TableRobotMaking = row;
        record->callbackInfo = [](UIResearchBlueprint&) {};
        record->callbackSelect = [this](UIResearchBlueprint& view) { SelectBlueprint(view); };
        // Compares pointers, so the default has to be the very row object the table holds, not an
        // equal copy.
        record->startActive = row == _defaultRobotMaking;
        _reGrid->AddItem(record, false);
    }
    _reGrid->UpdateAllCellData();
    _defaultRobotMaking = nullptr;
}

void Panel_ResearchLab::SelectBlueprint(UIResearchBlueprint& view) {
    const DataManager& store = Common::Store();
    // The message does not end the method: a robot that cannot be made yet is still selected and
    // its researches are framed, but the create button stays off.
    if (!view.IsCreateRobot()) {
        std::string message = Localization::Get(kMissingResearchText) + "\n";
        for (const std::string& key : view.ListNotResearch()) {
            // A research without a table row is listed by its bare key.
            const Shared<Table_Research> row = store.GetTableResearch(key);
            message += "\n" + Common::COLOR_RED + (row ? row->Research_Name : key) + Common::COLOR_END;
        }
        OpenBox({.msg = message, .msgMarkup = true});
    }
    ClearSelectionFrames();
    // Several nodes can be framed at once here, while _selectLabArticle stays as it was. Keys
    // outside the tree now built are passed over.
    for (const std::string& key : view.TableRobotMaking->ReqResearch) {
        if (const Ref<UIResearchLabArticle>* node = _dicArticle.Find(key)) (*node)->SetSelect(true);
    }
    _selelctRobotMaking = view.TableRobotMaking;
    _btnRobotCreate->SetInteractable(view.IsCreateRobot());
}

// Two conditions are tested in order, the robot research and then a free maker slot. The creator
// opens only when both hold.
void Panel_ResearchLab::OnBtnRobotMakeLink() {
    const DataManager& store = Common::Store();
    if (!store.GetResourceSearchInfo(RESEARCH_RESULT::ROBOT_RESEARCH)) {
        ShowMessage(Localization::Get(kRobotLockedText), "", Localization::Get(kToTheLabText), "", "",
                    MessageType::YESNO, Bind([this] {
                        if (!_toggle.empty()) _toggle[0]->Set(true, false);
                        // Stored before ChangeTabFactory runs, so the request is in place when the
                        // tab is built; RefreshResearch resets it.
                        _defalutResult = RESEARCH_RESULT::ROBOT_RESEARCH;
                        _eTabType = TABTYPE::TAB_FACTORY;
                        for (size_t i = 0; i < _goTabPage.size(); ++i) _goTabPage[i]->SetActive(i == 0);
                        ChangeTabFactory();
                    }),
                    nullptr, nullptr);
        return;
    }
    if (!store.GetPCMakerEmptyInfo()) {
        ShowMessage(Localization::Get(kNoMakerSlotText), MessageType::OK);
        return;
    }
    const Ref<Object> opened = WorldUi::OpenPushed(Panel_Character_Creator::kTemplate);
    if (!opened) return;
    const Ref<Panel_Character_Creator> creator = opened->Get<Panel_Character_Creator>();
    creator->SetTabType(Panel_Character_Creator::TABTYPE::TAB_MECHANICMAKING);
    creator->SetDefaultRobotMaking(_selelctRobotMaking);
}

}  // namespace corvane
