// One-shot interface animations: when shown, each plays its animator's current state through, answers its end
// callback and its listeners, and goes. The speech bubble goes back to the interface pool instead. Beside them, the
// relay that turns a model's named animation events into the callbacks of the screen that shows it.
#pragma once

#include <string>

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

// The first event callback fires once; the others fire at every event of their name.
class EveryOneAnimator : public Component {
public:
    static void Describe(Binder<EveryOneAnimator>& b);

    void SetCallbackEvent(Callback<> callback) { _event = std::move(callback); }
    void SetCallbackMoveEvent(Callback<void(const std::string&)> callback) { _move = std::move(callback); }
    void SetCallbackDestroyEvent(Callback<> callback) { _destroy = std::move(callback); }
    void SetCallbackAnimEndEvent(Callback<> callback) { _animEnd = std::move(callback); }
    void SetCallbackNumberEvent(Callback<> callback) { _number = std::move(callback); }
    void SetCallbackNextTriggerEvent(Callback<> callback) { _nextTrigger = std::move(callback); }

    void OnEvent() { std::exchange(_event, nullptr)(); }
    void OnEventMove(std::string text) { _move(text); }
    void OnEventDestroy() { _destroy(); }
    void OnEventAnimEnd() { _animEnd(); }
    void OnEventNumber() { _number(); }
    void OnEventNextTrigger() { _nextTrigger(); }

private:
    Callback<> _event, _destroy, _animEnd, _number, _nextTrigger;
    Callback<void(const std::string&)> _move;
};

}  // namespace corvane
