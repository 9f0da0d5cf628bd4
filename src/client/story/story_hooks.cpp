#include "client/story/story_hooks.h"

#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/scene_dialog_novel.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

void InstallStoryHooks(ShellHooks& hooks) {
    // A story can be told when its cutscene has a row and the game has its scene.
    hooks.CutSceneExists = [](std::string_view key) {
        return Scenes::Exists(Scene_DialogNovel::kScene) && Common::HasStore() &&
               static_cast<bool>(Common::Store().GetCutScene(key));
    };
    hooks.RunBattleConversation = [](Callback<> ended) { Scene_BattleDialogNovel::Own(std::move(ended)); };
}

}  // namespace corvane
