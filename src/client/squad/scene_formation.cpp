#include "client/squad/scene_formation.h"

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/panel_formation.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Formation);
REGISTER_COMPONENT(Scene_AndroidInventory);

void Scene_Formation::Describe(Binder<Scene_Formation>& b) {
    b.FIELD(_modelRoot);
}

void Scene_Formation::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::SQUADFORM;
    SceneBase::Start();
    if (!Common::HasStore()) return;
    const Ref<Object> panel = ResourceManager::LoadUIPrefab("Panel_Formation")->Instantiate(FirstUIRootObject());
    panel->Get<Panel_Formation>()->SetModelParent(_modelRoot);
}

void Scene_AndroidInventory::Start() {
    SceneBase::Start();
    if (!Common::HasStore()) return;
    const Ref<Object> picker =
        ResourceManager::LoadUIPrefab("Panel_AndroidInventory")->Instantiate(FirstUIRootObject());
    KeyListener::GetClass()->AddPopupObj(picker);
}

}  // namespace corvane
