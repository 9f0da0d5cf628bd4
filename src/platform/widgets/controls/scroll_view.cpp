/*
 * Scrolls a panel's content by moving the object and shifting the panel's clip offset the opposite
 * way, so the window stays in place. Dragging moves the content directly and builds up momentum;
 * after the release, LateUpdate lets it coast or springs it back to a target, the spring going
 * first. Bounds and window are both measured in the object's own space, and their difference
 * drives the limits, the drag amounts and the scroll bars. Scrolling in code goes through
 * MoveRelative, which keeps position and clip offset in step.
 */
#include "platform/widgets/controls/scroll_view.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/scroll_bar.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/widget.h"

namespace corvane {
namespace {

// Below these the content is taken to be at rest.
constexpr float kSlowest = 1;
constexpr float kCloseEnough = 0.5f;
// Dragging past the end moves the content this share of the way.
constexpr float kOverscrollResistance = 0.5f;
// The momentum is the drag's speed, of which this share follows each new drag step.
constexpr float kMomentumFollow = 0.5f;
// A MomentumAmount equal to this passes the drag's speed on unchanged.
constexpr float kReferenceMomentum = 35;

// The share left after a time. Being exponential, two short frames leave as much as one long one:
// strength 9 over a sixtieth of a second leaves about 0.86.
float Decay(float strength, float seconds) {
    return std::exp(-strength * seconds);
}

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Binder<ScrollView>& b) {
    b.Field("movement", &ScrollView::Movement).Field("dragEffect", &ScrollView::Effect);
    b.Field("restrictWithinPanel", &ScrollView::RestrictWithinPanel);
    b.Field("disableDragIfFits", &ScrollView::DisableDragIfFits)
        .Field("resistOverscroll", &ScrollView::ResistOverscroll);
    b.Field("wheelFactor", &ScrollView::WheelFactor).Field("momentumAmount", &ScrollView::MomentumAmount);
    b.Field("dampenStrength", &ScrollView::DampenStrength).Field("springStrength", &ScrollView::SpringStrength);
    b.Property("bounds", &ScrollView::SetBoundsProperty);
    b.Field("dragMoved", &ScrollView::DragMoved).Field("dragFinished", &ScrollView::DragFinished);
    b.Optional("horizontalBar", &ScrollView::HorizontalBar).Optional("verticalBar", &ScrollView::VerticalBar);
    b.Field("showBars", &ScrollView::ShowBars);
}

void ScrollView::Start() {
    UpdateScrollBars();
}

void ScrollView::MoveToBar(int axis, float value) {
    const Rect content = ContentBounds();
    const Rect window = GetPanel().InnerClipArea();
    const float spare = content.Size()[axis] - window.Size()[axis];
    if (spare <= 0) return;
    // A spring or momentum still running would carry the content away from where the bar puts it.
    StopScroll();
    // With a window from 0 to 100 and content from 0 to 300, 200 is spare; a horizontal bar at 0.5
    // gives an offset of -100, which shows the middle.
    Vec2 offset(0);
    // The bar's 0 shows the content's left or top edge.
    offset[axis] =
        axis == 0 ? window.min.x - content.min.x - value * spare : window.max.y - content.max.y + value * spare;
    MoveRelative(Allowed(offset));
}

void ScrollView::UpdateScrollBars() {
    const Rect content = ContentBounds();
    const Rect window = GetPanel().InnerClipArea();
    const bool moving = _pressed || _momentum != Vec2(0) || _springTarget;
    for (int axis = 0; axis < 2; ++axis) {
        ScrollBar* bar = (axis == 0 ? HorizontalBar : VerticalBar).Get();
        if (!bar) continue;
        // Bars may be assigned or replaced at any time, so the handler is bound when a new one is
        // first seen here.
        if (Ref<ScrollBar>& bound = _boundBars[axis]; bound != bar) {
            bound = bar;
            bar->Moved = Bind([this, axis](float value) { MoveToBar(axis, value); });
        }
        const float size = content.Size()[axis];
        const float spare = size - window.Size()[axis];
        // Content smaller than the window gives more than 1, which SetBarSize clamps; empty
        // content counts as a full bar.
        bar->SetBarSize(size > 0 ? window.Size()[axis] / size : 1);
        const float along = axis == 0 ? window.min.x - content.min.x : content.max.y - window.max.y;
        // Set without notifying, or the bar would call MoveToBar in the middle of a movement. Past
        // either end the value is clamped.
        if (spare > 0) bar->SetValue(along / spare, false);
        const bool needed = spare > 0;
        const bool shown = ShowBars == ShowScrollBars::Always || (ShowBars == ShowScrollBars::OnlyIfNeeded && needed) ||
                           (ShowBars == ShowScrollBars::WhenDragging && needed && moving);
        bar->SetAlpha(shown ? 1.0f : 0.0f);
    }
}

Panel& ScrollView::GetPanel() const {
    const Ref<Panel> panel = GetObject()->Get<Panel>();
    Require(static_cast<bool>(panel), "{} scrolls no panel", GetObject()->Path());
    return *panel;
}

// Unless fixed, the bounds are measured from the children at each call, so added or resized
// children count at once. Inactive children and those about to be destroyed are left out; with
// none left the result is an empty rectangle.
Rect ScrollView::ContentBounds() {
    if (_fixedBounds) return *_fixedBounds;
    const Object& object = *GetObject();
    std::optional<Rect> bounds;
    for (const Ref<Object>& child : object.Children()) {
        if (child->IsDoomed() || !child->IsActive()) continue;
        if (const std::optional<Rect> part = WidgetBounds(*child, object))
            bounds = bounds ? bounds->Union(*part) : *part;
    }
    return bounds.value_or(Rect{});
}

void ScrollView::SetContentBounds(std::optional<Rect> bounds) {
    _fixedBounds = bounds;
}

bool ScrollView::ShouldMove() {
    const Vec2 content = ContentBounds().Size();
    const Vec2 window = GetPanel().InnerClipArea().Size();
    return (CanMoveHorizontally() && content.x > window.x) || (CanMoveVertically() && content.y > window.y);
}

Vec2 ScrollView::Allowed(Vec2 offset) const {
    if (!CanMoveHorizontally()) offset.x = 0;
    if (!CanMoveVertically()) offset.y = 0;
    return offset;
}

void ScrollView::MoveRelative(Vec2 offset) {
    if (offset == Vec2(0)) return;
    Object& object = *GetObject();
    object.SetLocalPosition(object.LocalPosition() + Vec3(offset, 0));
    // Without this the window would travel along with its content.
    GetPanel().ClipOffset -= offset;
}

void ScrollView::MoveAbsolute(Vec2 position) {
    MoveRelative(position - Vec2(GetObject()->LocalPosition()));
}

Vec2 ScrollView::OffsetIntoWindow() {
    const Rect content = ContentBounds();
    const Rect window = GetPanel().InnerClipArea();
    Vec2 offset = GetPanel().ConstrainOffset(content.min, content.max);
    // Content that fits is held to the window's top and left edges, replacing what the panel
    // proposes. On each axis the result is the way back to its place, zero when it is already
    // there.
    if (content.Size().y <= window.Size().y) offset.y = window.max.y - content.max.y;
    if (content.Size().x <= window.Size().x) offset.x = window.min.x - content.min.x;
    return offset;
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontally, bool vertically) {
    Vec2 offset = Allowed(OffsetIntoWindow());
    if (!horizontally) offset.x = 0;
    if (!vertically) offset.y = 0;
    // Squared length: an offset shorter than about 0.3 units counts as in place.
    if (glm::dot(offset, offset) <= 0.1f) return false;
    if (!instant && Effect == DragEffect::MomentumAndSpring) {
        // Only sets the target, which LateUpdate then approaches, so true means that the content
        // was out of place, not that it has moved. The other drag effects move at once.
        _springTarget = glm::roundEven(Vec2(GetObject()->LocalPosition()) + offset);
        return true;
    }
    MoveAtOnce(offset);
    return true;
}

void ScrollView::MoveAtOnce(Vec2 offset) {
    MoveRelative(offset);
    // What the content was pulled back along, it no longer coasts along.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(offset[axis]) > 0.01f) _momentum[axis] = 0;
    }
}

bool ScrollView::BringIntoView(const Object& target, float margin) {
    std::optional<Rect> box = WidgetBounds(target, *GetObject());
    if (!box) return false;
    box = Rect{box->min - Vec2(margin), box->max + Vec2(margin)};
    const Vec2 offset = Allowed(GetPanel().ConstrainOffset(box->min, box->max));
    if (glm::dot(offset, offset) <= 0.1f) return false;
    // An earlier spring would pull the content away from the target again.
    _springTarget.reset();
    MoveAtOnce(offset);
    return true;
}

void ScrollView::ResetPositionBottom() {
    if (!IsRunning() || !ShouldMove()) return;
    SetDragAmount({0, 1});
}

void ScrollView::SetDragAmount(Vec2 amount) {
    StopScroll();
    const Rect content = ContentBounds();
    const Rect window = GetPanel().InnerClipArea();
    // Never negative, so content that fits goes to the top left whatever the amount. With content
    // 300 high at the top of a window of 100, an amount of 1 moves it up by 200.
    const Vec2 spare = glm::max(content.Size() - window.Size(), Vec2(0));
    const Vec2 offset{window.min.x - content.min.x - Clamp01(amount.x) * spare.x,
                      window.max.y - content.max.y + Clamp01(amount.y) * spare.y};
    MoveRelative(Allowed(offset));
}

void ScrollView::StopScroll() {
    _springTarget.reset();
    _momentum = Vec2(0);
}

void ScrollView::OnPress(bool pressed) {
    if (pressed) {
        _pressed = true;
        _springTarget.reset();
        _momentum = Vec2(0);
        return;
    }
    // A release whose press was dropped by OnDisable neither restricts the content nor reports
    // DragFinished.
    if (!_pressed) return;
    _pressed = false;
    if (Effect == DragEffect::None) _momentum = Vec2(0);
    if (RestrictWithinPanel) RestrictWithinBounds(Effect == DragEffect::None);
    DragFinished();
}

void ScrollView::OnDrag(Vec2 delta) {
    if (DisableDragIfFits && !ShouldMove()) return;
    Vec2 offset = Allowed(delta);
    if (ResistOverscroll && RestrictWithinPanel) {
        // Points the way back, so a drag with the opposite sign leads further out.
        const Vec2 outside = OffsetIntoWindow();
        for (int axis = 0; axis < 2; ++axis) {
            // Moving further out of the window goes only part of the way.
            if (outside[axis] != 0 && offset[axis] * outside[axis] < 0) offset[axis] *= kOverscrollResistance;
        }
    }
    MoveRelative(offset);
    // The lower limit keeps a frame without elapsed time from giving an endless speed.
    const float seconds = std::max(Time::RealDelta(), 1e-3f);
    const Vec2 speed = offset / seconds * (MomentumAmount / kReferenceMomentum);
    // Blending evens out jerky steps: at a steady speed of 600 the momentum goes 300, 450, 525.
    // Resisted steps count at their reduced length.
    _momentum = LerpUnclamped(_momentum, speed, kMomentumFollow);
    _draggedThisFrame = true;
    DragMoved();
}

void ScrollView::OnScroll(float notches) {
    if (DisableDragIfFits && !ShouldMove()) return;
    _springTarget.reset();
    // Coasting covers about the momentum divided by DampenStrength, so multiplying by it below
    // cancels out: one notch moves the content by roughly WheelFactor times the window's size,
    // whatever the damping.
    const Vec2 window = GetPanel().InnerClipArea().Size();
    // Turning the wheel away from the player shows what lies above; towards, what lies below.
    const float push = -notches * WheelFactor * DampenStrength;
    _momentum += Allowed(CanMoveVertically() ? Vec2(0, push * window.y) : Vec2(-push * window.x, 0));
}

void ScrollView::Coast(float seconds) {
    if (glm::length(_momentum) < kSlowest) {
        _momentum = Vec2(0);
        if (RestrictWithinPanel) RestrictWithinBounds(false);
        return;
    }
    MoveRelative(Allowed(_momentum * seconds));
    _momentum *= Decay(DampenStrength, seconds);
    if (!RestrictWithinPanel) return;
    // Coasting out of the window stops there and springs back.
    const Vec2 outside = OffsetIntoWindow();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(outside[axis]) > kCloseEnough && outside[axis] * _momentum[axis] < 0) _momentum[axis] = 0;
    }
    // Once stopped, the content is given its spring target here, and Spring takes over in the next
    // frame.
    if (_momentum == Vec2(0)) RestrictWithinBounds(false);
}

void ScrollView::Spring(float seconds) {
    const Vec2 position(GetObject()->LocalPosition());
    const Vec2 gap = *_springTarget - position;
    // The approach alone never quite arrives, so the last half unit is taken in one step.
    if (glm::length(gap) <= kCloseEnough) {
        MoveRelative(gap);
        _springTarget.reset();
        return;
    }
    // Covers a fixed share of the remaining gap for a given time: strength 12 at 60 frames a
    // second closes about 18 of a gap of 100, then about 15 of what is left.
    MoveRelative(gap * (1 - Decay(SpringStrength, seconds)));
}

void ScrollView::LateUpdate() {
    const float seconds = Time::RealDelta();
    // While held, the content follows the finger alone, without coasting or springing.
    if (_pressed) {
        // A finger that rests loses the speed it had.
        if (!std::exchange(_draggedThisFrame, false)) _momentum *= Decay(DampenStrength * 2, seconds);
        if (HorizontalBar || VerticalBar) UpdateScrollBars();
        return;
    }
    if (_springTarget) {
        Spring(seconds);
    } else if (_momentum != Vec2(0)) {
        Coast(seconds);
    }
    // Done after the movement, so that the bars show this frame's position; a view without bars is
    // spared measuring its content.
    if (HorizontalBar || VerticalBar) UpdateScrollBars();
}

void ScrollView::OnDisable() {
    // The release may not arrive while disabled, and a press left set would keep the view from
    // coasting once it is enabled again.
    _pressed = false;
    StopScroll();
}

}  // namespace corvane
