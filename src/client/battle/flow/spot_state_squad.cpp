// A squad change at a spot: the chosen squad walks in from behind to where the old one stood, the old squad walks
// back one spot and leaves the battle member by member, and the walk on stays held for the squad screen.
#include "client/app/event_messages.h"
#include "client/app/scene_base.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/spot_states.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/tables/model/const.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// The incoming squad starts this far behind the cells it is created on.
constexpr float kEntryDistance = 100;

}  // namespace

void StageBattleSpot_ChangeSquad::Enter(FsmParam param1, FsmParam, FsmParam) {
    // The count must start from zero at each change, or arrivals from an earlier one would end the
    // wait in Exchange too early.
    _endCount = 0;
    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = false});
    Handler::Broadcast(Msg::SpotMovePause{.pause = true});
    // Without a parameter the squad index from the previous entry is kept.
    if (param1.has_value()) _enterSquadIndex = ParamOr(param1, _enterSquadIndex);
    StartRoutine(Exchange(), "Exchange");
}

void StageBattleSpot_ChangeSquad::GiveWalkOrder(const Ref<Creature>& walker, int place, Callback<> arrived) {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // The cell is read from the map at the moment of the call, so the same line spot leads to
    // different places as the map steps. Exchange moves the map before each group's orders for
    // this reason.
    if (map) walker->SetMovePos(map->GetSwapnTransform(walker->LineSpot() - 1));
    Handler::Broadcast(Msg::NextSpotMove{.creature = walker,
                                         .pEndedDelegate = std::move(arrived),
                                         .delay = static_cast<float>(place) * Const::DELAY_SPOT_MOVE,
                                         .moveSpeed = BattleManager::GetInstance()->PullBackSpeed()});
}

Routine StageBattleSpot_ChangeSquad::Exchange() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // The old squad is listed before the new one is created, which keeps the two groups apart.
    const std::vector<Ref<Creature>> outgoing = battle->GetCharacter();
    const std::vector<Ref<Creature>> incoming = battle->GenerateAllCharacter(_enterSquadIndex);
    // Counting one spot per call from spot 4: the new squad is sent to 3, the second PrevSpot
    // sends the old one to 2, NextSpot below returns to 3, and the Enter of STATEMOVE steps on to
    // 4 again. With no old squad this first step is left out.
    if (!outgoing.empty() && map) map->PrevSpot();
    const Ref<SceneBase> scene = SceneBase::GetInstance();
    if (scene) scene->ShowWaitMessage(true, true);
    for (size_t place = 0; place < incoming.size(); ++place) {
        const Ref<Creature>& walker = incoming[place];
        const Vec3 at = walker->GetObject()->Position();
        // Only x changes: a member created at x 250 starts at 150 and walks up to its cell.
        walker->GetObject()->SetPosition({at.x - kEntryDistance, at.y, at.z});
        GiveWalkOrder(walker, static_cast<int>(place), Bind([this] { ++_endCount; }));
    }
    if (map) map->PrevSpot();
    for (size_t place = 0; place < outgoing.size(); ++place) {
        const Ref<Creature> walker = outgoing[place];
        // The lambda holds its own reference to the walker, so the creature is still there when
        // its arrival removes it.
        GiveWalkOrder(walker, static_cast<int>(place), Bind([this, walker] {
                          BattleManager::GetInstance()->RemoveCreature(walker);
                          ++_endCount;
                      }));
    }
    const int walkers = static_cast<int>(incoming.size() + outgoing.size());
    // Both squads count towards the same number: five in and five out wait for ten arrivals. With
    // nobody walking the target is 0 and the wait is over at once.
    co_await Until([this, walkers] { return _endCount >= walkers; });

    // Members already went on arrival, so RemoveCreature has to accept a creature that it no
    // longer holds.
    for (const Ref<Creature>& walker : outgoing) battle->RemoveCreature(walker);
    if (map) map->NextSpot();
    if (scene) scene->ShowWaitMessage(false);
    // The parameters mean after a wave and without the squad screen, so the walk state plays no
    // cutscene and leaves its walk held.
    Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE, true, false);
    // The old info displays are cleared before those of the new squad are asked for. In the other
    // order the new ones would be deleted too.
    Handler::Broadcast(Msg::DeleteAllCreature{});
    Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = incoming});
    Handler::Broadcast(Msg::AllCreatureShowSelect{});
}

void StageBattleSpot_ChangeSquad::Exit() {
    SpotState::Exit();
    // Leaving early ends the exchange, including its change to STATEMOVE.
    StopAllRoutines();
}

}  // namespace corvane
