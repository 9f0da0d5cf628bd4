/*
 * Centres a camera on a box and sets its zoom from the box's size. Both forms of Zoom end in Frame
 * with the creature's bounds; the target is kept, so the form without an argument fits the same
 * creature again and does nothing while there is none.
 */
#include "client/battle/hud/sprite_pixel_perfect.h"

#include <algorithm>
#include <cmath>

#include "client/battle/creatures/creature.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {

REGISTER_COMPONENT(SpritePixelPerfect);

namespace {

// 360 / pi: twice a half-angle in radians, in degrees.
constexpr float kTwiceInDegrees = 114.59156f;

}  // namespace

void SpritePixelPerfect::Describe(Binder<SpritePixelPerfect>& b) {
    b.OPTIONAL(m_ScreenEdgeBuffer).OPTIONAL(m_OneTargetScreenEdgeBuffer).OPTIONAL(cameraDistance);
}

void SpritePixelPerfect::OnCreate() {
    m_Camera = GetObject()->Get<Camera>();
    m_DefaultPos = GetObject()->Position();
}

void SpritePixelPerfect::Zoom(const Ref<Creature>& creature) {
    m_Targets = creature;
    Zoom();
}

void SpritePixelPerfect::Zoom() {
    if (m_Targets) Frame(m_Targets->GetBoundBox());
}

void SpritePixelPerfect::Frame(const Bounds& box) {
    if (!m_Camera) m_Camera = GetObject()->Get<Camera>();
    if (!m_Camera) return;
    bounds = box;
    const Vec3 centre = box.Center();
    const Vec3 at{centre.x, centre.y, GetObject()->Position().z};
    GetObject()->SetPosition(at);
    const float aspect = m_Camera->Aspect();
    if (!m_Camera->Orthographic) {
        const float diagonal = glm::length(box.max - box.min);
        const float distance = glm::length(centre - at);
        // With no distance or aspect to divide by, the field of view stays as it was, though the
        // camera has already moved.
        if (distance <= 0 || aspect <= 0) return;
        // A diagonal of 10 seen from 10 away at aspect 1 gives atan(0.5) doubled, about 53.1
        // degrees, plus the buffer of 6.
        m_Camera->FieldOfView =
            std::atan(diagonal * 0.5f / (distance * aspect)) * kTwiceInDegrees + m_OneTargetScreenEdgeBuffer;
        return;
    }
    const float wide = aspect > 0 ? aspect : 1;
    // The size is half the visible height, so widths are divided by the aspect first. A box 8 wide
    // and 2 high at aspect 2 needs max(1, 4 / 2) = 2, and the margin makes it 2.5.
    m_Camera->OrthographicSize = std::max({0.0f, std::abs(box.max.y - at.y), std::abs(box.max.x - at.x) / wide,
                                           std::abs(box.min.y - at.y), std::abs(box.min.x - at.x) / wide}) +
                                 0.5f;
}

}  // namespace corvane
