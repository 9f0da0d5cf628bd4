/*
 * Steps values towards targets and converts between quaternions and Euler angles in degrees.
 * ToEuler reads its angles out of the matrix that FromEuler's turn order produces, so the two must
 * change together.
 */
#include "platform/engine/core/math.h"

#include <glm/gtc/quaternion.hpp>

namespace corvane {

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division finite when `smoothTime` is 0.
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = from - to;
    // This is the exact solution of a critically damped spring, not a small-step estimate, so for
    // a resting target the path hardly depends on the frame rate.
    const float push = (velocity + stiffness * offset) * deltaTime;
    velocity = (velocity - stiffness * push) * decay;
    return to + (offset + push) * decay;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    for (int axis = 0; axis < 3; ++axis)
        from[axis] = SmoothDamp(from[axis], to[axis], velocity[axis], smoothTime, deltaTime);
    return from;
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3(0);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = degrees * kDegToRad;
    const Quat roll = glm::angleAxis(angles.z, Vec3(0, 0, 1));
    if (angles.x == 0 && angles.y == 0) return roll;
    return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) * roll;
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    Vec3 angles(std::asin(std::clamp(-m[2][1], -1.0f, 1.0f)), 0, 0);
    // Close to straight up or down, y and z turn about the same axis, so y takes the whole turn
    // and z stays 0.
    if (std::abs(m[2][1]) < 0.99999f) {
        angles.y = std::atan2(m[2][0], m[2][2]);
        angles.z = std::atan2(m[0][1], m[1][1]);
    } else {
        angles.y = std::atan2(-m[0][2], m[0][0]);
    }
    angles *= kRadToDeg;
    // -90 becomes 270, but rounding noise such as -0.00005 becomes 0.00005 rather than almost 360.
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = angles[axis] < -1e-4f ? angles[axis] + 360 : std::abs(angles[axis]);
    return angles;
}

}  // namespace corvane
