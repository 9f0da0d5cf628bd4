/*
 * Two scene starters that run the base start and then hang a panel prefab on the first UI root,
 * provided a store exists. The formation scene first starts the lobby battle under its world root,
 * and gives its panel the model root once the panel is made. It also listens for message boxes and
 * hides its view while one is up.
 */
#include "client/squad/scene_formation.h"

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/battle/flow/battle_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/panel_formation.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Formation);
REGISTER_COMPONENT(Scene_AndroidInventory);

void Scene_Formation::Describe(Binder<Scene_Formation>& b) {
    b.FIELD(_modelRoot).FIELD(_ViewUI).FIELD(BattleObj);
}

void Scene_Formation::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::SQUADFORM;
    SceneBase::Start();
    BattleManager::Instance()->StartLobbyBattle(BattleObj);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ShowMessageBox);
    GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
    // Battle, music and message box listener are set up by now, so without a store the scene runs
    // on and lacks just the panel.
    if (!Common::HasStore()) return;
    const Ref<Object> panel = ResourceManager::LoadUIPrefab("Panel_Formation")->Instantiate(FirstUIRootObject());
    panel->Get<Panel_Formation>()->SetModelParent(_modelRoot);
}

// The figures stand in front of the interface's boxes, so they step away while one is open.
void Scene_Formation::OnEvent(CVEventSystem::Msg::Base& msg) {
    SceneBase::OnEvent(msg);
    if (msg.Type != CVEventSystem::eType::ShowMessageBox) return;
    // The flag is inverted: show = true switches the view off, and false brings it back.
    _ViewUI->SetActive(!static_cast<const CVEventSystem::Msg::ShowMessageBox&>(msg).show);
}

void Scene_AndroidInventory::Start() {
    SceneBase::Start();
    if (!Common::HasStore()) return;
    const Ref<Object> picker =
        ResourceManager::LoadUIPrefab("Panel_AndroidInventory")->Instantiate(FirstUIRootObject());
    KeyListener::GetClass()->AddPopupObj(picker);
}

}  // namespace corvane
