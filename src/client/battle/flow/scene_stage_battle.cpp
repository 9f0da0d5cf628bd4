#include "client/battle/flow/scene_stage_battle.h"

#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_damage_spawner.h"
#include "client/rules/common.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(SceneStageBattle);
REGISTER_COMPONENT(BattleCamera);

namespace {

// The intro counts as played out this close to its end.
constexpr float kIntroEnd = 0.99f;

}  // namespace

void SceneStageBattle::Describe(Binder<SceneStageBattle>& b) {
    b.FIELD(BattleObj);
}

void SceneStageBattle::Start() {
    AddShellTemplate("Panel_GameNotice");
    // The back key and taps wait until the mission banner has played.
    KeyListener::Instance()->isPlaySequence = true;
    // The one spawner of damage numbers, on the layer of instant panels.
    GetInstantPanel()->Add<UIDamageSpawner>();
    for (std::string_view panel : {"Panel_CreatureTouch", "Panel_CreatureInfo", "Panel_BuffEffect"}) {
        AddShellTemplate(panel);
    }
    // The scene type comes first, so that the manager made here knows it is in a battle.
    const Ref<GameManager> game = GameManager::Instance();
    game->CurrentSceneType = eSceneType::BATTLESTAGE;
    BattleManager::Instance()->StartBattle(BattleObj);
    game->SetBattleSceneData();
    Time::SetScale(Hooks().BattleSpeedFactor());
}

void BattleCamera::Describe(Binder<BattleCamera>& b) {
    b.FIELD(_mainCam);
}

void BattleCamera::Start() {
    StartRoutine(HoldAtTheEndOfTheIntro());
}

Routine BattleCamera::HoldAtTheEndOfTheIntro() {
    while (_mainCam && _mainCam->NormalizedTime() < kIntroEnd) co_await NextFrame();
    if (_mainCam) _mainCam->SetEnabled(false);
}

}  // namespace corvane
