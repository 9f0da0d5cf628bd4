// The summon: built from the server's announcement, standing on a slot of either grid among the slot's summons,
// shown the server's damage on its last hit, its model given back to the pool when it goes.
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_special_position.h"
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "client/character/model/actor_attr.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"

namespace corvane {

namespace {

// Shared by the pooled spawn and the asynchronous load, so both take their models from the same
// bundle.
constexpr std::string_view kSummonBundle = "summon";

}  // namespace

// Every skill entry keeps its place, a missing row included, so that the two lists stay parallel to the entry's.
void Summon::TakeEntry(const Shared<SummonEnterInfo>& enterInfo) {
    const GameTables& tables = Common::Tables();
    _enterInfo = enterInfo;
    TableSummon = tables.GetTableSummon(enterInfo->Index);
    // Emptied first, as a summon can be given another entry and leftover rows would shift the
    // lists against HaveSkillList.
    _table_Skill.clear();
    _table_Skill_Level.clear();
    for (const Shared<SkillInfo>& skill : enterInfo->HaveSkillList) {
        _table_Skill.push_back(tables.GetTableSkill(skill->SkillKeyString));
        _table_Skill_Level.push_back(tables.GetTableSkillLevel(skill->SkillKeyString, skill->SkillLevel));
    }
    SetCreatureType(eCreatureType::SUMMON);
    _table_SummonAblity = tables.GetTableSummonAbility(enterInfo->Index);
}

// The old model goes before _model is overwritten, and the animator is bound once the new one is
// in place. Without a table row no model is spawned. The states are only registered here; InitIdle
// enters the first one.
void Summon::InitCharacter(const Shared<SummonEnterInfo>& enterInfo) {
    TakeEntry(enterInfo);
    DropModel();
    if (TableSummon) {
        _model = ObjectPools::Instance()->SpawnCreature(kSummonBundle, TableSummon->SummonModelID, GetObject());
    }
    // Team 0 is the ally side, and any other id counts as enemy.
    SummonGroup = enterInfo->TeamId == 0 ? eSummonGroup::ALLY_SUMMON : eSummonGroup::ENMEY_SUMMON;
    FaceOwnSide();
    BindAnimator();
    // Clearing first keeps a repeated setup from registering the states on top of the old ones.
    _fsm->RemoveAllState();
    AddStates();
}

void Summon::InitIdle() {
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
}

void Summon::Start() {
    Creature::Start();
    BindAnimator();
    SetCreatureType(eCreatureType::SUMMON);
    // Attributes need both the ability row and the entry's grade and level; if either is missing,
    // attrValue is left as it was.
    if (_table_SummonAblity && _enterInfo) {
        AttrHandler::Instance().UpdateAttrSummon(attrValue, *_table_SummonAblity, _enterInfo->Grade, _enterInfo->Level);
    }
}

void Summon::OnDisable() {
    // Without a model there is nothing to give back, so a second disable does nothing.
    if (!_model) return;
    // The pools may already be gone, for instance while the game shuts down; then the reference is
    // merely dropped.
    if (const Ref<ObjectPools> pools = ObjectPools::GetInstance()) pools->Despawn(_model);
    _model = nullptr;
    SetColor(ChangeColor);
}

// The lobby's counterpart of InitCharacter, which loads the model asynchronously instead of taking
// it from the pool. The parameters are taken by value because the routine is suspended during the
// load, when references to the caller's arguments could dangle.
Routine Summon::InitCharacterLobby(Shared<SummonEnterInfo> enterInfo, bool reset_Scale,
                                   Ref<SpritePixelPerfect> perfect) {
    TakeEntry(enterInfo);
    DropModel();
    _fsm->RemoveAllState();
    AddStates();
    // Gives the summon a state while the model loads; IDLE is requested again below once the
    // animator is bound.
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
    SummonGroup = enterInfo->TeamId == 0 ? eSummonGroup::ALLY_SUMMON : eSummonGroup::ENMEY_SUMMON;
    Ref<Object> model;
    // The callback writes to a local of this routine, which stays alive across the co_await. The
    // result can still be null, hence the check before scaling.
    Routine load = ResourceManager::InstantiateGameObjectAsync(
        std::string(kSummonBundle), TableSummon ? TableSummon->SummonModelID : "", GetObject(),
        Bind([&model](const Ref<Object>& made) { model = made; }));
    co_await load;
    _model = model;
    if (_model && reset_Scale) _model->SetLocalScale(Vec3(1));
    BindAnimator();
    FindSpecialPosition();
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
    if (_animator) _animator->UpdateAnim();
    UpdateBoundBoxMesh();
    if (perfect) perfect->Zoom(this);
}

void Summon::SetModelOffset(const Vec3& offset) {
    // Measured from the summon, not from the model's last place, so calls do not add up: a summon
    // at x 3 with offset 0.5 puts the model at 3.5 each time.
    if (_model) _model->SetPosition(GetObject()->Position() + offset);
}

// The amount and the hit position are ignored here; only the attacker is passed on.
bool Summon::DoDamage(int, eCreatureSpecialPositionType, const Ref<Creature>& attacker) {
    return ShowDamage(attacker, true, false, Shield::Never);
}

int32_t* Summon::HpOfEntry() {
    // Points into the shared entry itself, so a write through it changes the HP that the slider
    // and text read.
    return _enterInfo ? &_enterInfo->HP : nullptr;
}

float Summon::GetCurrentHpSlider() const {
    return _enterInfo ? HpShare(_enterInfo->HP, _enterInfo->MaxHP) : 0;
}

std::string Summon::GetCurrentHPString() const {
    return _enterInfo ? HpText(_enterInfo->HP, _enterInfo->MaxHP) : std::string();
}

eCreatureState Summon::Live() const {
    // An HP of 1 still lives; 0 and anything below is dead.
    return EntryHp() < 1 ? eCreatureState::DIE : eCreatureState::LIVE;
}

uint64_t Summon::GetAid() const {
    return _enterInfo ? _enterInfo->Aid : 0;
}

std::string Summon::GetName() const {
    return TableSummon ? TableSummon->Name : std::string();
}

std::string Summon::GetTableKey() const {
    return TableSummon ? TableSummon->Key : std::string();
}

std::string Summon::GetBattleImg() const {
    return TableSummon ? TableSummon->SummonTbarIconID : std::string();
}

// Without a table row there is nothing to compare, so no buff fits.
bool Summon::IsBuffPossible(const Table_BuffEffect_Client& buff) const {
    return TableSummon &&
           BuffFits(buff, TableSummon->ActorBodyType, TableSummon->ActorClassType, TableSummon->RoleType);
}

}  // namespace corvane
