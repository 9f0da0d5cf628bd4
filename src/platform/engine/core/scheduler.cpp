/*
 * Runs the routines and timed calls that are due, and clears away those that have ended. An ended
 * entry stays in its list, marked by an empty routine or owner, until Sweep erases it, so the
 * loops can go by index while callbacks append. RoutineState::Resume continues the innermost
 * coroutine and has Stop destroy the whole routine once it is done, failed or stopped.
 */
#include "platform/engine/core/scheduler.h"

#include <algorithm>

#include "platform/engine/core/engine.h"

namespace corvane {
namespace {
// Frame lengths are single-precision, so a whole number of them may fall just short of a round deadline.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Scheduler& Scheduler::Get() {
    static Scheduler* const scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::Resume(std::initializer_list<Wait::Kind> kinds) {
    // The count is fixed up front, so routines started during this walk wait for the next one.
    // `state` survives growth of the list, whose elements are pointers.
    for (size_t i = 0, count = Routines.size(); i < count; ++i) {
        RoutineState& state = *Routines[i];
        if (!state.routine || std::ranges::find(kinds, state.waitsFor) == kinds.end()) continue;
        state.Resume();
    }
}

void Scheduler::RunTimedCalls() {
    for (size_t i = 0, count = Calls.size(); i < count; ++i) {
        TimedCall& timed = *Calls[i];
        const Component* owner = timed.owner.Get();
        if (!owner || timed.due > Time::Now() + kTimeTolerance) continue;
        if (timed.interval > 0) {
            // Keeps the rhythm without making up for missed runs: due at 2.0 with interval 0.5, a
            // run at 2.1 sets 2.5, but a run at 3.2 sets 3.2.
            timed.due = std::max(timed.due + timed.interval, Time::Now());
        } else {
            // Spent before the call runs, so a nested pass cannot run it twice.
            timed.owner = nullptr;
        }
        Guarded(owner, timed.call);
    }
}

void Scheduler::Sweep() {
    std::erase_if(Routines, [](const auto& state) { return !state->routine; });
    std::erase_if(Calls, [](const auto& timed) { return !timed->owner; });
}

void Scheduler::Clear() {
    for (const auto& state : std::exchange(Routines, {})) state->Stop();
    Calls.clear();
}

bool RoutineState::IsDue() const {
    const bool laterFrame = Time::Frame() > waitingSinceFrame;
    switch (waitsFor) {
        case Wait::Kind::Frame: return laterFrame;
        case Wait::Kind::Seconds: return laterFrame && Time::Now() + kTimeTolerance >= deadline;
        case Wait::Kind::RealSeconds: return laterFrame && Time::RealNow() + kTimeTolerance >= deadline;
        case Wait::Kind::Condition: return !condition || condition();
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::PhysicsStep: return true;
    }
    return true;
}

void RoutineState::Resume() {
    for (Routine::Handle level = innermost; level; level = level.promise().parent) {
        // A suspended level whose own component has left memory must not be resumed, even if the
        // routine's owner is still there.
        if (level.promise().subject.HasLapsed()) return Stop();
    }
    const Component* component = owner.Get();
    // While this is set, Stop only raises the flag: destroying a coroutine that is running is
    // undefined behaviour.
    executing = true;
    failed = !Guarded(component, [&] {
        if (!IsDue()) return;
        condition = nullptr;
        innermost.resume();
        const Routine::Handle outermost = routine->GetHandle();
        // Nested errors that no level caught end up in the outermost promise.
        if (outermost.promise().error) std::rethrow_exception(outermost.promise().error);
    });
    executing = false;
    if (!failed && !stopped && !routine->GetHandle().done()) return;
    // Copied now, because Stop clears onFailure.
    const Callback<> report = failed ? onFailure : nullptr;
    Stop();
    Guarded(component, report);
}

void RoutineState::Stop() {
    stopped = true;
    if (executing) return;
    condition = nullptr;
    onFailure = nullptr;
    routine.reset();
}

}  // namespace corvane
