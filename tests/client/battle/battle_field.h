// A battlefield whose creatures play their part on a stepped clock: moves, walks and skills take a few frames and
// end at rest, monsters of the stage's waves are made on demand, and the server's end of the link reads back what
// the client sent. The test plays the battle screen's share itself.
#pragma once

#include "battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "server_link.h"

namespace corvane {

using namespace CVEventSystem;

inline constexpr int kStepFrames = 3;   // how long a creature's move or walk takes here
inline constexpr int kSkillFrames = 5;  // how long a skill plays

// A creature state that lasts a few frames and then rests; walks and moves end on their target.
class TimedState : public FSMState<eFSM_Creature_State> {
public:
    void Enter(FsmParam, FsmParam, FsmParam) override {
        left = frames;
        ++plays;
    }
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
    int plays = 0;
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
        paused = order.Pause;  // the latest word on holding, an order or a pause, counts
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

inline Shared<TurnInfo> Turn(uint64_t aid) {
    return MakeShared<TurnInfo>(TurnInfo{.Aid = aid, .TurnPos = 10});
}

inline Shared<AttackTargetInfo> Action(uint64_t attacker, std::vector<uint64_t> targets, std::string skill) {
    return MakeShared<AttackTargetInfo>(AttackTargetInfo{
        .AttackerAid = attacker, .TargetAidList = std::move(targets), .AttackerSkillKeyString = std::move(skill)});
}

class PlayedBattle : public BattleFixture, public Listener {
protected:
    static constexpr uint64_t kHero = 1;
    static constexpr uint64_t kGuardian = 2;
    static constexpr uint64_t kFirstWave = 101;
    static constexpr uint64_t kSecondWave = 201;

    PlayedBattle() : BattleFixture(6) {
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
        battle->WaveMobGroup() = {{"first"}, {"second"}};  // as the stage's table lists them
        hero = Outfit(Place<TestCharacter>(kHero, 6));
        guardian = Outfit(Place<TestCharacter>(kGuardian, 3));
        rounds = battle->RoundManager()->Fsm();
    }
    ~PlayedBattle() override {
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

}  // namespace corvane
