/*
 * Works out what a press at a screen point would reach, where an object lies on screen and what it
 * says. The registered interfaces, tried in the order they were added, come before the colliders
 * both in the hit test and in placement. Pressable rests on the other queries: it walks the object
 * tree and keeps an object only if a press on the middle of its rectangle comes back to that very
 * object. An interface has to be added before any query that should know its objects.
 */
#include "drive/surface.h"

#include <algorithm>
#include <limits>

#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/physics/physics.h"

namespace corvane::drive {
namespace {

// The nearest collider under the point, as one camera sees it.
Ref<Object> PickThrough(const Camera& camera, Vec2 screen, const Surface::Shows& shows) {
    if (!camera.ScreenRect().Contains(screen)) return nullptr;
    const Ray ray = camera.ScreenPointToRay(screen);
    Ref<Object> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](const Collider& collider, float distance) {
        // Only a strictly nearer collider replaces the current one, so at equal distance a 3D hit,
        // considered first, keeps the press.
        if (!camera.Sees(collider.GetObject()->Layer()) || distance >= nearestDistance) return;
        // Asked last, so a refused collider leaves the nearest one as it was and the press can
        // fall through to what lies behind.
        if (shows && !shows(*collider.GetObject(), camera, screen)) return;
        nearest = collider.GetObject();
        nearestDistance = distance;
    };
    for (const RaycastHit& hit : Physics::RaycastAll(ray)) consider(*hit.collider, hit.distance);
    // A cast of no length finds the 2D colliders at this point. Their depth is measured along the
    // ray instead, to compare with the 3D hits: from z -10 looking along +z, an object at z 5
    // counts as 15 away.
    const Vec3 world = camera.ScreenToWorldPoint({screen, 0});
    for (const RaycastHit& hit : Physics::RaycastAll2D(world, Vec2(0))) {
        consider(*hit.collider, glm::dot(hit.collider->GetObject()->Position() - ray.origin, ray.direction));
    }
    return nearest;
}

std::optional<Rect> Project(const Bounds& bounds, int layer) {
    const Ref<Camera> camera = Camera::ForLayer(layer);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenRect(bounds);
}

}  // namespace

void Surface::AddInterface(HitTest hitTest, Placement placement, Pressability pressability) {
    _interfaces.push_back({std::move(hitTest), std::move(placement), std::move(pressability)});
}

Ref<Object> Surface::HitAt(Vec2 screen) const {
    for (const Interface& interface : _interfaces) {
        if (Ref<Object> hit = interface.hitTest(screen)) return hit;
    }
    // Walked from the back, so a camera later in the list takes the press before an earlier one.
    std::vector<Ref<Camera>> cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        // This camera draws into a texture, so its view is not at these screen points.
        if ((*camera)->TargetTexture) continue;
        if (Ref<Object> hit = PickThrough(**camera, screen, _shows)) return hit;
    }
    return nullptr;
}

std::optional<Rect> Surface::ScreenRect(const Object& object) const {
    for (const Interface& interface : _interfaces) {
        if (std::optional<Rect> rect = interface.placement(object)) return rect;
    }
    // An enabled collider settles the answer, even when no camera shows its layer; the renderer is
    // tried only without one.
    if (const Ref<Collider> collider = object.Get<Collider>(); collider && collider->IsEnabled())
        return Project(collider->GetBounds(), object.Layer());
    if (const Ref<Renderer> renderer = object.Get<Renderer>()) return Project(renderer->GetBounds(), object.Layer());
    return std::nullopt;
}

std::string Surface::Caption(const Object& object) const {
    for (const CaptionReader& reader : _captions) {
        if (std::string caption = reader(object); !caption.empty()) return caption;
    }
    return {};
}

bool Surface::TakesPresses(const Object& object) const {
    const Ref<Collider> collider = object.Get<Collider>();
    if (collider && collider->IsEnabled()) return true;
    return std::ranges::any_of(_interfaces, [&](const Interface& interface) { return interface.pressability(object); });
}

Ref<Object> Surface::PressTarget(const Ref<Object>& object) const {
    for (Ref<Object> candidate = object; candidate; candidate = candidate->Parent()) {
        if (TakesPresses(*candidate)) return candidate;
    }
    // With nothing above it that takes presses, the object itself comes back, so the result is
    // null only for a null input.
    return object;
}

Refs<Object> Surface::Pressable() const {
    Refs<Object> found;
    const auto reachable = [&](const Object& object) {
        const std::optional<Rect> rect = ScreenRect(object);
        // Identity is compared, so an object whose middle is covered, even by its own child, is
        // left out.
        return rect && !rect->IsEmpty() && HitAt(rect->Center()).Get() == &object;
    };
    const std::function<void(const Object&)> visit = [&](const Object& object) {
        // An inactive object cuts off its whole subtree.
        if (!object.IsActive()) return;
        if (TakesPresses(object) && reachable(object)) found.emplace_back(const_cast<Object*>(&object));
        for (const auto& child : object.OwnedChildren()) visit(*child);
    };
    for (const Ref<Object>& root : Object::Roots()) visit(*root);
    return found;
}

}  // namespace corvane::drive
