// A two-wave stage played from the server's packets on a stepped clock: the spot and round machines walk the squad,
// ready each wave, play the actions and close rounds and waves, and the test reads what the client acknowledged.
#include "battle_field.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ScriptedBattle = PlayedBattle;

TEST_F(ScriptedBattle, ATwoWaveStageIsPlayedBackAndEveryStepAcknowledged) {
    // The opening walk, the banner, the walk to the first fighting spot and the first wave's monsters.
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEBATTLESTART);
    Step(30);
    EXPECT_EQ(stage->CurrentSpot(), 2);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEREADYTOPLAY);
    ASSERT_TRUE(battle->GetCreature(kFirstWave));
    EXPECT_EQ(battle->CurrentWaveNumber(), 1);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_REQUEST_START_TURN_PLAY{})));

    // Round 1: the player's orders, then the hero's attack with its result.
    ServerLink::Deliver(S2C_START_NEW_TURN{
        .CurrentRound = 1, .TurnList = {Turn(kHero), Turn(kGuardian), Turn(kFirstWave)}, .IsSkillSelectTurn = 1});
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEPLAY);
    rounds->ChangeState(eFSM_BattleRound_State::ReadyToGame);
    PlayTurn(1, {Turn(kHero), Turn(kGuardian), Turn(kFirstWave)});
    ServerLink::Deliver(S2C_HP{.Trid = 1, .Aid = kFirstWave, .HP = 40, .Damage = 60});
    ServerLink::Deliver(S2C_HP{.Trid = 2, .Aid = kFirstWave, .HP = 40, .Damage = 60, .DamageType = 2});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "hero_strike")}});
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundCharacterTurn);
    EXPECT_EQ(battle->TargetResult.size(), 1u);
    Step(kSkillFrames - 1);
    EXPECT_THAT(link.Sent(), IsEmpty());
    Step(3);
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::Battle);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kHero})));

    // The monster answers; the guardian jumps in front of the hero first, then a wait that has no animation.
    auto guarded = Action(kFirstWave, {kGuardian}, "claw");
    guarded->SsInfoList = {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = 1, .TargetAID = kHero})};
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {guarded}});
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnemyTurn);
    EXPECT_EQ(guardian->Fsm()->GetCurrentStateID(), eFSM_Creature_State::JUMPMOVE);
    Step(kStepFrames);
    Handler::Broadcast(Msg::JumpMoveEnd{});
    Step(kSkillFrames + 2);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kFirstWave})));
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kGuardian, {}, "Wait")}});
    EXPECT_EQ(guardian->CurrentTurnValue, 8);
    RunFor(0.9f);
    EXPECT_THAT(link.Sent(), IsEmpty());
    RunFor(0.2f);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kGuardian})));

    // The round ends: everyone takes the cells the server gives, then the client confirms.
    ServerLink::Deliver(S2C_CHANGE_ROUND{
        .NextRound = 2, .GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = kHero, .GridPosIndex = 8})}});
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundEnding);
    Step(kStepFrames + 2);
    EXPECT_EQ(RoundState(), eFSM_BattleRound_State::RoundStarting);
    EXPECT_EQ(hero->GetObject()->Position(), stage->GetSwapnTransform(8)->Position());
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_ROUND_CHANGE_ENDED{})));

    // Round 2 kills the first wave's monster; the wave result leads the squad on, held for the squad screen.
    ServerLink::Deliver(S2C_START_NEW_TURN{
        .CurrentRound = 2, .TurnList = {Turn(kHero), Turn(kGuardian), Turn(kFirstWave)}, .IsSkillSelectTurn = 1});
    EXPECT_EQ(battle->Round, 2);
    EXPECT_EQ(battle->TotalRound, 2);
    PlayTurn(2, {Turn(kHero), Turn(kGuardian), Turn(kFirstWave)});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kFirstWave}, "hero_strike")}});
    Step(kSkillFrames + 2);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kHero})));
    ServerLink::Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 1, .IsApplyOpenUI = 1, .OpenUI_ActorID = kHero});
    ASSERT_EQ(waveResults.size(), 1u);
    waveResults[0]();
    EXPECT_FALSE(battle->GetCreature(kFirstWave));
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEMOVE);
    EXPECT_EQ(stage->CurrentSpot(), 3);
    Step(20);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEMOVE);
    EXPECT_THAT(link.Sent(), IsEmpty());

    // The squad screen lets the battle go on: the second wave appears and the client reports the change done.
    stage->PrevSpot();
    battle->Fsm()->SetEqualsExit(false);
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE);
    battle->Fsm()->SetEqualsExit(true);
    Step(30);
    EXPECT_EQ(stage->CurrentSpot(), 3);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEREADYTOPLAY);
    ASSERT_TRUE(battle->GetCreature(kSecondWave));
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_WAVE_CHANGE_ENDED{})));

    // The last wave: one selection turn, one action, and the stage is won with no further walk.
    ServerLink::Deliver(S2C_START_NEW_TURN{
        .CurrentRound = 1, .TurnList = {Turn(kHero), Turn(kGuardian), Turn(kSecondWave)}, .IsSkillSelectTurn = 1});
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEPLAY);
    rounds->ChangeState(eFSM_BattleRound_State::ReadyToGame);
    PlayTurn(1, {Turn(kHero), Turn(kGuardian), Turn(kSecondWave)});
    ServerLink::Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {Action(kHero, {kSecondWave}, "hero_strike")}});
    Step(kSkillFrames + 2);
    EXPECT_THAT(link.Sent(), ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kHero})));
    ServerLink::Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 255});
    waveResults.at(1)();
    Step(10);
    EXPECT_EQ(SpotState(), eBATTLESPOTSTATE::STATEPLAY);
    EXPECT_EQ(battle->GetDailyAchievementRate(), "0 %");
    EXPECT_THAT(link.Sent(), IsEmpty());
}

}  // namespace
}  // namespace corvane
