// Sits beside a camera that shows an interface and turns touch 0 into that interface's events: it finds the topmost
// widget under the pointer, in the reverse of drawing order and within every clip, and tells the handlers on its
// object. It runs before the scripts' Update, so that interface clicks come before their end-of-press checks. Roots
// whose camera has none take no touches.
#pragma once

#include "platform/engine/core/listed.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Object;
class PointerHandler;
class Widget;

class UICamera : public Listed<UICamera> {
public:
    // How far a touch may travel, in interface units, and still click.
    static constexpr float kClickDistance = 12;
    // Seconds within which a second click is a double click, and after which a resting touch holds.
    static constexpr float kDoubleClickSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kTooltipSeconds = 0.5f;

    // The topmost widget under a screen point, among the roots whose cameras take touches; none if nothing takes
    // touches there.
    static Widget* WidgetAt(Vec2 screen);
    static Ref<Object> ObjectAt(Vec2 screen);
    // Whether something on the object hears touches, which makes its widget take them.
    static bool Listens(const Object& object);
    // Whether the current touch, or the given point, is the interface's: pressed on a widget, or typing into one.
    static bool HasFocus();
    static bool IsOverInterface(Vec2 screen) { return WidgetAt(screen) != nullptr; }
    // The object of the panel that holds the widget under a screen point.
    static Ref<Object> PanelAt(Vec2 screen);

    static Ref<Object> Hovered();
    static Ref<Object> Pressed();
    // What typed keys go to.
    static Ref<Object> Selected();
    static void Select(const Ref<Object>& object);
    // Under the touch that is being handled, during its events.
    static Vec2 CurrentPosition();
    // The object that holds the interface's attention: a text field that is being typed into, else what is pressed,
    // else what the pointer is over.
    static Ref<Object> FocusObject();
    // Runs in every frame in which a touch is held, for code that shows something of its own on a long press.
    static Callback<>& WhileHeld();
    // The touch that is held gives no click when it is let go.
    static void CancelClick();
    // Tooltips are asked for unless switched off, as a test scene may.
    static void EnableTooltips(bool enabled);

    // Handles this frame's touch; the engine's input phase calls it.
    static void ProcessInput();
    // Forgets every touch that is under way.
    static void Reset();
};

}  // namespace corvane
