/*
 * Gives widgets their drawing depth, fade and clip area through a chain of nested panels. The
 * Final methods walk from a panel up through ParentPanel and combine what they find on the way.
 * Changes of depth and panels coming or going raise a shared order version, which UIRoot compares
 * to decide whether to sort again. The clip helpers work in the panel's own space, while FinalClip
 * and IsVisible work in the world's.
 */
#include "platform/widgets/core/panel.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/widget.h"

namespace corvane {
namespace {

// The world's x-y box around a rectangle of an object's space.
Rect ToWorld(const Object& object, const Rect& area) {
    const Vec2 a(object.ToWorld(Vec3(area.min, 0)));
    const Vec2 b(object.ToWorld(Vec3(area.max, 0)));
    // A negative scale swaps the corners, so they are put in order again.
    return {glm::min(a, b), glm::max(a, b)};
}

constexpr float kUnlimited = 1e9f;

}  // namespace

REGISTER_COMPONENT(Panel);

void Panel::Describe(Binder<Panel>& b) {
    b.Property("depth", &Panel::SetDepth).Field("alpha", &Panel::Alpha).Field("clip", &Panel::Clip);
    b.Property("clipRegion", &Panel::SetClipRegion).Field("softness", &Panel::Softness);
}

void Panel::SetDepth(int depth) {
    // Raising the version makes each root sort again at its next DrawOrder, so an unchanged depth
    // must not do it.
    if (depth == _depth) return;
    _depth = depth;
    Reorder();
}

void Panel::SetClipRegion(Vec4 centerAndSize) {
    ClipOffset = {centerAndSize.x, centerAndSize.y};
    ClipSize = {centerAndSize.z, centerAndSize.w};
}

Panel* Panel::ParentPanel() const {
    const Ref<Object> parent = GetObject()->Parent();
    // Starting at the parent object keeps a panel from being found as its own parent, which would
    // make the walks up the chain endless.
    return parent ? parent->GetInParent<Panel>().Get() : nullptr;
}

float Panel::FinalAlpha() const {
    float alpha = Alpha;
    // Two nested panels at 0.5 give 0.25; the walk stops early once the product is zero.
    for (const Panel* above = ParentPanel(); above && alpha > 0; above = above->ParentPanel()) alpha *= above->Alpha;
    return alpha;
}

bool Panel::FinalTakesTouches() const {
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (!panel->TakesTouches) return false;
    }
    return true;
}

std::optional<SoftClip> Panel::FinalClip() const {
    std::optional<SoftClip> clip;
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (panel->Clip == Clipping::None) continue;
        const Rect area = ToWorld(*panel->GetObject(), panel->ClipArea());
        if (!clip) {
            // Softness comes from the innermost clipping panel alone, brought to world units: 20
            // at a scale of 0.5 becomes 10. Panels further up only cut the area down.
            const Vec2 scale = glm::abs(Vec2(panel->GetObject()->WorldScale()));
            const Vec2 softness = panel->Clip == Clipping::Soft ? panel->Softness * scale : Vec2(0);
            clip = SoftClip{area, softness};
        } else {
            clip->area = clip->area.Intersection(area);
        }
    }
    return clip;
}

Rect Panel::ClipArea() const {
    if (Clip == Clipping::None) return {Vec2(-kUnlimited), Vec2(kUnlimited)};
    return {ClipOffset - ClipSize * 0.5f, ClipOffset + ClipSize * 0.5f};
}

Rect Panel::InnerClipArea() const {
    Rect area = ClipArea();
    if (Clip != Clipping::Soft) return area;
    // Limited to half the size so the area never turns inside out: a softness of 80 on a size of
    // 100 counts as 50 and leaves a line in the middle.
    const Vec2 softness = glm::min(Softness, ClipSize * 0.5f);
    return {area.min + softness, area.max - softness};
}

bool Panel::IsVisible(const Rect& worldRect) const {
    const std::optional<SoftClip> clip = FinalClip();
    return !clip || !clip->area.Intersection(worldRect).IsEmpty();
}

bool Panel::IsVisible(Vec3 world) const {
    const std::optional<SoftClip> clip = FinalClip();
    return !clip || clip->area.Contains(Vec2(world));
}

// Each axis is handled on its own. In an area from -100 to 100, a box from 50 to 150 fits and
// moves by -50, while a box from -80 to 220 is too large and moves by -20 to close the gap at the
// low side.
Vec2 Panel::ConstrainOffset(Vec2 min, Vec2 max) const {
    const Rect area = InnerClipArea();
    Vec2 offset(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float size = max[axis] - min[axis];
        const float room = area.max[axis] - area.min[axis];
        if (size > room) {
            // Too large to fit: it may lie anywhere that leaves no gap.
            if (min[axis] > area.min[axis]) offset[axis] = area.min[axis] - min[axis];
            if (max[axis] < area.max[axis]) offset[axis] = area.max[axis] - max[axis];
        } else {
            if (min[axis] < area.min[axis]) offset[axis] = area.min[axis] - min[axis];
            if (max[axis] > area.max[axis]) offset[axis] = area.max[axis] - max[axis];
        }
    }
    return offset;
}

void Panel::RebuildAll() {
    const Ref<Object> object = GetObject();
    for (const Ref<Widget>& widget : object->GetAllInChildren<Widget>(Search::All)) {
        // Widgets under a nested panel belong to that panel and are left alone.
        if (widget->GetPanel() == this) widget->MarkChanged();
    }
}

int Panel::NextDepth(const Ref<Object>& root, int below) {
    if (!root) return 0;
    int highest = -1;
    bool found = false;
    for (const Ref<Panel>& panel : root->GetAllInChildren<Panel>(Search::Active)) {
        // With panels at 3, 10 and 50 and a limit of 50 the result is 11. A panel at 49 would give
        // 50, so the result can equal the limit.
        if (!panel->IsEnabled() || panel->Depth() >= below) continue;
        // The flag, not the starting value, tells whether a panel was found, since depths may be
        // negative: a single panel at -5 gives -4.
        highest = found ? std::max(highest, panel->Depth()) : panel->Depth();
        found = true;
    }
    return found ? highest + 1 : 0;
}

void Panel::RaiseDepths(const Ref<Object>& root, int amount) {
    if (!root || amount == 0) return;
    for (const Ref<Panel>& panel : root->GetAllInChildren<Panel>(Search::All)) panel->SetDepth(panel->Depth() + amount);
}

void Panel::OnEnable() {
    Listed<Panel>::OnEnable();
    // Sorting takes in running panels only, so the widgets below may now belong to a different
    // one.
    Reorder();
}

void Panel::OnDisable() {
    Listed<Panel>::OnDisable();
    Reorder();
}

}  // namespace corvane
