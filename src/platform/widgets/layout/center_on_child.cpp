/*
 * Moves the object itself and leaves its children where they are: the place that centres a child
 * is that child's local offset, negated along the axis. CenterOn records the child and either
 * jumps or leaves the moving to Update, which works out the target afresh each frame and so
 * follows a child that shifts mid-glide.
 */
#include "platform/widgets/layout/center_on_child.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(CenterOnChild);

void CenterOnChild::Describe(Binder<CenterOnChild>& b) {
    b.Field("axis", &CenterOnChild::Axis).Field("glideSeconds", &CenterOnChild::GlideSeconds);
}

Vec3 CenterOnChild::PlaceFor(const Object& child) const {
    Vec3 at = GetObject()->LocalPosition();
    const Vec3 offset = child.LocalPosition();
    if (Axis == Arrangement::Vertical) {
        at.y = -offset.y;
    } else {
        at.x = -offset.x;
    }
    return at;
}

void CenterOnChild::CenterOn(const Ref<Object>& child, bool instant) {
    if (!child || !child->IsUnder(GetObject())) return;
    _centered = child;
    _gliding = !instant && GlideSeconds > 0;
    if (!_gliding) GetObject()->SetLocalPosition(PlaceFor(*child));
}

// Each frame covers a share of the way left, so that a glide of GlideSeconds ends within a unit of its place.
void CenterOnChild::Update() {
    if (!_gliding || !_centered) return;
    const Vec3 target = PlaceFor(*_centered);
    const Vec3 at = GetObject()->LocalPosition();
    // With GlideSeconds 0.15 and a frame of 0.015 s the share is 0.015 * 5 / 0.15 = 0.5, half of
    // the way left. The clamp keeps a long frame from overshooting.
    const float share = std::clamp(Time::RealDelta() * 5.0f / GlideSeconds, 0.0f, 1.0f);
    const Vec3 next = at + (target - at) * share;
    if (glm::length(target - next) < 0.5f) {
        GetObject()->SetLocalPosition(target);
        _gliding = false;
        return;
    }
    GetObject()->SetLocalPosition(next);
}

}  // namespace corvane
