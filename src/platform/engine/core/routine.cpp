/*
 * Implements what a co_await does inside a routine: it either records in the shared RoutineState
 * what to wait for, or hands control to a nested routine. `innermost` names the coroutine that is
 * resumed next; it moves to the child on entry and back to the parent when the child ends.
 */
#include "platform/engine/core/routine.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scheduler.h"

namespace corvane {

bool RoutineHandle::IsRunning() const {
    return _state && !_state->stopped;
}

bool RoutineHandle::HasFailed() const {
    return _state && _state->failed;
}

void RoutineHandle::Stop() const {
    // A copy, because this handle may live in the frame that is about to go.
    if (const std::shared_ptr<RoutineState> state = _state) state->Stop();
}

const RoutineHandle& RoutineHandle::OnFailure(Callback<> callback) const {
    if (HasFailed()) {
        callback();
    } else if (IsRunning()) {
        _state->onFailure = std::move(callback);
    }
    return *this;
}

Routine::Suspension Routine::promise_type::await_transform(Wait wait) {
    state->waitsFor = wait.kind;
    state->waitingSinceFrame = Time::Frame();
    state->deadline = (wait.kind == Wait::Kind::RealSeconds ? Time::RealNow() : Time::Now()) + wait.seconds;
    return {false};
}

Routine::Suspension Routine::promise_type::await_transform(const Until& until) {
    // A stopped routine suspends here even if the test would pass, so that it gets no further than
    // this wait.
    if (!state->stopped && until.test()) return {true};
    state->waitsFor = Wait::Kind::Condition;
    state->condition = until.test;
    return {false};
}

Routine::Suspension Routine::promise_type::await_transform(const RoutineHandle& other) {
    return await_transform(Until([other] { return !other.IsRunning(); }));
}

std::coroutine_handle<> Routine::Nested::await_suspend(Handle parent) const noexcept {
    child.promise().parent = parent;
    child.promise().state = parent.promise().state;
    child.promise().state->innermost = child;
    return child;
}

void Routine::Nested::await_resume() const {
    // Raises the child's error at the parent's co_await, where the parent can catch it.
    if (child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::Return::await_suspend(Handle finished) const noexcept {
    const Handle parent = finished.promise().parent;
    // The outermost routine has no parent, so control returns to RoutineState::Resume, which then
    // finds it done.
    if (!parent) return std::noop_coroutine();
    parent.promise().state->innermost = parent;
    return parent;
}

}  // namespace corvane
