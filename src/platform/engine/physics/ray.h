// A half-line in space.
#pragma once

#include <optional>

#include "platform/engine/core/math.h"

namespace corvane {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
    // How far along the ray it meets the plane or enters the box (0 from inside), if it does.
    std::optional<float> HitPlane(Vec3 pointOnPlane, Vec3 normal) const;
    std::optional<float> HitBox(const Bounds& box) const;
};

}  // namespace corvane
