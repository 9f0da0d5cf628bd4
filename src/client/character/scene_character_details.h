// The scene of the character details screen: the interface root with the panel, the world stage where the small
// model stands beside its practice dummy, and the camera that draws them into the panel's picture. It runs no base
// start, so that the popups of the scene left behind wait for its return.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Camera;
class SpritePixelPerfect;

class Scene_CharacterDetails : public SceneBase {
public:
    static void Describe(Binder<Scene_CharacterDetails>& b);

    Ref<Object> _goParent;
    Ref<Object> _ViewUIParent;
    Ref<Object> _ViewUI;
    Ref<Object> _goSpriteModel;
    Ref<Object> BattleObj;
    Ref<Camera> _camSd;
    Ref<SpritePixelPerfect> _PixelPerfect;
    // The corners of the model's view port, which the panel gives.
    Ref<Object> _viewPortTopLeft, _viewPortBottomRight;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
};

}  // namespace corvane
