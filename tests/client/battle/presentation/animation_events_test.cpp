// A skill clip's events as the battle sees them: they reach the creature animator at 0, at the clip's end and all
// that one long frame crosses, in order; they land hits on the targets that are still there, fire shots a set time
// apart, tell the creature states how long a run, a grab or a leap takes, frame and shake the camera and slow the
// battle down; effect clips deal hits for their caster.
#include "client/app/event_messages.h"
#include "client/battle/presentation/animator_model.h"
#include "client/battle/presentation/buff_self_effect.h"
#include "client/battle/presentation/camera_shake.h"
#include "client/battle/presentation/creature_matrial.h"
#include "client/battle/presentation/fx_animator.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/battle/presentation/projectile_base.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/battle/presentation/time_scaler.h"
#include "client/net/model/battle_play_messages.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using Type = eAndroidAnimationType;
using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;
using testing::Pair;

// Notes the bus messages of the types it is given, as short texts.
class Heard : public Component, public Listener {
public:
    void Listen(std::initializer_list<eType> types) {
        for (eType type : types) Handler::RegListner(this, type);
    }
    void OnEvent(Msg::Base& msg) override {
        switch (msg.Type) {
            case eType::ChargeAttackStarted: {
                const auto& run = static_cast<const Msg::ChargeAttackStarted&>(msg);
                notes.push_back(fmt::format("run {} {:.2f} {}", run.range, run.moveTime, run.moveBack ? "back" : "in"));
                break;
            }
            case eType::AttackHited:
                notes.push_back("hit " + std::to_string(static_cast<const Msg::AttackHited&>(msg).pTarget->GetAid()));
                break;
            case eType::AnimSkillEnded: notes.push_back("skill end"); break;
            case eType::GrabWeaponMoveEnd: notes.push_back("grab back"); break;
            case eType::SummonLineMove: {
                const auto& leap = static_cast<const Msg::SummonLineMove&>(msg);
                // LineSlot counts from 1, so cell index 4 is noted as 5; a null moveLine stands
                // for the way back.
                notes.push_back(fmt::format("leap {:.2f} {}", leap.moveTime,
                                            leap.moveLine ? std::to_string(leap.moveLine->LineSlot()) : "back"));
                break;
            }
            case eType::BattleMapCameraInit:
                notes.push_back(
                    fmt::format("camera {:.2f}", static_cast<const Msg::BattleMapCameraInit&>(msg).DampTime));
                break;
            case eType::BattleMapCameraAddCreature:
                notes.push_back(fmt::format(
                    "frame {}", static_cast<const Msg::BattleMapCameraAddCreature&>(msg).CamcontrolCreature->GetAid()));
                break;
            // A type with no case of its own still leaves a trace: HideCreatureInfo is compared as
            // this text.
            default: notes.push_back("other"); break;
        }
    }
    std::vector<std::string> Take() { return std::exchange(notes, {}); }

    std::vector<std::string> notes;
};

// The times give the values expected below. In anim_skill1 the run in lasts 0.4 - 0 = 0.40 and the
// run back 1 - 0.6 = 0.40, with the skill's end between them at 0.5. The _nodelay clips hold the
// slow motion with its shake, and an effect that brings its own hits.
constexpr const char* kClips = R"(
    <Clip name="anim_skill1" length="1">
      <Event time="0" name="EventMoveMotionStart" real="1.5"/><Event time="0.4" name="EventMoveMotionEnd"/>
      <Event time="0.5" name="EventSkillEnd"/>
      <Event time="0.6" name="EventMoveMotionBackStart"/><Event time="1" name="EventMoveMotionBackEnd"/>
    </Clip>
    <Clip name="anim_skill2" length="1.5">
      <Event time="0.3" name="EventHit" text="Hit"/><Event time="0.6" name="EventHit" text="Hit"/>
      <Event time="0.7" name="EventThrowProjectileFire" int="3"/>
      <Event time="0.9" name="EventGrabMoveBackStart"/><Event time="1.2" name="EventGrabMoveBackEnd"/>
      <Event time="1.3" name="EventHitEffectEndTime"/>
    </Clip>
    <Clip name="anim_skill1_nodelay" length="1">
      <Event time="0.2" name="EventTimeScale" real="0.3"/><Event time="0.7" name="EventTimeScaleEnd"/>
      <Event time="0.3" name="EventCameraShake" real="0.5" text="0.2" int="1"/>
    </Clip>
    <Clip name="anim_skill2_nodelay" length="1">
      <Event time="0.3" name="EventThrowEffect" text="FX_Test"/>
    </Clip>)";

// Bullets fly for five seconds, so that a test sees each one it fired; the effect deals two hits through its clip.
const Bundle::Files kBullets = {
    {"Bullet_Test.template", R"(<Object name="Bullet_Test"><Projectile ProjectileEndTime="5"/></Object>)"}};
// FX_Test lasts two seconds and hits at 0.8 and 1.4 of its own time, counted from its spawning and
// not from the skill clip that throws it.
const Bundle::Files kEffects = {
    {"Hit.template", R"(<Object name="Hit"/>)"},
    {"FX_Test.template", R"(<Object name="FX_Test"><Animator clips="FX_Test"/><FxAnimator/></Object>)"},
    {"FX_Test.anim", R"(<Animations default="burst"><Clip name="burst" length="2">
        <Event time="0.8" name="EventHit" text="Hit"/><Event time="1.4" name="EventHit" text="Hit"/>
        </Clip></Animations>)"},
};

class AnimationEvents : public AnimatorModel {
protected:
    AnimationEvents() {
        for (const auto& [bundle, files] :
             {std::pair{BundleNames::BulletEffect, kBullets}, std::pair{BundleNames::FxEffect, kEffects}}) {
            Assets::Remove(bundle);
            Assets::Add(MakeShared<Bundle>(std::string(bundle), files));
        }
        InBattle();
        MakeModel(kClips);
        // The first number is the Aid that the notes print: these two show up as 1 and 2, the
        // owner as 7.
        first = Place<TestCharacter>(1, 3);
        second = Place<TestCharacter>(2, 6);
        heard = Object::Create("Heard")->Add<Heard>();
    }

    // Readies the skill as well as playing it, because the attack counts are read on the readied
    // skill.
    void Play(Type type) {
        owner->ReadySkill = type;
        model->PlayAnimation(type, true);
    }

    static Ref<MapCameraControl> BattleCamera() {
        const Ref<Object> rig = Object::Create("CameraRig");
        Object::Create("Main", rig)->Add<Camera>();
        rig->Add<MapCameraControl>();
        return MapCameraControl::Instance();
    }

    Ref<TestCharacter> first, second;
    Ref<Heard> heard;
};

TEST_F(AnimationEvents, EventsAtTheStartAtTheEndAndAllThatALongFrameCrossesArriveInOrder) {
    heard->Listen({eType::ChargeAttackStarted, eType::AnimSkillEnded});
    owner->MultiTargetEnemy = {first};
    Play(Type::skill1);
    // One frame of five seconds spans the whole one-second clip, yet each event comes once and in
    // order of time.
    Engine::Step(5);
    EXPECT_THAT(heard->Take(), ElementsAre("run 1.5 0.40 in", "skill end", "run 0 0.40 back"));

    // A model whose speed is 0 enters its clip and stands at its start; an event added to the shared clip while it
    // plays is heard in its place.
    Play(Type::skill1);
    model->SetAnimSpeed(0);
    Engine::Step(2);
    EXPECT_THAT(heard->Take(), ElementsAre("run 1.5 0.40 in"));
    EXPECT_EQ(model->GetCurAnimCurrentTime(), 0);
    model->SetAnimSpeed(1);
    model->GetClip(Type::skill1)->AddEvent({{.name = "EventSkillEnd", .time = 0.8f}});
    Engine::Step(2);
    EXPECT_THAT(heard->Take(), ElementsAre("skill end", "run 0 0.40 back", "skill end"));

    // Outside the battle and the formation a run is never sent.
    GameManager::Instance()->CurrentSceneType = eSceneType::LOBBY;
    Play(Type::skill1);
    Engine::Step(2);
    // The two ends are the clip's own at 0.5 and the one added at 0.8, which stays in the clip for
    // later plays. The scene holds back only the runs.
    EXPECT_THAT(heard->Take(), ElementsAre("skill end", "skill end"));
}

TEST_F(AnimationEvents, HitsLandOnTheTargetsThatAreStillThereAndCountedFireKeepsItsInterval) {
    heard->Listen({eType::AttackHited, eType::GrabWeaponMoveEnd});
    const Ref<TestCharacter> gone = Place<TestCharacter>(3, 9);
    owner->MultiTargetEnemy = {first, gone, second};
    gone->GetObject()->DestroyNow();
    EXPECT_EQ(model->MeleeAttackCount(), 0) << "read on the skill being readied, the first";

    Play(Type::skill2);
    // Five is the two EventHit markers plus the three shots that the fire event's int asks for;
    // the next two counts give the parts.
    EXPECT_EQ(model->EventThrowCount(), 5);
    EXPECT_EQ(model->ThrowCount(), 3);
    EXPECT_EQ(model->MeleeAttackCount(), 2);
    Step();
    // The steps from here carry the clip past 0.3, 0.7, 0.95 and 1.35, so the checks see in turn
    // the first hit, the second hit with the first shots, the remaining shots and the end of the
    // grab.
    Engine::Step(0.3f);
    EXPECT_THAT(heard->Take(), ElementsAre("hit 1", "hit 2")) << "the missing target in the middle takes nothing";
    const auto& shots = battle->ProjecTileManager()->Projectiles();
    Engine::Step(0.4f);
    EXPECT_THAT(heard->Take(), ElementsAre("hit 1", "hit 2"));
    EXPECT_EQ(shots.size(), 2u) << "the first shot of three at each of the two targets";
    Engine::Step(0.25f);
    // Two shots left for each of two targets add four to the two in flight; their end time of five
    // seconds keeps the earlier ones in the list.
    EXPECT_EQ(shots.size(), 6u) << "a long frame fires both shots left";
    Engine::Step(0.4f);
    EXPECT_THAT(heard->Take(), ElementsAre("grab back", "grab back")) << "one for each target, naming the owner";
}

TEST_F(AnimationEvents, AHitLastsUntilTheClipsEndMarkerAndAnEffectDealsItsOwnHits) {
    heard->Listen({eType::AttackHited});
    owner->MultiTargetEnemy = {first, second};
    Play(Type::skill2_nodelay);
    EXPECT_EQ(model->GetEventCountParmeterEffect(Type::skill2_nodelay, "EventThrowEffect"), 2);
    owner->ReadySkill = Type::skill2_nodelay;
    EXPECT_EQ(model->EventThrowCount(), 2) << "the effect's two hits, for each target";
    Step();
    Engine::Step(0.3f);
    EXPECT_EQ(battle->GetThrowEffectCount(), 2);
    // The effects were thrown at 0.3 of the skill clip. One second more takes them past their 0.8
    // but not to 1.4, and the 0.6 after that brings the second hit.
    Engine::Step(1.0f);
    // Each effect was spawned for its own target, and hits only that one.
    EXPECT_THAT(heard->Take(), ElementsAre("hit 1", "hit 2"));
    Engine::Step(0.6f);
    EXPECT_THAT(heard->Take(), ElementsAre("hit 1", "hit 2"));
}

// Slow motion starts at the battle's speed, and the time scaler holds it until the clip's end marker.
TEST_F(AnimationEvents, SlowMotionHoldsUntilItsEndMarkerAndAShakeWaitsForABlowThatLands) {
    const Ref<MapCameraControl> camera = BattleCamera();
    battle->GameSpeed = 2;
    TimeScaler::Instance();
    Play(Type::skill1_nodelay);
    Step();
    Engine::Step(0.2f);
    EXPECT_TRUE(TimeScaler::Instance()->IsRunning());
    // The markers at 0.2 and 0.7 leave half a second of clip between them; slowed down, it
    // outlasts the first RunFor(1) and ends within the second.
    RunFor(1);
    EXPECT_TRUE(TimeScaler::Instance()->IsRunning()) << "held for half a second of slowed time";
    RunFor(1);
    EXPECT_FALSE(TimeScaler::Instance()->IsRunning());

    // Damage 0 from doer 7, the owner, counts as a dodge. One blow that lands is enough for the
    // shake, so the 40 added further down releases it although the first target dodged.
    battle->AddTargetResult(MakeShared<S2C_HP>(S2C_HP{.Trid = 1, .Aid = 1, .HP = 50, .Damage = 0, .Aid_Doer = 7}));
    MethodCall shake{.name = "EventCameraShake", .real = 0.5f, .integer = 1, .text = "0.2"};
    model->EventCameraShake(shake);
    EXPECT_FALSE(camera->IsShake) << "every result of the attacker is a dodge";
    battle->AddTargetResult(MakeShared<S2C_HP>(S2C_HP{.Trid = 2, .Aid = 2, .HP = 10, .Damage = 40, .Aid_Doer = 7}));
    model->EventCameraShake(shake);
    EXPECT_TRUE(camera->IsShake);
    RunFor(1);
    EXPECT_FALSE(camera->IsShake);
}

TEST_F(AnimationEvents, TheCameraTakesItsFourPartsEachWithItsDefault) {
    const Ref<MapCameraControl> camera = BattleCamera();
    heard->Listen({eType::BattleMapCameraInit, eType::BattleMapCameraAddCreature});

    // The parts are damp time, offset x, offset y and edge buffer; a space after a comma does no
    // harm. The owner is framed even when no target is.
    model->EventCameraControlSelfMultiParam("0.8, 1.5, -2, 4");
    EXPECT_THAT(heard->Take(), ElementsAre("camera 0.80", "frame 7"));
    EXPECT_EQ(camera->Offset, Vec3(1.5f, -2, 0));
    EXPECT_FLOAT_EQ(camera->m_OneTargetScreenEdgeBuffer, 4);

    // A part that is no number takes its own default, 0.5 for the damp time and 6 for the buffer,
    // while the two that can be read still count.
    model->EventCameraControlSelfMultiParam("x,1,2,y");
    EXPECT_THAT(heard->Take(), ElementsAre("camera 0.50", "frame 7"));
    EXPECT_EQ(camera->Offset, Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(camera->m_OneTargetScreenEdgeBuffer, 6);

    // A default fills a part that cannot be read, not one that is absent: with three parts nothing
    // is sent.
    model->EventCameraControlSelfMultiParam("1,2,3");
    EXPECT_THAT(heard->Take(), IsEmpty());

    owner->MultiTargetEnemy = {first, nullptr, second};
    model->EventCameraControlStart(0.3f);
    // The owner comes first, then the targets in list order; the null between them is passed over.
    EXPECT_THAT(heard->Take(), ElementsAre("camera 0.30", "frame 7", "frame 1", "frame 2"));
}

// A MULTIPLE skill aimed at an enemy cell strikes every cell of its area laid around that cell.
TEST_F(AnimationEvents, AnAreaSkillAimsAtEveryCellOfItsPatternAroundTheCentre) {
    GameTables tables;
    Common::BindTables(tables);
    // The nine digits are three rows of three, 010 / 111 / 010: a plus whose middle is index 4.
    tables.TableManager()._Table_Grid.Add(AreaGrid("plus", "010111010", 4));
    // The shot finds its pattern by keys: Skill_Area, the key of the hero's skill table, matches
    // SkillIndex here, and GridIndex leads on to the grid named plus. All three rows have to agree
    // for the area to be found.
    tables.TableManager()._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(
        Table_SkillLevel{.Key = "Skill_Area_1", .SkillIndex = "Skill_Area", .SkillLevel = 1, .GridIndex = "plus"}));
    const Ref<TestCharacter> hero = Place<TestCharacter>(4, 5);
    const Ref<CreatureAnimator> heroModel = Dress(hero);
    hero->ReadySkillTable = MakeShared<Table_Skill>(Table_Skill{.Key = "Skill_Area", .TargetType = 4});
    hero->MultiTargetEnemy = {owner};

    // Fires one area shot and returns the cells it took, counted from 0. The second call gives
    // three cells and not eight, so MultiTarget is filled anew with each shot.
    const auto aimed = [&](int centre) {
        hero->CenterTargetGrid = centre;
        heroModel->PlayBullet("Bullet_Test", eCreatureSpecialPositionType::_fire_1, true, Multi_Attack_Type::MULTIPLE,
                              false, 0);
        std::vector<int> cells;
        for (const Ref<LineData>& line : hero->MultiTarget) cells.push_back(line->LineSlot() - 1);
        return cells;
    };
    // Around 4 the whole plus fits. Around 0, a corner, the upper and left arms fall off the grid
    // and are dropped, not wrapped, which leaves the centre, 1 beside it and 3 in the next row.
    EXPECT_THAT(aimed(4), ElementsAre(1, 3, 4, 5, 7));
    EXPECT_THAT(aimed(0), ElementsAre(0, 1, 3));
    // Each time one shot at the monster's own cell, then one at each empty cell of the area.
    EXPECT_EQ(battle->ProjecTileManager()->Projectiles().size(), 1u + 5 + 1 + 2);

    // An area shot with no centre and no target has nowhere to go.
    hero->ReadySkillTable->MultiAttackType = static_cast<int32_t>(Multi_Attack_Type::EXPLOSION);
    hero->CenterTargetGrid = -1;
    hero->MultiTargetEnemy.clear();
    heroModel->PlayBullet("Bullet_Test", eCreatureSpecialPositionType::_fire_1, true, Multi_Attack_Type::MULTIPLE,
                          false, 0);
    EXPECT_EQ(battle->ProjecTileManager()->Projectiles().size(), 9u);
}

TEST_F(AnimationEvents, AShotWithDamageOnlyForADodgerLeavesTheDodgerOneHitAndTakesItsFlagFromTheLastTarget) {
    const Ref<TestCharacter> third = Place<TestCharacter>(3, 9);
    owner->MultiTargetEnemy = {first, second, third};
    // Starting from 2 tells the rule apart from a plain reset: the dodger ends at 2 - 0 + 1 = 3,
    // where setting it to one hit would give 1.
    for (const Ref<TestCharacter>& target : {first, second, third}) target->hitCount = 2;
    // Only the last target dodges: it expects one hit from the shot itself, and every shot carries damage.
    battle->AddTargetResult(MakeShared<S2C_HP>(S2C_HP{.Trid = 3, .Aid = 3, .HP = 50, .Damage = 0, .Aid_Doer = 7}));
    model->EventThrowProjectileNoDamageFire1("Bullet_Test");
    EXPECT_EQ(third->hitCount, 3) << "less the hits of the shot's hit effect (none here), plus one";
    const auto& shots = battle->ProjecTileManager()->Projectiles();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(shots.back()->IsDamage());
}

TEST_F(AnimationEvents, ADeathShowsThePendingResultOnlyAtZeroHp) {
    heard->Listen({eType::HideCreatureInfo});
    // HP 5 means that the owner, Aid 7, survives this blow, so the event neither shows the result
    // nor takes it from the list.
    battle->AddTargetResult(MakeShared<S2C_HP>(S2C_HP{.Trid = 5, .Aid = 7, .HP = 5, .Damage = 3, .Aid_Doer = 1}));
    model->EventSelfDie();
    EXPECT_THAT(heard->Take(), IsEmpty());
    EXPECT_EQ(battle->TargetResult.size(), 1u);
    battle->AddTargetResult(MakeShared<S2C_HP>(S2C_HP{.Trid = 5, .Aid = 7, .HP = 0, .Damage = 8, .Aid_Doer = 1}));
    model->EventSelfDie();
    // One message is sent, and the result left pending at HP 5 is gone from the list as well.
    EXPECT_THAT(heard->Take(), ElementsAre("other"));
    EXPECT_THAT(battle->TargetResult, IsEmpty());
}

TEST_F(AnimationEvents, ABuffShowsItsGroupOnItsCarrierAndASelfGivenOneTakesTheSelfEffectsWithItOnRemoval) {
    GameTables tables;
    Common::BindTables(tables);
    const auto guard = MakeShared<Table_BuffEffect_Client>();
    guard->Key = "Buff_Guard";
    tables.Store().AddBuff(guard);
    const Ref<Object> glow = model->GetObject()->FindDescendant("glow");
    const Ref<Object> aura = model->GetObject()->FindDescendant("aura");
    model->EventSelfEffect();
    EXPECT_TRUE(aura->IsActiveSelf());

    S2C_APPLY_BUFF other;
    other.Aid = 1;
    other.BuffTableKeyString = "Buff_Guard";
    other.BuffID = 40;
    model->HandlerPacketApplyBuff(other);
    EXPECT_FALSE(glow->IsActiveSelf()) << "a buff on another creature changes nothing here";
    // Copied from the other creature's buff, so the Aid alone decides whether the glow comes on.
    S2C_APPLY_BUFF own = other;
    own.Aid = 7;
    model->HandlerPacketApplyBuff(own);
    EXPECT_TRUE(glow->IsActiveSelf());

    S2C_REMOVE_BUFF removal;
    // Equal Aid and FromAid make the buff self-given. That is why aura goes off along with glow,
    // although EventSelfEffect and not the buff turned it on.
    removal.Aid = removal.FromAid = 7;
    removal.BuffID = 40;
    model->HandlerPacketRemoveBuff(removal);
    EXPECT_FALSE(aura->IsActiveSelf());
    EXPECT_FALSE(glow->IsActiveSelf());
    EXPECT_EQ(model->ListSelfEffect().front().buffId, 0u);
}

TEST_F(AnimationEvents, AnEffectClipEndsAndChecksDodgesASecondBeforeItsFirstHit) {
    const Shared<Template> effect = ResourceManager::LoadFrom<Template>(BundleNames::FxEffect, "FX_Test");
    const Ref<Object> spawned = effect->Instantiate();
    const Ref<FxAnimator> fx = spawned->Get<FxAnimator>();
    const auto times = [&](std::string_view name) {
        std::vector<float> found;
        // Read from the spawned object's clip, which holds more than its .anim text: EventEnd and
        // EventEvadeCheck are not written there, but are present once the effect is spawned.
        for (const AnimationEvent& event : spawned->Get<Animator>()->CurrentClip()->Events) {
            if (event.name == name) found.push_back(event.time);
        }
        return found;
    };
    // The end marker sits at the clip's length of 2. The dodge check belongs a second before the
    // first hit, but 0.8 - 1 is below zero, so it is held at 0.
    EXPECT_THAT(times("EventEnd"), ElementsAre(2.0f));
    EXPECT_THAT(times("EventEvadeCheck"), ElementsAre(0.0f));
    EXPECT_EQ(fx->GetEventCount("EventHit"), 2);
    // At 1.4, the time of the last hit, the answer is still yes; at 2.0, where the clip ends, it
    // is no.
    EXPECT_TRUE(fx->IsEventAftterDestory(1.4f));
    EXPECT_FALSE(fx->IsEventAftterDestory(2.0f));

    // Named parameters are sought among the effect's siblings; one that is not there deals nothing.
    heard->Listen({eType::AttackHited});
    owner->MultiTargetEnemy = {first, second};
    // With null as the second argument the effect has no target of its own, so EventHit below goes
    // to all of the owner's targets.
    fx->SetOwner(owner, nullptr);
    fx->EventHitFxParamString("Missing");
    EXPECT_THAT(heard->Take(), IsEmpty());
    fx->EventHit("Hit");
    EXPECT_THAT(heard->Take(), ElementsAre("hit 1", "hit 2"));
    // Taken away before time runs on, or its own hits at 0.8 and 1.4 would mix with those of the
    // effect shown next.
    spawned->DestroyNow();

    // One that hit resolution shows on a target deals its own hits to that target alone, at the point it was shown.
    const Ref<Object> shown =
        battle->PlayHitEffect_SkillAttack(owner, second, eCreatureSpecialPositionType::_hit_2, "FX_Test", 1, 0);
    EXPECT_EQ(shown->Get<FxAnimator>()->HitPos, eCreatureSpecialPositionType::_hit_2);
    // Two seconds cover both marks of the clip, 0.8 and 1.4: two hits, both on Aid 2, though the
    // owner's list holds Aid 1 as well.
    RunFor(2);
    EXPECT_THAT(heard->Take(), ElementsAre("hit 2", "hit 2"));
}

// A change of form takes the old model away at once, even from inside one of its own events: it fires nothing after.
TEST_F(AnimationEvents, AModelTakenAwayByItsOwnEventFiresNothingFurther) {
    heard->Listen({eType::AnimSkillEnded});
    owner->MultiTargetEnemy = {first};
    // The second end at 0.55 falls in the same long frame as the clip's own at 0.5, so events are
    // still due when the model goes.
    model->GetClip(Type::skill1)->AddEvent({{.name = "EventSkillEnd", .time = 0.55f}});
    struct Remover : Component, Listener {
        void OnEvent(Msg::Base&) override {
            // The Ref turns false once its object is destroyed, so a further message would find
            // nothing to destroy.
            if (model) model->DestroyNow();
        }
        Ref<Object> model;
    };
    const Ref<Remover> remover = Object::Create("Remover")->Add<Remover>();
    remover->model = model->GetObject();
    Handler::RegListner(remover.Get(), eType::AnimSkillEnded);
    Play(Type::skill1);
    Engine::Step(2);
    EXPECT_THAT(heard->Take(), ElementsAre("skill end")) << "the second end, after the model went, is never sent";
    EXPECT_FALSE(model);
}

// A summoner leaps to the cell of the first summon announced, on its side's grid, and back.
TEST_F(AnimationEvents, ASummonerLeapsToTheCellOfTheSummonToCome) {
    heard->Listen({eType::SummonLineMove});
    // The leap's duration is sought in the clip of the readied skill, so this has to be set
    // although nothing is played.
    owner->ReadySkill = Type::skill1;
    model->GetClip(Type::skill1)->AddEvent({{.name = "EventSummonJumpMoveStart", .time = 0.1f}});
    // The way there takes 0.35 - 0.1 = 0.25. The clip gets no markers for the way back, hence the
    // 0.00 expected for it.
    model->GetClip(Type::skill1)->AddEvent({{.name = "EventSummonJumpMoveEnd", .time = 0.35f}});
    model->EventSummonJumpMoveStart();
    EXPECT_THAT(heard->Take(), IsEmpty()) << "no summon is announced";

    // Index 4 becomes slot 5. The second entry, with another cell and team, shows that the front
    // of the list is the one that counts.
    battle->SummonEnterInfoList.push_back(MakeShared<SummonEnterInfo>(SummonEnterInfo{.GridPosIndex = 4, .TeamId = 0}));
    battle->SummonEnterInfoList.push_back(MakeShared<SummonEnterInfo>(SummonEnterInfo{.GridPosIndex = 8, .TeamId = 1}));
    model->EventSummonJumpMoveStart();
    model->EventSummonBackJumpMoveStart();
    EXPECT_THAT(heard->Take(), ElementsAre("leap 0.25 5", "leap 0.00 back"));

    // A cell off the grid sends the summoner nowhere.
    battle->SummonEnterInfoList.front()->GridPosIndex = 9;
    model->EventSummonJumpMoveStart();
    EXPECT_THAT(heard->Take(), IsEmpty());
}

TEST_F(AnimationEvents, ASpringOfTheNamedBoneComesToRest) {
    const Ref<Object> scarf = model->GetObject()->FindDescendant("scarf");
    const Quat rest = scarf->LocalRotation();
    scarf->SetLocalEulerAngles({0, 0, 30});
    // A name that is not this bone's leaves the tilt as it is; the right one brings the rest pose
    // back at once, with no step between.
    model->EventSpringBone("cape");
    EXPECT_NE(scarf->LocalRotation(), rest);
    model->EventSpringBone("scarf");
    EXPECT_EQ(scarf->LocalRotation(), rest);
}

TEST_F(AnimationEvents, AMaterialValueDrivesTheRenderersThatDrawThatWay) {
    const Ref<Object> object = model->GetObject();
    const Ref<SpriteRenderer> glowA = Object::Create("glowA", object)->Add<SpriteRenderer>();
    const Ref<SpriteRenderer> glowB = Object::Create("glowB", object)->Add<SpriteRenderer>();
    const Ref<SpriteRenderer> plate = Object::Create("plate", object)->Add<SpriteRenderer>();
    glowA->Blend = glowB->Blend = BlendMode::Additive;
    const Ref<CreatureMatrial> heat = Object::Create("heat", object)->Add<CreatureMatrial>();
    heat->_changeName = "flash";
    // No renderer hangs below heat, so the two counted are its siblings in the model; plate keeps
    // the default blend and is passed over.
    EXPECT_EQ(heat->Renderers().size(), 2u);
    heat->_change = 1;
    Step();
    EXPECT_FLOAT_EQ(glowA->Flash, 1);
    EXPECT_FLOAT_EQ(glowB->Flash, 1);
    EXPECT_FLOAT_EQ(plate->Flash, 0);
}

}  // namespace
}  // namespace corvane
