// The battle manager's share of entering the battle scene: the stage's entries, the wave queue and the first spot
// state, which waits until the battle transition has left the screen.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "client/app/game_manager.h"
#include "client/battle/flow/battle_manager.h"
#include "client/resources/object_pools.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/stage_rows.h"
#include "platform/engine/assets/assets.h"

namespace corvane {

namespace {

// What the battle screen spawns again and again, made before the first round so that none of it stutters.
constexpr std::array<std::pair<std::string_view, int>, 10> kInterfaceWarmUp{{
    {"UIBuffEffect", 10},
    {"Panel_BattleResult", 1},
    {"UIBuffEffectPassvie_enemy", 5},
    {"UIBuffEffectPassvie_player", 5},
    {"Panel_StageBattleSquad", 1},
    {"UIRoundStart", 1},
    {"UIBattleStart", 1},
    {"UICreatureTurnApEffect", 20},
    {"UISpeechbubbledismay", 1},
    {"Panel_StageBattle", 1},
}};

}  // namespace

// A preview battle outside the battle scene shows none of these; without the interface bundle there is nothing to make.
void BattleManager::Start() {
    if (GameManager::Instance()->CurrentSceneType != eSceneType::BATTLESTAGE) return;
    if (!Assets::FindBundle(PrefabLoader::kInterfaceBundle)) return;
    for (const auto& [name, count] : kInterfaceWarmUp) ObjectPoolsUI::Instance()->PreLoadUIObject(name, count);
}

void BattleManager::StartBattle(const Ref<Object>& battleObj) {
    _BattleObj = battleObj;
    const Ref<GameManager> game = GameManager::Instance();
    _monsterEnterInfo = game->MonsterEnterInfoList;
    _pcEnterInfo = game->PCEnterInfoList;
    QueueWaves();
    if (!game->BattleSquadIndex.empty()) {
        game->CurrentSquadIndex = game->CurrentBattleSquadIndex = game->BattleSquadIndex.front();
    }
    _maxWaveCount = static_cast<int>(_waveMobGroup.size());
    _clearWaveCount = 0;
    PreLoadMonster();
    PreLoadCharacter();
    StartRoutine(coLoadingCheck(), "coLoadingCheck");
}

// A stage has as many waves as filled mob-group columns, the boss last; an endless war has one per wave step up to
// the last entry's, an empty one where no entry has the step.
void BattleManager::QueueWaves() {
    _waveMobGroup.clear();
    if (const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage) {
        for (const std::vector<std::string>* group :
             {&stage->WaveMobGroup1, &stage->WaveMobGroup2, &stage->WaveMobGroup3, &stage->WaveMobGroup4,
              &stage->WaveMobGroup5, &stage->WaveMobGroup6, &stage->WaveMobGroup7, &stage->WaveMobGroup8,
              &stage->WaveMobGroup9, &stage->BossMobGroup}) {
            if (!group->empty()) _waveMobGroup.push_back(*group);
        }
        return;
    }
    if (_monsterEnterInfo.empty()) return;
    const int lastStep = _monsterEnterInfo.back()->WaveStep;
    for (int step = 0; step <= lastStep; ++step) {
        std::vector<std::string> keys;
        for (const Shared<MonsterEnterInfo>& entry : _monsterEnterInfo) {
            if (entry->WaveStep == step) keys.push_back(entry->MobGroupKeyString);
        }
        _waveMobGroup.push_back(std::move(keys));
    }
}

// The models load side by side; the first squad stands on its cells once they all have.
Routine BattleManager::coLoadingCheck() {
    for (const RoutineHandle& load : _listPreload) {
        while (load.IsRunning()) co_await NextFrame();
    }
    GenerateAllCharacter(GameManager::Instance()->CurrentBattleSquadIndex, true);
    while (GameManager::Instance()->AniAction) co_await NextFrame();
    _fsm->ChangeState(eBATTLESPOTSTATE::STATEBATTLESTART);
}

bool BattleManager::IsPreloading() const {
    return std::ranges::any_of(_listPreload, [](const RoutineHandle& load) { return load.IsRunning(); });
}

}  // namespace corvane
