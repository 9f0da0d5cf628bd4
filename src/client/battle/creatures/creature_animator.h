// The bridge between a battle creature and its model's animator: which animation plays and which clips the model has.
// This header holds what the battle flow asks of it; the presentation's owner implements it.
#pragma once

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/component.h"

namespace corvane {

class CreatureAnimator : public Component {
public:
    virtual eAndroidAnimationType GetCurrentAnimType() const = 0;
    virtual bool IsCurrentPlay(eAndroidAnimationType type) const = 0;
    // The animation the animator is blending into.
    virtual bool IsNextPlay(eAndroidAnimationType type) const = 0;
    // Whether the model has a clip for that animation.
    virtual bool HasClip(eAndroidAnimationType type) const = 0;
    virtual void HideSelfEffect() = 0;
};

}  // namespace corvane
