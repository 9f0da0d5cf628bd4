// Server actions played through the real flow by real creatures: the round machine orders the actor, the skill clip
// deals its hits, targets flinch, dodge, guard or die, and the action is acknowledged once every creature rests.
#include "../server_link.h"
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/line_data.h"
#include "creature_field.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::Contains;
using testing::Not;

constexpr uint64_t kVeraAid = 1;
constexpr uint64_t kOrrinAid = 2;
constexpr uint64_t kRust = 101;     // front of the enemy's top row
constexpr uint64_t kGale = 102;     // the enemy's middle row
constexpr uint64_t kBrittle = 103;  // a model without the second flinch, the steps or the second skill

class PlayedActions : public CreatureField {
protected:
    PlayedActions() {
        GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
        squad = MakeSquad({Entry(kVeraAid, kVera, 2), Entry(kOrrinAid, kOrrin, 5)});
        MakeWave({Monster(kRust, "mon_rust", 0), Monster(kGale, "mon_gale", 3), Monster(kBrittle, "mon_brittle", 2)});
        EXPECT_TRUE(UntilAllRest());
        vera = battle->GetCreature(kVeraAid);
        orrin = battle->GetCreature(kOrrinAid);
        rust = battle->GetCreature(kRust);
        gale = battle->GetCreature(kGale);
        brittle = battle->GetCreature(kBrittle);
        battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEPLAY);
        rounds = battle->RoundManager()->Fsm();
        rounds->ChangeState(eFSM_BattleRound_State::ReadyToGame);
        Handler::Broadcast(Msg::ReadyToGame{});
        std::vector<Shared<TurnInfo>> turns;
        for (uint64_t aid : {kVeraAid, kOrrinAid, kRust, kGale, kBrittle}) {
            turns.push_back(MakeShared<TurnInfo>(TurnInfo{.Aid = aid, .TurnPos = 10}));
        }
        ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = turns});
        battle->PlayGame({});
        rounds->ChangeState(eFSM_BattleRound_State::Battle);
        link.Sent();
    }

    // The server's action and its results; then the frames until the client acknowledges it.
    bool Play(uint64_t attacker, std::vector<uint64_t> targets, std::string skill,
              std::vector<Shared<SpecialSkillInfo>> specials = {}, const std::function<void()>& ordered = nullptr) {
        const auto entry = MakeShared<AttackTargetInfo>(AttackTargetInfo{.AttackerAid = attacker,
                                                                         .TargetAidList = std::move(targets),
                                                                         .AttackerSkillKeyString = std::move(skill),
                                                                         .SsInfoList = std::move(specials)});
        ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {entry}});
        if (ordered) ordered();
        const std::string ack = ServerLink::Frame(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = attacker});
        for (float t = 0; t < 10; t += kFrame) {
            Step();
            const std::vector<std::string> sent = link.Sent();
            if (std::ranges::find(sent, ack) != sent.end()) return true;
        }
        return false;
    }
    void Hp(uint64_t trid, uint64_t target, uint64_t doer, int32_t hp, int32_t damage, uint8_t kind = 0) {
        ServerLink::Deliver(S2C_HP{.Trid = trid,
                                   .Aid = target,
                                   .HP = hp,
                                   .MaxHP = 100,
                                   .Damage = damage,
                                   .Aid_Doer = doer,
                                   .BuffEffectType = kind});
    }
    static Shared<SpecialSkillInfo> Special(uint8_t type, uint64_t target) {
        return MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = type, .TargetAID = target});
    }
    void ExpectOnCell(const Ref<Creature>& creature, int slot, bool monsterGrid) const {
        const Ref<Object> cell =
            monsterGrid ? stage->GetMonsterSwapnTransform(slot - 1) : stage->GetSwapnTransform(slot - 1);
        EXPECT_EQ(creature->LineSpot(), slot) << creature->GetName();
        EXPECT_EQ(creature->GetObject()->Position(), cell->Position()) << creature->GetName();
        EXPECT_EQ(cell->Get<LineData>()->LineCreature(), creature) << creature->GetName();
        EXPECT_EQ(State(creature), eFSM_Creature_State::IDLE) << creature->GetName();
    }

    ServerLink link;
    std::vector<Ref<Creature>> squad;
    Ref<Creature> vera, orrin, rust, gale, brittle;
    std::shared_ptr<FSMSystem<eFSM_BattleRound_State>> rounds;
};

TEST_F(PlayedActions, AHitShowsTheResultAndTheTargetFlinchesAndRestsAgain) {
    Hp(1, kRust, kVeraAid, 40, 60);
    ASSERT_TRUE(Play(kVeraAid, {kRust}, "strike"));
    EXPECT_EQ(rust->GetCurrentHP(), 40);
    EXPECT_THAT(Played(rust),
                testing::AnyOf(Contains(eAndroidAnimationType::hit01), Contains(eAndroidAnimationType::hit02)));
    EXPECT_TRUE(battle->TargetResult.empty());
    EXPECT_EQ(Heard(eType::AttackingDamageEnd), 1);
    ExpectOnCell(vera, 3, false);
    ExpectOnCell(rust, 1, true);
    // The blow flashed the target white, and the flash has gone.
    EXPECT_EQ(RecorderOf(rust)->brightest, 1);
    EXPECT_EQ(rust->Animator()->GetObject()->GetInChildren<Renderer>()->Flash, 0);
}

TEST_F(PlayedActions, AFatalHitFellsTheTargetWhichFadesAndLeavesTheField) {
    Hp(1, kRust, kVeraAid, 0, 100);
    ASSERT_TRUE(Play(kVeraAid, {kRust}, "strike"));
    EXPECT_FALSE(battle->GetCreature(kRust));
    EXPECT_FALSE(stage->GetMonsterLineData(0)->LineCreature());
    EXPECT_EQ(Heard(eType::DeleteCreature), 1);
    ExpectOnCell(vera, 3, false);
}

// The dodge starts half a second before the blow, hops away from the squad and comes home once the attack is over.
TEST_F(PlayedActions, AMissedTargetDodgesBeforeTheBlowAndReturnsToItsCell) {
    Hp(1, kRust, kVeraAid, 100, 0);
    const Vec3 home = rust->GetObject()->Position();
    const auto entry = MakeShared<AttackTargetInfo>(
        AttackTargetInfo{.AttackerAid = kVeraAid, .TargetAidList = {kRust}, .AttackerSkillKeyString = "strike"});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {entry}});
    RunFor(0.2f);
    EXPECT_EQ(State(rust), eFSM_Creature_State::EVADE);
    RunFor(1.0f);
    EXPECT_NEAR(rust->GetObject()->Position().x, home.x + 3.5355f, 0.01f);
    EXPECT_NEAR(rust->GetObject()->Position().y, home.y + 3.5355f, 0.01f);
    EXPECT_TRUE(UntilAllRest());
    ExpectOnCell(rust, 1, true);
    EXPECT_EQ(rust->GetCurrentHP(), 100);
    EXPECT_EQ(Heard(eType::OriginalPositionEvade), 1);
    EXPECT_EQ(RecorderOf(rust)->brightest, 0);
}

// The guardian jumps onto the shielded character's place, which steps aside; the two swap slots while the blow
// lands on the guardian, and both go home and swap back once the damage is over.
TEST_F(PlayedActions, AGuardianSwapsPlacesWithTheShieldedAndBothGoHome) {
    Hp(1, kOrrinAid, kRust, 400, 100);
    const auto entry = MakeShared<AttackTargetInfo>(AttackTargetInfo{.AttackerAid = kRust,
                                                                     .TargetAidList = {kOrrinAid},
                                                                     .AttackerSkillKeyString = "strike",
                                                                     .SsInfoList = {Special(1, kVeraAid)}});
    const Vec3 veraHome = vera->GetObject()->Position();
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {entry}});
    EXPECT_EQ(State(orrin), eFSM_Creature_State::JUMPMOVE);
    RunFor(1.2f);
    EXPECT_EQ(orrin->LineSpot(), 3);
    EXPECT_EQ(vera->LineSpot(), 6);
    EXPECT_EQ(stage->GetCharacterLineData(2)->LineCreature(), orrin);
    EXPECT_EQ(orrin->GetObject()->Position(), veraHome);
    EXPECT_NEAR(vera->GetObject()->Position().x, veraHome.x - 3.5355f, 0.01f);
    EXPECT_EQ(Heard(eType::JumpMoveEnd), 1);
    EXPECT_EQ(State(rust), eFSM_Creature_State::SKILLATTACK);

    const std::string ack = ServerLink::Frame(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kRust});
    bool acked = false;
    for (int frame = 0; frame < 600 && !acked; ++frame) {
        Step();
        const std::vector<std::string> sent = link.Sent();
        acked = std::ranges::find(sent, ack) != sent.end();
    }
    ASSERT_TRUE(acked);
    EXPECT_EQ(orrin->GetCurrentHP(), 400);
    ExpectOnCell(vera, 3, false);
    ExpectOnCell(orrin, 6, false);
}

// A guardian that takes a fatal blow falls in place, and is removed once it would have gone home.
TEST_F(PlayedActions, AGuardianFelledWhileGuardingLeavesTheFieldAfterTheAttack) {
    Hp(1, kOrrinAid, kRust, 0, 500);
    ASSERT_TRUE(Play(kRust, {kOrrinAid}, "strike", {Special(1, kVeraAid)}));
    EXPECT_FALSE(battle->GetCreature(kOrrinAid));
    ExpectOnCell(vera, 3, false);
}

// Fewer blows land than were counted, and the late step shows no result for the target (none is left, or it is a
// field result): the target stops waiting when the damage ends instead of holding the battle.
TEST_F(PlayedActions, ATargetStillCountingBlowsRestsWhenTheDamageEnds) {
    struct Case {
        int32_t damage;
        uint8_t kind;
    };
    for (const Case& c : {Case{30, 'F'}, Case{0, 'F'}}) {
        Hp(1, kRust, kVeraAid, 70, c.damage, c.kind);
        // One hit more is counted than the clip deals.
        ASSERT_TRUE(Play(kVeraAid, {kRust}, "strike", {}, [&] { ++rust->hitCount; })) << c.damage;
        ExpectOnCell(rust, 1, true);
        battle->RemoveAllTargetResult();
    }
}

// A model without the second flinch, without the skill's clip or without jump events still plays the action out.
TEST_F(PlayedActions, MissingClipsAndJumpEventsArePassedOver) {
    for (uint64_t trid = 1; trid <= 4; ++trid) {
        Hp(trid, kBrittle, kVeraAid, 90, 1);
        ASSERT_TRUE(Play(kVeraAid, {kBrittle}, "strike")) << trid;
    }
    EXPECT_THAT(Played(brittle), Contains(eAndroidAnimationType::hit01));
    EXPECT_THAT(Played(brittle), Not(Contains(eAndroidAnimationType::hit02)));

    Hp(5, kVeraAid, kBrittle, 450, 50);
    EXPECT_TRUE(Play(kBrittle, {kVeraAid}, "volley"));
    ExpectOnCell(brittle, 3, true);
    EXPECT_EQ(vera->GetCurrentHP(), 450);

    // The line move of a character in another row than its target, with steps that report no jump time.
    DropEvents(orrin, eAndroidAnimationType::frontstep, "EventJumpMoveStart");
    Hp(9, kRust, kOrrinAid, 80, 10);
    ASSERT_TRUE(Play(kOrrinAid, {kRust}, "strike"));
    ExpectOnCell(orrin, 6, false);
    EXPECT_EQ(rust->GetCurrentHP(), 80);
}

}  // namespace
}  // namespace corvane
