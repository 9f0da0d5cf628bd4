// The scene loads of the app state: through the loading scene, the battle transition, and the cut scenes shown over
// a battle.
#include "client/app/built_in_resources.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/screen_transition.h"
#include "client/app/shell_hooks.h"
#include "client/net/model/battle_requests.h"
#include "client/net/network.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/fades.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {
namespace {

constexpr std::string_view kInterfaceBundle = "mainui";
constexpr std::string_view kTransitionBundle = "battleloading";
constexpr std::string_view kFadeTexture = "Texture/blackdot_2";

void SendLoadingReport() {
    const Ref<Network> network = Network::GetInstance();
    if (!network) return LogInfo("No battle connection to report the loaded stage on");
    network->SendBattle(C2S_STAGE_RESOURCE_LOADING_STATE{.ProgressValue = 100});
}

Ref<Object> InstantiateTransition(const std::string& name) {
    Shared<Template> found;
    if (const Shared<Bundle> bundle = Assets::FindBundle(kTransitionBundle)) found = bundle->Load<Template>(name);
    if (!found) found = Assets::Find<Template>(name);
    if (!found) {
        LogWarning("There is no transition {}", name);
        return nullptr;
    }
    const Ref<Object> instance = found->Instantiate();
    instance->SetLocalScale(Vec3(1));
    return instance;
}

void PlayTransitionSound(eBattleLoadingType eType) {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    if (eType == eBattleLoadingType::LobbyOutScreen) sound->PlaySFXUI(sound->LoadAudioSFX("stage_in"));
    if (eType == eBattleLoadingType::BattleOutScreen) sound->PlaySFXUI(sound->LoadAudioSFX("Trainsition_out"));
}

}  // namespace

ScreenTransition* FindScreenTransition(const Ref<Object>& instance) {
    if (!instance) return nullptr;
    for (const auto& component : instance->OwnedComponents()) {
        if (auto* transition = dynamic_cast<ScreenTransition*>(component.get())) return transition;
    }
    return nullptr;
}

void GameManager::LoadScene(std::string reqSceneName, bool bFade) {
    ReqSceneName = std::move(reqSceneName);
    if (const Ref<Object> overlay = AddShellTemplate("Panel_Wait")) Hooks().HideWaitIndicator(overlay);
    if (!bFade) return Scenes::Load(kLoadingScene);
    StartRoutine(FadeThenLoad(), "FadeThenLoad");
}

Routine GameManager::FadeThenLoad() {
    // It lives in the scene being left, and goes with it. The fade moves on each drawing pass of a frame, so it covers
    // the screen well before its nominal time, and the load goes on as soon as it has.
    const Ref<FadeInOutEx> fade = Object::Create("EndFade")->Add<FadeInOutEx>();
    fade->fadeOutTexture = Assets::BuiltIn()->Load<Texture>(BuiltInName(kFadeTexture));
    fade->fadeSpeed = 1 / kLoadingFadeSeconds;
    fade->fadeOnStart = false;
    fade->fadeOut();
    // Without its picture a fade never covers anything: the load goes on at once.
    if (fade->fadeOutTexture) {
        const Until covered([fade] { return !fade || fade->m_bComplete; });
        co_await covered;
    }
    Scenes::Load(kLoadingScene);
}

float GameManager::PreloadShare() const {
    if (_uiMaxCount <= 0) return 1;
    return std::min(1.0f, static_cast<float>(_proCount) / static_cast<float>(_uiMaxCount));
}

void GameManager::OnStartResourceLoad() {
    // The title asks once per touch; one preload at a time.
    if (_preloading) return;
    StartRoutine(PreloadInterfaceTemplates(), "PreloadInterfaceTemplates");
}

Routine GameManager::PreloadInterfaceTemplates() {
    const Shared<Bundle> bundle = Assets::FindBundle(kInterfaceBundle);
    if (!bundle) co_return;
    _preloading = true;
    const std::vector<std::string> names = bundle->Names<Template>();
    _proCount = 0;
    _uiMaxCount = static_cast<int32_t>(names.size());
    for (const std::string& name : names) {
        // Kept in the template cache under the name that screens ask it by, so that no screen reads its own again.
        const std::string key = ToLower(name);
        if (PrefabLoader::IsGetPrefab(key)) {
            ++_proCount;
            continue;
        }
        if (Shared<Template> loaded = bundle->Load<Template>(name)) PrefabLoader::AddPrefab(key, std::move(loaded));
        ++_proCount;
        co_await NextFrame();
    }
    _preloading = false;
}

void GameManager::BattleLoadeScene(std::string reqSceneName, eBattleLoadingType eType, bool backKey) {
    DestoryAniAction();
    StopAllRoutines();
    _preloading = false;
    ReqSceneName = std::move(reqSceneName);
    AniAction = ShowTransition(eType, Bind([this, eType] {
                                   StartRoutine(LoadBehindTransition(eType), "LoadBehindTransition");
                                   StartRoutine(FollowTransition(eType), "FollowTransition");
                               }));
    PlayTransitionSound(eType);
    if (eType != eBattleLoadingType::BattleOutScreen && backKey) {
        KeyListener::Instance()->AddSceneObj(Scenes::ActiveName());
    }
}

Ref<Object> GameManager::ShowTransition(eBattleLoadingType eType, Callback<> ended) {
    const Ref<Object> instance = InstantiateTransition(battleLoading.at(static_cast<size_t>(eType)));
    if (ScreenTransition* transition = FindScreenTransition(instance)) {
        transition->SetTransitionType(eType);
        transition->SetEndAction(std::move(ended));
    } else {
        // Nothing plays to wait for: it ends in the next frame, once AniAction names it.
        StartRoutine(EndNextFrame(std::move(ended)));
    }
    return instance;
}

Routine GameManager::EndNextFrame(Callback<> ended) {
    co_await NextFrame();
    ended();
}

Routine GameManager::LoadBehindTransition(eBattleLoadingType) {
    m_asyncs = Scenes::LoadAsync(ReqSceneName);
    CurrentSceneName = ReqSceneName;
    if (ReqSceneName != kBattleScene) co_return;
    ReqSceneName.clear();
    const Shared<SceneLoad> load = m_asyncs;
    load->AllowActivation = false;
    co_await Until([&load] { return load->Progress() >= SceneLoad::kHeldProgress; });
    SendLoadingReport();
}

Routine GameManager::FollowTransition(eBattleLoadingType eType) {
    co_await NextFrame();
    const Shared<SceneLoad> load = m_asyncs;
    co_await load;
    Destroy(AniAction);
    CurrentSceneName = ReqSceneName;
    const auto next = static_cast<eBattleLoadingType>(static_cast<int>(eType) + 1);
    AniAction = ShowTransition(next, Bind([this] { DestoryAniAction(); }));
}

bool GameManager::AllowSceneActivation() const {
    return (m_asyncs && m_asyncs->AllowActivation) || BattleSquadStep;
}

void GameManager::SetAllowSceneActivation(bool allow) {
    if (m_asyncs) m_asyncs->AllowActivation = allow;
}

bool GameManager::ReSendStage_resource_loading_state() {
    if (CurrentSceneName != kBattleScene || !m_asyncs || m_asyncs->AllowActivation || m_asyncs->IsDone()) return false;
    SendLoadingReport();
    return true;
}

void GameManager::DestoryAniAction() {
    Destroy(AniAction);
    AniAction = nullptr;
}

void GameManager::SetBattleSceneData() {
    ListBattleCutScene.clear();
    if (!MapStage) return;
    const Table_MapStage& stage = *MapStage;
    const size_t count = stage.MidCutsceneIndex.size();
    if (stage.MidCutsceneWave.size() != count || stage.MidCutsceneTiming.size() != count) return;
    for (size_t i = 0; i < count; ++i) {
        ListBattleCutScene.push_back({stage.MidCutsceneIndex[i], stage.MidCutsceneWave[i], stage.MidCutsceneTiming[i]});
    }
}

void GameManager::FindCutScene(int32_t wave, int32_t step, Callback<> action) {
    if (!MapStage || (!GameOption::StoryReview && Hooks().IsStageCleared(MapStage->Key))) return action();
    // Without the story scene, a battle goes on past its cut scenes rather than wait for one that never plays.
    if (!Scenes::Exists(kBattleStoryScene)) return action();
    for (const BattleCutScene& cutScene : ListBattleCutScene) {
        if (cutScene.cutscene_wave != wave || cutScene.cutscene_step != step) continue;
        // A story that cannot be told lets the battle go on, as the stage's opening story does: otherwise the walk
        // to the next spot would wait for it for ever.
        if (!Scenes::Exists(kBattleStoryScene) || !Hooks().CutSceneExists(cutScene.cutscene_index)) break;
        StartRoutine(PlayBattleCutScene(cutScene, std::move(action)));
        return;
    }
    action();
}

Routine GameManager::PlayBattleCutScene(BattleCutScene cutScene, Callback<> action) {
    CutsceneIndex = cutScene.cutscene_index;
    if (Scenes::IsLoaded(kBattleStoryScene)) co_await Scenes::UnloadAsync(kBattleStoryScene);
    co_await Scenes::LoadAsync(kBattleStoryScene, SceneMode::Additive);
    _cutSceneEnded = false;
    Hooks().RunBattleConversation(Bind([this] { _cutSceneEnded = true; }));
    co_await Until([this] { return _cutSceneEnded; });
    co_await Scenes::UnloadAsync(kBattleStoryScene);
    Time::SetScale(Hooks().BattleTimeScale());
    action();
}

}  // namespace corvane
