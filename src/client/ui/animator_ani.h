// One-shot interface animations: when shown, each plays its animator's current state through, answers its end
// callback and its listeners, and goes. The speech bubble goes back to the interface pool instead.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Animator;

class UIAnimatorAni : public Component {
public:
    static void Describe(Binder<UIAnimatorAni>& b);

    Ref<Animator> _animator;
    Action onFinished;

    void SetEventEnd(Callback<> end) { _eventEnd = std::move(end); }
    virtual void DestroySelf() { GetObject()->Destroy(); }
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine PlayThrough();

    Callback<> _eventEnd;
};

class UISpeechbubbledismay : public UIAnimatorAni {
public:
    void DestroySelf() override;
};

}  // namespace corvane
