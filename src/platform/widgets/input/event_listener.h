// Lets a template or a screen listen to the touches on an object that has no control of its own:
//
//     <EventListener click="#0:Panel_Squad.OnSlotTapped" hold="#0:Panel_Squad.OnSlotHeld"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class EventListener : public Component, public PointerHandler {
public:
    static void Describe(Binder<EventListener>& b);
    // The listener on the object, added when it has none.
    static Ref<EventListener> On(const Ref<Object>& object);

    Action Click;
    Action DoubleClick;
    Action Hold;
    Action DragStart;
    Action DragEnd;
    Callback<void(bool)> Press;
    Callback<void(bool)> Hover;
    Callback<void(Vec2)> Drag;
    Callback<void(const Ref<Object>&)> Drop;
    Callback<void(float)> Scroll;
    Callback<void(bool)> Tooltip;
    Callback<void(bool)> Select;
    // With it, drags move this object's handlers rather than a list that holds it.
    bool TakesDragsItself = false;

    bool TakesTouches() const override { return IsRunning(); }
    bool TakesDrags() const override { return TakesDragsItself && IsRunning(); }
    void OnHover(bool over) override { Hover(over); }
    void OnPress(bool pressed) override { Press(pressed); }
    void OnClick() override { Click(); }
    void OnDoubleClick() override { DoubleClick(); }
    void OnHold() override { Hold(); }
    void OnDragStart() override { DragStart(); }
    void OnDrag(Vec2 delta) override { Drag(delta); }
    void OnDragEnd() override { DragEnd(); }
    void OnDrop(const Ref<Object>& dragged) override { Drop(dragged); }
    void OnScroll(float notches) override { Scroll(notches); }
    void OnTooltip(bool show) override { Tooltip(show); }
    void OnSelect(bool selected) override { Select(selected); }
};

}  // namespace corvane
