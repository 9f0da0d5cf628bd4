/*
 * Simulates the free end of a bone as a damped spring in world space and turns the bone to follow
 * it. Each late update measures the resting tip, moves the simulated tip towards it, and converts
 * the result into a limited angle about z.
 */
#include "platform/engine/animation/spring_bone.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

// Longer steps would make a stiff spring fly apart.
constexpr float kLongestStep = 1.0f / 30;

}  // namespace

REGISTER_COMPONENT(SpringBone);

void SpringBone::Describe(Binder<SpringBone>& b) {
    b.Field("tip", &SpringBone::Tip).Field("stiffness", &SpringBone::Stiffness).Field("damping", &SpringBone::Damping);
    b.Field("maxAngle", &SpringBone::MaxAngle).METHOD(EventReset);
}

void SpringBone::OnCreate() {
    _restRotation = GetObject()->LocalRotation();
}

void SpringBone::EventReset() {
    GetObject()->SetLocalRotation(_restRotation);
    _velocity = Vec3(0);
    // The next LateUpdate then takes the tip from wherever the body is by that time.
    _settled = true;
}

void SpringBone::LateUpdate() {
    Object& bone = *GetObject();
    // Both the resting tip and the angle below are measured in the unswung pose.
    bone.SetLocalRotation(_restRotation);
    const Vec3 restingTip = bone.ToWorld({Tip, 0});
    if (std::exchange(_settled, false)) _tip = restingTip;

    const float step = std::min(Time::Delta(), kLongestStep);
    _velocity += ((restingTip - _tip) * Stiffness - _velocity * Damping) * step;
    const Vec2 swung = bone.ToLocal(_tip + _velocity * step);
    // The signed angle from Tip to the swung point: from (0, -1) to (1, -1) it is 45 degrees,
    // which a MaxAngle of 35 cuts to 35.
    const float angle = std::atan2(Tip.x * swung.y - Tip.y * swung.x, glm::dot(Tip, swung)) * kRadToDeg;
    if (!std::isfinite(angle)) return EventReset();

    bone.SetLocalRotation(_restRotation * FromEuler({0, 0, std::clamp(angle, -MaxAngle, MaxAngle)}));
    // Read back so that the tip stays at the bone's length and within the limit.
    _tip = bone.ToWorld({Tip, 0});
}

}  // namespace corvane
