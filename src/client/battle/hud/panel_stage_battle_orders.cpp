// Choosing a character's action: the Skill 1, Skill 2, Move and Stand buttons, the target offers of a skill, the
// summon limit, the confirm of a skill, a second entry for a character with points left, and the next character.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_orders.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Turns button presses into the order held by a character's entry in the round bar. A skill button
// prepares a skill through ApplySkill, which either offers targets or opens the confirm marker;
// OnBtnSkillConfirm then pays its points and finishes the entry. Stand finishes the entry at once,
// while a move only marks the possible cells. A confirm may give the same character another entry
// through NewSecondEntry; otherwise, and after Stand, DefaultSetCreature selects the first
// unfinished one. These steps share the round list, the current entry and the battle manager's
// selection.
void PlayVoice(const Ref<Character>& character, GlobalDefines::VOICETYPE type) {
    if (!character || !character->PC() || !character->PC()->CurrentSkin()) return;
    GameSoundManager::Instance()->PlayVoice(character->PC()->Index, character->PC()->CurrentSkin()->PC2DModelID, type);
}

}  // namespace

// Only an entry of the present round can be ordered: in round 4 an entry reserved for round 5 is
// refused, as are delay actors and anything that is not a character.
bool Panel_StageBattle::IsChoosable(const UIBattleCreature& entry) const {
    return entry.ReserveRound == BattleManager::GetInstance()->Round &&
           entry.GetCretureType() == eCreatureType::CHARACTER && !entry.IsDelayActor();
}

void Panel_StageBattle::OnBtnSkill1(bool isCallScript) {
    SkillButton(0, isCallScript);
}

void Panel_StageBattle::OnBtnSkill2() {
    SkillButton(1, false);
}

// Prepares a skill without paying for it: the cost leaves CurrentTurnValue only in
// OnBtnSkillConfirm, so the player can still switch to another action. n picks the skill, 0 for
// Skill 1 and 1 for Skill 2.
void Panel_StageBattle::SkillButton(int n, bool isCallScript) {
    if (!_CurrentSelectUI || _CurrentSelectUI->IsDelayActor() || !_CurrentCreature) return;
    TouchCreateCreature();
    _CurrentSelectUI->Init();
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->HideMovePos();
    const BattleOrders::Skill skill = BattleOrders::SkillOf(*_CurrentCreature, n);
    // A skill without a level row, or a summon over the limit, stops here before ReadySkill and
    // ActionType are set, so the refused skill is not made ready.
    if (!skill.level || !IsSummonCreate(skill.level)) return;
    const eAndroidAnimationType button = n == 0 ? eAndroidAnimationType::skill1 : eAndroidAnimationType::skill2;
    _CurrentCreature->ReadySkill = button;
    _CurrentCreature->ActionType = eActionType::TARGETATTACk;
    ApplySkill(skill.info, nullptr);
    _CurrentSelectUI->ActionSkill = button;
    BattleManager::GetInstance()->SelectUICreature = _CurrentSelectUI;
    _lblSkillInfo->SetText(Format(Localization::Get(330), skill.row->SkillName));
    const std::string attr = Common::GetSkillAttrIconName(skill.level->MagicSkillAttrType);
    // A skill with no attribute icon, or one whose sprite is not found, leaves Art null, and the
    // next line then hides the icon instead of keeping the last skill's.
    _sprSkillAttr->Art = attr.empty() ? nullptr : Assets::Find<Sprite>(attr);
    _sprSkillAttr->GetObject()->SetActive(_sprSkillAttr->Art != nullptr);
    _sprSkillAttr->MarkChanged();
    SetSkillBuffIcon(skill.level);
    // Skill 1 chosen for the player when a character comes up is no step of his.
    if (!isCallScript) PassTutorialStep();
}

// Broadcasts one touch message per choosable entry, so a character with two entries this round is
// announced twice. Each callback holds its own character reference, because it may run after the
// loop has moved on.
void Panel_StageBattle::TouchCreateCreature() {
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (!entry || !IsChoosable(*entry)) continue;
        const Ref<Character> character = entry->GetCreature().As<Character>();
        Handler::Broadcast(Msg::CreatureTouch{.targetCreature = character,
                                              .create = true,
                                              .EventSelect = Bind([character] { character->OnSelectCreature(); }),
                                              .gridTarget = false});
    }
}

// Fills the entry and the caster from the skill's rows and opens the aiming that its target type
// calls for. ignoreCreautre is only passed on to OfferTargets, so it has no effect on fixed areas,
// self skills or untargeted ones. _CurrentSelectUI must be set by the caller, as SkillButton makes
// sure.
void Panel_StageBattle::ApplySkill(const Shared<SkillInfo>& skillInfo, const Ref<Creature>& ignoreCreautre) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const GameTables& tables = Common::Tables();
    const Shared<Table_Skill> skill = skillInfo ? tables.GetTableSkill(skillInfo->SkillKeyString) : nullptr;
    const Shared<Table_SkillLevel> level =
        skill ? tables.GetTableSkillLevel(skill->Key, skillInfo->SkillLevel) : nullptr;
    // Everything is looked up before anything is written, so a missing row or map leaves the entry
    // and the caster as they were.
    if (!skill || !level || !_CurrentCreature || !map) return;
    // A skill without a buff is aimed as any other.
    const Shared<Table_BuffEffect_Client> buff = BattleOrders::FirstBuff(*level);
    _CurrentSelectUI->TurnApUse(level->NeedActionPoint);
    const Ref<Character> caster = _CurrentCreature;
    caster->SetTarget(nullptr);
    caster->ReadyTableSkill = skill;
    caster->ReadyTableSkillLevel = level;
    const int reach = BattleOrders::Reach(*caster, *level);
    const auto type = static_cast<TARGET_TYPE>(skill->TargetType);
    switch (type) {
        case TARGET_TYPE::OUR:
        case TARGET_TYPE::OUR_GRID:
        case TARGET_TYPE::ENEMY:
        case TARGET_TYPE::ENEMY_GRID: {
            OnSkillConfirmOff();
            const Shared<Table_Grid> area = tables.GetTableGrid(level->GridIndex);
            if (area && area->UsePoint == 1) {
                BattleOrders::OfferTargets(type, *caster, *level, reach, buff, ignoreCreautre, _listRound);
                break;
            }
            // A fixed area needs no tap: its cells are marked, and the confirm marker opens over the caster.
            caster->MultiTarget.clear();
            // Cells of the skill aimed before would otherwise stay in the list and be marked along
            // with the new ones.
            battle->GridTarget().clear();
            for (const TargetGridData& cell : GameTables::GetTargetGridData(area)) {
                // Grid positions count from 1 and line slots from 0, so position 1 asks for slot
                // 0; a position without a slot is left out.
                if (const Ref<LineData> slot = map->GetMonsterLineData(cell.pos - 1))
                    battle->GridTarget().push_back(slot);
            }
            map->SetGridViewSplashTarget(battle->GridTarget());
            Handler::Broadcast(Msg::SKillConfirm{.targetCreature = caster});
            break;
        }
        case TARGET_TYPE::SELF: {
            Msg::CreatureTouch clear{.gridTarget = true};
            clear.allRemove = true;
            Handler::Broadcast(clear);
            _skillConfirm->GetObject()->SetActive(false);
            _btnSkillConfirm->SetInteractable(false);
            if (battle->SelectUICreature) battle->SelectUICreature->TargetAid = caster->GetAid();
            Handler::Broadcast(Msg::SKillConfirm{.targetCreature = caster});
            break;
        }
        default:
            // Everyone or the whole field: nothing to aim, so the confirm marker opens over the caster.
            OnSkillConfirmOff();
            Handler::Broadcast(Msg::SKillConfirm{.targetCreature = caster});
            break;
    }
    // OnBtnSkillConfirm returns without paying or finishing unless the skill row and the skill
    // info are set, so each branch above must reach these lines.
    _CurrentSelectUI->ActionSkillTable = skill;
    _CurrentSelectUI->ActionSkillLevel = level;
    _CurrentSelectUI->ActionSkillInfo = skillInfo;
}

bool Panel_StageBattle::IsSummonCreate(const Shared<Table_SkillLevel>& tSkillLevel) {
    if (IsSummonCreateAuto(tSkillLevel)) return true;
    BattleManager::GetInstance()->AllMonsertNonSelect();
    ShowCenterDesc(407);
    return false;
}

bool Panel_StageBattle::IsSummonCreateAuto(const Shared<Table_SkillLevel>& tSkillLevel) const {
    return !tSkillLevel || BattleOrders::SummonFits(*tSkillLevel);
}

void Panel_StageBattle::OnBtnSkillConfirm() {
    PassTutorialStep();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<Character> character = battle->SelectCharacter();
    if (!_CurrentSelectUI || !character || !_CurrentSelectUI->ActionSkillTable || !_CurrentSelectUI->ActionSkillInfo) {
        return;
    }
    PlayVoice(character, GlobalDefines::VOICETYPE::BATTLEAPPROVE);
    const Shared<Table_SkillLevel> level = Common::Tables().GetTableSkillLevel(
        _CurrentSelectUI->ActionSkillTable->Key, _CurrentSelectUI->ActionSkillInfo->SkillLevel);
    // Paid before NewSecondEntry runs, because that compares what is left with ACTIVE_ROUND: with
    // 5 points and a cost of 2, it sees 3.
    if (level) character->CurrentTurnValue -= level->NeedActionPoint;
    // Must be set before DefaultSetCreature, which would otherwise find this entry unfinished and
    // could select the same character again.
    _CurrentSelectUI->Actionfinish = true;
    _CurrentSelectUI->ActionType = eActionType::TARGETATTACk;
    battle->AllMonsertNonSelect();
    OnSkillConfirmOff();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (map) map->HideMovePos();
    _CurrentSelectUI->SetSkillIcon();
    if (level && map && BattleOrders::IsPureSummon(*level) && !_CurrentSelectUI->MultiTarget.empty() &&
        _CurrentSelectUI->MultiTarget.front()) {
        // LineSlot counts from 1, so a first target in slot 3 becomes index 2, used both for the
        // cell and in the broadcast.
        const int slot = _CurrentSelectUI->MultiTarget.front()->LineSlot() - 1;
        const Shared<Table_Summon> summon = Common::Tables().GetTableSummon(level->SummonKeyString);
        if (const Ref<LineData> cell = map->GetCharacterLineData(slot)) cell->CreateSummon = summon;
        Handler::Broadcast(Msg::GridSummonCreate{.gridIndex = slot, .create = true, .tSummon = summon});
    }
    // A second entry keeps the present character selected; only when none is made does the
    // selection move on and get announced.
    if (!NewSecondEntry(character, _CurrentSelectUI, true)) {
        DefaultSetCreature();
        Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = battle->SelectCharacter()});
    }
}

// Gives a character another entry in the round while it has fewer than ROUND_ATTACK_COUNT_MAX and
// at least ACTIVE_ROUND points remain; otherwise it returns null and changes nothing. The cost of
// the last action must already be taken from CurrentTurnValue.
Ref<UIBattleCreature> Panel_StageBattle::NewSecondEntry(const Ref<Character>& chr,
                                                        const Ref<UIBattleCreature>& currentUI, bool animated) {
    if (!chr || !currentUI) return nullptr;
    const int count = static_cast<int>(GetCurrentRoundCreature(chr).size());
    if (count >= Const::ROUND_ATTACK_COUNT_MAX || chr->CurrentTurnValue < Const::ACTIVE_ROUND) return nullptr;
    const Ref<UIBattleCreature> entry = AddEntry(_tbWrapper->GetObject());
    entry->SetBattleCreature(chr, true);
    entry->SetTurnValue(chr->CurrentTurnValue);
    // The new entry is not in the list yet, so the search finds the character's earlier one, and
    // the slide starts from there.
    for (const Ref<UIBattleCreature>& first : _listRound) {
        if (first && first->GetCreature() == chr) {
            entry->GetObject()->SetLocalPosition(first->GetObject()->LocalPosition());
            break;
        }
    }
    entry->ReserveRound = currentUI->ReserveRound;
    entry->Order = 2;
    _listRound.push_back(entry);
    std::vector<Ref<UIBattleCreature>> ofRound;
    // The sibling index comes from the entries of this round under the wrapper. Entries awaiting
    // destruction are still children, and counting them would push the index too far.
    for (const Ref<UIBattleCreature>& other : _tbWrapper->GetObject()->GetAllInChildren<UIBattleCreature>()) {
        if (other->ReserveRound == currentUI->ReserveRound && !other->GetObject()->IsDoomed()) ofRound.push_back(other);
    }
    std::ranges::stable_sort(ofRound, [](const auto& a, const auto& b) { return SortRoundValue(*a, *b) < 0; });
    const int index = static_cast<int>(std::ranges::find(ofRound, entry) - ofRound.begin());
    entry->GetObject()->SetSiblingIndex(index);
    if (animated) StartRoutine(coNewUIBattleMove(index, entry));
    entry->TurnEffectShow(true);
    return entry;
}

Ref<UIBattleCreature> Panel_StageBattle::NewTurnCheck(const Ref<Character>& chr,
                                                      const Ref<UIBattleCreature>& currentUI) {
    return NewSecondEntry(chr, currentUI, false);
}

Routine Panel_StageBattle::coNewUIBattleMove(int index, Ref<UIBattleCreature> uiBattle) {
    co_await StartRoutine(coColMove(uiBattle));
    co_await StartRoutine(coRowMove(index, uiBattle));
}

void Panel_StageBattle::OnBtnMove() {
    SetSkillBuffIcon(nullptr);
    if (!_CurrentSelectUI || _CurrentSelectUI->IsDelayActor()) return;
    _CurrentSelectUI->Init();
    // A move drops the skill that was being prepared, so the line stops naming it and asking for a target.
    ShowNoSkillChosen();
    BattleManager::GetInstance()->AllMonsertNonSelect();
    OnSkillConfirmOff();
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->SetMovePossible();
    _CurrentSelectUI->TurnApUse(Const::MOVE_POINT);
}

void Panel_StageBattle::OnBtnStand() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<Character> character = battle->SelectCharacter();
    if (!character || !_CurrentSelectUI || _CurrentSelectUI->IsDelayActor()) return;
    _CurrentSelectUI->Init();
    if (_CurrentSelectUI->Order == 1) {
        Handler::Broadcast(Msg::UIBattleDel{.targetCreature = character, .actionfinish = false});
    }
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->HideMovePos();
    battle->AllMonsertNonSelect();
    // The wait skill stands in as the entry's skill, and ActionType STAND keeps MakeOrders from
    // listing it as a delayed strike.
    _CurrentSelectUI->ActionSkillTable = character->TableWaitSkill;
    _CurrentSelectUI->Actionfinish = true;
    _CurrentSelectUI->ActionType = eActionType::STAND;
    _CurrentSelectUI->SetSkillIcon();
    _CurrentSelectUI->TurnApUse(0);
    character->CurrentTurnValue -= Const::MOVE_POINT;
    DefaultSetCreature();
    Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = battle->SelectCharacter()});
    OnSkillConfirmOff();
    SetSkillBuffIcon(nullptr);
}

void Panel_StageBattle::DefaultSetCreature() {
    // Empty references go first because the comparison below dereferences both sides.
    std::erase_if(_listRound, [](const Ref<UIBattleCreature>& entry) { return !entry; });
    std::ranges::stable_sort(_listRound, [](const auto& a, const auto& b) { return SortRoundValue(*a, *b) < 0; });
    Ref<Character> next;
    // The list is sorted by now, so the first match is the next to choose for. When every
    // choosable entry is finished, null is passed on and no character is selected.
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (IsChoosable(*entry) && !entry->Actionfinish) {
            next = entry->GetCreature().As<Character>();
            break;
        }
    }
    BattleManager::GetInstance()->SetSelectCharacter(next);
}

// The size of this list is the number of actions the character already has this round; delayed
// strikes are left out so they do not use up one of them.
std::vector<Ref<UIBattleCreature>> Panel_StageBattle::GetCurrentRoundCreature(const Ref<Creature>& creature) const {
    std::vector<Ref<UIBattleCreature>> entries;
    const int round = BattleManager::GetInstance()->Round;
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (entry && creature && entry->ReserveRound == round && entry->GetCreature() == creature &&
            !entry->IsDelayActor()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

void Panel_StageBattle::OnSkillConfirmOff() {
    // Already hidden means no animation, no broadcast and no timer, so callers may call this
    // without checking.
    if (!_skillConfirm->GetObject()->IsActiveSelf()) return;
    _btnSkillConfirm->SetInteractable(false);
    _skillConfirm->SetTrigger("off");
    Handler::Broadcast(Msg::SKillConfirmOff{});
    // The marker stays active until the off animation has run its length; hiding it at once would
    // cut the animation short.
    CallAfter("SkillConfirmEnd", _skillConfirm->Length(), [this] { SkillConfirmEnd(); });
}

void Panel_StageBattle::SkillConfirmEnd() {
    _skillConfirm->GetObject()->SetActive(false);
    _btnSkillConfirm->SetInteractable(false);
}

bool Panel_StageBattle::HitCheck(Vec3) const {
    return true;
}

}  // namespace corvane
