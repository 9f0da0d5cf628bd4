// The detail area of the squad editor: the selected member's status and skills, the marks that a chosen skill puts
// on the stage, the skill preview and the 2D view switch.
#include <algorithm>

#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/panel_squad_info.h"
#include "client/squad/squad_rules.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/model/records.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Fills the detail area for the member in _selectPCID and marks on the stage what a chosen skill
// reaches. RefreshPCInfo finds the character and writes status and skill row, or falls back to
// InitPcInfo when the member is not there. OnBtnSkill stores the choice in _SelectSkillInfo,
// ShowSkillInfo turns it into texts and stage marks, and OnBtnSkillPlay plays it on the stage's
// ListTarget; OnBtnStatus drops the choice again. The stage may be absent, so calls to it are
// guarded and the texts are filled without it.
constexpr std::string_view kNoSkillIcon = "SkillIconCircle_None";
// Cells are numbered 0 to 8, which makes 4 the middle one.
constexpr int kCentreCell = 4;

// An empty key and the key "0" both stand for a slot without a skill.
bool IsNamedSkill(const SkillInfo& skill) {
    return !skill.SkillKeyString.empty() && skill.SkillKeyString != "0";
}

}  // namespace

// Puts every slot into its no-skill look. RefreshPCInfo counts on this, as it then writes only the
// slots that hold a usable skill.
void Panel_SquadInfo::ClearSkillRow() {
    for (size_t slot = 0; slot < _texSkillIcon.size(); ++slot) {
        SetSkillIcon(*_texSkillIcon[slot], kNoSkillIcon);
        // The widget lists are bound separately and can differ in length, so each is tested
        // against the slot on its own.
        if (slot < _lblSkillCost.size()) _lblSkillCost[slot]->SetText("--");
        if (slot < _lblSkillDistance.size()) _lblSkillDistance[slot]->GetObject()->SetActive(false);
        if (slot < _goSkillSelect.size()) _goSkillSelect[slot]->SetActive(false);
    }
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        // SplashOf adds an empty list to the map for a slot it has not seen, so the loop does
        // nothing for a slot without cells.
        for (Common::SkillSplashRange& cell : SplashOf(slot)) cell.Hide();
    }
    for (const Ref<Button>& button : _btnSkill) button->SetInteractable(false);
    _lblSkillDesc->SetText("");
}

// Returns the detail area to nobody selected. Only the panel's own selection is cleared;
// GameManager's SelectPCID keeps its value.
void Panel_SquadInfo::InitPcInfo() {
    _selectPCID = 0;
    _SelectPCInfo = nullptr;
    _SelectCharacter = nullptr;
    _SelectSkillInfo = nullptr;
    _SelectSlot = -1;
    _goNotSelectPc->SetActive(true);
    _goUserPcInfo->SetActive(false);
    _goUserSkillInfo->SetActive(false);
    _goPlay->SetActive(false);
    _toggleStatus->Set(false, true);
    _btnStatus->SetInteractable(false);
    ClearSkillRow();
    // SelectMember faded all but the chosen member, so with nobody chosen they all have to be lit
    // again.
    LightAllMembers();
}

void Panel_SquadInfo::RefreshPCInfo() {
    // Showing a member ends the hold of a preview on the squad's controls.
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->SetPreviewPlaying(false);
    // The character is searched for again by id each time, because a rebuild of the stage can
    // replace the object held from before. Empty cells are null entries in the list and are passed
    // over.
    _SelectCharacter = nullptr;
    for (const Ref<FormationCharacter>& member : _listFormationCharacter) {
        if (member && member->ClientPc() && member->ClientPc()->PCId == _selectPCID) {
            _SelectCharacter = member;
            break;
        }
    }
    // An id of 0 means nobody is selected. A member who has left the stage ends here too, which
    // clears the old details.
    if (!_SelectCharacter || _selectPCID == 0) return InitPcInfo();
    const DataManager& store = Common::Store();
    _btnStatus->SetInteractable(true);
    _SelectPCInfo = store.GetMyPCClient(_selectPCID);
    const ClientPcInfo& pc = *_SelectPCInfo;
    const Shared<SquadInfo> squad = CurrentSquad();
    const bool leads = squad && squad->LeaderPCID == _selectPCID;
    _btnLeader->SetInteractable(!leads);
    _goLeader->SetActive(leads);
    if (const Shared<Table_CharSkin> skin = pc.CurrentSkin()) {
        SetInvenIcon(*_texCharPcInfo, skin->PCInvenIconID);
        SetInvenIcon(*_texCharSkillInfo, skin->PCInvenIconID);
    }
    const Shared<Table_PC> row = pc.PCTable();
    SetGradeTag(*_sprGrade, pc.Grade);
    _lblLevel->SetText("LV." + std::to_string(pc.Level));
    // Without a table row the name and role are blanked, so the previous member's texts do not
    // stay on screen.
    _lblName->SetText(row ? row->Name : std::string());
    _lblClassRoleType->SetText(row ? Common::GetClassRoleType(row->ActorClassType, row->RoleType) : std::string());
    _lblAttack->SetText(pc.GetAttrPcAttackOneValue());
    _lblDef->SetText(pc.GetAttrPcDefOneValue());
    _lblHitRate->SetText(pc.GetAttrPcAtkRateOneValue());
    _lblAvoidRate->SetText(pc.GetAttrPcAvoidOneValue());
    _lblCriRate->SetText(pc.GetAttrPcCriOneValue());
    _lblActionPoint->SetText(pc.GetAttrTurnSpeedOneValue());
    ShowHp();
    int32_t metal = 0, nutrient = 0, power = 0;
    Common::GetRequireResource(pc, metal, nutrient, power);
    // The sign is dropped before formatting, so a metal amount of -1200 is shown as 1200 with its
    // separators.
    _lblPcRequireResourceMetal->SetText(Common::ConvertCommaNumber(std::abs(metal)));
    _lblPcRequireResourceNutrient->SetText(Common::ConvertCommaNumber(std::abs(nutrient)));
    _lblPcRequireResourcePower->SetText(Common::ConvertCommaNumber(std::abs(power)));
    // Has to run before the loop, which skips unusable slots; without it they would keep the last
    // member's icon, cost and area.
    ClearSkillRow();
    // Stops at the shorter of the two: a member with 8 skills shows the first 6, and one with 2
    // leaves slots 2 to 5 cleared.
    for (size_t slot = 0; slot < pc.HaveSkillList.size() && slot < static_cast<size_t>(kSkillSlots); ++slot) {
        const Shared<SkillInfo>& skill = pc.HaveSkillList[slot];
        // Skipped slots are not closed up. If skill 1 has no key, button 1 stays off and skill 2
        // still sits in slot 2, as OnBtnSkill uses the slot as the index into HaveSkillList.
        if (!skill || !IsNamedSkill(*skill)) continue;
        const Shared<Table_Skill> table = store.GetTableSkill(skill->SkillKeyString);
        if (!table || table->SkillSlotType > Const::SKILLSLOTMAX) continue;
        const Shared<Table_SkillLevel> level = store.GetTableSkillLevel(skill->SkillKeyString, skill->SkillLevel);
        if (slot < _texSkillIcon.size())
            SetSkillIcon(*_texSkillIcon[slot], table->SkillIconIDCircle,
                         table->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE));
        if (slot < _btnSkill.size()) _btnSkill[slot]->SetInteractable(true);
        if (slot < _lblSkillCost.size()) {
            // A passive skill shows a word instead of a cost. A cost of 3 reads "AP -3", and a
            // cost of 0 or a missing level row keeps the "--" set by ClearSkillRow.
            if (table->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE)) {
                _lblSkillCost[slot]->SetText(Localization::Get("squad.passive"));
            } else if (level && level->NeedActionPoint > 0) {
                _lblSkillCost[slot]->SetText("AP -" + std::to_string(level->NeedActionPoint));
            }
        }
        // Area and distance come from the level row. Without one the skill keeps its icon and a
        // working button, but both stay hidden.
        if (!level) continue;
        ShowSplash(SplashOf(static_cast<int>(slot)), store.GetTableGrid(level->GridIndex));
        if (slot < _lblSkillDistance.size()) {
            _lblSkillDistance[slot]->SetText(std::to_string(Common::GetSkillDistance(*level, pc, {})));
            _lblSkillDistance[slot]->GetObject()->SetActive(true);
        }
    }
    RefreshNotice();
}

// Also called alone by the repair replies, which may arrive with nobody selected, hence the early
// return.
void Panel_SquadInfo::ShowHp() {
    if (!_SelectPCInfo) return;
    const std::string max = _SelectPCInfo->GetAttrPcHp(true);
    _lblHP->SetText(Common::ConvertCommaNumber(_SelectPCInfo->HP) + "/" + Common::ConvertCommaNumber(max));
    const float most = static_cast<float>(_SelectPCInfo->MaxHP);
    // 450 of 600 HP gives 0.75. A maximum of 0 gives an empty bar instead of a division by zero.
    _sliderHp->SetValue(most > 0 ? static_cast<float>(_SelectPCInfo->HP) / most : 0, false);
}

void Panel_SquadInfo::ShowSplash(std::vector<Common::SkillSplashRange>& cells, const Shared<Table_Grid>& grid) {
    // Hiding comes first, so a skill without a grid, or a slot with fewer than nine cells, shows
    // no area left from the previous skill.
    for (Common::SkillSplashRange& cell : cells) cell.Hide();
    if (grid && cells.size() >= 9) Common::ShowSplash(cells, *grid);
}

void Panel_SquadInfo::OnBtnStatus() {
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->FormaiontInit();
    _goNotSelectPc->SetActive(false);
    _goPlay->SetActive(false);
    _goUserPcInfo->SetActive(true);
    _goUserSkillInfo->SetActive(false);
    // ShowSkillInfo also runs after a member is placed and returns when this is null. If the old
    // skill were kept, that reply would switch the status view back to the skill view.
    _SelectSkillInfo = nullptr;
    for (const Ref<Object>& mark : _goSkillSelect) mark->SetActive(false);
}

void Panel_SquadInfo::OnBtnSkill(int slot) {
    // The slot must lie within the member's own skill list, which can be shorter than the row of
    // buttons.
    if (!_SelectPCInfo || slot < 0 || static_cast<size_t>(slot) >= _SelectPCInfo->HaveSkillList.size()) return;
    _SelectSkillInfo = _SelectPCInfo->HaveSkillList[slot];
    for (size_t i = 0; i < _goSkillSelect.size(); ++i) _goSkillSelect[i]->SetActive(static_cast<int>(i) == slot);
    ShowSkillInfo();
}

// Runs on a tap on a skill and again after a member is placed, so it must give a right picture
// from any earlier state of the skill view.
void Panel_SquadInfo::ShowSkillInfo() {
    if (!_SelectSkillInfo || !_SelectPCInfo) return;
    const Ref<FormationSet> stage = FormationSet::Instance();
    // Clears the old buff marks ahead of the table lookups, since a missing skill or level row
    // returns early and would leave them standing.
    if (stage) stage->ClearBuffeffect();
    _goUserPcInfo->SetActive(false);
    _goUserSkillInfo->SetActive(true);
    const DataManager& store = Common::Store();
    const Shared<Table_Skill> skill = store.GetTableSkill(_SelectSkillInfo->SkillKeyString);
    if (!skill) return;
    const bool passive = skill->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE);
    if (passive) {
        // Hidden here because ResetSkillPlayBtn can only show the button, never hide it.
        _goPlay->SetActive(false);
    } else {
        ResetSkillPlayBtn();
    }
    const Shared<Table_SkillLevel> level =
        store.GetTableSkillLevel(_SelectSkillInfo->SkillKeyString, _SelectSkillInfo->SkillLevel);
    if (!level) return;
    if (Shared<Sprite> attr = Assets::Find<Sprite>(Common::GetSkillAttrIconName(level->MagicSkillAttrType)))
        _sprSkillAttr->Art = std::move(attr);
    _lblSkillLv->SetText("LV." + std::to_string(_SelectSkillInfo->SkillLevel));
    _lblSkillName->SetText(skill->SkillName);
    _lblSkillInfoCost->SetText(std::to_string(level->NeedActionPoint));
    _lblSkillDesc->SetText(Common::GetSkillDescSimple(*skill, *level, _SelectPCInfo->attrValue,
                                                      _SelectPCInfo->CoreLinkBonus_KeyString, *_SelectPCInfo));
    // Only the first buff of the level counts: its type picks the shape of the marks on the
    // member's own cell, and its descriptions fill the effect lines. An empty list gives null,
    // which is tested before each use.
    const Shared<Table_BuffEffect_Client> buff =
        level->BuffEffectIndex.empty() ? nullptr : store.GetTableBuffEffect(level->BuffEffectIndex.front());
    const int own = _SelectCharacter ? _SelectCharacter->FormationLineSpot() : 0;
    const auto target = static_cast<TARGET_TYPE>(skill->TargetType);
    // The order of the branches matters for passive skills. One aimed at an enemy or at the system
    // is taken by the earlier branches, and only the rest with a target type up to 2 are marked
    // around the member itself.
    if (stage) {
        if (target == TARGET_TYPE::ENEMY || target == TARGET_TYPE::ENEMY_GRID) {
            if (_SelectCharacter)
                stage->ShowAttackRange(_SelectCharacter->Coll(), Common::GetSkillDistance(*level, *_SelectPCInfo, {}));
        } else if (target == TARGET_TYPE::SYSTEM) {
            stage->ShowSystem();
        } else if (target == TARGET_TYPE::SELF || (passive && skill->TargetType <= 2)) {
            const int type = buff ? buff->BuffEffectType1 : 0;
            if (type == static_cast<int>(BUFFEFFECT_TYPE::STAGE_BLOCK_ROW)) {
                stage->ShowBuffColSplash(own, level);
            } else if (type == static_cast<int>(BUFFEFFECT_TYPE::STAGE_BLOCK_LINE)) {
                stage->ShowBuffRowSplash(own, level);
            } else {
                stage->ShowBuffSplash(own, level);
            }
        } else if (target == TARGET_TYPE::OUR || target == TARGET_TYPE::OUR_GRID) {
            // When no cell suits, nothing is marked.
            if (const std::optional<int> cell = ChooseSupportCell(level, buff)) stage->ShowBuffSplash(*cell, level);
        }
    }
    // All lines are hidden first because skills differ in how many they use. Two descriptions with
    // four bound lines show two and leave the other two hidden.
    for (const Ref<Object>& line : _goSkillEffect) line->SetActive(false);
    if (buff) {
        const Records<Table_BuffEffect_Client::BuffDesc> lines = buff->GetListBuffDesc();
        for (size_t j = 0; j < lines.size() && j < _goSkillEffect.size() && j < _lblSkillEffect.size(); ++j) {
            _goSkillEffect[j]->SetActive(true);
            _lblSkillEffect[j]->SetText(Common::GetBuffDesc(*_SelectPCInfo, *level, *lines[j], {}));
        }
    }
    // Laid out last, once it is settled which lines are visible.
    _tbSkillEffect->Reposition();
}

// A skill on the squad's side marks the centre when another member stands there; otherwise a member it applies to,
// drawn at random, or for a summon that acts by itself an empty cell.
std::optional<int> Panel_SquadInfo::ChooseSupportCell(const Shared<Table_SkillLevel>& level,
                                                      const Shared<Table_BuffEffect_Client>& buff) const {
    // The list must hold nine entries, with null for an empty cell; at() throws if it is shorter.
    const Ref<FormationCharacter>& centre = _listFormationCharacter.at(kCentreCell);
    // The centre wins before the skill is looked at: neither the buff's conditions nor the kind of
    // summon is tested for a member standing there.
    if (centre && centre->ClientPc() && centre->ClientPc()->PCId != _selectPCID) return kCentreCell;
    const DataManager& store = Common::Store();
    const Shared<Table_Summon> summon =
        level->IsSummonSkill != 0 ? store.GetTableSummon(level->SummonKeyString) : nullptr;
    // A summon skill whose summon row can't be found is treated as one that acts by itself, so it
    // looks for an empty cell.
    const bool autopilot =
        level->IsSummonSkill != 0 && (!summon || summon->SummonType == static_cast<int>(SUMMON_TYPE::AUTOPILOT));
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        const Ref<FormationCharacter>& member = _listFormationCharacter.at(cell);
        if (autopilot) {
            if (!member) cells.push_back(cell);
            continue;
        }
        // The selected member is never a candidate. Without a buff nobody is, so the result is
        // then no cell at all.
        if (!member || !member->ClientPc() || member->ClientPc()->PCId == _selectPCID || !buff) continue;
        const Shared<Table_PC> row = member->ClientPc()->PCTable();
        if (row && IsBuffPossible(*row, *buff)) cells.push_back(cell);
    }
    if (cells.empty()) return std::nullopt;
    // With fitting members on cells 1 and 5, either can come out, so redrawing the same skill may
    // move the mark.
    Common::Shuffle(cells);
    return cells.front();
}

// Shows the button for an active skill and otherwise leaves it as it is, so callers that need it
// hidden must do that themselves.
void Panel_SquadInfo::ResetSkillPlayBtn() {
    if (IsPreviewPlaying() || !_SelectSkillInfo) return;
    const Shared<Table_Skill> skill = Common::Store().GetTableSkill(_SelectSkillInfo->SkillKeyString);
    if (skill && skill->SkillType == static_cast<int>(SKILL_TYPE::ACTIVE)) _goPlay->SetActive(true);
}

void Panel_SquadInfo::OnBtnSkillPlay() {
    const Ref<FormationSet> stage = FormationSet::Instance();
    if (!stage || IsPreviewPlaying() || !_SelectSkillInfo || !_SelectPCInfo || !_SelectCharacter) return;
    if (stage->ListTarget.empty()) {
        // Repeated taps while the warning is up do not start its one second again.
        if (!_goSkillDistWarning->IsActiveSelf()) ShowFor(_goSkillDistWarning, 1);
        return;
    }
    const auto& skills = _SelectPCInfo->HaveSkillList;
    const auto found = std::ranges::find_if(skills, [&](const Shared<SkillInfo>& skill) {
        return skill && skill->SkillKeyString == _SelectSkillInfo->SkillKeyString;
    });
    // The first skill in the member's list uses skill1 and those after it skill2: a match at index
    // 0 gives skill1, one at index 2 gives skill2.
    const eFormationAnim animation = found == skills.begin() ? eFormationAnim::skill1 : eFormationAnim::skill2;
    _SelectCharacter->StartRoutine(_SelectCharacter->PlaySkill(
        animation, stage->ListTarget, Common::Store().GetTableSkill(_SelectSkillInfo->SkillKeyString)));
    // The leader marker, play button and 2D switch stay hidden during the preview; OnPreviewEnd
    // brings them back when the stage reports the end.
    if (_uiLeader) _uiLeader->GetObject()->SetActive(false);
    _goPlay->SetActive(false);
    _toggle2DMode->GetObject()->SetActive(false);
}

void Panel_SquadInfo::OnToggle2DMode() {
    // The toggle has already changed when this runs, so each refusal below sets it back to the
    // stored option.
    const bool on = _toggle2DMode->IsOn();
    if (IsTutorialRunning()) return _toggle2DMode->Set(GameOption::Formation2DMode, false);
    // Every member's model must be loaded before the view may change. An empty squad passes, as
    // all_of is true for an empty list.
    const bool loaded = std::ranges::all_of(_listHaveFormationCharacter,
                                            [](const Ref<FormationCharacter>& member) { return member->IsModelLoad; });
    if (!loaded) return _toggle2DMode->Set(GameOption::Formation2DMode, false);
    // Stored before the models are switched, so that code reading the option from here on,
    // OnPreviewEnd among it, finds the new mode.
    GameOption::Formation2DMode = on;
    GameOption::SaveSetting();
    _go2DModeBg->SetActive(!on);
    ChangeModelView();
}

}  // namespace corvane
