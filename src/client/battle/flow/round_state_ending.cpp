// The end of a round or a wave: pending results are shown, the creatures settle and take the cells the server gives
// for the next round, and the round change is acknowledged; at a wave change the squad walks on instead.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/round_states.h"
#include "client/battle/flow/stage_map_data.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// A creature that does not come back to rest holds a wait for at most this much game time.
constexpr float kSettleLimit = 3.0f;

bool AtRest(eFSM_Creature_State state) {
    return state == eFSM_Creature_State::IDLE || state == eFSM_Creature_State::CHARGEIDLE;
}

eFSM_Creature_State StateOf(const Ref<Creature>& creature) {
    return creature->Fsm()->HasEntered() ? creature->Fsm()->GetCurrentStateID() : eFSM_Creature_State::IDLE;
}

}  // namespace

void BattleState_RoundEnding::Enter(FsmParam param1, FsmParam, FsmParam) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    Handler::Broadcast(Msg::ReduceBuffTurns{});
    for (const Ref<Creature>& creature : battle->GetCharacter()) {
        if (const Ref<Character> character = creature.As<Character>()) character->InitRoundEnd();
    }
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    _withoutPacket = !param1.has_value();
    RunPacketSteps(param1);
}

void BattleState_RoundEnding::TakePacket(const FsmParam& packet) {
    _withoutPacket = !packet.has_value();
    RunPacketSteps(packet);
}

void BattleState_RoundEnding::RunPacketSteps(const FsmParam& packet) {
    if (const auto wave = ParamOr<Shared<S2C_CHANGE_WAVE_BEGIN>>(packet, nullptr)) return EndWave(wave);
    if (const auto round = ParamOr<Shared<S2C_CHANGE_ROUND>>(packet, nullptr)) {
        StartRoutine(LineCheck(round->GridPosList), "LineCheck");
    }
}

void BattleState_RoundEnding::EndWave(const Shared<S2C_CHANGE_WAVE_BEGIN>& packet) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    for (const Ref<Creature>& character : battle->GetCharacter()) {
        if (character->Animator()) character->Animator()->HideSelfEffect();
    }
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const float walk = map ? map->SpotLength() / battle->ChrWaveMoveSpeed() : 0;
    Handler::Broadcast(Msg::NextSpotWaveUIMove{.moveSpeed = walk});
    battle->AllRemoveEnemy();
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE, true, true, packet);
    battle->IsBattle = false;
}

Routine BattleState_RoundEnding::LineCheck(std::vector<Shared<GridPosInfo>> gridPosList) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->EndRound();
    battle->RemoveAllTargetResult();
    float timer = 0;

    // Settle: a death plays out for as long as it takes; anything else gives up at the limit.
    for (;;) {
        bool busy = false;
        bool dying = false;
        for (const Ref<Creature>& creature : battle->ListCreature()) {
            if (!creature || AtRest(StateOf(creature))) continue;
            busy = true;
            dying = dying || StateOf(creature) == eFSM_Creature_State::DIE;
        }
        if (!busy) break;
        if (!dying) {
            timer += Time::Delta();
            if (timer >= kSettleLimit) {
                timer = 0;
                break;
            }
        }
        co_await NextFrame();
    }

    for (const Ref<Creature>& creature : battle->ListCreature()) {
        if (!creature) continue;
        if (creature->CurIdle == eAndroidAnimationType::idle01) creature->Fsm()->ChangeState(eFSM_Creature_State::IDLE);
        if (creature->CurIdle == eAndroidAnimationType::skill2_loop) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::CHARGEIDLE);
        }
    }
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (const Shared<GridPosInfo>& place : gridPosList) {
        const Ref<Creature> creature = battle->GetCreature(place->Aid);
        if (!creature) continue;
        // A summon has no cell to walk to when it is created, and one named here keeps standing where it is.
        // A summon keeps the move target it has.
        const eCreatureType type = creature->CreatureType();
        if (type == eCreatureType::SUMMON && !creature->MoveTarget) continue;
        if (map && type == eCreatureType::MONSTER)
            creature->SetMovePos(map->GetMonsterSwapnTransform(place->GridPosIndex));
        if (map && type == eCreatureType::CHARACTER) creature->SetMovePos(map->GetSwapnTransform(place->GridPosIndex));
        creature->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
    }

    // Arrival shares the timer with the settle wait.
    for (;;) {
        const bool busy = std::ranges::any_of(battle->ListCreature(), [](const Ref<Creature>& creature) {
            return creature && !AtRest(StateOf(creature));
        });
        if (!busy) {
            co_await NextFrame();
            break;
        }
        timer += Time::Delta();
        if (timer >= kSettleLimit) break;
        co_await NextFrame();
    }
    Fsm()->ChangeState(eFSM_BattleRound_State::RoundStarting);
}

void BattleState_RoundEnding::Exit() {
    RoundState::Exit();
    StopAllRoutines();
    _withoutPacket = false;
}

}  // namespace corvane
