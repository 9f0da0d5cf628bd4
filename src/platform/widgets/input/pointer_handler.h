// What a component hears of the pointer when its object is touched. Each hook does nothing unless overridden, so a
// component takes only the events it cares about.
#pragma once

#include "platform/engine/core/input.h"
#include "platform/engine/core/object.h"

namespace corvane {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether touches land on this object at all; a disabled handler lets them through to what lies below.
    virtual bool TakesTouches() const { return true; }
    // Whether it moves with a drag. Drags, and the wheel, go to the nearest object from the pressed one upwards that
    // takes them, so that a list scrolls when dragged by one of its buttons.
    virtual bool TakesDrags() const { return false; }
    // Whether it holds the keyboard while selected, as a text field does.
    virtual bool TakesKeyboard() const { return false; }

    virtual void OnHover(bool /*over*/) {}
    virtual void OnPress(bool /*pressed*/) {}
    // Released where it was pressed, without dragging far.
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    // The touch rested on the object for UICamera::HoldSeconds.
    virtual void OnHold() {}
    virtual void OnDragStart() {}
    // `delta` is in interface units.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // Something that was being dragged was let go over this object.
    virtual void OnDrop(const Ref<Object>& /*dragged*/) {}
    // Notches of the wheel; positive is away from the player.
    virtual void OnScroll(float /*notches*/) {}
    // The pointer rested, or the finger held: true to show a tooltip, false to hide it.
    virtual void OnTooltip(bool /*show*/) {}
    // Became, or stopped being, what typed keys go to.
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnKey(Key /*key*/) {}
};

}  // namespace corvane
