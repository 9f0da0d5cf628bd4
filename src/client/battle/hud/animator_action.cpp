#include "client/battle/hud/animator_action.h"

#include "client/app/scene_base.h"
#include "client/battle/flow/battle_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"

namespace corvane {

REGISTER_COMPONENT(AnimatorAction);

void AnimatorAction::Describe(Binder<AnimatorAction>& b) {
    b.OPTIONAL(_animator).Optional("onFinished", &AnimatorAction::onFinished);
}

void AnimatorAction::Start() {
    if (!_animator) _animator = GetObject()->GetInChildren<Animator>(Search::All);
    StartRoutine(PlayThrough(), "PlayThrough");
}

Routine AnimatorAction::PlayThrough() {
    // The length is that of the state the screen opens with, read before anything can change it.
    const float length = _animator ? _animator->Length() : 0;
    if (eType == eBattleLoadingType::BattleInScreen) co_await StartRoutine(HoldUntilTheBattleIsReady());
    // The animator runs on real time, so that a battle left at triple speed does not rush the way out.
    co_await RealSeconds(length);
    if (Callback<> ended = std::exchange(_eventEnd, nullptr)) ended();
    onFinished();
}

Routine AnimatorAction::HoldUntilTheBattleIsReady() {
    if (_animator) _animator->Speed = 0;
    const Ref<SceneBase> scene = SceneBase::GetInstance();
    if (scene) scene->ShowWaitMessage(true, false, true);
    // The stage is readied while the transition holds.
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->StartPreload();
    co_await Until([] {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        return !battle || !battle->IsPreloading();
    });
    if (scene) scene->ShowWaitMessage(false, false, true);
    if (_animator) _animator->Speed = 1;
}

}  // namespace corvane
