/*
 * Settles which endless-war stage row the screen works on, keeps that row both in the panel and in
 * GameManager, and fills the inherited sortie screen from it. Start resolves the row before
 * anything else, because the number of cells, the titles and SetEWSetting read it without a null
 * check. SetEWSetting then draws the monsters and the completion line and switches repeat battle
 * off.
 */
#include "client/world/panel_squad_select_ew.h"

#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_SquadSelectEW);

void Panel_SquadSelectEW::Describe(Binder<Panel_SquadSelectEW>& b) {
    b.FIELD(_txMonster).FIELD(_lblClearStageMsg);
}

void Panel_SquadSelectEW::SetTableMapStageEW(Shared<Table_MapStageEW> ew) {
    // The first-stage lookup can itself come back null, in which case the panel and GameManager
    // both hold null.
    _stageEW = ew ? std::move(ew) : WorldUi::Store().GetTableEWStageFirst();
    GameManager::Instance()->MapStageEW = _stageEW;
}

void Panel_SquadSelectEW::Start() {
    // A row set before Start wins over the one kept in GameManager. The second test catches a
    // lookup that found no stage at all and leaves the screen.
    if (!_stageEW) SetTableMapStageEW(GameManager::Instance()->MapStageEW);
    if (!_stageEW) return OnBack();
    KeyListener::Instance()->AddPopupObj(GetObject());
    const DataManager& store = WorldUi::Store();
    if (store.GetResourceSearchInfo(RESEARCH_RESULT::AUTO_BATTLE)) _widgetAuto->Alpha = 1;
    _lblReserarch->GetObject()->SetActive(false);
    _friendSquad->GetObject()->SetActive(false);
    Show(true, false, true);
    BackGroundClose();
    MakeTopCells(_stageEW->NumberOfSquad);
    MakeSquadRows("855");
    if (!store.GetResourceSearchInfo(RESEARCH_RESULT::AUTO_BATTLE)) {
        // Without the research a stored auto setting must not survive, so this has to run before
        // SetEWSetting copies BattleAuto into the toggle.
        GameOption::BattleAuto = false;
        GameOption::BattleRepeatAuto = false;
        GameOption::SaveSetting();
    }
    GameManager::Instance()->IsRepeatAutoBattleButton = false;
    _lblStageNumber->SetText(_stageEW->StageIdxString);
    _lblStageName->SetText(_stageEW->StageName);
    SetEWSetting();
}

void Panel_SquadSelectEW::SetEWSetting() {
    for (const Ref<Label>& line : _lblMissionClearCondition) line->GetObject()->SetActive(false);
    const DataManager& store = WorldUi::Store();
    const std::vector<std::string>& monsters = _stageEW->Monster_Icon;
    // Icons and monster keys are paired by position: with five icons and three keys, icons 3 and 4
    // are hidden. A key without a table row leaves its icon as it was.
    for (size_t k = 0; k < _txMonster.size(); ++k) {
        if (k >= monsters.size()) {
            _txMonster[k]->GetObject()->SetActive(false);
            continue;
        }
        const Shared<Table_Monster> monster = store.GetTableMonster(monsters[k]);
        if (!monster) continue;
        _txMonster[k]->GetObject()->SetActive(true);
        WorldUi::SetTexture(_txMonster[k], BundleNames::TurnBarIcon, monster->MonsterTbarIconID);
        WorldUi::SetTooltip(_txMonster[k]->GetObject(), monster->Name);
    }
    _lblClearStageMsg->SetText(store.GetEWStageState(_stageEW) == WolrdEWState::Complete ? Localization::Get(1180)
                                                                                         : std::string());
    _goRepeat->SetActive(false);
    GameOption::BattleRepeatAuto = false;
    GameOption::SaveSetting();
    _toggleAutoBattle->Set(GameOption::BattleAuto, true);
}

void Panel_SquadSelectEW::CalcRequireResource() {
    // The same three totals are passed on for each filled cell, so without this reset the cost
    // from an earlier call would still be in them.
    _reqMetal = _reqNutrient = _reqPower = 0;
    for (const Ref<UISquadSelect>& cell : _topUIList) {
        if (cell->GetSquadInfo()) Common::GetRequireResource(*cell->GetSquadInfo(), _reqMetal, _reqNutrient, _reqPower);
    }
    ShowCost(false);
}

}  // namespace corvane
