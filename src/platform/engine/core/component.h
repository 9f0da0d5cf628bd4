// The base of all behaviour that is attached to an object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/routine.h"

namespace corvane {

template <class T>
class Binder;

class Component : public Entity {
public:
    // Runs inside instantiation or Object::Add; under an inactive parent, at the first activation. Every field of
    // every component of the instance is set by then, but components later in the template have not had this call.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Runs once, after the callback that created the component has returned and before it is first updated or drawn.
    virtual void Start() {}
    virtual void PhysicsUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Runs only if OnCreate did. References into the doomed tree are still good.
    virtual void OnDestroy() {}
    // The object, or one above it, got another parent.
    virtual void OnParentChanged() {}
    // An animation clip wrote one of the component's fields.
    virtual void OnAnimated() {}

    const Ref<Object>& GetObject() const { return _object; }
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and past OnEnable.
    bool IsRunning() const { return _running; }
    bool HasStarted() const { return _started; }

    // Removes this component, not its object, at the end of the frame.
    void Remove();
    void RemoveNow();

    // Runs the first slice at once. Does nothing on an inactive object; deactivation stops all routines.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    // Timed calls count scaled time, go on while the object is inactive, and end with the component.
    void CallAfter(std::string_view name, float seconds, std::function<void()> call);
    void CallEvery(std::string_view name, float firstAfter, float interval, std::function<void()> call);
    bool HasCall(std::string_view name) const;
    void CancelCall(std::string_view name);
    void CancelAllCalls();

    // A Callback that may use `this`: Bind(&Panel_Shop::OnConfirmed) or Bind([this, id] { Buy(id); }).
    template <class F>
    Bound<F> Bind(F function) const {
        return {Pin(*this), std::move(function)};
    }
    template <class Self, class Result, class... Args>
    auto Bind(Result (Self::*method)(Args...)) {
        return Bind([self = static_cast<Self*>(this), method](Args... args) {
            return (self->*method)(std::forward<Args>(args)...);
        });
    }

protected:
    Component() = default;

private:
    friend class Object;
    friend class World;

    Ref<Object> _object;
    uint8_t _frameHooks = 0;  // which of the per-frame hooks the class overrides
    uint8_t _listedHooks = 0;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    bool _hasRoutines = false;
};

}  // namespace corvane
