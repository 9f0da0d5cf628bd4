/*
 * Carries out a component's enabling, removal, routines and timed calls. Routines and timed calls
 * sit in the Scheduler's shared lists, where an entry is matched to its component by owner pointer
 * and name. Enabling and removal are passed on to the World.
 */
#include "platform/engine/core/component.h"

#include <algorithm>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/core/world.h"

namespace corvane {
namespace {

// An empty name stands for all.
void StopRoutines(const Component* owner, std::string_view name) {
    auto& routines = Scheduler::Get().Routines;
    // Goes by index because a routine started during a Stop would grow the list and invalidate
    // iterators.
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineState& state = *routines[i];
        if (state.owner == owner && (name.empty() || state.name == name)) state.Stop();
    }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    // Before creation, only the flag is stored.
    if (std::exchange(_enabled, enabled) == enabled || !_created || !IsAlive()) return;
    World::Get().Wake({this});
}

void Component::Remove() {
    World::Get().DoomedComponents.emplace_back(this);
}

void Component::RemoveNow() {
    World::Get().RemoveNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (!IsAlive() || !_object->IsActive()) return {};
    const auto state = std::make_shared<RoutineState>();
    state->owner = this;
    state->name = name;
    state->waitsFor = Wait::Kind::Condition;
    state->innermost = routine.GetHandle();
    state->innermost.promise().state = state.get();
    state->routine.emplace(std::move(routine));
    _hasRoutines = true;
    // Listed before the first slice runs, so that StopRoutine called from within that slice
    // already finds it.
    Scheduler::Get().Routines.push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

void Component::StopRoutine(std::string_view name) {
    // StopRoutines takes an empty name for all of them, so one is turned away here.
    if (_hasRoutines && IsAlive() && !name.empty()) StopRoutines(this, name);
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false)) StopRoutines(this, {});
}

void Component::CallAfter(std::string_view name, float seconds, std::function<void()> call) {
    CallEvery(name, seconds, 0, std::move(call));
}

void Component::CallEvery(std::string_view name, float firstAfter, float interval, std::function<void()> call) {
    // A name in use is not replaced: both calls stay, and CancelCall ends both. At time 10 with
    // firstAfter 2, the first run is due at 12.
    Scheduler::Get().Calls.push_back(
        std::make_unique<TimedCall>(this, std::string(name), Time::Now() + firstAfter, interval, std::move(call)));
}

bool Component::HasCall(std::string_view name) const {
    return std::ranges::any_of(Scheduler::Get().Calls,
                               [&](const auto& timed) { return timed->owner == this && timed->name == name; });
}

void Component::CancelCall(std::string_view name) {
    for (const auto& timed : Scheduler::Get().Calls) {
        // Disowned, not erased, so a cancel made from inside a timed call shifts no entries.
        if (timed->owner == this && timed->name == name) timed->owner = nullptr;
    }
}

void Component::CancelAllCalls() {
    for (const auto& timed : Scheduler::Get().Calls) {
        if (timed->owner == this) timed->owner = nullptr;
    }
}

}  // namespace corvane
