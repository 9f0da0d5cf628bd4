// The player's character in battle: set-up from its records, its skills, the damage step, hit points, selection and
// targeting by the player's taps, and the removal of a transformation.
#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/skill_aim.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// An empty key and the text "0" both stand for a slot without a skill.
bool NamesSkill(const std::string& key) {
    return !key.empty() && key != "0";
}

}  // namespace

// The selection message arrives through OnEvent; the two buff removals go straight to their
// handlers.
void Character::OnCreate() {
    Creature::OnCreate();
    Handler::RegListner(this, eType::BattleSelectCreature);
    EventManager::BattleStartListening(this, &Character::HandlerPacketRemoveBuff);
    EventManager::BattleStartListening(this, &Character::HandlerPacketRemoveBuffList);
}

// Starts by emptying everything it fills, so it can run again after a level-up or a change of form
// without doubling entries. Entries of the source list must not be null.
void Character::BuildSkills(const ClientPcInfo& source) {
    const GameTables& tables = Common::Tables();
    _table_Skill.clear();
    _table_SkillLevel.clear();
    TableWaitSkill = nullptr;
    _table_WaitSkillLevel = nullptr;
    _waitSkillInfo = nullptr;
    for (const Shared<SkillInfo>& entry : source.HaveSkillList) {
        if (!NamesSkill(entry->SkillKeyString)) continue;
        const Shared<Table_Skill> skill = tables.GetTableSkill(entry->SkillKeyString);
        const Shared<Table_SkillLevel> level = tables.GetTableSkillLevel(entry->SkillKeyString, entry->SkillLevel);
        // Both rows are added even when a lookup gives null, which keeps the two lists in step:
        // the same index is the same skill in each.
        _table_Skill.push_back(skill);
        _table_SkillLevel.push_back(level);
        // A skill whose wait description or wait icon is not "0" is the wait skill. If several
        // qualify, the last one wins.
        if (skill && (skill->DescChange_Wait != "0" || skill->IconChange_Wait != "0")) {
            TableWaitSkill = skill;
            _table_WaitSkillLevel = level;
            _waitSkillInfo = entry;
        }
    }
}

// Sets up tables, skills, model and states from one record, which must not be null.
void Character::InitCharacter(const Shared<ClientPcInfo>& pcInfo, bool) {
    const GameTables& tables = Common::Tables();
    _PCInfo = pcInfo;
    _table_PC = tables.GetTablePC(pcInfo->Index);
    _table_skin = pcInfo->CurrentSkin();
    BuildSkills(*pcInfo);
    SetCreatureType(eCreatureType::CHARACTER);
    _table_PCAblity = tables.GetTablePCAbility(pcInfo->Index);
    // The old model goes before _model is overwritten, and the animator is bound only after the
    // new one is there. Without a skin row no model is spawned.
    DropModel();
    if (_table_skin)
        _model = ObjectPools::Instance()->SpawnCreature(pcInfo->Index, _table_skin->PCModelID, GetObject());
    BindAnimator();
    // Emptied before AddStates so that a repeated set-up does not pile states on the old ones. The
    // states added here also tell Start that the set-up is done.
    _fsm->RemoveAllState();
    AddStates();
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
}

void Character::SetActorInfo(const FsmParam& info) {
    Creature::SetActorInfo(info);
    // Stays null when the parameter holds no enter info. The hit point methods and GetAid then
    // answer with zero, an empty text or NONE.
    _pcEnterInfo = ParamOr<Shared<PCEnterInfo>>(info, nullptr);
}

void Character::Start() {
    Creature::Start();
    // No states means that InitCharacter has not run yet, so the basic set-up is made up for here.
    // It spawns no model.
    if (_fsm->GetCountState() == 0) {
        AddStates();
        _fsm->ChangeState(eFSM_Creature_State::IDLE);
        BindAnimator();
        SetCreatureType(eCreatureType::CHARACTER);
    }
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_pcEnterInfo || !PC()) return;
    // Transformations are kept by Aid in the battle manager, so they outlive this object.
    const auto stored = battle->ChangePcInfo.find(_pcEnterInfo->Aid);
    if (stored == battle->ChangePcInfo.end() || !stored->second) return;
    // Re-created while transformed (a squad change): the transformation holds on.
    ChangeCharacter(MakeTransformRecord(*stored->second), true);
}

// Builds a record for the new form and carries over the skin worn now, both its index and its row.
// The record gets only a weak link to the store, an empty one when there is no store.
Shared<ClientPcInfo> Character::MakeTransformRecord(const PCInfo& info) const {
    const Shared<ClientPcInfo> record = MakeShared<ClientPcInfo>(
        Common::HasStore() ? Common::Store().weak_from_this() : std::weak_ptr<const DataManager>(), info, true);
    if (const Shared<ClientPcInfo>& current = PC())
        record->SetCurrentSkin(current->CurrentSkinIndex(), current->CurrentSkin());
    return record;
}

uint64_t Character::GetPcID() const {
    return _PCInfo ? _PCInfo->PCId : 0;
}

// Maps skill1 to entry 0 and skill2 to entry 1; other clips and short lists give null. The index
// counts in the unfiltered HaveSkillList and can differ from _table_Skill: if entry 0 has the key
// "0", skill2 is index 1 here but 0 there. The pointer is borrowed from the list and should not be
// kept.
const SkillInfo* Character::SkillEntry(eAndroidAnimationType skillType) const {
    const Shared<ClientPcInfo>& pc = PC();
    if (!pc || (skillType != eAndroidAnimationType::skill1 && skillType != eAndroidAnimationType::skill2)) {
        return nullptr;
    }
    const size_t index = skillType == eAndroidAnimationType::skill1 ? 0 : 1;
    return index < pc->HaveSkillList.size() ? pc->HaveSkillList[index].get() : nullptr;
}

// Looked up from the current record at each call, not taken from the lists of BuildSkills. Null is
// a normal answer, which BTApCheck relies on.
Shared<Table_Skill> Character::GetSkillTable(eAndroidAnimationType skillType) const {
    const SkillInfo* entry = SkillEntry(skillType);
    return entry ? Common::Tables().GetTableSkill(entry->SkillKeyString) : nullptr;
}

Shared<Table_SkillLevel> Character::GetSkillLevelTable(eAndroidAnimationType skillType) const {
    const SkillInfo* entry = SkillEntry(skillType);
    return entry ? Common::Tables().GetTableSkillLevel(entry->SkillKeyString, entry->SkillLevel) : nullptr;
}

// A level-up is written into the record of the form the character has now, so the lists are rebuilt from that one,
// with the same filter as the set-up.
void Character::OnSkillUpdate() {
    if (const Shared<ClientPcInfo>& pc = PC()) BuildSkills(*pc);
}

// The amount and the position are not passed on; only the attacker reaches ShowDamage.
bool Character::DoDamage(int, eCreatureSpecialPositionType, const Ref<Creature>& attacker) {
    return ShowDamage(attacker, false, true, Shield::Always);
}

// Asking has an effect: the first true answer sets the flag, and every later call gives false. Ask
// only when the cut-in will really be shown.
bool Character::IsCutinDestroy() {
    if (_isPlayOneCutinDestroy || !_pcEnterInfo) return false;
    // Exactly a quarter still qualifies: 250 of 1000 passes, 251 does not. Working in doubles
    // keeps the fraction, so with a maximum of 10 the limit is 2.5 and 2 passes while 3 fails.
    if (static_cast<double>(_pcEnterInfo->HP) > static_cast<double>(_pcEnterInfo->MaxHP) * 0.25) return false;
    _isPlayOneCutinDestroy = true;
    return true;
}

// Hands out the address of the stored value. A write through it skips the clamp, the info update
// and the change to DIE that SetHp makes.
int32_t* Character::HpOfEntry() {
    return _pcEnterInfo ? &_pcEnterInfo->HP : nullptr;
}

// Stores no negative value: -30 becomes 0 and leads to DIE. There is no cap at MaxHP. The info is
// updated before the state changes, so it is refreshed with the final value first.
void Character::SetHp(int32_t hp) {
    if (!_pcEnterInfo) return;
    _pcEnterInfo->HP = std::max(hp, 0);
    if (const Ref<UICreatureInfo>& info = GetUICreatureInfo()) info->UpdateInfo();
    if (hp < 1) _fsm->ChangeState(eFSM_Creature_State::DIE);
}

int32_t Character::GetCurrentHP() const {
    return EntryHp();
}

int32_t Character::GetMaxHP() const {
    return _pcEnterInfo ? _pcEnterInfo->MaxHP : 0;
}

float Character::GetCurrentHpSlider() const {
    return _pcEnterInfo ? HpShare(_pcEnterInfo->HP, _pcEnterInfo->MaxHP) : 0;
}

std::string Character::GetCurrentHPString() const {
    return _pcEnterInfo ? HpText(_pcEnterInfo->HP, _pcEnterInfo->MaxHP) : std::string();
}

// NONE means that no enter info is known, which is not the same as dead. One hit point still
// counts as alive.
eCreatureState Character::Live() const {
    if (!_pcEnterInfo) return eCreatureState::NONE;
    return _pcEnterInfo->HP < 1 ? eCreatureState::DIE : eCreatureState::LIVE;
}

// Returns 0 without enter info; the buff handlers compare packets with this value.
uint64_t Character::GetAid() const {
    return _pcEnterInfo ? _pcEnterInfo->Aid : 0;
}

std::string Character::GetName() const {
    return _table_PC ? _table_PC->Name : std::string();
}

std::string Character::GetLevel() const {
    return _PCInfo ? std::to_string(_PCInfo->Level) : std::string();
}

std::string Character::GetTableKey() const {
    return _table_PC ? _table_PC->Key : std::string();
}

// While _changeSkill is set the skin's second icon is used; without a skin row the name is empty.
std::string Character::GetBattleImg() const {
    if (!_table_skin) return {};
    return _changeSkill ? _table_skin->PCTbarIconID_CH : _table_skin->PCTbarIconID;
}

double Character::TurnSpeed() const {
    return _table_PCAblity ? _table_PCAblity->TurnSpeed : 0;
}

// False without a character row, so BTDistance drops such an ally from the targets of a buff.
bool Character::IsBuffPossible(const Table_BuffEffect_Client& buff) const {
    return _table_PC && BuffFits(buff, _table_PC->ActorBodyType, _table_PC->ActorClassType, _table_PC->RoleType);
}

void Character::OnEvent(Msg::Base& msg) {
    Creature::OnEvent(msg);
    // The type test has to come before the cast below, which does no check of its own.
    if (msg.Type != eType::BattleSelectCreature) return;
    const Ref<Character>& selected = static_cast<const Msg::BattleSelectCreature&>(msg).selectCreature;
    // A message without a creature ends the focus, and every character fades back in. Otherwise
    // only the selected one stays visible and the others fade out.
    if (!selected || selected.Get() == this) {
        FadeIn(0.5f);
    } else {
        FadeOut();
    }
}

// A pick is announced as a squad change with this character; selection runs separately through
// OnSelectCreature.
void Character::OnPick() {
    Creature::OnPick();
    OnSquadChnage();
}

void Character::OnSquadChnage() {
    Handler::Broadcast(Msg::BattleSquadChange{.creature = this});
}

void Character::OnSelectCreature() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    battle->SetSelectCharacter(this);
    // Read back from the manager, and everything below works with that answer instead of assuming
    // it is this character.
    const Ref<Character> selected = battle->SelectCharacter();
    if (!selected) return;
    if (const Ref<GameSoundManager> sound = GameSoundManager::Instance(); sound && selected->_PCInfo) {
        const Shared<Table_CharSkin>& skin = selected->_PCInfo->CurrentSkin();
        sound->PlayVoice(selected->_PCInfo->Index, skin ? skin->PC2DModelID : std::string(),
                         GlobalDefines::VOICETYPE::BATTLEFOCUS);
    }
    // Gives back points that an earlier choice took off: with a net value of 5 and 2 left, it is 5
    // again. It is done before the broadcasts so that listeners see the restored value.
    selected->CurrentTurnValue = selected->NetTurnValue;
    Handler::Broadcast(Msg::UIBattleDel{.targetCreature = selected, .actionfinish = false});
    Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = selected});
}

// The selected character's support skill aimed at this character: its pattern around this character (own side) or
// anchored on the enemy grid (enemy-grid skills) becomes the splash and the targets.
void Character::OnTargetCreature() {
    // No aim means there is nothing to target with, and the tap has no effect.
    std::optional<SkillAim> aim = SkillAim::Start(*this, false);
    if (!aim) return;
    const Shared<Table_Grid>& area = aim->Area();
    const int32_t targets = aim->Skill()->TargetType;
    if (area) {
        for (const TargetGridData& cell : GameTables::GetTargetGridData(area)) {
            if (targets == static_cast<int32_t>(TARGET_TYPE::ENEMY)) {
                // Centred on this character: the pattern's middle (position 5, anchor 4) lies on its cell.
                const std::optional<int> index = grid::StampArea(Row(), Cell(), cell.pos, 4);
                aim->Add(index ? aim->Map().GetCharacterLineData(*index) : nullptr, false);
            } else if (targets == static_cast<int32_t>(TARGET_TYPE::OUR_GRID)) {
                // The same stamping, but the anchor comes from the grid row, and the index is
                // looked up among the enemy cells.
                const std::optional<int> index = grid::StampArea(Row(), Cell(), cell.pos, area->StandardPoint);
                aim->Add(index ? aim->Map().GetMonsterLineData(*index) : nullptr, true);
            }
        }
    }
    // The first splash cell stands for the whole aim. Without a pattern, or when no cell was
    // added, Confirm gets null.
    aim->Confirm(aim->Splash().empty() ? nullptr : aim->Splash().front());
}

// Reacts only to this character's own packet and only when the removed buff was a transformation.
// The stored entry is erased too; otherwise Start would transform a re-created character again.
void Character::HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& packet) {
    if (packet->Aid != GetAid() || packet->IsTransform != 1) return;
    ChangeCharacter(nullptr, false);
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->ChangePcInfo.erase(packet->Aid);
}

// Copies the shared base part of each entry into a single-removal record, so both packets follow
// the same rules. Entries for other characters are dropped there.
void Character::HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& packet) {
    for (const Shared<RemoveBuffInfo>& removal : packet->RemoveBuffList) {
        auto record = MakeShared<S2C_REMOVE_BUFF>();
        static_cast<RemoveBuffInfo&>(*record) = *removal;
        HandlerPacketRemoveBuff(record);
    }
}

void Character::UpdateAnim() {
    if (_animator) _animator->UpdateAnim();
}

// Takes the four move events out of the clip itself, so whoever shares that clip loses them too.
// Other events stay, and a second call finds nothing to remove.
void Character::RemoveMoveEvent(eAndroidAnimationType type) {
    const Shared<AnimationClip> clip = _animator ? _animator->GetClip(type) : nullptr;
    if (!clip) return;
    std::erase_if(clip->Events, [](const AnimationEvent& event) {
        return event.name == "EventMoveMotionStart" || event.name == "EventMoveMotionEnd" ||
               event.name == "EventMoveMotionBackStart" || event.name == "EventMoveMotionBackEnd";
    });
}

// Passed on to the current record, which does the work; without one the event is ignored.
void Character::OnBattleCutinAnimEvent() {
    if (_PCInfo) _PCInfo->OnBattleCutinAnimEvent();
}

}  // namespace corvane
