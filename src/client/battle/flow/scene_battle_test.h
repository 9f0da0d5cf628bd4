// The controller of the battle test scene: a battle laid out by hand in the scene, with damage numbers and without
// tooltips, for trying out characters and effects without a server's stage; and the groups of figures placed in it.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Scene_BattleTest : public SceneBase {
public:
    static void Describe(Binder<Scene_BattleTest>& b);

    // Set in the scene: the root of the battle's world objects.
    Ref<Object> BattleObj;

    void Start() override;
    void OnDestroy() override;
};

// Placed on a group of figures in the battle test scene: each direct child becomes a battle character, or an enemy.
class TestBattlePc : public Component {
public:
    void Start() override;
};

class TestBattleMonster : public Component {
public:
    void Start() override;
};

}  // namespace corvane
