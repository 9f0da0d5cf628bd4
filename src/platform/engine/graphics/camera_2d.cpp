#include "platform/engine/graphics/camera_2d.h"

#include <utility>

#include "platform/engine/animation/easing.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

// A follow that has come this near its goal, in the screen's pixels, takes the rest of its approach at once. The
// easing alone creeps on for some fifty frames more over the last quarter of a pixel, and each of them moves every quad
// of the view, so that the whole screen is drawn again for a change that hardly shows: the lodging drew 2.5 million
// pixels a frame for a second after each zoom.
constexpr float kSettledPixels = 1.0f / 32;
// An easing has come to rest where this many steps in a row leave it where it is.
constexpr int kStillSteps = 16;
constexpr int kMostSteps = 1000;

}  // namespace

bool IsWithinSettledPixels(float pixels) {
    return pixels <= kSettledPixels;
}

void EaseToRest(const std::function<bool()>& step) {
    for (int still = 0, steps = 0; still < kStillSteps && steps < kMostSteps; ++steps) still = step() ? 0 : still + 1;
}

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
    const Vec3 position = GetObject()->Position();
    Vec2 next = StepTowards(position, goal, seconds);
    const float pixels = GetCamera()->ScreenRect().Size().y;
    const Vec2 left = glm::abs(next - goal) * pixels / (2 * HalfHeight());
    if (next != Vec2(position) && pixels > 0 && IsWithinSettledPixels(glm::max(left.x, left.y))) {
        // The steps that the easing would take over the frames to come, taken now with this frame's length, so that
        // the view rests where it would have come to rest.
        EaseToRest([&] {
            const Vec2 after = StepTowards(next, goal, seconds);
            return std::exchange(next, after) != after;
        });
    }
    GetObject()->SetPosition({next, position.z});
}

Vec2 Camera2D::StepTowards(Vec2 position, Vec2 goal, float seconds) {
    for (int axis = 0; axis < 2; ++axis) {
        if (FollowSmoothness[axis] <= 0) {
            position[axis] = goal[axis];
        } else if (seconds > 0) {
            position[axis] = SmoothDamp(position[axis], goal[axis], _velocity[axis], FollowSmoothness[axis], seconds);
        }
    }
    return Confine(position);
}

}  // namespace corvane
