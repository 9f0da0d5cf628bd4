// The script of a battle transition screen: it plays the screen's animation and then tells whoever showed it that it
// has ended. The screen that comes up over a battle just loaded holds its animation, behind the wait overlay, until
// the battle has readied its models, and only then plays on.
#pragma once

#include "client/app/screen_transition.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Animator;

class AnimatorAction : public Component, public ScreenTransition {
public:
    static void Describe(Binder<AnimatorAction>& b);

    // The screen's animation; the first animator below the screen when the template names none.
    Ref<Animator> _animator;
    // Run at the end, after the end action; the one-shot ones once.
    Action onFinished;
    eBattleLoadingType eType = eBattleLoadingType::NONE;

    void Start() override;

    // Replaces an earlier end action; it runs once.
    void SetEventEnd(Callback<> ended) { _eventEnd = std::move(ended); }
    void SetTransitionType(eBattleLoadingType type) override { eType = type; }
    void SetEndAction(Callback<> ended) override { SetEventEnd(std::move(ended)); }

private:
    Routine PlayThrough();
    Routine HoldUntilTheBattleIsReady();

    Callback<> _eventEnd;
};

}  // namespace corvane
