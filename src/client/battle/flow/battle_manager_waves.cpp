// The battle manager's wave, squad and grid packets: the end of a wave, squad changes in the field, moves to other
// grid slots and the endless war's request for a new squad. They keep the manager's copy of the player's entries and
// the app state's squad index in line with the server.
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/stage_map_data.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr uint8_t kNoFurtherWave = 255;
constexpr std::string_view kMoveSkill = "Move";

}  // namespace

void BattleManager::HandlerPacketChangeWaveBegin(const Shared<S2C_CHANGE_WAVE_BEGIN>& packet) {
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    StopHandlingTurns();
    const bool waveFollows = packet->NextWaveStep != kNoFurtherWave;
    const Ref<BattleRoundManager> roundManager = _roundManager;
    Handler::Broadcast(Msg::WaveEnd{.waveEndData = packet, .eventEnd = Bind([roundManager, packet, waveFollows] {
                                                               if (waveFollows && roundManager) {
                                                                   roundManager->RequestRoundEnding(packet);
                                                               }
                                                           })});
    ++_clearWaveCount;
    // The walk to the next spot starts the watch again; after the last wave it runs on until the results leave.
    if (waveFollows) StopCheckConnect();
}

void BattleManager::HandlerPakcetChangeSquad(const S2C_CHANGE_SQUAD& packet) {
    if (packet.nErrCode != 0) return;
    GameManager::Instance()->CurrentSquadIndex = packet.SquadIndex;
}

void BattleManager::SquadChange(int squadIndex) {
    _fsm->SetEqualsExit(false);
    _fsm->ChangeState(eBATTLESPOTSTATE::STATESQUADCHANGE, squadIndex);
    _fsm->SetEqualsExit(true);
    Handler::Broadcast(Msg::DeleteAllCreature{});
}

Shared<PCEnterInfo> BattleManager::PcEnterInfoOf(uint64_t aid) const {
    for (const Shared<PCEnterInfo>& entry : _pcEnterInfo) {
        if (entry->Aid == aid) return entry;
    }
    return nullptr;
}

// The next spot is already selected between waves, so the moves use the markers of the spot the squad stands on.
// An entry that names no creature or no player entry is skipped, so that the rest of a swap still happens.
void BattleManager::HandlerPakcetChangeGridPos(const S2C_CHANGE_GRIDPOS& packet) {
    if (packet.nErrCode != 0) return;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (const Shared<GridPosInfo>& move : packet.GridPosList) {
        const Ref<Creature> creature = GetCreature(move->Aid);
        if (creature && map) {
            creature->SetMovePos(map->GetPreSwapnTransform(move->GridPosIndex));
            creature->Fsm()->ChangeState(eFSM_Creature_State::MOVE);
        }
        if (const Shared<PCEnterInfo> entry = PcEnterInfoOf(move->Aid)) entry->GridPosIndex = move->GridPosIndex;
    }
}

void BattleManager::HandlerPacketAttackTarget(const S2C_ATTACK_TARGET& packet) {
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    for (const Shared<AttackTargetInfo>& action : packet.AttackTargetList) {
        if (action->AttackerSkillKeyString != kMoveSkill || action->SsInfoList.empty()) continue;
        if (const Shared<PCEnterInfo> entry = PcEnterInfoOf(action->AttackerAid)) {
            entry->GridPosIndex = static_cast<uint16_t>(std::trunc(action->SsInfoList.front()->Value));
        }
    }
}

void BattleManager::HandlerPacketEternityStageSquadChange(const S2C_ETERNITY_STAGE_SQUAD_CHANGE& packet) {
    IsFailSquadChange = true;
    IsBattle = false;
    GameManager::Instance()->BattleSquadIndex = packet.RemainSquadIndexList;
    AddShellTemplate("Panel_StageBattleSquadEW");
}

}  // namespace corvane
