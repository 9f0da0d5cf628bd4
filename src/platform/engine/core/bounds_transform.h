// Moves boxes between spaces.
#pragma once

#include "platform/engine/core/math.h"

namespace corvane {

// The smallest upright box around the transformed one.
inline Bounds Transformed(const Bounds& box, const Mat4& matrix) {
    Vec3 size(0);
    for (int axis = 0; axis < 3; ++axis) size += glm::abs(Vec3(matrix[axis])) * box.Size()[axis];
    return Bounds::Around(matrix * Vec4(box.Center(), 1), size);
}

}  // namespace corvane
