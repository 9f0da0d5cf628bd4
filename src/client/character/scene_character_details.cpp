/*
 * Builds the character details screen in its scene and ties the scene's stage to the panel. At
 * start the panel is made from its template, is handed the stage objects, and gives back the
 * picture that the scene's camera draws into. The camera link and the event listener made at start
 * are both undone when the scene goes. In between, the one event handled here takes the small
 * model's view away and brings it back.
 */
#include "client/character/scene_character_details.h"

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "client/character/panel_character_details.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {

REGISTER_COMPONENT(Scene_CharacterDetails);

void Scene_CharacterDetails::Describe(Binder<Scene_CharacterDetails>& b) {
    b.FIELD(_goParent).FIELD(_ViewUIParent).FIELD(_ViewUI).FIELD(_goSpriteModel).FIELD(BattleObj).FIELD(_camSd);
    b.OPTIONAL(_PixelPerfect);
}

void Scene_CharacterDetails::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::CHARACTERDETAILS;
    AddShellTemplate("Panel_GameNotice");
    _ViewUIParent->SetActive(true);
    // Without a store no panel is made and the camera keeps the target it had; the stage and the
    // listener below are still set up.
    if (Common::HasStore()) {
        const Ref<Object> panel =
            ResourceManager::LoadUIPrefab(Panel_CharacterDetails::kTemplate)->Instantiate(_goParent);
        const Ref<Panel_CharacterDetails> details = panel->Get<Panel_CharacterDetails>();
        details->SetSpritePixelPerfect(_PixelPerfect);
        details->SetModelParent(_goSpriteModel);
        details->GetViewModelAnchor(_viewPortTopLeft, _viewPortBottomRight);
        _camSd->TargetTexture = details->SetRenderTextureSD();
    }
    BattleManager::Instance()->StartLobbyBattle(BattleObj);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ShowMessageBox);
    GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
}

void Scene_CharacterDetails::OnDestroy() {
    // The target is let go before the base teardown, so that the camera no longer points at the
    // panel's picture.
    if (_camSd) _camSd->TargetTexture = nullptr;
    SceneBase::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
}

// The small model is drawn over the interface, so it steps away while a box is open.
void Scene_CharacterDetails::OnEvent(CVEventSystem::Msg::Base& msg) {
    SceneBase::OnEvent(msg);
    // The cast below rests on this check, since a message of another type is not a ShowMessageBox.
    if (msg.Type != CVEventSystem::eType::ShowMessageBox) return;
    _ViewUI->SetActive(!static_cast<const CVEventSystem::Msg::ShowMessageBox&>(msg).show);
}

}  // namespace corvane
