// The monster: built from its entry record and its table rows, walked in by its wave, shown the server's damage on
// its last hit, and chosen by the player's taps as a skill's target.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/skill_aim.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "client/character/model/actor_attr.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Both ways of getting a model, the pool in InitCharacter and the asynchronous load in LoadView,
// take it from this bundle.
constexpr std::string_view kMonsterBundle = "monster";

}  // namespace

// Current value first, so 50 of 200 reads "50 / 200"; nothing is clamped here.
std::string Creature::HpText(int32_t hp, int32_t maxHp) {
    return fmt::format("{} / {}", hp, maxHp);
}

bool Creature::BuffFits(const Table_BuffEffect_Client& buff, int32_t body, int32_t actorClass, int32_t role) {
    return buff.LandsOn(body, actorClass, role);
}

// Builds the monster in one go from a pooled model. The entry must not be null, since it is read
// unchecked. It is not kept here either: SetActorInfo stores the record from which HP, level and
// Aid are later read. Without a monster row no skills or model are fetched, but the states are
// still added and IDLE is entered.
void Enemy::InitCharacter(const Shared<MonsterEnterInfo>& monsterEnter) {
    SetCreatureType(eCreatureType::MONSTER);
    const GameTables& tables = Common::Tables();
    _table_Monster = tables.GetTableMonster(monsterEnter->Index);
    if (_table_Monster) {
        // The rows of grade 0 are the fallback. If the entry has grade 3 and the skill group has
        // rows for it, they replace these; if that lookup is empty, grade 0 stays.
        _table_Skill = tables.GetTableSkill(_table_Monster->SkillGroupIndex, 0);
        Records<Table_Skill> graded = tables.GetTableSkill(_table_Monster->SkillGroupIndex, monsterEnter->Grade);
        if (!graded.empty()) _table_Skill = std::move(graded);
    }
    _table_MonsterAblity = tables.GetTableMonsterAbility(monsterEnter->Index);
    if (_table_Monster) {
        _model = ObjectPools::Instance()->SpawnCreature(kMonsterBundle, _table_Monster->MonsterModelID, GetObject());
    }
    if (_model) _model->SetLocalScale(Vec3(1));
    FaceOwnSide();
    BindAnimator();
    AddStates();
    // The animator is bound and the states are added before this, because IDLE has to exist before
    // the machine can change to it.
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
    UpdateBoundBoxMesh();
}

void Enemy::SetActorInfo(const FsmParam& info) {
    Creature::SetActorInfo(info);
    // A parameter without an entry record leaves null here, and the getters that read the record
    // directly then answer 0 or an empty text.
    _netMonsterInfo = ParamOr<Shared<MonsterEnterInfo>>(info, nullptr);
}

void Enemy::Start() {
    Creature::Start();
    // No states means that neither InitCharacter nor LoadView has set this creature up yet. The
    // check keeps an already built state machine from being filled a second time and thrown back
    // to IDLE.
    if (_fsm->GetCountState() == 0) {
        BindAnimator();
        AddStates();
        _fsm->ChangeState(eFSM_Creature_State::IDLE);
        SetCreatureType(eCreatureType::MONSTER);
    }
    // The attributes need both table rows and the entry. The grade comes from the monster row's
    // StartGrade, not from the entry, while the level is the entry's own.
    if (_table_MonsterAblity && _table_Monster && _netMonsterInfo) {
        AttrHandler::Instance().UpdateAttrMonster(attrValue, *_table_MonsterAblity, _table_Monster->StartGrade,
                                                  _netMonsterInfo->Level);
    }
}

// The skill passed in is ignored; only the effects remembered from the previous one are dropped.
void Enemy::PlaySkill(const Shared<Table_Skill>&) {
    _playingSkillEffects.clear();
}

int Enemy::GetInfoAccLevel() const {
    return _table_Monster ? _table_Monster->Req_InfoAccLevel : 0;
}

bool Enemy::DoDamage(int, eCreatureSpecialPositionType, const Ref<Creature>& attacker) {
    return ShowDamage(attacker, false, true, Shield::OutsidePreview);
}

// Points into the shared entry record, so a write through it changes what GetCurrentHpSlider and
// GetCurrentHPString report. It is null without an entry.
int32_t* Enemy::HpOfEntry() {
    return _netMonsterInfo ? &_netMonsterInfo->HP : nullptr;
}

void Enemy::SetHp(int32_t hp) {
    if (!_netMonsterInfo) return;
    // The stored value never drops below 0, while the death check uses the raw argument: -30
    // stores 0 and enters DIE, 1 stores 1 and changes no state.
    _netMonsterInfo->HP = std::max(hp, 0);
    if (hp < 1) _fsm->ChangeState(eFSM_Creature_State::DIE);
}

int32_t Enemy::GetCurrentHP() const {
    return EntryHp();
}

float Enemy::GetCurrentHpSlider() const {
    return _netMonsterInfo ? HpShare(_netMonsterInfo->HP, _netMonsterInfo->MaxHP) : 0;
}

std::string Enemy::GetCurrentHPString() const {
    return _netMonsterInfo ? HpText(_netMonsterInfo->HP, _netMonsterInfo->MaxHP) : std::string();
}

// Uses the same threshold as SetHp: 1 is still LIVE, 0 is DIE.
eCreatureState Enemy::Live() const {
    return EntryHp() < 1 ? eCreatureState::DIE : eCreatureState::LIVE;
}

uint64_t Enemy::GetAid() const {
    return _netMonsterInfo ? _netMonsterInfo->Aid : 0;
}

std::string Enemy::GetName() const {
    return _table_Monster ? _table_Monster->Name : std::string();
}

std::string Enemy::GetLevel() const {
    return std::to_string(GetIntLevel());
}

int Enemy::GetIntLevel() const {
    return _netMonsterInfo ? _netMonsterInfo->Level : 0;
}

std::string Enemy::GetTableKey() const {
    return _table_Monster ? _table_Monster->Key : std::string();
}

std::string Enemy::GetBattleImg() const {
    return _table_Monster ? _table_Monster->MonsterTbarIconID : std::string();
}

double Enemy::TurnSpeed() const {
    return _table_MonsterAblity ? _table_MonsterAblity->TurnSpeed : 0;
}

// Without a monster row there is no body, class or role to compare, so no buff fits.
bool Enemy::IsBuffPossible(const Table_BuffEffect_Client& buff) const {
    return _table_Monster &&
           BuffFits(buff, _table_Monster->ActorBodyType, _table_Monster->ActorClassType, _table_Monster->RoleType);
}

// The player taps this monster as the target of the selected character's skill; the area of the skill's pattern,
// anchored on this monster, becomes the splash, and the creatures in it the targets.
void Enemy::ChooseAsTarget(bool highlight) {
    // Done before the aim is attempted, so the move marks vanish even when there is no caster or
    // prepared skill.
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->HideMovePos();
    // The highlight flag doubles as the choice of level: with it the caster's prepared level gives
    // the pattern, without it level 1 does.
    std::optional<SkillAim> aim = SkillAim::Start(*this, highlight);
    if (!aim) return;
    const Shared<Table_Grid>& area = aim->Area();
    const int32_t targets = aim->Skill()->TargetType;
    const bool enemySkill =
        targets == static_cast<int32_t>(TARGET_TYPE::ENEMY) || targets == static_cast<int32_t>(TARGET_TYPE::ENEMY_GRID);
    // Only skills aimed at enemies spread over the pattern. For other target types the splash
    // stays at what Start put in, the monster's own cell.
    if (enemySkill && area) {
        for (const TargetGridData& cell : GameTables::GetTargetGridData(area)) {
            const std::optional<int> index = grid::StampArea(Row(), Cell(), cell.pos, area->StandardPoint);
            // A pattern cell that yields no index is passed as null, which Add skips. Empty cells
            // do join the splash, so the whole area is shown and not just the occupied part.
            aim->Add(index ? aim->Map().GetMonsterLineData(*index) : nullptr, true);
        }
    }
    if (highlight) {
        Handler::Broadcast(
            Msg::CreatureGridOn{.gridIndex = aim->Splash(), .creatureType = eCreatureType::MONSTER, .hit = true});
        Handler::Broadcast(Msg::CreatureTouchHitOff{});
    }
    // Start adds the monster's own cell before any pattern cell, so the front of the splash is
    // that cell whenever it was found. Without the highlight, or with an empty splash, no line is
    // given.
    aim->Confirm(highlight && !aim->Splash().empty() ? aim->Splash().front() : nullptr);
}

// The parameters are taken by value because the coroutine still needs them after it has been
// suspended. The states are added before the load, but IDLE is entered only once the model is
// there and the animator is bound.
Routine Enemy::LoadView(std::string asset, bool resetScale) {
    SetCreatureType(eCreatureType::MONSTER);
    AddStates();
    Ref<Object> model;
    // Named first: the compiler mishandles temporaries with destructors inside a co_await expression.
    Routine load =
        ResourceManager::InstantiateGameObjectAsync(std::string(kMonsterBundle), std::move(asset), GetObject(),
                                                    Bind([&model](const Ref<Object>& made) { model = made; }));
    co_await load;
    // A load that delivers nothing leaves the model null; scaling is then skipped and the
    // remaining steps still run.
    _model = model;
    if (_model && resetScale) _model->SetLocalScale(Vec3(1));
    BindAnimator();
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
}

Routine Enemy::InitEnemyLobby(Shared<Table_Monster> monster, bool reset_Scale) {
    // The model's name is held apart: g++ 12 destroys a conditional's temporary twice inside a co_await.
    const std::string model = monster ? monster->MonsterModelID : std::string();
    co_await LoadView(model, reset_Scale);
}

Routine Enemy::InitEnemyFormation(std::string modelID, bool reset_Scale, Callback<> end) {
    co_await LoadView(std::move(modelID), reset_Scale);
    // Set after the view has loaded and before the callback, so the caller finds the final sorting
    // order when `end` runs.
    if (const Ref<SortingGroup>& group = GetSortingGroup()) group->SortingOrder = 0;
    if (end) end();
}

Routine Enemy::InitEnemyBattleDedailLobby(Shared<Table_Monster> monster, bool reset_Scale,
                                          Ref<SpritePixelPerfect> perfect) {
    // The model's name is held apart: g++ 12 destroys a conditional's temporary twice inside a co_await.
    const std::string model = monster ? monster->MonsterModelID : std::string();
    co_await LoadView(model, reset_Scale);
    // The order matters: the animator is updated first, the bounds are then taken from the model
    // as it stands, and Zoom receives the creature last.
    if (_animator) _animator->UpdateAnim();
    UpdateBoundBoxMesh();
    if (perfect) perfect->Zoom(this);
}

void Enemy::InitEnemyFormationtest(const std::string&, bool) {
    SetCreatureType(eCreatureType::MONSTER);
}

}  // namespace corvane
