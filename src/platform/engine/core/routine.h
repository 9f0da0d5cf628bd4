// Routines: coroutines that a component runs across frames. Take parameters by value, and never make a capturing
// lambda a coroutine.
//
//     Routine Banner::Show(std::string text) {
//         co_await Seconds(0.5f);       // also NextFrame(), EndOfFrame(), PhysicsStep(), RealSeconds(s), Until(test)
//         co_await Slide();             // another Routine, run in place: it stops with this one, its errors come here
//         co_await StartRoutine(Fade()) // a started routine; or anything Shared that has IsDone(), such as a load
//     }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"

namespace corvane {

struct RoutineState;

struct Wait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };
    Kind kind = Kind::Frame;
    float seconds = 0;
};

inline Wait NextFrame() {
    return {};
}
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
inline Wait PhysicsStep() {
    return {Wait::Kind::PhysicsStep};
}
// Scaled time. Both forms wait for at least a frame.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

// Tested at once and then every frame. Capture by reference: the routine's locals outlive the wait. g++ 12 destroys
// the captures of a lambda written inside the co_await expression twice when they have destructors (a string, a
// Ref, a shared_ptr): capture only `this`, references and numbers there, or name the Until first and await the name.
struct Until {
    explicit Until(std::function<bool()> test) : test(std::move(test)) {}
    std::function<bool()> test;
};

// The same holds for the other temporaries of a co_await expression that have destructors, such as the text that
// `cond ? a : std::string()` makes, when the routine is stopped while it waits there: name them before the co_await.
// A routine awaited in place (`co_await Load(name)`) and the arguments it takes by value are safe.

// Names a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    // Whether it names a routine at all, running or not.
    explicit operator bool() const { return _state != nullptr; }
    bool IsRunning() const;
    bool HasFailed() const;
    // A routine that stops itself runs on to its next wait.
    void Stop() const;
    // Runs `callback` when the routine ends in an error; at once when it already has.
    const RoutineHandle& OnFailure(Callback<> callback) const;

private:
    std::shared_ptr<RoutineState> _state;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspension {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct Nested {
        Handle child;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };
    struct Return {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        // A member routine may be run by another component, and must not outlive the memory of its own.
        template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Entity> promise_type(Self& self, Args&...)
            : subject(self) {}

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Return final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { error = std::current_exception(); }

        Suspension await_transform(Wait wait);
        Suspension await_transform(const Until& until);
        Suspension await_transform(const RoutineHandle& other);
        Nested await_transform(const Routine& child) const { return {child._handle}; }
        template <class Operation>
        Suspension await_transform(const std::shared_ptr<Operation>& operation) {
            return await_transform(Until([operation] { return !operation || operation->IsDone(); }));
        }

        Pin subject;
        RoutineState* state = nullptr;
        Handle parent;
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle GetHandle() const { return _handle; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace corvane
