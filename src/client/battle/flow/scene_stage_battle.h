// The battle scene's controller: it readies the battle screen's layers and hands the battle's world root to the
// battle manager; and the battle camera, which lets the scene's intro camera move play once and then stay.
#pragma once

#include "client/app/scene_base.h"
#include "client/app/singleton.h"

namespace corvane {

class Animator;

class SceneStageBattle : public SceneBase {
public:
    static void Describe(Binder<SceneStageBattle>& b);
    // The base's drifting motes stay out of the battle.
    SceneStageBattle() { _isTopFx = true; }

    // Set in the scene: the root of the battle's world objects.
    Ref<Object> BattleObj;

    void Start() override;
};

class BattleCamera : public MonoSingleton<BattleCamera> {
public:
    static void Describe(Binder<BattleCamera>& b);

    // Set in the scene: plays the intro camera move.
    Ref<Animator> _mainCam;

    // The walks between spots move this camera.
    void OnCreate() override { SetInstance(this); }
    void Start() override;

private:
    Routine HoldAtTheEndOfTheIntro();
};

}  // namespace corvane
