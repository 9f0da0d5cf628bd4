// The bottom panel's skill buttons: set up for each character chosen for, with each skill's cost, reach and area, the
// buff icons of the chosen skill, the highlights and the reasons a disabled button gives.
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/battle_orders.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/extend_button.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

namespace {

// Zero-based, so this is the fifth cell, the middle one when nine cells are numbered row by row
// from 0 to 8.
constexpr size_t kCentreCell = 4;

}  // namespace

// Runs over several frames: the buttons stay disabled until the running AP effects are gone, then
// all are enabled and the labels filled in. Seal and snare are applied after that, because the
// general enabling would otherwise undo them.
Routine Panel_StageBattle::coBottomSkillActive() {
    for (const Ref<UIExtendButton>& button : bottomSkill) {
        // A seal or snare below switches its button to OnClickEnabled, so the buttons in this list
        // start each run from plain OnClick again.
        button->triggerType = ButtonTrigger::OnClick;
        button->SetEnabled(false);
    }
    while (!_listTurnApEffect.empty()) co_await NextFrame();
    // Enabling comes before the checks for a character, so an early exit does not leave the
    // buttons locked. The character is read only now, since it can change during the frames spent
    // waiting.
    for (const Ref<UIExtendButton>& button : bottomSkill) button->SetEnabled(true);
    if (!_CurrentCreature || !_CurrentSelectUI) co_return;
    const Ref<Character> character = _CurrentCreature;
    const Ref<Label> costs[] = {_lblSkill1Ap, _lblSkill2Ap};
    const Ref<Label> reaches[] = {_lblSkill1Dst, _lblSkill2Dst};
    const Ref<Picture> icons[] = {_texSkill1Icon, _texSkill2Icon};
    for (int n = 0; n < 2; ++n) {
        const BattleOrders::Skill skill = BattleOrders::SkillOf(*character, n);
        if (!skill.row || !skill.level) {
            costs[n]->SetText("-");
            reaches[n]->SetText("-");
            BattleIcons::SetSkill(*icons[n], BattleIcons::kNone);
            continue;
        }
        // The cost is written as a deduction: a NeedActionPoint of 3 reads "-3", while a bare "-"
        // means that there is no skill.
        costs[n]->SetText("-" + std::to_string(skill.level->NeedActionPoint));
        const int reach = Common::GetSkillDistance(*skill.level, *character->PC(), "");
        reaches[n]->SetText(reach == 0 ? "-" : std::to_string(reach));
        BattleIcons::SetSkill(*icons[n], skill.row->SkillIconIDCircle);
    }
    BattleIcons::SetSkill(
        *_texWait, character->TableWaitSkill ? character->TableWaitSkill->SkillIconIDCircle : BattleIcons::kWait);
    const Ref<UICreatureInfo>& bar = character->GetUICreatureInfo();
    // Seal and snare can only be read from the info bar; without one the routine ends with the
    // buttons enabled and no skill preselected.
    if (!bar) co_return;
    if (bar->IsBuffeffectType(static_cast<int>(BUFFEFFECT_TYPE::STAGE_SEAL_SKILL))) {
        // A sealed character's skill buttons answer a tap with the reason.
        for (const Ref<UIExtendButton>& button : {_btnSkill1, _btnSkill2}) {
            button->triggerType = ButtonTrigger::OnClickEnabled;
            button->SetEnabled(false);
        }
    } else {
        if (TutorialManager::Instance()->IsTutorial()) {
            // The tutorial's battle is fought with skills: Move and Stand stay in view and say why they refuse.
            TutorialManager::Instance()->SetDisableBattleBtn(_btnMove, _lblBtnT);
            TutorialManager::Instance()->SetDisableBattleBtn(_btnStand, _lblBtnT);
        }
        // In manual play the first skill starts out chosen. A sealed character never gets here, so
        // a sealed skill is not preselected.
        if (!GameOption::BattleAuto) {
            if (!_gobtnHighlightSkill.empty()) OnBtnHighlightSkill(_gobtnHighlightSkill.front());
            OnBtnSkill1(true);
        }
    }
    // Stands outside the seal branch, so a character that is both sealed and snared loses the
    // skill buttons and Move.
    if (bar->IsBuffeffectType(static_cast<int>(BUFFEFFECT_TYPE::STAGE_SNARE))) {
        _btnMove->triggerType = ButtonTrigger::OnClickEnabled;
        _btnMove->SetEnabled(false);
    }
}

// Marks the cells of each tab from a different source: skills from their table grid, Move from the
// map's reachable cells, Stand from the centre cell alone. A skill without a level or grid row is
// skipped.
void Panel_StageBattle::CalcRange() {
    if (!_CurrentCreature) return;
    const GameTables& tables = Common::Tables();
    for (uint8_t tab : {kTabSkill1, kTabSkill2}) {
        const BattleOrders::Skill skill = BattleOrders::SkillOf(*_CurrentCreature, tab);
        const Shared<Table_Grid> area = skill.level ? tables.GetTableGrid(skill.level->GridIndex) : nullptr;
        if (area) Common::ShowSplash(_dicSkillSplashRange[tab], *area);
    }
    std::vector<Common::SkillSplashRange>& moves = _dicSkillSplashRange[kTabMove];
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
        for (int index : map->GetMovePossible()) {
            // The map's indices are not assumed to fit the cell list: with nine cells, -1 or 9 is
            // skipped.
            if (index >= 0 && index < static_cast<int>(moves.size())) moves[index].ShowSlpash(1.0f);
        }
    }
    std::vector<Common::SkillSplashRange>& stand = _dicSkillSplashRange[kTabStand];
    if (kCentreCell < stand.size()) stand[kCentreCell].ShowSlpash(1.0f);
}

// Everything is hidden first, so each early return leaves no icon of the previous skill behind.
// The wrapper comes back only once a description is found.
void Panel_StageBattle::SetSkillBuffIcon(const Shared<Table_SkillLevel>& skillLevel) {
    _goSkillBuffWrapper->SetActive(false);
    for (const Ref<Image>& sprite : _sprSkillBuff) sprite->GetObject()->SetActive(false);
    // No level, no buff on it, or no row for its buff: no icons.
    const Shared<Table_BuffEffect_Client> buff = skillLevel ? BattleOrders::FirstBuff(*skillLevel) : nullptr;
    if (!buff) return;
    for (size_t i = 0; i < _sprSkillBuff.size(); ++i) {
        // Descriptions are numbered from 1 and icons from 0: icon 0 shows description 1. A missing
        // description leaves its own icon hidden and does not shift the later ones.
        const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(static_cast<uint8_t>(i + 1));
        if (!desc) continue;
        _sprSkillBuff[i]->GetObject()->SetActive(true);
        _sprSkillBuff[i]->Art = Assets::Find<Sprite>(desc->BuffIcon);
        _sprSkillBuff[i]->MarkChanged();
        _goSkillBuffWrapper->SetActive(true);
    }
}

// Keeps at most one highlight visible by clearing all of them first; a null object therefore just
// removes the highlight.
void Panel_StageBattle::OnBtnHighlightSkill(const Ref<Object>& showGo) {
    BtnHighlightSkillHide();
    if (showGo) showGo->SetActive(true);
    _lblCenterDesc->GetObject()->SetActive(false);
}

void Panel_StageBattle::BtnHighlightSkillHide() {
    for (const Ref<Object>& highlight : _gobtnHighlightSkill) highlight->SetActive(false);
}

// Writes to the label shared by the refusing buttons, so a newer reason replaces the older one;
// LblBtnHide takes it away.
void Panel_StageBattle::OnBtnSkill1Disabled() {
    _lblBtnT->GetObject()->SetActive(true);
    _lblBtnT->SetText(Localization::Get(337));
}

void Panel_StageBattle::OnBtnSkill2Disabled() {
    OnBtnSkill1Disabled();
}

void Panel_StageBattle::OnBtnMoveDisabled() {
    _lblBtnT->GetObject()->SetActive(true);
    _lblBtnT->SetText(Localization::Get(338));
}

void Panel_StageBattle::LblBtnHide() {
    _lblBtnT->GetObject()->SetActive(false);
}

void Panel_StageBattle::ShowCenterDesc(int textKey) {
    _lblCenterDesc->GetObject()->SetActive(true);
    _lblCenterDesc->SetText(Localization::Get(textKey));
}

void Panel_StageBattle::CenterDescHide() {
    _lblCenterDesc->GetObject()->SetActive(false);
}

}  // namespace corvane
