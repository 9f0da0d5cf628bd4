/*
 * Solves for the distance at which a half-line meets a plane or a box, counted in multiples of the
 * direction, so it is a true length only for a unit direction.
 */
#include "platform/engine/physics/ray.h"

#include <limits>

namespace corvane {
namespace {

constexpr float kParallel = 1e-8f;

}  // namespace

std::optional<float> Ray::HitPlane(Vec3 pointOnPlane, Vec3 normal) const {
    const float approach = glm::dot(direction, normal);
    if (std::abs(approach) < kParallel) return std::nullopt;
    const float distance = glm::dot(pointOnPlane - origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::optional<float> Ray::HitBox(const Bounds& box) const {
    // Each axis narrows the stretch inside the box: stretches of 2 to 5, 1 to 4 and 0 to 9 leave 2
    // to 4, a hit at 2. Starting at 0 rules out what lies behind the origin.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < kParallel) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        const float toMin = (box.min[axis] - origin[axis]) / direction[axis];
        const float toMax = (box.max[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(toMin, toMax));
        leave = std::min(leave, std::max(toMin, toMax));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace corvane
