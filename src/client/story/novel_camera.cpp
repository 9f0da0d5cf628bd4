/*
 * Eases the camera's object towards the average position of the active targets, and its
 * orthographic size towards one that fits them. Update takes one Ease step a frame and, once
 * little is left to see, runs the remaining steps at once. FindAveragePosition has to come before
 * FindRequiredSize, which measures from m_DesiredPosition. The move and zoom velocities carry over
 * between frames, so each step continues the last.
 */
#include "client/story/novel_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/camera_2d.h"

namespace corvane {

REGISTER_COMPONENT(DialogNovelCameraControl);

void DialogNovelCameraControl::Describe(Binder<DialogNovelCameraControl>& b) {
    b.OPTIONAL(m_DampTime).OPTIONAL(m_ScreenEdgeBuffer).OPTIONAL(m_MinSize).OPTIONAL(m_Camera);
}

void DialogNovelCameraControl::OnCreate() {
    if (!m_Camera) m_Camera = GetObject()->GetInChildren<Camera>(Search::All);
}

// The zoom flag and damping time of the latest call hold for all targets. An object added twice
// weighs twice in the average.
void DialogNovelCameraControl::AddTarget(const Ref<Object>& target, bool zoom, float dampTime) {
    m_Targets.push_back(target);
    ZoomCan = zoom;
    m_DampTime = dampTime;
}

void DialogNovelCameraControl::ClearTarget() {
    m_Targets.clear();
    ZoomCan = false;
    m_DampTime = 0.1f;
}

void DialogNovelCameraControl::FindAveragePosition() {
    Vec3 sum{0};
    int count = 0;
    for (const Ref<Object>& target : m_Targets) {
        if (!target || !target->IsActive()) continue;
        sum += target->Position();
        ++count;
    }
    // Targets at x 2 and 6 give 4. With none active the goal is the origin in x and y, and the
    // camera keeps its own depth in either case.
    Vec3 average = count ? sum / static_cast<float>(count) : Vec3(0);
    average.z = GetObject()->Position().z;
    m_DesiredPosition = average;
}

float DialogNovelCameraControl::FindRequiredSize() const {
    const Vec3 desiredLocal = GetObject()->ToLocal(m_DesiredPosition);
    const float aspect = m_Camera ? m_Camera->Aspect() : 16.0f / 9;
    float size = 0;
    for (const Ref<Object>& target : m_Targets) {
        if (!target || !target->IsActive()) continue;
        const Vec3 offset = GetObject()->ToLocal(target->Position()) - desiredLocal;
        // Orthographic size is half the view's height, so a sideways offset is divided by the
        // aspect. At 16:9, offsets of 8 across and 3 up need 4.5 and 3; 4.5 plus the default
        // margin of 4 gives 8.5, above the minimum of 6.5.
        size = std::max({size, std::abs(offset.y), std::abs(offset.x) / aspect});
    }
    return std::max(size + m_ScreenEdgeBuffer, m_MinSize);
}

void DialogNovelCameraControl::Update() {
    if (m_Targets.empty()) {
        GetObject()->SetPosition(Vec3(0));
        if (m_Camera) m_Camera->OrthographicSize = kRestSize;
        return;
    }
    const float delta = Time::Delta();
    // Ease runs first because it refreshes the goals that PixelsLeft measures against. The camera
    // check must precede PixelsLeft, which uses m_Camera without testing it.
    if (Ease(delta) && m_Camera && IsWithinSettledPixels(PixelsLeft())) {
        // The steps that the easing would take over the frames to come, taken now with this frame's length, so that
        // the view rests where it would have: a pan over a wide background ends in a second and more of steps under a
        // pixel, each drawing the whole screen again.
        EaseToRest([&] { return Ease(delta); });
    }
}

bool DialogNovelCameraControl::Ease(float delta) {
    const Vec3 position = GetObject()->Position();
    const float size = m_Camera ? m_Camera->OrthographicSize : 0;
    FindAveragePosition();
    GetObject()->SetPosition(SmoothDamp(position, m_DesiredPosition, m_MoveVelocity, m_DampTime, delta));
    if (m_Camera) {
        const float goal = ZoomCan ? FindRequiredSize() : kUnzoomedSize;
        m_Camera->OrthographicSize = SmoothDamp(size, goal, m_ZoomSpeed, m_DampTime, delta);
        m_SizeGoal = goal;
    }
    return GetObject()->Position() != position || (m_Camera && m_Camera->OrthographicSize != size);
}

float DialogNovelCameraControl::PixelsLeft() const {
    const float size = m_Camera->OrthographicSize;
    const float pixels = m_Camera->ScreenRect().Size().y;
    if (pixels <= 0 || size <= 0) return std::numeric_limits<float>::infinity();
    // The view is twice the size high: 1080 pixels at size 5 make 108 pixels a unit.
    const float perUnit = pixels / (2 * size);
    const Vec3 apart = glm::abs(GetObject()->Position() - m_DesiredPosition);
    // A change of size moves most what is at the screen's edge, half the view's width from its middle.
    const float zoom = std::abs(size - m_SizeGoal) * std::max(m_Camera->Aspect(), 1.0f);
    return std::max({apart.x, apart.y, zoom}) * perUnit;
}

bool DialogNovelCameraControl::GetDesiredPosition() const {
    Vec3 apart = GetObject()->Position() - m_DesiredPosition;
    apart.y = 0;
    // The squared distance is compared, so the limit is about 0.003 units.
    return apart.x * apart.x + apart.z * apart.z < 0.00001f;
}

// Jumps straight to the framing without easing; the position is set first, then the size is
// measured from there.
void DialogNovelCameraControl::SetStartPositionAndSize() {
    FindAveragePosition();
    GetObject()->SetPosition(m_DesiredPosition);
    if (m_Camera) m_Camera->OrthographicSize = FindRequiredSize();
}

}  // namespace corvane
