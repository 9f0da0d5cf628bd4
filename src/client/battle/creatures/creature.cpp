// The creature base: life, grid slot, turn values, targets, the choice of the skill clip, the miss checks, the named
// points and the long-press detail popup.
#include "client/battle/creatures/creature.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_special_position.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/battle/presentation/creature_buff_effect.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

using namespace CVEventSystem;

void Creature::OnCreate() {
    // Both turn values stay at 10 until SetTurnInfo receives the first entry.
    CurrentTurnValue = NetTurnValue = 10;
    CenterTargetGrid = -1;
    IsChangeTransform = false;
}

void Creature::Start() {
    // This subscription and the listener registration on the next line are both undone in
    // OnDestroy, so one added here needs its counterpart there.
    EventManager::BattleStartListening(this, &Creature::HandlerPacketStartNewTurn);
    Handler::RegListner(this, eType::GrabWeaponMoveThrowBack);
    InitRendererObjects();
    _sortingGroup = GetObject()->GetOrAdd<SortingGroup>();
    _sortingGroup->SortingOrder = 1;
    FindSpecialPosition();
    CurIdle = eAndroidAnimationType::idle01;
    UpdateBoundBox();
    // The lasting effects of the buffs that others give this creature.
    GetObject()->GetOrAdd<CreatureBuffEffect>();
}

void Creature::OnDestroy() {
    Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

eFSM_Creature_State Creature::CurrentState() const {
    return _fsm->HasEntered() ? _fsm->GetCurrentStateID() : eFSM_Creature_State::NONE;
}

void Creature::AddStates(bool withJumpMove) {
    const Ref<Object>& object = GetObject();
    using enum eFSM_Creature_State;
    _fsm->AddState<CreatureState_Idle>(object, IDLE);
    _fsm->AddState<CreatureState_Move>(object, MOVE);
    _fsm->AddState<CreatureState_Victory>(object, VICTORY);
    _fsm->AddState<CreatureState_Die>(object, DIE);
    _fsm->AddState<CreatureState_SkillAttack>(object, SKILLATTACK);
    _fsm->AddState<CreatureState_Hit>(object, HIT);
    _fsm->AddState<CreatureState_SpotMove>(object, SPOTMOVE);
    _fsm->AddState<CreatureState_Grabbed>(object, GRABBED);
    _fsm->AddState<CreatureState_ChargeIdle>(object, CHARGEIDLE);
    _fsm->AddState<CreatureState_Evade>(object, EVADE);
    if (withJumpMove) _fsm->AddState<CreatureState_JumpMove>(object, JUMPMOVE);
    _fsm->AddState<CreatureState_Wait>(object, WAIT);
}

void Creature::BindAnimator() {
    // Cleared before the search, so that a creature whose animators are all passed over ends with
    // none instead of keeping the previous model's.
    _animator = nullptr;
    for (const Ref<CreatureAnimator>& animator : GetObject()->GetAllInChildren<CreatureAnimator>(Search::All)) {
        // ChangeCharacter destroys the old model only at the end of the frame and binds right
        // after loading the new one, so the old animator can still be among the children here.
        if (animator->GetObject()->IsDoomed()) continue;
        _animator = animator;
        break;
    }
    if (_animator) _animator->SetCreature(this);
}

void Creature::DropModel() {
    // Gone at once: a model that lingered to the frame's end would be found again as the first animator below.
    if (_model) _model->DestroyNow();
    _model = nullptr;
    _animator = nullptr;
}

// The side of the slot records, and the occupant, follow the creature's own grid; a summon's slot keeps it among its
// summons, never as the occupant.
void Creature::SetLineSpot(int slot) {
    // This must run while _lineData still names the old record. The identity test matters because
    // another creature may have become that record's occupant since; it must not be cleared out
    // with this one.
    if (_eCreatureType != eCreatureType::SUMMON && _lineData && _lineData->LineCreature().Get() == this) {
        _lineData->SetLineCreature(nullptr);
    }
    _lineSpot = slot;
    // Slot 4, for example, gives a monster column 3 mod 3 = 0 and a character column 5 mod 3 = 2;
    // both get row 2 and the record at index 3, since slots count from 1 and records from 0.
    _Cell = OnMonsterGrid() ? std::abs(slot - 1) % 3 : grid::MirroredColumn(slot);
    _Row = grid::Row(slot);
    _lineData = OwnLineData(slot - 1);
    if (_lineData && _eCreatureType != eCreatureType::SUMMON) _lineData->SetLineCreature(this);
}

Ref<Object> Creature::OwnSpawnPoint(int index) const {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!map || index < 0 || index >= grid::kSlots) return nullptr;
    // The spawn point is handed out only when the slot also has a record, so a caller never gets a
    // place to stand without a slot behind it.
    if (OnMonsterGrid()) return map->GetMonsterLineData(index) ? map->GetMonsterSwapnTransform(index) : nullptr;
    return map->GetCharacterLineData(index) ? map->GetSwapnTransform(index) : nullptr;
}

Ref<LineData> Creature::OwnLineData(int index) const {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!map) return nullptr;
    return OnMonsterGrid() ? map->GetMonsterLineData(index) : map->GetCharacterLineData(index);
}

// Only the record forgets the creature: _lineData, the slot number, column and row keep their
// values until SetLineSpot writes them again.
void Creature::LeaveSlot() {
    if (!_lineData) return;
    if (_eCreatureType == eCreatureType::SUMMON) {
        std::erase_if(_lineData->ListLineSummon(), [this](const Ref<Summon>& summon) { return summon.Get() == this; });
    } else if (_lineData->LineCreature().Get() == this) {
        _lineData->SetLineCreature(nullptr);
    }
}

void Creature::TakeSlot(const Ref<corvane::LineData>& record) {
    if (!record) return;
    // Leaving comes first because SetLineSpot replaces _lineData and does not touch summon lists;
    // in the other order a summon would stay listed in its old slot.
    LeaveSlot();
    SetLineSpot(record->LineSlot());
    if (_eCreatureType != eCreatureType::SUMMON) return;
    std::vector<Ref<Summon>>& summons = record->ListLineSummon();
    // The search keeps a summon from being listed twice in one slot. The type check above is what
    // allows the cast to Summon.
    if (std::ranges::find(summons, Ref<Summon>(static_cast<Summon*>(this))) == summons.end()) {
        summons.emplace_back(static_cast<Summon*>(this));
    }
}

void Creature::SetTurnInfo(Shared<corvane::TurnInfo> info) {
    // The fraction is cut towards zero, so a TurnPos of 12.9 gives 12. An empty entry clears
    // TurnInfo but leaves both turn values as they were.
    if (info) CurrentTurnValue = NetTurnValue = static_cast<int32_t>(std::trunc(info->TurnPos));
    TurnInfo = std::move(info);
}

void Creature::SetTarget(const Ref<Creature>& target) {
    _Target = target;
    if (_eCreatureType == eCreatureType::CHARACTER) {
        static_cast<Character*>(this)->SelectAction = static_cast<bool>(target);
        return;
    }
    // Emptied before the checks below, so clearing the target also clears the aimed slots.
    MultiTarget.clear();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!target || !map) return;
    // The record is looked up on the player's grid by slot number alone, whichever grid the target
    // stands on. It is aimed at only if it has an occupant other than this creature.
    const Ref<corvane::LineData> record = map->GetCharacterLineData(target->LineSpot() - 1);
    if (record && record->LineCreature() && record->LineCreature().Get() != this) MultiTarget.push_back(record);
}

void Creature::SetMovePos(const Ref<Object>& target) {
    MoveTarget = target;
    // SetTarget writes the same flag, so for a character the later of the two calls decides it.
    if (_eCreatureType == eCreatureType::CHARACTER) static_cast<Character*>(this)->SelectAction = target != nullptr;
}

void Creature::AddTargetLobby(const Ref<Creature>& target) {
    MultiTargetEnemy.assign(1, target);
}

eAndroidAnimationType Creature::GetSkillAnim(const std::string& skillKey, const std::vector<uint64_t>& targets) {
    const auto found = std::ranges::find_if(
        _table_Skill, [&](const Shared<Table_Skill>& skill) { return skill && skill->Key == skillKey; });
    // In an empty skill list begin and end are equal, hence the second test. A key that is not in
    // the list counts as not first and gets skill2.
    const bool first = found == _table_Skill.begin() && found != _table_Skill.end();
    const eAndroidAnimationType base = first ? eAndroidAnimationType::skill1 : eAndroidAnimationType::skill2;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (targets.empty() || !battle) return base;
    for (uint64_t aid : targets) {
        // One target without a result, or with damage other than 0, is enough for the normal clip:
        // damages 0 and 0 allow the miss clip, 0 and 35 do not.
        const Shared<S2C_HP> result = battle->GetTargetDamage(aid);
        if (!result || result->Damage != 0) return base;
    }
    const eAndroidAnimationType miss = first ? eAndroidAnimationType::missskill1 : eAndroidAnimationType::missskill2;
    return _animator && _animator->GetClip(miss) ? miss : base;
}

bool Creature::MissCheck(const Ref<Creature>& attacker) const {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return false;
    const Shared<S2C_HP> result = battle->GetTargetMissCheckDamage(const_cast<Creature*>(this), attacker);
    // A result that has not arrived counts as no miss, just as having no battle manager does.
    return result && result->Damage == 0;
}

bool Creature::MissCheckAfterMotion(const Ref<Creature>& attacker) {
    if (!MissCheck(attacker)) return false;
    const eFSM_Creature_State state = CurrentState();
    // A creature already dodging is not sent into EVADE again, but the answer is still a miss. One
    // caught in a jump move passes JUMPMOVE along with the change.
    if (state != eFSM_Creature_State::EVADE) {
        const bool jumping = state == eFSM_Creature_State::JUMPMOVE;
        _fsm->ChangeState(eFSM_Creature_State::EVADE,
                          jumping ? eFSM_Creature_State::JUMPMOVE : eFSM_Creature_State::NONE);
    }
    return true;
}

void Creature::FindSpecialPosition() {
    _specialPosition = GetObject()->GetInChildren<CreatureSpecialPosition>(Search::All);
}

Vec3 Creature::GetSpecialPos(eCreatureSpecialPositionType type) {
    // Only this getter searches when the points are not known yet. IsSpecialPos and
    // GetSpecialTransform are const and answer false and the root object until FindSpecialPosition
    // has succeeded.
    if (!_specialPosition) FindSpecialPosition();
    return _specialPosition ? _specialPosition->GetSpecialPos(type) : GetObject()->Position();
}

bool Creature::IsSpecialPos(eCreatureSpecialPositionType type) const {
    return _specialPosition && _specialPosition->IsSpecialPos(type);
}

Ref<Object> Creature::GetSpecialTransform(eCreatureSpecialPositionType type) const {
    return _specialPosition ? _specialPosition->GetSpecialTransform(type) : GetObject();
}

void Creature::CalcSpecialPosition() {
    if (_specialPosition) _specialPosition->CalcSpecialPostion();
}

void Creature::PlayAnimation(eAndroidAnimationType aniType, bool reset) {
    if (_animator) _animator->PlayAnimation(aniType, reset);
}

void Creature::PlaySleep() {
    if (!_animator) return;
    _animator->SetTrigger("anim_sleep", true);
    _animator->UpdateAnim();
}

void Creature::OnLongPress(bool show) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // A held _battleDetailInfo means the popup is already open, so a second press adds none.
    // Releasing the press does not close it; the next turn's packet does.
    if (!battle || battle->IsBattle || !show || _battleDetailInfo || IsTutorialRunning()) return;
    const Ref<Object> popup = AddShellTemplate("Panel_BattleCharacterDetail");
    _battleDetailInfo = popup ? popup->GetInChildren<Panel_BattleCharacterDetail>(Search::All) : nullptr;
    if (_battleDetailInfo) _battleDetailInfo->SetCharacterDetail(this);
}

void Creature::HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>&) {
    if (_battleDetailInfo) Destroy(_battleDetailInfo->GetObject());
    _battleDetailInfo = nullptr;
}

void Creature::SetTestLinePos() {
    // Here _lineSpot still holds an index from 0, so the spawn point and record are fetched before
    // SetLineSpot turns it into a slot from 1. Index 0 becomes slot 1, and a second call would
    // read that 1 as an index and move on to slot 2.
    const Ref<Object> spawn = OwnSpawnPoint(_lineSpot);
    const Ref<corvane::LineData> record = OwnLineData(_lineSpot);
    SetLineSpot(_lineSpot + 1);
    if (spawn) GetObject()->SetPosition(spawn->Position());
    if (record) record->SetLineCreature(this);
}

}  // namespace corvane
