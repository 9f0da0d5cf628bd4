// The round machine's dispatch of actions and its round ends, from the packets as the server sends them.
#include "battle_field.h"
#include "client/battle/hud/ui_damage_spawner.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Delivers server packets to a battle in play and checks which skills run, which state the round
// machine reaches and which acknowledgements go back. The fixture places a monster against the
// hero and guardian, lists all three in the turn info, and puts the battle and then its rounds
// into their playing states. An attack packet holds a list of entries played in order, yet it is
// answered once, with the first entry's attacker. The tests step just long enough for the skills
// or walks concerned, then compare the sent packets exactly, so an extra or repeated
// acknowledgement fails as surely as a lost one.
class RoundMachine : public PlayedBattle {
protected:
    RoundMachine() {
        monster = Outfit(Place<TestEnemy>(kFirstWave, 1));
        // Creatures that the latest turn list does not name leave the battle after each action.
        battle->TurnInfo = {Turn(kHero), Turn(kGuardian), Turn(kFirstWave)};
        battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEPLAY);
        rounds->ChangeState(eFSM_BattleRound_State::Battle);
    }

    // Reads the play count of the fourth TimedState on the creature's object, so it depends on the
    // order in which those components were added. With fewer than four, at() throws instead of
    // reading past the end.
    static int SkillPlays(const Ref<Creature>& creature) {
        return creature->GetObject()->GetAll<TimedState>().at(3)->plays;
    }
    // Builds the acknowledgement expected for an action, for comparison with what the link sent.
    std::string Played(uint64_t aid) { return Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = aid}); }

    Ref<TestEnemy> monster;
};

TEST_F(RoundMachine, ACounterAndAnAssistFollowTheMainEntryAndTheActionIsAcknowledgedOnce) {
    auto counter = Action(kFirstWave, {kHero}, "claw");
    counter->SsInfoList = {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 2})};
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike"), counter,
                                                               Action(kGuardian, {kFirstWave}, "assist")}});
    // One frame short of the skill's length, the main entry is still playing, so neither the
    // counter nor the acknowledgement may have started.
    Step(kSkillFrames - 1);
    EXPECT_EQ(SkillPlays(hero), 1);
    EXPECT_EQ(SkillPlays(monster), 0);
    EXPECT_THAT(link.Sent(), IsEmpty());
    // Leaves room for three skills one after another, with two spare frames for each changeover.
    Step(3 * (kSkillFrames + 2));
    EXPECT_EQ(SkillPlays(monster), 1);
    EXPECT_EQ(SkillPlays(guardian), 1);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));
}

TEST_F(RoundMachine, AnEntryWhoseAttackerIsGoneEndsTheActionAndNothingOfItIsPlayedLater) {
    // No creature has the id 999, so the list breaks off at its second entry, and the guardian's
    // assist behind it must be dropped too.
    ServerLink::Deliver(
        S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike"), Action(999, {kHero}, "ghost"),
                                               Action(kGuardian, {kFirstWave}, "assist")}});
    Step(kSkillFrames + 3);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));
    // A second action would bring out an assist left over from the first. Sent() yields only what
    // went out since it was last called, so one acknowledgement is expected again.
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike")}});
    Step(kSkillFrames + 3);
    EXPECT_EQ(SkillPlays(guardian), 0);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));
}

TEST_F(RoundMachine, AnActionThatCannotBePlayedIsStillAcknowledged) {
    // An empty list has no attacker to name, so it adds no acknowledgement. The one expected below
    // belongs to the unknown attacker 777.
    ServerLink::Deliver(S2C_ATTACK_TARGET{});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(777, {kHero}, "strike")}});
    Step();
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnding);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(777)));
}

TEST_F(RoundMachine, WithNoMonsterLeftTheRoundEndsAndALaterWaveChangeStillWalksOn) {
    battle->RemoveCreature(monster);
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike")}});
    // A single frame is enough, because with no monster left the action is acknowledged without
    // waiting for a skill to play out.
    Step();
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnding);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));

    ServerLink::Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 1});
    ASSERT_EQ(waveResults.size(), 1u);
    EXPECT_TRUE(waveResults.at(0));
    // Running the stored wave result sets the battle walking, while the round machine itself stays
    // in its ending state.
    waveResults.at(0)();
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnding);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEMOVE);
}

TEST_F(RoundMachine, WithNoMonsterLeftTheRoundEndsAndALaterRoundChangeIsStillAcknowledged) {
    battle->RemoveCreature(monster);
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike")}});
    Step();
    ASSERT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnding);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));

    ServerLink::Deliver(S2C_CHANGE_ROUND{
        .NextRound = 2, .GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = kHero, .GridPosIndex = 8})}});
    // Gives the hero time to walk to cell 8, with a few frames over for the state changes and the
    // acknowledgement.
    Step(kStepFrames + 3);
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundStarting);
    EXPECT_EQ(hero->GetObject()->Position(), stage->GetSwapnTransform(8)->Position());
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_ROUND_CHANGE_ENDED{})));
}

TEST_F(RoundMachine, ARoundChangeLeavesASummonWithoutACellWhereItStands) {
    // This summon has no move target, so the cell 7 named for it below must neither set it walking
    // nor hold up the acknowledgement.
    const Ref<TestSummon> summon = Outfit(Place<TestSummon>(50, 2));
    ServerLink::Deliver(
        S2C_CHANGE_ROUND{.GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = 50, .GridPosIndex = 7})}});
    Step(3);
    EXPECT_EQ(summon->Fsm()->GetCurrentStateID(), eFSM_Creature_State::IDLE);
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundStarting);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_ROUND_CHANGE_ENDED{})));
}

// A summon named in a round change walks to the place it already had, not to a marker of the player's grid.
TEST_F(RoundMachine, ARoundChangeKeepsTheMoveTargetOfASummon) {
    const Ref<TestSummon> summon = Outfit(Place<TestSummon>(50, 2));
    const Ref<Object> own = stage->GetSwapnTransform(1);
    // Set before the packet arrives, so the check can tell this target from the marker of cell 7
    // that the packet names.
    summon->SetMovePos(own);
    ServerLink::Deliver(
        S2C_CHANGE_ROUND{.GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = 50, .GridPosIndex = 7})}});
    Step();
    EXPECT_EQ(summon->MoveTarget, own);
}

TEST_F(RoundMachine, AGuardWhoIsGoneOrBeyondTheTargetListDoesNotHoldTheTurn) {
    // The first guard entry names a creature that has left, the second lies beyond the target list.
    auto attack = Action(kHero, {999}, "strike");
    // The action has one target, 999, but two guard entries. The first falls on that absent
    // creature and the second has no target at its position. The hero's skill must still play once
    // and be acknowledged.
    attack->SsInfoList = {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 1, .TargetAID = kHero}),
                          MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 1, .TargetAID = kHero})};
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {attack}});
    Step(kSkillFrames + 3);
    EXPECT_EQ(SkillPlays(hero), 1);
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));
}

TEST_F(RoundMachine, AThrownCreatureLandsOnTheCellItsSpecialEntryNames) {
    auto grab = Action(kFirstWave, {kHero, kGuardian}, "grab");
    grab->SsInfoList = {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 0, .Value = 6.0, .TargetAID = kHero})};
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {grab}});
    // The throws below are only meaningful while the grab is being played, so the test stops here
    // if the enemy's turn has not begun.
    ASSERT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnemyTurn);
    Msg::GrabThrow thrown{.target = hero, .gridIndex = 2};
    // The message is a named variable because the listener writes its answer into it. The hero's
    // cell changes from 2 to 6, taken from the entry's Value of 6.0, while the guardian, whom no
    // entry names, keeps 2.
    Handler::Broadcast(thrown);
    Msg::GrabThrow other{.target = guardian, .gridIndex = 2};
    Handler::Broadcast(other);
    EXPECT_EQ(thrown.gridIndex, 6);
    EXPECT_EQ(other.gridIndex, 2);
}

// Records the amount and critical flag of each damage number in place of the spawner's own Spawn,
// so a test can check them in order.
struct DamageNumbers : UIDamageSpawner {
    std::vector<std::pair<int32_t, bool>> shown;
    void Spawn(const Ref<Object>&, FontType, int32_t damage, bool critical, bool) override {
        shown.emplace_back(damage, critical);
    }
};

TEST_F(RoundMachine, ThePendingResultOfTheActorIsShownAsTheActionEnds) {
    const Ref<DamageNumbers> numbers = Object::Create("numbers")->Add<DamageNumbers>();
    // The result arrives before the action it belongs to. It must appear exactly once, as 30 with
    // IsCri 1 turned into true.
    ServerLink::Deliver(S2C_HP{.Trid = 7, .Aid = kHero, .HP = 70, .Damage = 30, .IsCri = 1});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "strike")}});
    Step(kSkillFrames + 3);
    EXPECT_THAT(numbers->shown, ElementsAre(std::pair(30, true)));
    EXPECT_THAT(link.Sent(), ElementsAre(Played(kHero)));
}

}  // namespace
}  // namespace corvane
