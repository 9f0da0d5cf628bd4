// A two-wave stage played from the server's packets on a stepped clock: the spot and round machines walk the squad,
// ready each wave, play the actions and close rounds and waves, and the test reads what the client acknowledged.
#include "battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "server_link.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kStepFrames = 3;   // how long a creature's move or walk takes here
constexpr int kSkillFrames = 5;  // how long a skill plays

// A creature state that lasts a few frames and then rests; walks and moves end on their target.
class TimedState : public FSMState<eFSM_Creature_State> {
public:
    void Enter(FsmParam, FsmParam, FsmParam) override { left = frames; }
    void Update() override {
        if (left <= 0 || Fsm()->GetCurrentState().Get() != this) return;
        if (--left > 0) return;
        if (const Ref<Creature> creature = GetObject()->Get<Creature>(); creature && creature->MoveTarget) {
            creature->GetObject()->SetPosition(creature->MoveTarget->Position());
        }
        Fsm()->ChangeState(eFSM_Creature_State::IDLE);
    }
    int frames = kStepFrames;
    int left = 0;
};

// Walks its creature on the walk orders of the bus, held while the walk is paused.
class Walker : public Component, public Listener {
public:
    void OnCreate() override {
        Handler::RegListner(this, eType::NextSpotMove);
        Handler::RegListner(this, eType::SpotMovePause);
    }
    void OnDestroy() override { Handler::RemoveListner(this); }
    void OnEvent(Msg::Base& msg) override {
        if (msg.Type == eType::SpotMovePause) {
            paused = static_cast<Msg::SpotMovePause&>(msg).pause;
            return;
        }
        auto& order = static_cast<Msg::NextSpotMove&>(msg);
        if (order.creature.Get() != GetObject()->Get<Creature>().Get()) return;
        arrived = order.pEndedDelegate;
        paused = paused || order.Pause;
        left = kStepFrames;
        ++walks;
    }
    void Update() override {
        if (left <= 0 || paused || --left > 0) return;
        const Ref<Creature> creature = GetObject()->Get<Creature>();
        GetObject()->SetPosition(creature->MoveTarget->Position());
        const Callback<> done = arrived;
        arrived = nullptr;
        done();
    }
    Callback<> arrived;
    bool paused = false;
    int left = 0;
    int walks = 0;
};

template <class T>
Ref<T> Outfit(const Ref<T>& creature) {
    const auto& fsm = creature->Fsm();
    fsm->template AddState<FSMState<eFSM_Creature_State>>(creature->GetObject(), eFSM_Creature_State::IDLE);
    for (auto state : {eFSM_Creature_State::MOVE, eFSM_Creature_State::SPOTMOVE, eFSM_Creature_State::JUMPMOVE}) {
        fsm->template AddState<TimedState>(creature->GetObject(), state);
    }
    fsm->template AddState<TimedState>(creature->GetObject(), eFSM_Creature_State::SKILLATTACK)->frames = kSkillFrames;
    fsm->ChangeState(eFSM_Creature_State::IDLE);
    creature->GetObject()->template Add<Walker>();
    return creature;
}

Shared<TurnInfo> Turn(uint64_t aid) {
    return MakeShared<TurnInfo>(TurnInfo{.Aid = aid, .TurnPos = 10});
}

Shared<AttackTargetInfo> Action(uint64_t attacker, std::vector<uint64_t> targets, std::string skill) {
    return MakeShared<AttackTargetInfo>(AttackTargetInfo{
        .AttackerAid = attacker, .TargetAidList = std::move(targets), .AttackerSkillKeyString = std::move(skill)});
}

class ScriptedBattle : public BattleFixture, public Listener {
protected:
    static constexpr uint64_t kHero = 1;
    static constexpr uint64_t kGuardian = 2;
    static constexpr uint64_t kFirstWave = 101;
    static constexpr uint64_t kSecondWave = 201;

    ScriptedBattle() : BattleFixture(6) {
        Common::BindTables(tables);
        GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
        Handler::RegListner(this, eType::WaveEnd);
        saved = BattleHook();
        BattleHook().MakeMonster = [this](const Shared<MonsterEnterInfo>& entry) {
            const Ref<TestEnemy> monster = Place<TestEnemy>(entry->Aid, entry->GridPosIndex + 1);
            battle->ListCreature().pop_back();  // the manager adds it itself
            return Ref<Creature>(Outfit(monster));
        };
        battle->_monsterEnterInfo = {
            MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.Aid = kFirstWave, .GridPosIndex = 0, .WaveStep = 0}),
            MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.Aid = kSecondWave, .GridPosIndex = 3, .WaveStep = 1})};
        hero = Outfit(Place<TestCharacter>(kHero, 6));
        guardian = Outfit(Place<TestCharacter>(kGuardian, 3));
        rounds = battle->RoundManager()->Fsm();
    }
    ~ScriptedBattle() override {
        Handler::RemoveListner(this);
        BattleHook() = saved;
    }

    // The battle screen's share: it shows the wave result and then lets the round end.
    void OnEvent(Msg::Base& msg) override { waveResults.push_back(static_cast<Msg::WaveEnd&>(msg).eventEnd); }

    template <class Packet>
    std::string Ack(const Packet& packet) {
        return ServerLink::Frame(packet);
    }

    // The battle screen starts the play of a round's orders.
    void PlayTurn(uint8_t round, std::vector<Shared<TurnInfo>> turns) {
        ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = round, .TurnList = std::move(turns)});
        battle->PlayGame({});
        rounds->ChangeState(eFSM_BattleRound_State::Battle);
    }

    eFSM_BattleRound_State RoundState() const { return rounds->GetCurrentStateID(); }
    eBATTLESPOTSTATE SpotState() const { return battle->CurrentStateID(); }

    GameTables tables;
    BattleHooks saved;
    ServerLink link;
    Ref<TestCharacter> hero;
    Ref<TestCharacter> guardian;
    std::shared_ptr<FSMSystem<eFSM_BattleRound_State>> rounds;
    std::vector<Callback<>> waveResults;
};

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
