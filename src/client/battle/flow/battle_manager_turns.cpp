// The battle manager's turn and round packets: the server decides the order of actions, and each turn's list says
// who acts next; a turn that opens the player's choice of orders starts a round.
#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/rules/common.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Skips empty slots and gives null when no creature has the aid, so callers test the result.
Ref<Creature> FirstWithAid(const std::vector<Ref<Creature>>& creatures, uint64_t aid) {
    for (const Ref<Creature>& creature : creatures) {
        if (creature && creature->GetAid() == aid) return creature;
    }
    return nullptr;
}

// The round order reads the creature through the accessors that the shared sort expects.
struct RoundOrder {
    // Borrowed for a single comparison; the list being sorted holds the reference that keeps the
    // creature alive.
    const Creature* creature;
    int CurrentTurnValue() const { return creature->CurrentTurnValue; }
    eCreatureType CreatureType() const { return creature->CreatureType(); }
    double TurnSpeed() const { return creature->TurnSpeed(); }
    int Cell() const { return creature->Cell(); }
    int LineSpot() const { return creature->LineSpot(); }
};

}  // namespace

// A second ReadyToGame within a wave (after a squad change the server asks for) must not deliver each turn twice,
// nor leave a registration behind once the manager is gone.
void BattleManager::StartHandlingTurns() {
    if (_handlingTurns) return;
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketStartNewTurn);
    _handlingTurns = true;
}

// Resetting the flag lets the next StartHandlingTurns register again; otherwise it would return
// early and no turn would arrive.
void BattleManager::StopHandlingTurns() {
    EventManager::BattleStopListening(this, &BattleManager::HandlerPacketStartNewTurn);
    _handlingTurns = false;
}

void BattleManager::HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet) {
    TargetResult.clear();
    // The stored list shares its entries with the packet, so the limit applied on the next line
    // shows in TurnInfo as well.
    TurnInfo = packet->TurnList;
    CheckOverRoundTurnInfo(packet->TurnList, packet->CurrentRound);
    // Other turns only refresh the stored order. The steps below start a round, and Round must be
    // set before coLineCheck announces it.
    if (packet->IsSkillSelectTurn != 1) return;
    IsBattle = false;
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    Round = packet->CurrentRound;
    ++TotalRound;
    CheckOverRoundTurnInfo(packet->DisplayTurnList, packet->CurrentRound);
    SetTurnInfo(packet->TurnList, packet->DisplayTurnList);
    coLineCheck(packet->TurnList);
    Handler::Broadcast(Msg::BattleTurnPosView{.turnInfo = packet->DisplayTurnList});
}

// Limits each entry in place to two rounds ahead: in round 3, a ReserveRound of 9 becomes 5, while
// 4 stays 4.
void BattleManager::CheckOverRoundTurnInfo(const std::vector<Shared<corvane::TurnInfo>>& list, int currentRound) {
    for (const Shared<corvane::TurnInfo>& entry : list) {
        entry->ReserveRound = std::min(entry->ReserveRound, currentRound + 2);
    }
}

void BattleManager::SetTurnInfo(const std::vector<Shared<corvane::TurnInfo>>& turnList,
                                const std::vector<Shared<corvane::TurnInfo>>& displayList) {
    for (const Shared<corvane::TurnInfo>& entry : turnList) {
        if (const Ref<Creature> creature = FirstWithAid(_listCreature, entry->Aid)) creature->SetTurnInfo(entry);
    }
    for (const Shared<corvane::TurnInfo>& entry : displayList) {
        if (const Ref<Creature> creature = FirstWithAid(_listCreature, entry->Aid)) creature->SetViewTurnInfo(entry);
    }
    // Only turnList decides who stays: a creature named in displayList alone has just received its
    // view entry and is still removed here, unless it is a summon.
    RemoveCreaturesMissingFrom(turnList);
}

// Backwards, so that the walk stays valid while creatures leave the list. Summons come and go by their own packets.
void BattleManager::RemoveCreaturesMissingFrom(const std::vector<Shared<corvane::TurnInfo>>& turnList) {
    for (size_t i = _listCreature.size(); i-- > 0;) {
        // One removal may shorten the list by more than one entry, so the index is checked again
        // before use.
        if (i >= _listCreature.size()) continue;
        // A copy, not a reference into the list, so the creature stays valid while RemoveCreature
        // takes it out.
        const Ref<Creature> creature = _listCreature[i];
        if (!creature || creature->CreatureType() == eCreatureType::SUMMON) continue;
        const bool named = std::ranges::any_of(
            turnList, [&](const Shared<corvane::TurnInfo>& entry) { return entry->Aid == creature->GetAid(); });
        if (!named) RemoveCreature(creature);
    }
}

// Repeats the removal with the list of the latest turn packet, and does nothing outside the battle
// stage.
void BattleManager::TurnInfoCheck() {
    if (GameManager::Instance()->CurrentSceneType != eSceneType::BATTLESTAGE) return;
    RemoveCreaturesMissingFrom(TurnInfo);
}

// The round machine does not move here: it waits until the receiver of RoundStarted calls
// OnUIShowEnded, which starts the delayed change to Battle.
void BattleManager::coLineCheck(const std::vector<Shared<corvane::TurnInfo>>& turnList) {
    Handler::Broadcast(Msg::RoundStarted{
        .pRoundNum = Round, .turnInfo = turnList, .pEndedDelegate = Bind(&BattleManager::OnUIShowEnded)});
    Handler::Broadcast(Msg::BattleRoundCreature{.turnInfo = turnList});
}

void BattleManager::OnUIShowEnded() {
    StartRoutine(ChangeToNextState());
}

Routine BattleManager::ChangeToNextState() {
    co_await Seconds(1.0f);
    // Tested after the wait, since the round manager may have gone during that second.
    if (_roundManager) _roundManager->Fsm()->ChangeState(eFSM_BattleRound_State::Battle);
}

void BattleManager::HandlerPacketChangeRound(const Shared<S2C_CHANGE_ROUND>& packet) {
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    if (_roundManager) _roundManager->RequestRoundEnding(packet);
}

// Characters take over their NetTurnValue before the sort, because the comparison reads
// CurrentTurnValue.
void BattleManager::PlayGame(const std::vector<Ref<UIBattleCreature>>& entries) {
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->CreatureType() == eCreatureType::CHARACTER) {
            creature->CurrentTurnValue = creature->NetTurnValue;
        }
    }
    // Empty slots must go first, as the comparison reads through the pointer without a test. The
    // stable sort then keeps creatures that compare equal in their previous order.
    std::erase_if(_listCreature, [](const Ref<Creature>& creature) { return !creature; });
    std::ranges::stable_sort(_listCreature, [](const Ref<Creature>& a, const Ref<Creature>& b) {
        return Common::SortRoundValue(RoundOrder{a.Get()}, RoundOrder{b.Get()}) < 0;
    });
    AllCharacterNonSelect();
    // Appended at the end, so entries already queued are played before the new ones.
    actionQueue.insert(actionQueue.end(), entries.begin(), entries.end());
}

// True while a projectile of the round is left or a creature is in a state other than IDLE and
// CHARGEIDLE.
bool BattleManager::IsDirecting() const {
    if (_projecttileManager && _projecttileManager->NumOfProjectilesInCurRound() > 0) return true;
    return std::ranges::any_of(_listCreature, [](const Ref<Creature>& creature) {
        // HasEntered comes first because GetCurrentStateID may not be asked of a machine that has
        // entered no state.
        if (!creature || !creature->Fsm()->HasEntered()) return false;
        const eFSM_Creature_State state = creature->Fsm()->GetCurrentStateID();
        return state != eFSM_Creature_State::IDLE && state != eFSM_Creature_State::CHARGEIDLE;
    });
}

bool BattleManager::RealLast(const S2C_HP& result) {
    const char kind = static_cast<char>(result.BuffEffectType);
    return (kind >= 'A' && kind <= 'H' && kind != 'E') || kind == 'I';
}

}  // namespace corvane
