#include "creature_field.h"

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/character/model/actor_attr.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(FakeCreatureAnimator);

using namespace CVEventSystem;

namespace {

// A model: the stand-in animator, one tintable sprite and the named points.
std::string ModelXml(std::string_view name) {
    return fmt::format(R"(<Object name="{}"><FakeCreatureAnimator/><SpriteRenderer/></Object>)", name);
}

template <class Wrapper>
void Reply(std::string_view json) {
    Shared<Wrapper> wrapper = MakeShared<Wrapper>();
    int32_t error = 0;
    int32_t sequence = 0;
    wrapper->Read(json, error, sequence);
    EventManager::TriggerWebEvent(Wrapper::kId, wrapper);
}

}  // namespace

void FakeCreatureAnimator::OnCreate() {
    using enum eAndroidAnimationType;
    for (eAndroidAnimationType type : {idle01, move, victory, hit01, hit02, wait}) SetClip(type, 0.5f, {});
    SetClip(die, 0.6f, {});
    SetClip(skill1, 1.0f, {{"EventHit", 0.6f}});
    SetClip(skill2, 1.0f, {{"EventHit", 0.5f}, {"EventHit", 0.7f}});
    SetClip(frontstep, 0.6f, {{"EventJumpMoveStart", 0.1f}, {"EventJumpMoveEnd", 0.1f + kJumpTime}});
    SetClip(backstep, 0.6f, {{"EventJumpMoveStart", 0.1f}, {"EventJumpMoveEnd", 0.1f + kJumpTime}});
}

void FakeCreatureAnimator::SetClip(eAndroidAnimationType type, float length,
                                   std::vector<std::pair<std::string, float>> events) {
    auto clip = MakeShared<AnimationClip>();
    clip->Length = length;
    for (auto& [name, time] : events) {
        AnimationEvent event;
        event.name = std::move(name);
        event.time = time;
        clip->AddEvent(std::move(event));
    }
    _clips[type] = clip;
}

Shared<AnimationClip> FakeCreatureAnimator::GetClip(eAndroidAnimationType type) const {
    const auto found = _clips.find(type);
    return found == _clips.end() ? nullptr : found->second;
}

// The dodge check comes half a second before the clip's first hit, as the real animator adds it.
void FakeCreatureAnimator::PlayAnimation(eAndroidAnimationType type, bool) {
    const Shared<AnimationClip> clip = GetClip(type);
    if (!clip) return;
    const float firstHit = GetEventCount(type, "EventHit") > 0 ? clip->Events.front().time : -1;
    if (firstHit >= 0 && GetEventCount(type, "EventEvadeCheck") == 0) {
        AnimationEvent check;
        check.name = "EventEvadeCheck";
        check.time = std::max(0.0f, firstHit - 0.5f);
        clip->AddEvent(std::move(check));
    }
    played.push_back(type);
    _current = type;
    _clip = clip;
    _time = 0;
    _nextEvent = 0;
}

void FakeCreatureAnimator::Update() {
    if (!_clip) return;
    _time += Time::Delta();
    const Shared<AnimationClip> clip = _clip;
    while (_clip == clip && _nextEvent < clip->Events.size() && clip->Events[_nextEvent].time <= _time) {
        const AnimationEvent event = clip->Events[_nextEvent++];
        Fire(event);
    }
}

void FakeCreatureAnimator::Fire(const AnimationEvent& event) {
    if (!_creature) return;
    const std::vector<Ref<Creature>> targets = _creature->MultiTargetEnemy;
    if (event.name == "EventHit") {
        for (const Ref<Creature>& target : targets) {
            if (!target) continue;
            Msg::AttackHited hit{
                .pTarget = target, .pAttacker = _creature, .hitPos = eCreatureSpecialPositionType::_hit_1};
            BattleHook().ApplyHit(hit);
        }
    } else if (event.name == "EventEvadeCheck") {
        for (const Ref<Creature>& target : targets) {
            if (target) target->MissCheckAfterMotion(_creature);
        }
    } else if (event.name == "EventJumpMoveStart") {
        Handler::Broadcast(Msg::JumpMove{.pCreature = _creature, .moveTime = kJumpTime});
    } else if (event.name == "EventChargeIdleChange") {
        Handler::Broadcast(Msg::ChargeIdleChange{.creature = _creature});
    }
}

int FakeCreatureAnimator::MeleeAttackCount() const {
    return _creature ? GetEventCount(_creature->ReadySkill, "EventHit") + extraHits : 0;
}

void FakeCreatureAnimator::EventSkillEnd() {
    if (!_creature) return;
    for (const Ref<Creature>& target : _creature->MultiTargetEnemy) {
        if (target) Handler::Broadcast(Msg::AnimSkillEnded{.pPlayerType = target});
    }
}

CreatureField::CreatureField() : BattleFixture(3) {
    store = DataManager::Create(host);
    Common::BindStore(*store);
    Common::BindTables(*store);
    AttrHandler::Bind(*store);
    CvTableManager& tables = store->TableManager();
    const auto monster = [&](std::string key, std::string name) {
        tables._Table_Monster.Add(MakeShared<Table_Monster>(
            Table_Monster{.Key = key, .Name = std::move(name), .MonsterModelID = "Model_" + key}));
        tables._Table_MonsterAbility.Add(MakeShared<Table_MonsterAbility>(Table_MonsterAbility{{.Key = key}}));
    };
    monster("mon_rust", "Rustclaw");
    monster("mon_gale", "Galewing");
    for (const auto& [key, name] : {std::pair{"pc_vera", "Vera"}, std::pair{"pc_orrin", "Orrin"}}) {
        tables._Table_PC.Add(MakeShared<Table_PC>(Table_PC{.Key = key, .Name = name}));
        tables._Table_PCAbility.Add(MakeShared<Table_PCAbility>(Table_PCAbility{{.Key = key}}));
        tables._Table_CharSkin.Add(MakeShared<Table_CharSkin>(Table_CharSkin{
            .Key = std::string(key) + "_skin", .Skin_Equip_Char = key, .PCModelID = "Model_" + std::string(key)}));
    }
    for (const char* key : {"strike", "volley", "stand", "rain"}) {
        tables._Table_Skill.Add(MakeShared<Table_Skill>(Table_Skill{
            .Key = key, .SkillName = key, .TargetType = 3, .IconChange_Wait = "0", .DescChange_Wait = "0"}));
        tables._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(
            Table_SkillLevel{.Key = std::string(key) + "_1", .SkillIndex = key, .SkillLevel = 1}));
    }
    tables._Table_Summon.Add(
        MakeShared<Table_Summon>(Table_Summon{.Key = "sum_turret", .Name = "Turret", .SummonModelID = "Model_turret"}));
    tables._Table_SummonAbility.Add(MakeShared<Table_SummonAbility>(Table_SummonAbility{{.Key = "sum_turret"}}));

    Assets::Add(MakeShared<Bundle>("monster", Bundle::Files{{"Model_mon_rust.template", ModelXml("Rust")},
                                                            {"Model_mon_gale.template", ModelXml("Gale")}}));
    Assets::Add(MakeShared<Bundle>("summon", Bundle::Files{{"Model_turret.template", ModelXml("Turret")}}));
    Assets::Add(MakeShared<Bundle>("pc_vera", Bundle::Files{{"Model_pc_vera.template", ModelXml("Vera")},
                                                            {"Model_pc_vera_ch.template", ModelXml("VeraMech")}}));
    Assets::Add(MakeShared<Bundle>("pc_orrin", Bundle::Files{{"Model_pc_orrin.template", ModelXml("Orrin")}}));

    const std::string skills = R"("HaveSkillList":[{"SkillKeyString":"strike","SkillLevel":1},)"
                               R"({"SkillKeyString":"volley","SkillLevel":1}])";
    Reply<W2C_PCLIST>(fmt::format(R"({{"ErrorCode":0,"Result":[{{"PCId":{},"Index":"pc_vera","Level":3,{}}},)"
                                  R"({{"PCId":{},"Index":"pc_orrin","Level":2,{}}}]}})",
                                  kVera, skills, kOrrin, skills));
    Reply<W2C_SQUAD_LIST>(
        fmt::format(R"({{"ErrorCode":0,"Result":[{{"SquadIndex":1,"SquadSlotList":[{{"PCId":{}}},{{"PCId":{}}}]}}]}})",
                    kVera, kOrrin));

    stage->_creatureParent = Object::Create("Creatures");
    saved = BattleHook();
    BattleHook().ApplyHit = [](Msg::AttackHited& hit) {
        if (!hit.pTarget) return;
        hit.miss = !hit.pTarget->DoDamage(0, hit.hitPos, hit.pAttacker);
        Handler::BroadcastLast(hit);
    };
    for (eType type : {eType::AttackingDamageEnd, eType::RoundActionEndCreateure, eType::JumpMoveEnd,
                       eType::DeleteCreature, eType::OriginalPositionEvade, eType::ActionDirectingFinish,
                       eType::CreateCreatureInfo, eType::GrabThrow, eType::BattleLogText}) {
        Handler::RegListner(&recorder, type);
    }
}

CreatureField::~CreatureField() {
    Handler::RemoveListner(&recorder);
    BattleHook() = saved;
    for (const char* bundle : {"monster", "summon", "pc_vera", "pc_orrin"}) Assets::Remove(bundle);
}

Shared<MonsterEnterInfo> CreatureField::Monster(uint64_t aid, std::string index, int gridIndex, int32_t hp) {
    return MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.Aid = aid,
                                                         .Index = std::move(index),
                                                         .MaxHP = 100,
                                                         .HP = hp,
                                                         .GridPosIndex = static_cast<uint16_t>(gridIndex)});
}

Shared<PCEnterInfo> CreatureField::Entry(uint64_t aid, uint64_t pcid, int gridIndex, int32_t hp) {
    return MakeShared<PCEnterInfo>(PCEnterInfo{
        .Aid = aid, .PCID = pcid, .MaxHP = 1000, .HP = hp, .GridPosIndex = static_cast<uint16_t>(gridIndex)});
}

void CreatureField::Result(uint64_t trid, uint64_t target, uint64_t doer, int32_t hp, int32_t damage) {
    battle->AddTargetResult(MakeShared<S2C_HP>(
        S2C_HP{.Trid = trid, .Aid = target, .HP = hp, .MaxHP = 100, .Damage = damage, .Aid_Doer = doer}));
}

void CreatureField::MakeWave(std::vector<Shared<MonsterEnterInfo>> entries) {
    battle->_monsterEnterInfo = std::move(entries);
    battle->WaveMobGroup() = {{"wave"}};
    battle->GenerateMonster();
}

std::vector<Ref<Creature>> CreatureField::MakeSquad(std::vector<Shared<PCEnterInfo>> entries) {
    battle->_pcEnterInfo = std::move(entries);
    return battle->GenerateAllCharacter(1, true);
}

void CreatureField::Attack(const Ref<Creature>& actor, const std::vector<Ref<Creature>>& targets,
                           const std::string& skill, std::vector<Shared<SpecialSkillInfo>> specials) {
    std::vector<uint64_t> aids;
    for (const Ref<Creature>& target : targets) aids.push_back(target ? target->GetAid() : 0);
    const auto entry = MakeShared<AttackTargetInfo>(AttackTargetInfo{.AttackerAid = actor->GetAid(),
                                                                     .TargetAidList = aids,
                                                                     .AttackerSkillKeyString = skill,
                                                                     .SsInfoList = specials});
    actor->ReadySkill = actor->GetSkillAnim(skill, aids);
    actor->MultiTargetEnemy = targets;
    actor->Fsm()->ChangeState(eFSM_Creature_State::SKILLATTACK, int32_t{-1}, uint8_t{0}, entry);
}

FakeCreatureAnimator& CreatureField::Animator(const Ref<Creature>& creature) {
    return static_cast<FakeCreatureAnimator&>(*creature->Animator());
}

bool CreatureField::UntilAllRest(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        Step();
        if (!battle->IsDirecting()) return true;
    }
    return false;
}

int CreatureField::Heard(eType type) const {
    return static_cast<int>(std::ranges::count(recorder.heard, type));
}

}  // namespace corvane
