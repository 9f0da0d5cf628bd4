// Casts rays against the enabled colliders.
#pragma once

#include <limits>
#include <vector>

#include "platform/engine/physics/collider.h"

namespace corvane {

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    float distance = 0;
};

class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = ~0;

    // Every BoxCollider on the ray, nearest first. Bit n of the mask stands for layer n.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                              int layerMask = kAllLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                             int layerMask = kAllLayers);
    // The same for BoxCollider2D. Without a direction it finds those that hold the origin.
    static std::vector<RaycastHit> RaycastAll2D(Vec2 origin, Vec2 direction, float maxDistance = kUnlimited,
                                                int layerMask = kAllLayers);
};

}  // namespace corvane
