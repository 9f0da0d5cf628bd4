// The controllers of the scenes that the app shell itself starts: the logo, which leads to the title, and the
// loading scene, which shows the preload and lets the requested scene in; and two that build nothing of their own.
#pragma once

#include "client/app/scene_base.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

class Label;
class ProgressBar;
struct S2C_ENTER_STAGE_SUCCESS;

class Scene_Logo : public SceneBase {
public:
    static constexpr std::string_view kNextScene = "Scene_Title";

    void Start() override;
};

class Scene_Loading : public SceneBase {
public:
    void Start() override;
};

// The squad scene's controller: the scene holds its screens itself. Its start replaces the base's, so the popups
// stored on leaving a scene stay stored for the next scene that reopens them.
class Scene_Squad : public SceneBase {
public:
    void Start() override {}
};

// A scene without the shell's controller: no scene switching, boxes or overlays of its own.
class Scene_default : public Component {};

// The loading scene's panel: the preload's share as a percentage and a bar, while the requested scene loads held.
class Panel_AfterLoading : public Component {
public:
    static void Describe(Binder<Panel_AfterLoading>& b);

    Ref<Label> m_labelLoadingStep;
    Ref<ProgressBar> m_sprLoadingBar;
    Shared<SceneLoad> m_asyncs;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float GetLoadingStep() const { return _loadingStep; }
    void HandlePakcetEnterStageSuccess(const S2C_ENTER_STAGE_SUCCESS& packet);

private:
    Routine LoadRequestedScene();

    float _loadingStep = 0;
};

}  // namespace corvane
