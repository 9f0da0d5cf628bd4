#include "client/world/scene_world.h"

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/world/panel_world.h"
#include "client/world/panel_world_ew.h"
#include "client/world/world_ui.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Scene_World);

void Scene_World::Describe(Binder<Scene_World>&) {}

void Scene_World::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::LOBBY_STAGE_MODE;
    if (Common::HasStore() && Assets::Find<Template>(Panel_World::kTemplate)) {
        const bool endless = GameManager::Instance()->GameMode == static_cast<int32_t>(GAME_MODE::ENDLESSWAR);
        _goMap = WorldUi::Open(endless ? Panel_WorldEW::kTemplate : Panel_World::kTemplate);
        // The notice ticker runs over the map too.
        AddShellTemplate("Panel_GameNotice");
        GameSoundManager::Instance()->PlayMusic(std::string(kMusic));
    }
    StartRoutine(ReopenOverTheMap());
}

// The map opens its chapter's screen when it starts, and a screen that shows itself rises above those before it: the
// popups that the player left the scene with (the sortie of the stage just fought) come back once the map is up, so
// that they stay on top.
Routine Scene_World::ReopenOverTheMap() {
    co_await NextFrame();
    ReopenStoredPopups();
}

}  // namespace corvane
