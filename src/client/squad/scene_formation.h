// The two scenes that no screen switches to, kept for what they show: "Scene_Formation", the older squad editor
// with its figure and dummy, and "Scene_AndroidInventory", the character picker on its own.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Scene_Formation : public SceneBase {
public:
    static void Describe(Binder<Scene_Formation>& b);

    // Set in the scene: where the member's figure and the dummy stand, the view that holds them, which a message
    // box hides, and the battle's world root, which the skill previews play in.
    Ref<Object> _modelRoot;
    Ref<Object> _ViewUI;
    Ref<Object> BattleObj;

    void Start() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
};

class Scene_AndroidInventory : public SceneBase {
public:
    void Start() override;
};

}  // namespace corvane
