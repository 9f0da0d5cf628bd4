/*
 * Opens the workbench scene by loading the notice template and, when a store exists, the workbench
 * panel, which is set to the tab held in the app state. It then resets that tab, records the
 * current scene type and plays the lobby music.
 */
#include "client/workbench/scene_workbench.h"

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/workbench/panel_workbench.h"

namespace corvane {

REGISTER_COMPONENT(Scene_WorkBench);

void Scene_WorkBench::Start() {
    SceneBase::Start();
    AddShellTemplate("Panel_GameNotice");
    GameManager& app = *GameManager::Instance();
    if (Common::HasStore()) {
        if (const Ref<Object> panel = AddShellTemplate(Panel_Workbench::kTemplate)) {
            _workbench = panel->Get<Panel_Workbench>();
            _workbench->SetTabType(static_cast<Panel_Workbench::TABTYPE>(app.WorkbechOpentype));
        }
    }
    // Reset after the panel has read it, so a requested tab holds for one opening only.
    app.WorkbechOpentype = static_cast<int32_t>(Panel_Workbench::TABTYPE::TAB_ANDROIDMAKING);
    app.CurrentSceneType = eSceneType::WORKBENCH;
    GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
}

}  // namespace corvane
