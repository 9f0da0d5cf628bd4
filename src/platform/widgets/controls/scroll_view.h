// Lets the player drag, fling and wheel the content of a clipping panel. It moves the panel's object and shifts the
// clip the other way, so the window stays put while what is inside moves; after a drag the content coasts and then
// springs back within the window.
//
//     <Object name="list"><Panel clip="Soft" clipRegion="0 0 600 800" softness="0 12"/><ScrollView
//     movement="Vertical"/>
#pragma once

#include <array>
#include <optional>

#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Panel;
class ScrollBar;

NAMED_ENUM(ScrollMovement, uint8_t, Horizontal, Vertical, Unrestricted);
NAMED_ENUM(DragEffect, uint8_t, None, Momentum, MomentumAndSpring);
NAMED_ENUM(ShowScrollBars, uint8_t, Always, OnlyIfNeeded, WhenDragging);

class ScrollView : public Component, public PointerHandler {
public:
    static void Describe(Binder<ScrollView>& b);

    ScrollMovement Movement = ScrollMovement::Vertical;
    DragEffect Effect = DragEffect::MomentumAndSpring;
    // Pulls the content back within the window when a drag ends.
    bool RestrictWithinPanel = true;
    bool DisableDragIfFits = false;
    // Dragging past the content's end moves it only part of the way.
    bool ResistOverscroll = true;
    // Interface units for each notch of the wheel, as a share of the window's height.
    float WheelFactor = 0.25f;
    // How much of a drag's speed carries on, and how fast it dies down.
    float MomentumAmount = 35;
    float DampenStrength = 9;
    // How quickly the spring pulls back.
    float SpringStrength = 13;
    Action DragMoved;
    Action DragFinished;
    Ref<ScrollBar> HorizontalBar;
    Ref<ScrollBar> VerticalBar;
    ShowScrollBars ShowBars = ShowScrollBars::OnlyIfNeeded;

    Panel& GetPanel() const;
    // The content's box in the panel object's space: measured from the widgets below it, unless set from outside.
    Rect ContentBounds();
    // Fixes the content's box, for lists that show only part of their content at a time; none measures it again.
    void SetContentBounds(std::optional<Rect> bounds);
    bool CanMoveHorizontally() const { return Movement != ScrollMovement::Vertical; }
    bool CanMoveVertically() const { return Movement != ScrollMovement::Horizontal; }
    // Whether the content is larger than the window along a direction it can move in.
    bool ShouldMove();
    Vec2 Momentum() const { return _momentum; }
    bool IsSpringing() const { return _springTarget.has_value(); }
    bool IsDragging() const { return _pressed; }

    // Moves the content, keeping the clip where it is.
    void MoveRelative(Vec2 offset);
    void MoveAbsolute(Vec2 position);
    // Scrolls to a relative place: (0, 0) shows the top left of the content, (1, 1) its bottom right.
    void SetDragAmount(Vec2 amount);
    void ResetPosition() { SetDragAmount({0, 0}); }
    // To the end of the content; content that fits the window, or a view that is not running, stays where it is.
    void ResetPositionBottom();
    // Pulls the content within the window: at once, or by the spring. Content smaller than the window keeps to its
    // top and left. Tells whether it had to move.
    bool RestrictWithinBounds(bool instant, bool horizontally = true, bool vertically = true);
    // Brings a widget's box, grown by `margin`, into the window at once.
    bool BringIntoView(const Object& target, float margin = 0);
    // Stops coasting and springing.
    void StopScroll();

    bool TakesDrags() const override { return IsRunning(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float notches) override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    // Shows on the bars where the window lies.
    void UpdateScrollBars();

private:
    Vec2 Allowed(Vec2 offset) const;
    // How far the content must move to lie within the window, short content keeping to its top and left.
    Vec2 OffsetIntoWindow();
    void MoveAtOnce(Vec2 offset);
    void Coast(float seconds);
    void Spring(float seconds);
    void SetBoundsProperty(Vec4 box) { SetContentBounds(Rect{{box.x, box.y}, {box.z, box.w}}); }
    void MoveToBar(int axis, float value);

    bool _pressed = false;
    bool _draggedThisFrame = false;
    Vec2 _momentum{0};  // interface units a second
    std::optional<Vec2> _springTarget;
    std::optional<Rect> _fixedBounds;
    std::array<Ref<ScrollBar>, 2> _boundBars;
};

}  // namespace corvane
