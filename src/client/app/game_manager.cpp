/*
 * Sets up and tears down the app state, answers a new touch with an effect and shows floating
 * texts. Creation subscribes the reply handlers, and destruction stops them. Both visuals come
 * from shell templates, and when a template yields no object the call ends quietly.
 */
#include "client/app/game_manager.h"

#include "client/app/event_manager.h"
#include "client/app/played_effect.h"
#include "client/app/shell_hooks.h"
#include "client/ui/floating_text.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {

void GameManager::OnCreate() {
    BattleSquadIndex.clear();
    Engine::SetTargetFrameRate(60);
    RegisterReplyHandlers();
}

void GameManager::OnDestroy() {
    SingleTon<GameManager>::OnDestroy();
    EventManager::StopListening(this);
    Destroy(AniAction);
    _CurrentOpenUI.clear();
}

void GameManager::MapInit() {
    MapStage = nullptr;
    MapEventChapter = nullptr;
    MapChapter = nullptr;
    MapDailyStage = nullptr;
}

void GameManager::Update() {
    if (Input::TouchBegan()) ShowTouchEffect();
}

void GameManager::ShowTouchEffect() {
    const Ref<Object> effect = AddShellTemplate(kTouchEffect, GetObject());
    if (!effect) return;
    effect->SetParent(GetObject(), false);
    if (const Ref<Camera> camera = Camera::ForLayer(Layers::UI)) {
        const Vec3 touch(Input::GetTouch()->position, 0);
        Vec3 position = camera->ScreenToWorldPoint(touch);
        // The touch was converted with depth 0, so the effect keeps the z it already has and only
        // moves across the screen plane.
        position.z = effect->Position().z;
        effect->SetPosition(position);
    }
    if (CurrentSceneType == eSceneType::LOBBY) effect->SetLayerRecursively(Layers::UI2);
    // Every touch makes one: each must go once it has played, or they would pile up for the whole run.
    effect->GetOrAdd<PlayedEffect>();
}

void GameManager::ShowText(const std::string& msg, const Ref<Object>& target) {
    if (!_floatingText) {
        // Made on first use and kept for later calls. If creation fails, the field stays empty and
        // the next call tries again.
        const Ref<Object> made = AddShellTemplate(UIFloatingText::kTemplate);
        if (!made) return;
        _floatingText = made->Get<UIFloatingText>();
    }
    _floatingText->Show(msg, target);
}

}  // namespace corvane
