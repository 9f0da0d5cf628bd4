/*
 * Start of the game and loading between scenes: the logo scene adds its panel and loads the title
 * when that panel has played out, while the loading scene adds a panel that loads the requested
 * scene in the background and holds it back. Two events let the held scene in: the preload being
 * done, checked in Update, or the server's message that a stage was entered. The percentage and
 * the bar follow the preload, not the scene's own load.
 */
#include "client/app/scene_controllers.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/rules/common.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Logo);
REGISTER_COMPONENT(Scene_Loading);
REGISTER_COMPONENT(Panel_AfterLoading);
REGISTER_COMPONENT(Scene_Squad);
REGISTER_COMPONENT(Scene_default);

void Scene_Logo::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::LOGO;
    // Texts built from here on take the colour list's colours.
    Common::InitColor();
    const Ref<Object> logo = AddShellTemplate("Panel_Logo");
    FinishNotifier* notifier = nullptr;
    if (logo) {
        for (const auto& component : logo->OwnedComponents()) {
            if ((notifier = dynamic_cast<FinishNotifier*>(component.get()))) break;
        }
    }
    const auto toTitle = [] { Scenes::Load(kNextScene); };
    // Without a panel, or with one that cannot tell its end, the title loads at once, so the start
    // never waits for a signal that cannot come.
    if (!notifier) return toTitle();
    notifier->SetOnFinished(Unowned(toTitle));
}

void Scene_Loading::Start() {
    AddShellTemplate("Panel_AfterLoading");
}

void Panel_AfterLoading::Describe(Binder<Panel_AfterLoading>& b) {
    b.OPTIONAL(m_labelLoadingStep).OPTIONAL(m_sprLoadingBar);
}

void Panel_AfterLoading::OnCreate() {
    EventManager::BattleStartListening(this, &Panel_AfterLoading::HandlePakcetEnterStageSuccess);
}

void Panel_AfterLoading::OnDestroy() {
    EventManager::StopListening(this);
}

void Panel_AfterLoading::Start() {
    StartRoutine(LoadRequestedScene());
}

Routine Panel_AfterLoading::LoadRequestedScene() {
    const std::string requested = GameManager::Instance()->ReqSceneName;
    // With no scene requested m_asyncs stays null, which is why its users test it first.
    if (requested.empty()) co_return;
    m_asyncs = Scenes::LoadAsync(requested);
    // Set before the first wait, so the scene cannot take over while the preload still runs.
    m_asyncs->AllowActivation = false;
    const Shared<SceneLoad> load = m_asyncs;
    while (!load->IsDone()) {
        _loadingStep = load->Progress();
        co_await NextFrame();
    }
}

void Panel_AfterLoading::Update() {
    const Ref<GameManager> game = GameManager::Instance();
    // Nothing to preload counts as all of it.
    const float share = game->PreloadShare();
    // The cast cuts off decimals: a share of 0.999 shows 99%, and 100% waits for the full share.
    if (m_labelLoadingStep) m_labelLoadingStep->SetText(fmt::format("{}%", static_cast<int>(share * 100)));
    if (m_sprLoadingBar) m_sprLoadingBar->SetValue(share, false);
    if (game->IsPreloadDone() && m_asyncs) m_asyncs->AllowActivation = true;
}

void Panel_AfterLoading::HandlePakcetEnterStageSuccess(const S2C_ENTER_STAGE_SUCCESS&) {
    if (m_asyncs) m_asyncs->AllowActivation = true;
}

}  // namespace corvane
