#include "client/squad/squad_scene.h"

#include "client/app/scene_base.h"

namespace corvane {

void ShowSceneWait(bool show) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(show);
}

void ShowSceneOk(const std::string& text, const std::string& title) {
    const Ref<SceneBase> scene = SceneBase::GetInstance();
    if (!scene) return;
    if (title.empty()) {
        scene->ShowMessage(text, {}, MessageType::OK);
    } else {
        scene->ShowMessageBox(text, title, MessageType::OK);
    }
}

}  // namespace corvane
