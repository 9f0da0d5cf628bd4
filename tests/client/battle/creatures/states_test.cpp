// The creature states on their own: throws, dodges, guards, charged and delayed skills, walks, failures inside a
// state, model changes under a waiting state, and the skill lists and packets of a character.
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/skill_rows.h"
#include "creature_field.h"
#include "platform/base/error.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::Contains;
using testing::Not;

// Where the creature's own x axis points: +1 as it was made, -1 turned about.
float FacingX(const Ref<Creature>& creature) {
    return (creature->GetObject()->LocalRotation() * Vec3(1, 0, 0)).x;
}

class States : public CreatureField {
protected:
    States() {
        squad = MakeSquad({Entry(1, kVera, 2), Entry(2, kOrrin, 5)});
        MakeWave({Monster(101, "mon_rust", 0), Monster(102, "mon_gale", 4), Monster(103, "mon_brittle", 2)});
        EXPECT_TRUE(UntilAllRest());
        vera = squad[0].As<Character>();
        orrin = squad[1].As<Character>();
        rust = battle->GetCreature(101);
        gale = battle->GetCreature(102);
        brittle = battle->GetCreature(103);
    }

    std::vector<Ref<Creature>> squad;
    Ref<Character> vera, orrin;
    Ref<Creature> rust, gale, brittle;
};

TEST_F(States, AThrowOffTheGridIsIgnoredAndOneOnItMovesTheCreature) {
    Msg::GrabThrow offGrid{.target = rust, .time = 0.1f, .gridIndex = 12};
    Handler::Broadcast(offGrid);
    EXPECT_EQ(rust->LineSpot(), 1);
    EXPECT_EQ(stage->GetMonsterLineData(0)->LineCreature(), rust);

    Msg::GrabThrow onGrid{.target = rust, .time = 0.1f, .gridIndex = 6};
    Handler::Broadcast(onGrid);
    RunFor(0.3f);
    EXPECT_EQ(rust->LineSpot(), 7);
    EXPECT_FALSE(stage->GetMonsterLineData(0)->LineCreature());
    EXPECT_EQ(stage->GetMonsterLineData(6)->LineCreature(), rust);
    EXPECT_EQ(rust->GetObject()->Position(), stage->GetMonsterSwapnTransform(6)->Position());
}

// A dodge without step clips leaves at once, back to the state it was entered from, also after an earlier dodge
// that went back to rest.
TEST_F(States, ADodgeWithoutStepClipsReturnsToTheStateItCameFrom) {
    Result(1, 103, 1, 100, 0);
    EXPECT_TRUE(brittle->MissCheckAfterMotion(vera));
    EXPECT_EQ(State(brittle), eFSM_Creature_State::IDLE);

    brittle->Fsm()->ChangeState(eFSM_Creature_State::JUMPMOVE, gale);
    RunFor(1.2f);
    EXPECT_EQ(brittle->LineSpot(), 5);
    EXPECT_TRUE(brittle->MissCheckAfterMotion(vera));
    EXPECT_EQ(State(brittle), eFSM_Creature_State::JUMPMOVE);
    // The dodge handed the guard the end of the damage: it goes home.
    EXPECT_TRUE(UntilAllRest());
    EXPECT_EQ(brittle->LineSpot(), 3);
    EXPECT_EQ(gale->LineSpot(), 5);
}

// A summon reports no hit points of its own; a living one that guarded goes home instead of leaving the field.
TEST_F(States, ALivingSummonThatGuardedGoesHome) {
    battle->SummonEnterInfoList = {MakeShared<SummonEnterInfo>(
        SummonEnterInfo{.Aid = 401, .Index = "sum_turret", .HP = 30, .MaxHP = 30, .GridPosIndex = 7})};
    const Ref<Creature> turret = battle->GenerateSummon().front();
    turret->Fsm()->ChangeState(eFSM_Creature_State::JUMPMOVE, Ref<Creature>(vera));
    RunFor(1.2f);
    Handler::Broadcast(Msg::AttackingDamageEnd{});
    EXPECT_TRUE(UntilAllRest());
    EXPECT_TRUE(battle->GetCreature(401));
    EXPECT_EQ(State(turret), eFSM_Creature_State::IDLE);
}

TEST_F(States, AChargeEndsTheActionAndItsDamage) {
    AddEvent(vera, eAndroidAnimationType::skill2, "EventChargeIdleChange", 0.2f);
    Attack(vera, {rust}, "volley");
    RunFor(0.4f);
    EXPECT_EQ(State(vera), eFSM_Creature_State::CHARGEIDLE);
    EXPECT_EQ(Heard(eType::AttackingDamageEnd), 1);
    EXPECT_EQ(Heard(eType::RoundActionEndCreateure), 1);
}

// An entry without the server's record (a directed summoning) has no special entries, also after a delayed skill.
TEST_F(States, AnEntryWithoutARecordIsNotTakenForThePreviousDelayedSkill) {
    Attack(vera, {rust}, "strike", {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 3})});
    EXPECT_TRUE(UntilAllRest());
    EXPECT_THAT(Played(vera), Not(Contains(eAndroidAnimationType::skill1)));
    vera->ReadySkill = eAndroidAnimationType::skill1;
    vera->Fsm()->ChangeState(eFSM_Creature_State::SKILLATTACK);
    EXPECT_TRUE(UntilAllRest());
    EXPECT_THAT(Played(vera), Contains(eAndroidAnimationType::skill1));
}

// A checked error inside a state's step (here a broken bullet template) is logged, and the action still ends its
// damage and rests.
TEST_F(States, AFailingDelayedSkillStillEndsItsDamageAndRests) {
    AddEvent(vera, eAndroidAnimationType::skill1, "EventDelaySkillBullet", 0, "Bolt");
    Assets::Remove("bulleteffect");
    Assets::Add(MakeShared<Bundle>("bulleteffect", Bundle::Files{{"Bolt.template", "<Object name="}}));
    Attack(vera, {rust}, "strike", {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 3})});
    EXPECT_THAT(errors.Take(), Not(testing::IsEmpty()));
    EXPECT_TRUE(UntilAllRest());
    EXPECT_EQ(State(vera), eFSM_Creature_State::IDLE);
    EXPECT_EQ(Heard(eType::AttackingDamageEnd), 1);
    EXPECT_EQ(Heard(eType::RoundActionEndCreateure), 1);
}

// A walker turns for its walk and faces as it started once it stands, also when its goal is where it is, and a
// walk without a goal rests where it stands.
TEST_F(States, WalkersFaceAsTheyStartedWhenTheyStand) {
    // Characters sent to the cell they stand on (as every round end does) and a monster moved to the right.
    vera->SetMovePos(stage->GetSwapnTransform(2));
    vera->Fsm()->ChangeState(eFSM_Creature_State::MOVE);
    orrin->SetMovePos(stage->GetSwapnTransform(5));
    orrin->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
    rust->SetMovePos(stage->GetMonsterSwapnTransform(1));
    rust->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
    EXPECT_LT(FacingX(rust), 0);
    EXPECT_TRUE(UntilAllRest());
    for (const Ref<Creature>& walker : {Ref<Creature>(vera), Ref<Creature>(orrin), rust}) {
        EXPECT_GT(FacingX(walker), 0.999f) << walker->GetName();
    }
    EXPECT_EQ(vera->CurrentTurnValue, 8);
    EXPECT_EQ(rust->LineSpot(), 2);

    const Vec3 at = orrin->GetObject()->Position();
    orrin->SetMovePos(nullptr);
    orrin->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
    EXPECT_EQ(State(orrin), eFSM_Creature_State::IDLE);
    orrin->Fsm()->ChangeState(eFSM_Creature_State::MOVE);
    EXPECT_EQ(State(orrin), eFSM_Creature_State::IDLE);
    EXPECT_EQ(orrin->GetObject()->Position(), at);
    EXPECT_EQ(stage->GetCharacterLineData(5)->LineCreature(), orrin);
}

TEST_F(States, ASecondSetUpOfASummonBindsItsNewModel) {
    const auto entry =
        MakeShared<SummonEnterInfo>(SummonEnterInfo{.Aid = 401, .Index = "sum_turret", .GridPosIndex = 1});
    battle->SummonEnterInfoList = {entry};
    const Ref<Summon> turret = battle->GenerateSummon().front().As<Summon>();
    const Ref<CreatureAnimator> first = turret->Animator();
    turret->InitCharacter(entry);
    ASSERT_TRUE(turret->Animator());
    EXPECT_NE(turret->Animator(), first);
    EXPECT_EQ(turret->Fsm()->GetCountState(), 12);
}

// A transformation replaces the model under a state that waits on the old one's clip: that clip counts as ended.
TEST_F(States, ATransformationUnderAWaitingStateLetsItGoOn) {
    vera->hitCount = 0;
    vera->Fsm()->ChangeState(eFSM_Creature_State::HIT);
    const Ref<CreatureAnimator> before = vera->Animator();
    const auto mech = MakeShared<ClientPcInfo>(store, PCInfo{.PCId = 70, .Index = "pc_vera"}, false);
    mech->HaveSkillList = {MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "rain", .SkillLevel = 1})};
    vera->ChangeCharacter(mech, true);
    EXPECT_NE(vera->Animator(), before);
    Step(3);
    EXPECT_EQ(State(vera), eFSM_Creature_State::IDLE);
    ASSERT_EQ(vera->TableSkill().size(), 1u);
    EXPECT_EQ(vera->TableSkill()[0]->Key, "rain");

    // A level-up while transformed is written into the transformed record, and the skills come from it.
    mech->HaveSkillList.push_back(MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "strike", .SkillLevel = 1}));
    vera->OnSkillUpdate();
    EXPECT_EQ(vera->TableSkill().size(), 2u);
    vera->ChangeCharacter(nullptr, false);
    EXPECT_EQ(vera->TableSkill().size(), 2u);
    EXPECT_EQ(vera->TableSkill()[1]->Key, "volley");
}

// Entries that name no skill are left out, so the clip of every skill is found by its place.
TEST_F(States, SkillListsLeaveOutEntriesThatNameNoSkill) {
    const Shared<ClientPcInfo> record = store->GetMyPCClient(kVera);
    record->HaveSkillList.insert(
        record->HaveSkillList.begin(),
        {MakeShared<SkillInfo>(SkillInfo{}), MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "0"})});
    vera->OnSkillUpdate();
    ASSERT_EQ(vera->TableSkill().size(), 2u);
    EXPECT_EQ(vera->GetSkillAnim("strike", {}), eAndroidAnimationType::skill1);
    EXPECT_EQ(vera->GetSkillAnim("volley", {}), eAndroidAnimationType::skill2);
}

TEST_F(States, ALevelPacketTakesAMaximumBeyondSixteenBits) {
    Cell(store->GetMyPCClient(kVera)->attrValue, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP) = 70100;
    const std::string shown = store->GetMyPCClient(kVera)->GetAttrPcHp(true);
    battle->HanderPacketPcLevelNotiy(MakeShared<S2C_PC_LEVEL>(S2C_PC_LEVEL{.PCID = kVera}));
    EXPECT_EQ(vera->PcEnterInfo()->MaxHP, 70100) << shown;
}

// The grab point goes home to where it was on its owner, wherever the owner stands in the world.
TEST_F(States, AGrabPointReturnsToItsPlaceOnItsOwner) {
    const Ref<Object> holder = Object::Create("Holder");
    holder->SetPosition({30, 5, 0});
    vera->GetObject()->SetParent(holder);
    const Vec3 local = vera->GetObject()->LocalPosition();
    vera->AttackToEnemy(rust, false, 0, false);
    EXPECT_EQ(vera->GetObject()->Position(), rust->GetObject()->Position());
    Handler::Broadcast(Msg::GrabWeaponMoveEnd{.owner = vera});
    EXPECT_EQ(vera->GetObject()->LocalPosition(), local);
}

// A model rebuilt under a running fade: the fade takes the new renderers' colours and ends.
TEST_F(States, AFadeGoesOnOverANewRendererList) {
    vera->FadeOut();
    Step(2);
    Object::Create("Extra", vera->GetObject())->Add<SpriteRenderer>();
    vera->InitRendererObjects();
    RunFor(1);
    EXPECT_EQ(vera->RendererObjects().size(), 2u);
    const RoutineHandle death = vera->DieFadeOut();
    RunFor(1);
    EXPECT_FALSE(death.IsRunning());
}

}  // namespace
}  // namespace corvane
