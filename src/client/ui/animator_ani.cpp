/*
 * Plays a one-shot animation as a single routine started on enable: wait for the animator, wait
 * out its length, notify, then remove the object. How it is removed is left to the virtual
 * DestroySelf, which the speech bubble overrides.
 */
#include "client/ui/animator_ani.h"

#include "client/resources/object_pools.h"
#include "platform/engine/animation/animator.h"

namespace corvane {

REGISTER_COMPONENT(UIAnimatorAni);
REGISTER_COMPONENT(UISpeechbubbledismay);
REGISTER_COMPONENT(EveryOneAnimator);

void EveryOneAnimator::Describe(Binder<EveryOneAnimator>& b) {
    b.METHOD(OnEvent).METHOD(OnEventMove).METHOD(OnEventDestroy).METHOD(OnEventAnimEnd).METHOD(OnEventNumber);
    b.METHOD(OnEventNextTrigger);
}

void UIAnimatorAni::Describe(Binder<UIAnimatorAni>& b) {
    b.OPTIONAL(_animator).Optional("finished", &UIAnimatorAni::onFinished);
}

void UIAnimatorAni::OnEnable() {
    if (!_animator) _animator = GetObject()->GetInChildren<Animator>(Search::All);
    StartRoutine(PlayThrough(), "PlayThrough");
}

Routine UIAnimatorAni::PlayThrough() {
    // An animator on the same object starts its state in its own enable, which may come after this one.
    co_await NextFrame();
    co_await Seconds(_animator ? _animator->Length() : 0.0f);
    // Emptied before the call, so the callback serves one showing and a pooled object does not
    // repeat it at its next.
    const Callback<> end = std::exchange(_eventEnd, nullptr);
    end();
    onFinished();
    DestroySelf();
}

void UISpeechbubbledismay::DestroySelf() {
    // If the pool does not take the bubble back, it is destroyed so that it cannot stay on screen.
    if (!ObjectPoolsUI::Instance()->Despawn(GetObject())) GetObject()->Destroy();
}

}  // namespace corvane
