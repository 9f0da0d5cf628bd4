/*
 * Plays the clips of an AnimationSet on an object and its descendants. A frame hook calls Advance
 * on the running animators, which enters a triggered or following clip, moves the time, shows the
 * pose and fires the events passed. Showing and firing can call back into the same animator, so
 * `_entries` rises with each entry or restart, and a step that finds it changed stops.
 */
#include "platform/engine/animation/animator.h"

#include "platform/base/log.h"
#include "platform/engine/animation/pose.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

// Lower than any event's time, so that those at 0 count as crossed.
constexpr float kBeforeStart = -1;

Refs<Animator>& Playing() {
    static Refs<Animator> playing;
    return playing;
}

void AdvanceAll() {
    // Walks a copy, because advancing one animator may enable or disable others and so change the
    // list. One that has gone or stopped in the meantime is skipped.
    for (const Ref<Animator>& animator : Refs<Animator>(Playing())) {
        Animator* alive = animator.Get();
        if (!alive || !alive->IsRunning()) continue;
        Guarded(alive, [&] { alive->Advance(alive->Unscaled ? Time::RealDelta() : Time::Delta()); });
    }
}

const FrameHook kAdvanceAnimators(Phase::Animation, AdvanceAll);

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Binder<Animator>& b) {
    b.Field("clips", &Animator::_clips).Field("play", &Animator::_firstState);
    b.Field("speed", &Animator::Speed).Field("unscaled", &Animator::Unscaled).METHOD(SetTrigger);
}

void Animator::OnEnable() {
    Playing().emplace_back(this);
    // With no current clip, Enter does not blend, so the first clip shows at full weight.
    _current = nullptr;
    ++_entries;
    if (_clips) Play(_firstState.empty() ? _clips->DefaultClip : _firstState);
}

void Animator::OnDisable() {
    std::erase(Playing(), this);
    // A pending trigger survives when only the component is disabled, and is dropped when its
    // object is inactive.
    if (!GetObject()->IsActive()) _triggered = nullptr;
}

void Animator::SetClips(Shared<AnimationSet> clips) {
    _clips = std::move(clips);
    Rebind();
}

Shared<AnimationClip> Animator::FindClip(std::string_view state) const {
    return _clips ? _clips->Find(state) : nullptr;
}

void Animator::SetTrigger(std::string_view state) {
    // Waits for the next Advance, unlike Play, which shows its pose at once. A later trigger
    // replaces a pending one; an unknown state leaves it in place.
    if (Shared<AnimationClip> clip = FindClip(state)) _triggered = std::move(clip);
}

void Animator::ResetTrigger(std::string_view state) {
    if (NextState() == state) _triggered = nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const Shared<AnimationClip> clip = FindClip(state);
    if (!clip) return;
    // 0.5 in a clip of 0.8 seconds starts at 0.4.
    Enter(clip, normalizedTime * clip->Length);
    ShowPose();
}

void Animator::Rebind() {
    // Emptying `_pose` makes the next Enter build a new one, bound to the set now in use.
    if (const std::shared_ptr<Pose> old = std::exchange(_pose, nullptr)) old->Restore();
    _current = _triggered = nullptr;
    _time = 0;
    ++_entries;
    if (_clips) Play(_firstState.empty() ? _clips->DefaultClip : _firstState);
}

void Animator::Enter(Shared<AnimationClip> clip, float time) {
    if (!_pose) _pose = std::make_shared<Pose>(*_clips, GetObject());
    // Has to be read before `_current` is replaced on the next line.
    _blends = _current != nullptr;
    _current = std::move(clip);
    _time = time;
    // A start at 0 lets events at 0 fire; a start at 0.4 fires only those after 0.4.
    _firedUntil = time > 0 ? time : kBeforeStart;
    _poseSettled = false;
    ++_entries;
    _pose->Begin(*_current);
}

void Animator::Advance(float seconds) {
    // A trigger goes before the clip's own successor and cuts the current clip short.
    if (_triggered) {
        Enter(std::exchange(_triggered, nullptr), 0);
    } else if (_current && !_current->Loops && _time >= _current->Length) {
        // Only now, so that whoever polls sees the clip at its end for a frame.
        if (Shared<AnimationClip> next = FindClip(_current->Next)) Enter(std::move(next), 0);
    }
    // A negative speed holds the clip still instead of running it backwards.
    _time += std::max(seconds * Speed, 0.0f);
    if (!_current) return;
    const uint32_t entry = _entries;
    ShowPose();
    // A hook run by ShowPose may have entered another clip or left none, and the time passed does
    // not belong to that one.
    if (entry == _entries) FireEvents();
}

void Animator::ShowPose() {
    if (_poseSettled) return;
    // Copies: showing a pose can switch objects on, whose hooks may use this animator.
    const Shared<AnimationClip> clip = _current;
    const std::shared_ptr<Pose> pose = _pose;
    // At 0.02 seconds into a blend of 0.05 the weight is 0.4. A blend of 0 fails the comparison,
    // so nothing is divided by it.
    const float weight = _blends && _time < clip->BlendSeconds ? _time / clip->BlendSeconds : 1;
    // Set before Show, since a hook may enter another clip, whose reset of this flag must not be
    // overwritten.
    _poseSettled = !clip->Loops && _time >= clip->Length && weight >= 1;
    pose->Show(*clip, clip->Loops ? std::fmod(_time, clip->Length) : std::min(_time, clip->Length), weight);
}

void Animator::FireEvents() {
    const AnimationClip& clip = *_current;
    // The next call goes on from where this one ends, so no stretch of time is searched twice.
    const float from = std::exchange(_firedUntil, _time);
    if (clip.Events.empty()) return;

    // Gathered first, because an event may add to the clip.
    std::vector<AnimationEvent> crossed;
    // The time of a looping clip keeps growing, so events are tested lap by lap. With a length of
    // 0.8, going from 1.5 to 1.7 tests laps 0 to 2: an event at 0.75 is crossed at 1.55 and one at
    // 0.05 at 1.65. The extra early lap adds no repeats, as the test against `from` drops them.
    const int firstLap = clip.Loops ? std::max(static_cast<int>(from / clip.Length) - 1, 0) : 0;
    const int lastLap = clip.Loops ? static_cast<int>(_time / clip.Length) : 0;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        for (const AnimationEvent& event : clip.Events) {
            const float time = lap * clip.Length + event.time;
            if (time > from && time <= _time) crossed.push_back(event);
        }
    }

    const uint32_t entry = _entries;
    for (AnimationEvent& event : crossed) {
        // A receiver may destroy or deactivate the object or change the state, and the remaining
        // events are then dropped.
        if (!IsAlive() || !GetObject()->IsActive() || entry != _entries) return;
        // Set on the copy, as the clip is shared and each animator finds its own target.
        if (!event.objectName.empty()) event.object = FindAnimationTarget(GetObject(), event.objectName);
        if (!CallMethod(GetObject(), event)) LogError("nothing on {} receives {}", GetObject()->Path(), event.name);
    }
}

std::string_view Animator::CurrentState() const {
    return _current ? std::string_view(_current->Name) : std::string_view();
}

std::string_view Animator::NextState() const {
    return _triggered ? std::string_view(_triggered->Name) : std::string_view();
}

float Animator::Length() const {
    // Gives 1 without a clip, the same as a clip's default length, whereas NextLength gives 0 when
    // nothing is pending.
    return _current ? _current->Length : 1;
}

float Animator::NextLength() const {
    return _triggered ? _triggered->Length : 0;
}

}  // namespace corvane
