#include "platform/engine/graphics/camera_2d.h"

#include "platform/engine/animation/easing.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(Camera2D);

void Camera2D::Describe(Binder<Camera2D>& b) {
    b.Optional("target", &Camera2D::Target).Field("smoothness", &Camera2D::FollowSmoothness);
    b.Property("limits", &Camera2D::SetLimits);
}

Ref<Camera> Camera2D::GetCamera() const {
    return GetObject()->Get<Camera>();
}

void Camera2D::SetHalfHeight(float halfHeight) {
    StopAllRoutines();
    GetCamera()->OrthographicSize = halfHeight;
}

void Camera2D::Zoom(float amount, float seconds) {
    if (seconds <= 0) return SetHalfHeight(HalfHeight() + amount);
    StopAllRoutines();
    StartRoutine(RunZoom(HalfHeight(), HalfHeight() + amount, seconds));
}

Routine Camera2D::RunZoom(float from, float to, float seconds) {
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        GetCamera()->OrthographicSize = Lerp(from, to, Eased(Ease::InOutSine, Clamp01(elapsed / seconds)));
    }
}

Vec2 Camera2D::Confine(Vec2 center) const {
    if (Limits.IsEmpty()) return center;
    const Vec2 halfView = Vec2(GetCamera()->Aspect(), 1) * HalfHeight();
    const Vec2 play = glm::max(Limits.Size() * 0.5f - halfView, 0.0f);
    return glm::clamp(center, Limits.Center() - play, Limits.Center() + play);
}

void Camera2D::LateUpdate() {
    Follow(Time::Delta());
}

// A screen may aim the camera and freeze it within one frame; it must freeze where it was aimed.
void Camera2D::OnDisable() {
    if (FollowSmoothness == Vec2(0) && GetCamera()) Follow(0);
}

void Camera2D::Follow(float seconds) {
    if (!Target) return;
    const Vec2 goal = Confine(Target->Position());
    Vec3 position = GetObject()->Position();
    for (int axis = 0; axis < 2; ++axis) {
        if (FollowSmoothness[axis] <= 0) {
            position[axis] = goal[axis];
        } else if (seconds > 0) {
            position[axis] = SmoothDamp(position[axis], goal[axis], _velocity[axis], FollowSmoothness[axis], seconds);
        }
    }
    GetObject()->SetPosition({Confine(position), position.z});
}

}  // namespace corvane
