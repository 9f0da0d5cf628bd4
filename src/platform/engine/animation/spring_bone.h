// Makes hair, cables and cloth swing: the object turns about z so that its tip lags behind the body and springs back.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

// It owns the object's rotation, so clips should turn the parent instead.
class SpringBone : public Component {
public:
    static void Describe(Binder<SpringBone>& b);

    // The free end, in the object's space.
    Vec2 Tip{0, -1};
    float Stiffness = 90;
    float Damping = 9;
    // Degrees to either side of the resting pose.
    float MaxAngle = 35;

    // Back to the resting pose, at rest: for when the body has jumped to a new place.
    void EventReset();

    void OnCreate() override;
    void OnEnable() override { EventReset(); }
    void LateUpdate() override;

private:
    Quat _restRotation = kNoRotation;
    // In the world.
    Vec3 _tip{0};
    Vec3 _velocity{0};
    bool _settled = true;
};

}  // namespace corvane
