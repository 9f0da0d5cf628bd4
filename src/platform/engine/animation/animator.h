// Plays one clip of a set at a time, and calls the clips' events on the components of its own object.
// Template: <Animator clips="SetName" play="first state" speed="1" unscaled="false"/>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Pose;

class Animator : public Component {
public:
    static void Describe(Binder<Animator>& b);

    float Speed = 1;
    bool Unscaled = false;

    const Shared<AnimationSet>& Clips() const { return _clips; }
    void SetClips(Shared<AnimationSet> clips);
    Shared<AnimationClip> FindClip(std::string_view state) const;

    // Enters the state of that name at the next update, from its start even if it is the current one. The last trigger
    // set wins; an unknown one is ignored.
    void SetTrigger(std::string_view state);
    void ResetTrigger(std::string_view state);
    void ResetTriggers() { _triggered = nullptr; }
    // Enters the state and shows its pose at once. Events before `normalizedTime` are passed over.
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the first state, finding the animated objects anew.
    void Rebind();
    // Steps by hand; may be called from inside an event.
    void Advance(float seconds);

    // Empty without a clip.
    std::string_view CurrentState() const;
    // The state that a trigger will enter at the next update.
    std::string_view NextState() const;
    const Shared<AnimationClip>& CurrentClip() const { return _current; }
    // One second without a clip, so that waits on it end.
    float Length() const;
    float NextLength() const;
    // Goes on past 1, both in a loop and in a clip that holds its end.
    float NormalizedTime() const { return _time / Length(); }

    // Enabling starts the first state again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(Shared<AnimationClip> clip, float time);
    void ShowPose();
    void FireEvents();

    Shared<AnimationSet> _clips;
    std::string _firstState;
    Shared<AnimationClip> _current;
    Shared<AnimationClip> _triggered;
    std::shared_ptr<Pose> _pose;
    float _time = 0;
    float _firedUntil = 0;
    uint32_t _entries = 0;
    bool _blends = false;
    bool _poseSettled = false;
};

}  // namespace corvane
