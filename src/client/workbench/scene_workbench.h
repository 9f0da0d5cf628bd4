// The workbench scene: the workbench panel over the workshop's backdrop, opened on the tab the app state asked for,
// with the lobby's music and the notices that every scene shows.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Panel_Workbench;

class Scene_WorkBench : public SceneBase {
public:
    static void Describe(Binder<Scene_WorkBench>&) {}
    static constexpr std::string_view kScene = "Scene_WorkBench";

    void Start() override;
    const Ref<Panel_Workbench>& Workbench() const { return _workbench; }

private:
    Ref<Panel_Workbench> _workbench;
};

}  // namespace corvane
