// The battle manager's share of entering the battle scene: the stage's entries, the wave queue, the preload that the
// battle transition holds for, and the first spot state, which waits until the transition has left the screen.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_entry_panels.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/object_pools.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "platform/base/text.h"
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

constexpr std::string_view kStageBundle = "battlestage";
constexpr std::string_view kFallbackStage = "Ch01Stage01";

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

// The transition into the battle runs the preload while it holds; a battle entered without one readies itself here.
Routine BattleManager::coLoadingCheck() {
    while (GameManager::Instance()->AniAction) co_await NextFrame();
    StartPreload();
    while (IsPreloading()) co_await NextFrame();
    _fsm->ChangeState(eBATTLESPOTSTATE::STATEBATTLESTART);
}

void BattleManager::StartPreload() {
    if (_preloadStarted) return;
    _preloadStarted = true;
    _preload = StartRoutine(coStartPreload(), "coStartPreload");
}

bool BattleManager::IsPreloading() const {
    return _preload.IsRunning() ||
           std::ranges::any_of(_listPreload, [](const RoutineHandle& load) { return load.IsRunning(); });
}

// The loads run side by side, and the bar fills as each ends in turn; loads queued meanwhile count too. Every pooled
// object is then drawn once, so that none stutters when it first shows, and the first squad takes its cells.
Routine BattleManager::coStartPreload() {
    ShowProgressLoading();
    GameSoundManager::Instance()->SoundSFXPause = _preloadHoldsSounds = true;
    const GameManager& game = *GameManager::Instance();
    const std::string background = game.MapStage     ? game.MapStage->StageBG
                                   : game.MapStageEW ? game.MapStageEW->StageBG
                                                     : std::string();
    if (!background.empty())
        _listPreload.push_back(StartRoutine(LoadGameObject(std::string(kStageBundle), background)));
    PreLoadMonster();
    PreLoadCharacter();
    for (size_t i = 0; i < _listPreload.size(); ++i) {
        const RoutineHandle load = _listPreload[i];
        while (load.IsRunning()) co_await NextFrame();
        if (_progressLoading) {
            _progressLoading->SetProgressValue(static_cast<float>(i + 1) / static_cast<float>(_listPreload.size()));
        }
    }
    co_await NextFrame();
    if (const Ref<ObjectPools> pools = ObjectPools::GetInstance()) pools->OnPreRenderTexture();
    GenerateAllCharacter(game.CurrentBattleSquadIndex, true);
    GameSoundManager::Instance()->SoundSFXPause = _preloadHoldsSounds = false;
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->LoadBg();
    if (_progressLoading) _progressLoading->GetObject()->Destroy();
    _progressLoading = nullptr;
}

// Above the interface, on the second interface layer; a scene without the interface bundle shows none.
void BattleManager::ShowProgressLoading() {
    if (!Assets::FindBundle(PrefabLoader::kInterfaceBundle)) return;
    const Ref<Object> panel = AddShellTemplate(Panel_ProgressLoading::kTemplate);
    _progressLoading = panel ? panel->Get<Panel_ProgressLoading>() : nullptr;
    if (panel) panel->SetLayerRecursively(Layers::UI2);
}

// Only the finished load tells whether the bundle had the background; a missing one stands in as the first chapter's,
// pooled under the stage's own name.
Routine BattleManager::LoadGameObject(std::string bundle, std::string asset) {
    bundle = ToLower(bundle);
    Shared<AssetBundleLoadAssetOperation> load = AssetBundleManager::LoadAssetAsync(bundle, asset);
    if (!load) co_return;
    co_await load;
    Shared<Template> loaded = load->GetAsset<Template>();
    if (!loaded && bundle == kStageBundle) {
        load = AssetBundleManager::LoadAssetAsync(bundle, kFallbackStage);
        if (!load) co_return;
        co_await load;
        loaded = load->GetAsset<Template>();
    }
    if (loaded) ObjectPools::Instance()->PreLoadGameObject(asset, 1, loaded);
}

}  // namespace corvane
