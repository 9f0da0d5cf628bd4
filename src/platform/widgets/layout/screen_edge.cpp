/*
 * Works out the object's place, or with Stretch its panel's clipped area, from values remembered
 * at rest, so that the shift does not add up from frame to frame. Shift measures it in the root's
 * units and ShiftIn converts it for the space in which it is applied.
 */
#include "platform/widgets/layout/screen_edge.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(ScreenEdge);

void ScreenEdge::Describe(Binder<ScreenEdge>& b) {
    b.Field("side", &ScreenEdge::Side).Field("stretch", &ScreenEdge::Stretch);
}

void ScreenEdge::OnCreate() {
    _rest = GetObject()->LocalPosition();
}

Vec2 ScreenEdge::Shift() const {
    const UIRoot* root = UIRoot::Of(*GetObject());
    if (!root) return Vec2(0);
    // With a design of 1280 by 720 and 1280 by 960 visible, extra is (0, 120); a side whose pivot
    // point is (0.5, 1) gives a shift of (0, 120). A view smaller than the design gives none.
    const Vec2 extra = glm::max(root->VisibleSize() - root->DesignSize, Vec2(0)) * 0.5f;
    const Vec2 towards = (Widget::PivotPointOf(Side) - Vec2(0.5f)) * 2.0f;
    return extra * towards;
}

Vec2 ScreenEdge::ShiftIn(const Object& target) const {
    // The shift is in the root's units.
    const Object& space = *UIRoot::Of(*GetObject())->GetObject();
    // Subtracting two converted points cancels the spaces' offset and leaves the shift alone.
    const Vec3 from = target.ToLocal(space.ToWorld(Vec3(0)));
    const Vec3 to = target.ToLocal(space.ToWorld(Vec3(Shift(), 0)));
    return Vec2(to - from);
}

void ScreenEdge::LateUpdate() {
    const Ref<Object> parent = GetObject()->Parent();
    if (!parent || !UIRoot::Of(*GetObject())) return;
    if (Stretch) {
        // The clipped area is in the object's own units; its far edge moves by the shift, its near one stays.
        const Ref<Panel> panel = GetObject()->Get<Panel>();
        if (!panel) return;
        if (!_restClip) _restClip = {panel->ClipSize, panel->ClipOffset};
        const Vec2 grow = ShiftIn(*GetObject());
        // A height of 800 and a shift of -100 give a height of 900 and an offset 50 lower: the top
        // edge stays and the bottom one drops by 100.
        const Vec2 size = _restClip->first + glm::abs(grow), offset = _restClip->second + grow * 0.5f;
        // Spares the panel a rebuild on frames where nothing changed.
        if (size == panel->ClipSize && offset == panel->ClipOffset) return;
        panel->ClipSize = size;
        panel->ClipOffset = offset;
        panel->RebuildAll();
        return;
    }
    const Vec3 placed = _rest + Vec3(ShiftIn(*parent), 0);
    if (placed != GetObject()->LocalPosition()) GetObject()->SetLocalPosition(placed);
}

}  // namespace corvane
