// The bridge between a battle creature and its model's animator: which animation plays and which clips the model has,
// what its clips' events say, and the hit counts of the ready skill. This header holds what the battle flow and the
// creatures ask of it; the presentation's owner implements it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class BoxCollider;
class Creature;

class CreatureAnimator : public Component {
public:
    virtual eAndroidAnimationType GetCurrentAnimType() const = 0;
    virtual bool IsCurrentPlay(eAndroidAnimationType type) const = 0;
    // The animation the animator is blending into.
    virtual bool IsNextPlay(eAndroidAnimationType type) const = 0;
    // Whether the model has a clip for that animation.
    virtual bool HasClip(eAndroidAnimationType type) const = 0;
    virtual void HideSelfEffect() = 0;

    // Plays a type that has a clip, by its trigger.
    virtual void PlayAnimation(eAndroidAnimationType type, bool reset) = 0;
    virtual void SetTrigger(std::string_view trigger, bool reset) = 0;
    // Advances the model's animator at once by this frame's time.
    virtual void UpdateAnim() = 0;
    virtual void SetCreature(const Ref<Creature>& creature) = 0;
    // The clip of a type, or none; its event list may be read and added to.
    virtual Shared<AnimationClip> GetClip(eAndroidAnimationType type) const = 0;
    virtual float GetCurAnimLength() const = 0;
    // The current state's normalised time is at least 0.99.
    virtual bool EndAnimationDone() const = 0;
    // Hits that the ready skill's clip deals each target: counted events, shot counts, melee hits (zero when none).
    virtual int EventThrowCount() const = 0;
    virtual int ThrowCount() const = 0;
    virtual int MeleeAttackCount() const = 0;
    // Every target of the creature hears that the skill is over.
    virtual void EventSkillEnd() = 0;
    // Whether the creature takes its pick box from the model's own collider, and that collider.
    virtual bool ColliderArt() const = 0;
    virtual Ref<corvane::BoxCollider> BoxCollider() const = 0;

    // Event queries on the clip of a type; 0 or empty without a clip or such an event.
    // The time of the last event of that name.
    float GetEventTime(eAndroidAnimationType type, std::string_view name) const {
        const std::optional<AnimationEvent> event = LastEvent(type, name);
        return event ? event->time : 0;
    }
    int GetEventCount(eAndroidAnimationType type, std::string_view name) const {
        const Shared<AnimationClip> clip = GetClip(type);
        if (!clip) return 0;
        int count = 0;
        for (const AnimationEvent& event : clip->Events) count += event.name == name ? 1 : 0;
        return count;
    }
    // The text of the last event of that name.
    std::string GetEventString(eAndroidAnimationType type, std::string_view name) const {
        const std::optional<AnimationEvent> event = LastEvent(type, name);
        return event ? event->text : std::string();
    }

private:
    std::optional<AnimationEvent> LastEvent(eAndroidAnimationType type, std::string_view name) const {
        const Shared<AnimationClip> clip = GetClip(type);
        if (!clip) return std::nullopt;
        for (auto event = clip->Events.rbegin(); event != clip->Events.rend(); ++event) {
            if (event->name == name) return *event;
        }
        return std::nullopt;
    }
};

}  // namespace corvane
