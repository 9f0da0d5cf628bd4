/*
 * Sets up a battle that runs on made-up data: table rows, bundles of small models held in memory,
 * and world replies that give the player two characters and a squad. The keys tie these together,
 * since a row's model id has to match a template's name in a bundle. Waves and squads are then
 * made by handing entries to the battle and calling its own generators, while attacks go straight
 * to the creature's state machine. What happens is read back from two recorders, one on each model
 * for animations and flashes and one listening for events. The destructor takes the listener, the
 * hook and the bundles back out.
 */
#include "creature_field.h"

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/character/model/actor_attr.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

// The templates built below name this component as an element, so it has to be registered before a
// model is made from them.
REGISTER_COMPONENT(PlayRecorder);

using namespace CVEventSystem;

namespace {

// Clips by state name, each holding its end; skills hit once, both steps report their jump.
std::string Clips(bool full) {
    std::string clips = R"(<Animations default="anim_idle1">
        <Clip name="anim_idle1" length="1" loop="true"/>
        <Clip name="anim_move" length="0.5" loop="true"/>
        <Clip name="anim_victory" length="0.5"/>
        <Clip name="anim_die" length="0.6"/>
        <Clip name="anim_hit1" length="0.4"/>
        <Clip name="anim_skill1" length="1"><Event time="0.6" name="EventHit"/></Clip>)";
    // Model_mon_brittle is the one model built without these clips: it has one hit, one skill and
    // no steps. On the others a step's jump lasts from 0.1 to 0.5 of its 0.6 seconds.
    if (full) {
        clips += R"(
        <Clip name="anim_hit2" length="0.4"/>
        <Clip name="anim_skill2" length="1"><Event time="0.5" name="EventHit"/></Clip>
        <Clip name="anim_fowardstep" length="0.6"><Event time="0.1" name="EventJumpMoveStart"/>
            <Event time="0.5" name="EventJumpMoveEnd"/></Clip>
        <Clip name="anim_backstep" length="0.6"><Event time="0.1" name="EventJumpMoveStart"/>
            <Event time="0.5" name="EventJumpMoveEnd"/></Clip>)";
    }
    return clips + "</Animations>";
}

// A model: the engine's animator over its clips, the creature animator beside it, one tintable sprite, and the list
// of the effects its clips spawn when it has any.
Bundle::Files Model(const std::string& name, bool full = true, std::string_view effects = {}) {
    // Without effects the component is left out altogether rather than added with an empty list.
    const std::string list =
        effects.empty() ? std::string() : fmt::format(R"(<CreatureFxEffect _listFxEffect="{}"/>)", effects);
    // The name serves three times: for both files, for the object, and in the animator's clips
    // attribute, which has to match the name of the .anim file.
    return {{name + ".anim", Clips(full)},
            {name + ".template", fmt::format(R"(<Object name="{0}"><Animator clips="{0}"/><CreatureAnimator/>)"
                                             R"(<PlayRecorder/><SpriteRenderer/>{1}</Object>)",
                                             name, list)}};
}

Bundle::Files Join(std::vector<Bundle::Files> parts) {
    Bundle::Files files;
    for (Bundle::Files& part : parts) files.insert(part.begin(), part.end());
    return files;
}

}  // namespace

// Runs after the frame's updates, so it sees the animation the frame ended on; one that starts and
// is replaced within a single frame leaves no trace.
void PlayRecorder::LateUpdate() {
    const Ref<CreatureAnimator> animator = GetObject()->Get<CreatureAnimator>();
    const eAndroidAnimationType now = animator ? animator->GetCurrentAnimType() : eAndroidAnimationType::NONE;
    // Only changes are noted: frames of idle, idle, hit, idle give idle, hit, idle. The same
    // animation played twice running therefore counts once.
    if (played.empty() || played.back() != now) played.push_back(now);
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>()) {
        // Keeps the highest flash of any frame so far, so a test can look for it after the flash
        // has faded.
        brightest = std::max(brightest, renderer->Flash);
    }
}

CreatureField::CreatureField() : BattleFixture(3) {
    // The store is bound first and filled afterwards; tables is a reference into it, so the rows
    // added below land in the store that was bound.
    store = DataManager::Create(host);
    Common::BindStore(*store);
    Common::BindTables(*store);
    AttrHandler::Bind(*store);
    CvTableManager& tables = store->TableManager();
    const auto monster = [&](std::string key, std::string name) {
        // The key mon_rust gives the model id Model_mon_rust, which is the template's name in the
        // monster bundle below. A new monster needs its rows and its model there.
        tables._Table_Monster.Add(MakeShared<Table_Monster>(
            Table_Monster{.Key = key, .Name = std::move(name), .MonsterModelID = "Model_" + key}));
        tables._Table_MonsterAbility.Add(MakeShared<Table_MonsterAbility>(Table_MonsterAbility{{.Key = key}}));
    };
    monster("mon_rust", "Rustclaw");
    monster("mon_gale", "Galewing");
    monster("mon_brittle", "Brittlejaw");
    for (const auto& [key, name] : {std::pair{"pc_vera", "Vera"}, std::pair{"pc_orrin", "Orrin"}}) {
        tables._Table_PC.Add(MakeShared<Table_PC>(Table_PC{.Key = key, .Name = name}));
        tables._Table_PCAbility.Add(MakeShared<Table_PCAbility>(Table_PCAbility{{.Key = key}}));
        // A character's model is named by its skin row, not by its own: pc_vera has the skin
        // pc_vera_skin, which names Model_pc_vera.
        tables._Table_CharSkin.Add(MakeShared<Table_CharSkin>(Table_CharSkin{
            .Key = std::string(key) + "_skin", .Skin_Equip_Char = key, .PCModelID = "Model_" + std::string(key)}));
    }
    for (const char* key : {"strike", "volley", "stand", "rain"}) {
        tables._Table_Skill.Add(MakeShared<Table_Skill>(Table_Skill{
            .Key = key, .SkillName = key, .TargetType = 3, .IconChange_Wait = "0", .DescChange_Wait = "0"}));
        // Level rows are keyed by skill and level, as strike_1. The characters below own strike
        // and volley at level 1; stand and rain have rows but are in neither character's list.
        tables._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(
            Table_SkillLevel{.Key = std::string(key) + "_1", .SkillIndex = key, .SkillLevel = 1}));
    }
    tables._Table_Summon.Add(
        MakeShared<Table_Summon>(Table_Summon{.Key = "sum_turret", .Name = "Turret", .SummonModelID = "Model_turret"}));
    tables._Table_SummonAbility.Add(MakeShared<Table_SummonAbility>(Table_SummonAbility{{.Key = "sum_turret"}}));

    // Only the gale model lists an effect, and the template of that effect sits in another bundle,
    // fxeffect.
    Assets::Add(MakeShared<Bundle>("monster", Join({Model("Model_mon_rust"), Model("Model_mon_gale", true, "Fx_gust"),
                                                    Model("Model_mon_brittle", false)})));
    Assets::Add(MakeShared<Bundle>("summon", Model("Model_turret")));
    Assets::Add(MakeShared<Bundle>("pc_vera", Join({Model("Model_pc_vera"), Model("Model_pc_vera_ch")})));
    Assets::Add(MakeShared<Bundle>("pc_orrin", Model("Model_pc_orrin")));
    Assets::Add(MakeShared<Bundle>("fxeffect", Bundle::Files{{"Fx_gust.template", R"(<Object name="Fx_gust"/>)"}}));
    Assets::Add(MakeShared<Bundle>("bulleteffect", Bundle::Files{}));

    // Passed to the format call as an argument, so its braces stay single, while those of the
    // format string itself are doubled.
    const std::string skills = R"("HaveSkillList":[{"SkillKeyString":"strike","SkillLevel":1},)"
                               R"({"SkillKeyString":"volley","SkillLevel":1}])";
    PlayWorldReply<W2C_PCLIST>(fmt::format(R"({{"ErrorCode":0,"Result":[{{"PCId":{},"Index":"pc_vera","Level":3,{}}},)"
                                           R"({{"PCId":{},"Index":"pc_orrin","Level":2,{}}}]}})",
                                           kVera, skills, kOrrin, skills));
    PlayWorldReply<W2C_SQUAD_LIST>(
        fmt::format(R"({{"ErrorCode":0,"Result":[{{"SquadIndex":1,"SquadSlotList":[{{"PCId":{}}},{{"PCId":{}}}]}}]}})",
                    kVera, kOrrin));

    stage->_creatureParent = Object::Create("Creatures");
    // A copy taken before a test can put in a hook of its own; the destructor puts it back.
    saved = BattleHook();
    // The recorder hears these types alone, so Heard answers 0 for any other until it is added
    // here.
    for (eType type : {eType::AttackingDamageEnd, eType::RoundActionEndCreateure, eType::JumpMoveEnd,
                       eType::DeleteCreature, eType::OriginalPositionEvade, eType::ActionDirectingFinish,
                       eType::CreateCreatureInfo, eType::GrabThrow, eType::BattleLogText}) {
        Handler::RegListner(&recorder, type);
    }
}

// The recorder is a member, so it is taken off the handler here, before it is destroyed. The
// bundle names must match those added in the constructor, or a bundle outlives its test.
CreatureField::~CreatureField() {
    Handler::RemoveListner(&recorder);
    BattleHook() = saved;
    for (const char* bundle : {"monster", "summon", "pc_vera", "pc_orrin", "fxeffect", "bulleteffect"}) {
        Assets::Remove(bundle);
    }
}

// The maximum stays at 100 whatever hp is; an hp of 0 enters a monster that has already fallen.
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

// The hp left and the damage are passed on as given; neither is worked out from the other, so the
// caller keeps them in step.
void CreatureField::Result(uint64_t trid, uint64_t target, uint64_t doer, int32_t hp, int32_t damage) {
    battle->AddTargetResult(MakeShared<S2C_HP>(
        S2C_HP{.Trid = trid, .Aid = target, .HP = hp, .MaxHP = 100, .Damage = damage, .Aid_Doer = doer}));
}

// The entries and the wave's group must both be in place before the generator is called. Entries
// from an earlier wave are replaced, not added to.
void CreatureField::MakeWave(std::vector<Shared<MonsterEnterInfo>> entries) {
    battle->_monsterEnterInfo = std::move(entries);
    battle->WaveMobGroup() = {{"wave"}};
    battle->GenerateMonster();
}

// The result can be shorter than the entries: one whose character id is not in the player's list
// is left out, so places in the two lists need not match.
std::vector<Ref<Creature>> CreatureField::MakeSquad(std::vector<Shared<PCEnterInfo>> entries) {
    battle->_pcEnterInfo = std::move(entries);
    return battle->GenerateAllCharacter(1, true);
}

void CreatureField::Attack(const Ref<Creature>& actor, const std::vector<Ref<Creature>>& targets,
                           const std::string& skill, std::vector<Shared<SpecialSkillInfo>> specials) {
    std::vector<uint64_t> aids;
    // A null target keeps its place as id 0, so the ids stay in line with MultiTargetEnemy.
    for (const Ref<Creature>& target : targets) aids.push_back(target ? target->GetAid() : 0);
    const auto entry = MakeShared<AttackTargetInfo>(AttackTargetInfo{.AttackerAid = actor->GetAid(),
                                                                     .TargetAidList = aids,
                                                                     .AttackerSkillKeyString = skill,
                                                                     .SsInfoList = specials});
    actor->ReadySkill = actor->GetSkillAnim(skill, aids);
    actor->MultiTargetEnemy = targets;
    // Comes last, so that the skill and the targets are already on the actor when the state is
    // entered.
    actor->Fsm()->ChangeState(eFSM_Creature_State::SKILLATTACK, int32_t{-1}, uint8_t{0}, entry);
}

// This is the recorder's own list, not a copy: it grows as frames run and lasts no longer than the
// model.
const std::vector<eAndroidAnimationType>& CreatureField::Played(const Ref<Creature>& creature) {
    return RecorderOf(creature)->played;
}

Ref<PlayRecorder> CreatureField::RecorderOf(const Ref<Creature>& creature) {
    // The recorder sits on the model's object beside the animator, not on the creature's own
    // object. The models built here all carry one.
    return creature->Animator()->GetObject()->Get<PlayRecorder>();
}

void CreatureField::DropEvents(const Ref<Creature>& creature, eAndroidAnimationType type, std::string_view name) {
    // Removes every event of that name from the clip. The creature must have a clip for the type,
    // which the brittle model lacks for some.
    std::erase_if(creature->Animator()->GetClip(type)->Events,
                  [&](const AnimationEvent& event) { return event.name == name; });
}

void CreatureField::AddEvent(const Ref<Creature>& creature, eAndroidAnimationType type, std::string name, float time,
                             std::string text) {
    AnimationEvent event;
    event.name = std::move(name);
    event.time = time;
    event.text = std::move(text);
    creature->Animator()->GetClip(type)->AddEvent(std::move(event));
}

bool CreatureField::UntilAllRest(float seconds) {
    // Steps before it looks, so a walk or an attack just asked for gets a frame to begin. Running
    // out of time returns false without failing the test, so callers assert on the answer; with 0
    // seconds no frame is run.
    for (float t = 0; t < seconds; t += kFrame) {
        Step();
        if (!battle->IsDirecting()) return true;
    }
    return false;
}

int CreatureField::Heard(eType type) const {
    // Counts from the fixture's construction on, so events raised while a wave or squad was being
    // made are included.
    return static_cast<int>(std::ranges::count(recorder.heard, type));
}

}  // namespace corvane
