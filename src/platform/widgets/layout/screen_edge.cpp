#include "platform/widgets/layout/screen_edge.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(ScreenEdge);

void ScreenEdge::Describe(Binder<ScreenEdge>& b) {
    b.Field("side", &ScreenEdge::Side);
}

void ScreenEdge::OnCreate() {
    _rest = GetObject()->LocalPosition();
}

Vec2 ScreenEdge::Shift() const {
    const UIRoot* root = UIRoot::Of(*GetObject());
    if (!root) return Vec2(0);
    const Vec2 extra = glm::max(root->VisibleSize() - root->DesignSize, Vec2(0)) * 0.5f;
    const Vec2 towards = (Widget::PivotPointOf(Side) - Vec2(0.5f)) * 2.0f;
    return extra * towards;
}

void ScreenEdge::LateUpdate() {
    const Ref<Object> parent = GetObject()->Parent();
    const UIRoot* root = UIRoot::Of(*GetObject());
    if (!parent || !root) return;
    // The shift is in the root's units; the object moves in its parent's.
    const Object& space = *root->GetObject();
    const Vec3 from = parent->ToLocal(space.ToWorld(Vec3(0)));
    const Vec3 to = parent->ToLocal(space.ToWorld(Vec3(Shift(), 0)));
    const Vec3 placed = _rest + Vec3(Vec2(to - from), 0);
    if (placed != GetObject()->LocalPosition()) GetObject()->SetLocalPosition(placed);
}

}  // namespace corvane
