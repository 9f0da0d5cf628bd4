/*
 * Converts between world, viewport and screen points, and picks and orders the running cameras.
 * The conversions share HalfExtentAt, which gives the size of the view at a distance, so that
 * points, rays and the clip matrix agree for both kinds of projection. Viewport points run from 0
 * to 1 across ScreenRect, which is itself a part of the screen or of the target texture.
 */
#include "platform/engine/graphics/camera.h"

#include <limits>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

// A perspective projection needs a near plane in front of the camera, while NearClip may be
// negative, as it is by default.
constexpr float kNearestPerspectiveClip = 0.1f;
constexpr float kSmallestExtent = 1e-5f;
// At 180 degrees the half angle would reach 90, where the tangent has no bound.
constexpr float kWidestFieldOfView = 179;

}  // namespace

REGISTER_COMPONENT(Camera);

void Camera::Describe(Binder<Camera>& b) {
    b.Field("orthographic", &Camera::Orthographic).Field("size", &Camera::OrthographicSize);
    b.Field("fieldOfView", &Camera::FieldOfView).Field("near", &Camera::NearClip).Field("far", &Camera::FarClip);
    b.Field("depth", &Camera::Depth).Field("mask", &Camera::CullingMask).Field("clear", &Camera::Clear);
    b.Field("background", &Camera::BackgroundColor).Property("viewport", &Camera::SetViewport);
    b.Field("sortAxis", &Camera::SortAxis).Field("main", &Camera::IsMain).Field("target", &Camera::TargetTexture);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : Running()) {
        if (camera->IsMain) return camera;
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    Refs<Camera> cameras;
    for (Camera* camera : Running()) cameras.emplace_back(camera);
    // False sorts before true, so cameras with a target texture come first, then lower depths.
    // Equal ones keep the order of Running().
    std::ranges::stable_sort(
        cameras, {}, [](const Ref<Camera>& camera) { return std::pair(!camera->TargetTexture, camera->Depth); });
    return cameras;
}

Ref<Camera> Camera::ForLayer(int layer) {
    Ref<Camera> topmost;
    for (const Ref<Camera>& camera : All()) {
        // All() is in drawing order, so the last match is the one on top.
        if (camera->Sees(layer)) topmost = camera;
    }
    return topmost;
}

Vec2 Camera::TargetSize() const {
    return TargetTexture ? TargetTexture->Size() : Screen::Size();
}

Rect Camera::ScreenRect() const {
    return {Viewport.min * TargetSize(), Viewport.max * TargetSize()};
}

Rect Camera::PixelRect() const {
    return TargetTexture ? TargetTexture->OnGpuRect(ScreenRect()) : ScreenRect();
}

float Camera::Aspect() const {
    const Rect rect = ScreenRect();
    // An empty viewport has no ratio; 1 avoids dividing by a zero height.
    return rect.IsEmpty() ? 1 : rect.Size().x / rect.Size().y;
}

Vec3 Camera::Forward() const {
    return GetObject()->Rotation() * Vec3(0, 0, 1);
}

float Camera::Near() const {
    return Orthographic ? NearClip : std::max(NearClip, kNearestPerspectiveClip);
}

Vec2 Camera::HalfExtentAt(float distance) const {
    const float halfAngle = std::min(FieldOfView, kWidestFieldOfView) * kDegToRad / 2;
    const float half = Orthographic ? OrthographicSize : distance * std::tan(halfAngle);
    // The extent is a divisor in WorldToViewportPoint, so it must not be zero, as it would be at
    // distance 0 in perspective. Its sign is kept otherwise: behind a perspective camera it is
    // negative and x and y come out mirrored, which callers can tell by z.
    return Vec2(Aspect(), 1) * (std::abs(half) < kSmallestExtent ? kSmallestExtent : half);
}

Mat4 Camera::WorldToClip() const {
    // The inverse of the object's placement: move by the negated position, then turn back. The
    // conjugate inverts a rotation of unit length, and the object's scale plays no part.
    const Mat4 view = glm::translate(glm::mat4_cast(glm::conjugate(GetObject()->Rotation())), -GetObject()->Position());
    const Vec2 half = HalfExtentAt(Near());
    if (Orthographic) return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, Near(), FarClip) * view;
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, Near(), FarClip) * view;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 seen = glm::conjugate(GetObject()->Rotation()) * (world - GetObject()->Position());
    // With OrthographicSize 5 and aspect 2 the half extent is (10, 5), so a point 5 to the right
    // of the centre gets x = 5 / 10 * 0.5 + 0.5 = 0.75.
    return {Vec2(seen) / HalfExtentAt(seen.z) * 0.5f + 0.5f, seen.z};
}

Rect Camera::WorldToScreenRect(const Bounds& world) const {
    // Starts inside out, so that the first corner sets both ends.
    Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks min or max on one axis: corner 5 has the greatest x and z
        // and the least y.
        const Vec3 point{corner & 1 ? world.max.x : world.min.x, corner & 2 ? world.max.y : world.min.y,
                         corner & 4 ? world.max.z : world.min.z};
        const Vec2 screen(WorldToScreenPoint(point));
        rect = rect.Union({screen, screen});
    }
    return rect;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Undoes WorldToViewportPoint: x = 0.75 with a half width of 10 gives (1.5 - 1) * 10 = 5.
    const Vec3 seen((Vec2(viewport) * 2.0f - 1.0f) * HalfExtentAt(viewport.z), viewport.z);
    return GetObject()->Position() + GetObject()->Rotation() * seen;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect rect = ScreenRect();
    return {rect.min + Vec2(viewport) * rect.Size(), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect rect = ScreenRect();
    // The lower bound keeps an empty viewport from dividing by zero.
    return {(Vec2(screen) - rect.min) / glm::max(rect.Size(), kSmallestExtent), screen.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorldPoint({screen, std::max(Near(), 0.0f)});
    if (Orthographic) return {origin, Forward()};
    // Perspective rays spread, so the direction comes from the same screen point on the far plane;
    // orthographic rays all run along Forward().
    return {origin, Normalized(ScreenToWorldPoint({screen, FarClip}) - origin)};
}

void Camera::Render() {
    Require(TargetTexture, "Only a camera with a target texture draws on request");
    DrawCamera(*this, TargetTexture.get());
}

}  // namespace corvane
