/*
 * Casts rays against the running colliders and returns the hits nearest first. Solid and flat
 * colliders are searched separately through the same Cast, which leaves the measuring of each box
 * to DistanceTo.
 */
#include "platform/engine/physics/physics.h"

#include <glm/matrix.hpp>

#include "platform/engine/core/object.h"

namespace corvane {
namespace {

std::optional<float> DistanceTo(const Collider& collider, const Ray& ray) {
    Mat4 toWorld = collider.GetObject()->WorldMatrix();
    // Flat art is often given no depth scale, which must not make it unpickable.
    if (collider.IsFlat() || Vec3(toWorld[2]) == Vec3(0)) toWorld[2] = {0, 0, 1, 0};
    // Flattens the collider onto z = 0, the plane in which RaycastAll2D sends its rays, whatever
    // depth its object has.
    if (collider.IsFlat()) toWorld[0].z = toWorld[1].z = toWorld[3].z = 0;
    // A box scaled to nothing in width or height has no inverse and counts as missed.
    if (glm::determinant(toWorld) == 0) return std::nullopt;

    // The direction is left unnormalised, so that distances along it stay those of the world.
    const Mat4 toLocal = glm::inverse(toWorld);
    // At a scale of 2, a direction of length 1 becomes 0.5 in the box's space, so one local unit
    // still measures 2.
    return Ray{toLocal * Vec4(ray.origin, 1), toLocal * Vec4(ray.direction, 0)}.HitBox(collider.LocalBounds());
}

std::vector<RaycastHit> Cast(Ray ray, float maxDistance, int layerMask, bool flat) {
    ray.direction = Normalized(ray.direction);
    std::vector<RaycastHit> hits;
    for (Collider* collider : Collider::Running()) {
        // Bit n of the mask stands for layer n: a mask of 8 lets only layer 3 through.
        if (collider->IsFlat() != flat || (layerMask >> collider->GetObject()->Layer() & 1) == 0) continue;
        const std::optional<float> distance = DistanceTo(*collider, ray);
        if (distance && *distance <= maxDistance) hits.push_back({collider, ray.PointAt(*distance), *distance});
    }
    // Hits at equal distances keep the order in which the colliders were visited.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Cast(ray, maxDistance, layerMask, false);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> Physics::RaycastAll2D(Vec2 origin, Vec2 direction, float maxDistance, int layerMask) {
    return Cast({{origin, 0}, {direction, 0}}, maxDistance, layerMask, true);
}

}  // namespace corvane
