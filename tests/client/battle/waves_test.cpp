/*
 * Hands server packets straight to the event manager, without a network, and checks what the
 * battle manager makes of them between and during waves. Handlers run before Deliver returns, so
 * most results are read at once; a removed creature needs one more frame. Turn packets reach the
 * manager only after ReadyToGame has been broadcast, so the tests about turns send that first,
 * while grid swaps, move orders and wave changes are heard without it.
 */
#include "battle_fixture.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/battle/flow/battle_round_manager.h"

namespace corvane {
namespace {

template <class Packet>
void Deliver(Packet packet) {
    EventManager::TriggerBattleEvent(MakeShared<Packet>(std::move(packet)));
}

Shared<PCEnterInfo> Entry(uint64_t aid, uint16_t index) {
    return MakeShared<PCEnterInfo>(PCEnterInfo{.Aid = aid, .GridPosIndex = index});
}

class WavePackets : public BattleFixture {};

TEST_F(WavePackets, TurnsReachTheManagerOnceFromReadyToGameUntilTheWaveEnds) {
    const Ref<TestCharacter> hero = Place<TestCharacter>(1, 5);
    const auto turn = [](uint8_t round, uint64_t aid) {
        Deliver(S2C_START_NEW_TURN{.CurrentRound = round,
                                   .TurnList = {MakeShared<TurnInfo>(TurnInfo{.Aid = aid, .TurnPos = 7.9})},
                                   .IsSkillSelectTurn = 1});
    };
    turn(4, 1);
    EXPECT_EQ(battle->TotalRound, 0);
    // The creatures listen too, each for its own detail popup.
    const size_t creatures = EventManager::ListenerCount(S2C::S2C_START_NEW_TURN);

    // The second broadcast must not register the handler again, or one turn would be counted
    // twice; the listener count therefore rises by exactly one.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ReadyToGame{});
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ReadyToGame{});
    EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_START_NEW_TURN), creatures + 1);
    turn(4, 1);
    EXPECT_EQ(battle->TotalRound, 1);
    EXPECT_EQ(battle->Round, 4);
    // TurnPos 7.9 is cut to 7, not rounded to 8.
    EXPECT_EQ(hero->CurrentTurnValue, 7);

    Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 1});
    EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_START_NEW_TURN), creatures);
    // The wave change has taken the manager's handler away, so this turn leaves TotalRound at 1.
    turn(5, 1);
    EXPECT_EQ(battle->TotalRound, 1);
}

TEST_F(WavePackets, ASelectionTurnClampsReserveRoundsAndRemovesWhoeverLeftTheTurnListButSummons) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ReadyToGame{});
    Place<TestCharacter>(1, 5);
    const Ref<TestEnemy> gone = Place<TestEnemy>(2, 1);
    const Ref<TestSummon> summon = Place<TestSummon>(3, 4);
    // The test keeps the shared pointers and so sees the change made in place: late goes from 9 to
    // 5, the round that the display entry for the same actor carries.
    const Shared<TurnInfo> late = MakeShared<TurnInfo>(TurnInfo{.Aid = 1, .ReserveRound = 9});
    const Shared<TurnInfo> near = MakeShared<TurnInfo>(TurnInfo{.Aid = 1, .ReserveRound = 5});

    Deliver(
        S2C_START_NEW_TURN{.CurrentRound = 3, .TurnList = {late}, .DisplayTurnList = {near}, .IsSkillSelectTurn = 0});
    EXPECT_EQ(late->ReserveRound, 5);
    EXPECT_EQ(battle->ListCreature().size(), 3u);

    // The enemy and the summon are both missing from the turn list, yet only the enemy goes. The
    // same lists with IsSkillSelectTurn 0 removed nobody.
    Deliver(
        S2C_START_NEW_TURN{.CurrentRound = 3, .TurnList = {late}, .DisplayTurnList = {near}, .IsSkillSelectTurn = 1});
    Step();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(summon);
    EXPECT_EQ(battle->ListCreature().size(), 2u);
    EXPECT_FALSE(stage->GetMonsterLineData(0)->LineCreature());
}

TEST_F(WavePackets, AGridSwapSkipsAnEntryItCannotPlaceAndMovesTheRest) {
    const Ref<TestCharacter> hero = Place<TestCharacter>(1, 5);
    battle->_pcEnterInfo = {Entry(1, 4), Entry(2, 0)};
    hero->Fsm()->AddState<FSMState<eFSM_Creature_State>>(hero->GetObject(), eFSM_Creature_State::MOVE);
    stage->NextSpot();

    // The unknown id 99 comes first to show that the entries after it are still handled. Id 2 has
    // an entry but no creature, so just its index changes; the hero also gets a target to walk to.
    Deliver(S2C_CHANGE_GRIDPOS{.GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = 99, .GridPosIndex = 3}),
                                               MakeShared<GridPosInfo>(GridPosInfo{.Aid = 2, .GridPosIndex = 8}),
                                               MakeShared<GridPosInfo>(GridPosInfo{.Aid = 1, .GridPosIndex = 6})}});
    EXPECT_EQ(battle->_pcEnterInfo[0]->GridPosIndex, 6);
    EXPECT_EQ(battle->_pcEnterInfo[1]->GridPosIndex, 8);
    EXPECT_EQ(hero->MoveTarget, stage->GetPreSwapnTransform(6));
    EXPECT_EQ(hero->Fsm()->GetCurrentStateID(), eFSM_Creature_State::MOVE);

    // A packet with an error code changes nothing: the entry stays on 6.
    Deliver(S2C_CHANGE_GRIDPOS{.nErrCode = 1, .GridPosList = {MakeShared<GridPosInfo>(GridPosInfo{.Aid = 1})}});
    EXPECT_EQ(battle->_pcEnterInfo[0]->GridPosIndex, 6);
}

TEST_F(WavePackets, OnlyAnExactMoveOrderPutsThePlayersEntryOnItsNewCell) {
    battle->_pcEnterInfo = {Entry(1, 0), Entry(2, 0)};
    const auto order = [](uint64_t aid, std::string key) {
        return MakeShared<AttackTargetInfo>(
            AttackTargetInfo{.AttackerAid = aid,
                             .AttackerSkillKeyString = std::move(key),
                             .SsInfoList = {MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Value = 4.9})}});
    };
    // The cell is the special's value cut to a whole number, 4.9 to 4. The key is compared with
    // its case, so "move" leaves the second entry on 0.
    Deliver(S2C_ATTACK_TARGET{.AttackTargetList = {order(1, "Move"), order(2, "move")}});
    EXPECT_EQ(battle->_pcEnterInfo[0]->GridPosIndex, 4);
    EXPECT_EQ(battle->_pcEnterInfo[1]->GridPosIndex, 0);
}

TEST_F(WavePackets, TheWaveResultLeadsIntoTheRoundEndOnlyWhenAnotherWaveFollows) {
    std::vector<Callback<>> results;
    struct Screen : Component, CVEventSystem::Listener {
        std::vector<Callback<>>* results = nullptr;
        void OnEvent(CVEventSystem::Msg::Base& msg) override {
            // The cast holds because the screen is registered for WaveEnd alone. The callback is
            // kept, not called, so that the test decides when the result is over.
            results->push_back(static_cast<CVEventSystem::Msg::WaveEnd&>(msg).eventEnd);
        }
    };
    const Ref<Screen> screen = Object::Create("screen")->Add<Screen>();
    screen->results = &results;
    CVEventSystem::Handler::RegListner(screen.Get(), CVEventSystem::eType::WaveEnd);
    const auto& roundFsm = battle->RoundManager()->Fsm();
    roundFsm->AddState<FSMState<eFSM_BattleRound_State>>(battle->GetObject(), eFSM_BattleRound_State::RoundEnding);

    Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 255});
    results.at(0)();
    EXPECT_FALSE(roundFsm->HasEntered());
    Deliver(S2C_CHANGE_WAVE_BEGIN{.NextWaveStep = 0});
    results.at(1)();
    EXPECT_EQ(roundFsm->GetCurrentStateID(), eFSM_BattleRound_State::RoundEnding);
    EXPECT_EQ(battle->GetDailyAchievementRate(), "0 %");
}

}  // namespace
}  // namespace corvane
