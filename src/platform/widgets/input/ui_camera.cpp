/*
 * Turns touch 0, the resting pointer, the wheel and a few keys into calls on the handlers of
 * interface objects. ProcessInput runs in the engine's input phase and leads a touch through
 * Press, Move and Release; without a touch it keeps hover and tooltips up to date. These steps
 * share one TouchState, which the public queries read as well. Hit testing goes through the roots
 * and their widgets from the last drawn to the first. Events go out through Tell, and a handler
 * may destroy objects or change the selection, so state is written before handlers are told and
 * objects are held as Refs.
 */
#include "platform/widgets/input/ui_camera.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/touch_record.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {
namespace {

// What is known of touch 0 between frames.
struct TouchState {
    Ref<Object> hovered;
    Ref<Object> pressed;
    // May be the pressed object itself, something above it, or something found below a press that
    // no handler took.
    Ref<Object> dragTarget;
    // Outlasts the touch: it stays until another press or a call to Select replaces it.
    Ref<Object> selected;
    Ref<Object> lastClicked;
    Ref<Object> tooltipOf;
    Ref<UIRoot> root;  // under the press, for its scale; none once its scene has gone
    Vec2 lastPointer{-1};
    std::array<uint64_t, 2> hoverVersions{};
    // The length of the path, not the distance from its start: 7 units to the right and 7 back
    // count as 14.
    float travelled = 0;
    double pressedAt = 0;
    double lastClickAt = -1;
    double restingSince = 0;
    bool pressing = false;
    bool dragging = false;
    bool letGo = false;  // the pressed object was told so when a drag began
    // Set once the hold has been told, which prevents a second hold and the click on release.
    bool held = false;
    Vec2 current{0};
    bool clickCanceled = false;
    bool tooltips = true;
    Callback<> whileHeld;
};

// Created on first use, so it does not depend on the order in which static objects of other files
// are set up.
TouchState& State() {
    static TouchState state;
    return state;
}

const FrameHook kProcessInput(Phase::Input, &UICamera::ProcessInput);
// Dragging the world's view leaves alone the touches that the interface takes.
[[maybe_unused]] const bool kTellsPanning = (PanAndZoom::IsOverInterface = &UICamera::IsOverInterface, true);
const FrameHook kForget(Phase::Reset, &UICamera::Reset);

// The running handlers on an object that take touches.
std::vector<std::pair<Ref<Component>, PointerHandler*>> HandlersOn(const Object& object) {
    // A list made before the first call, because a handler may add or remove components while it
    // is being told.
    std::vector<std::pair<Ref<Component>, PointerHandler*>> handlers;
    for (const auto& component : object.OwnedComponents()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && component->IsRunning() && handler->TakesTouches())
            handlers.emplace_back(component.get(), handler);
    }
    return handlers;
}

// Tells every handler on the object; a handler may destroy anything, its own object included.
template <class Call>
void Tell(const Ref<Object>& object, Call call) {
    if (!object) return;
    for (const auto& [component, handler] : HandlersOn(*object)) {
        // The Ref is tested again before each call: when the first of two handlers destroys the
        // object, the second one's raw pointer must not be used.
        if (component) Guarded(component.Get(), [&, handler = handler] { call(*handler); });
    }
}

// The nearest object from `object` upwards whose handlers move with drags.
Ref<Object> DragTakerFrom(Ref<Object> object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->OwnedComponents()) {
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            // One willing handler is enough to choose the object; Tell then reaches each of its
            // handlers that takes touches, not just this one.
            if (handler && component->IsRunning() && handler->TakesDrags()) return object;
        }
    }
    return nullptr;
}

bool IsClipped(const Widget& widget, Vec3 world) {
    // A widget without a panel has nothing to clip it.
    const Panel* panel = widget.GetPanel();
    return panel && !panel->IsVisible(world);
}

bool TakesTouches(const Widget& widget) {
    const Panel* panel = widget.GetPanel();
    return !panel || panel->FinalTakesTouches();
}

// The roots that take touches, in the order in which touches reach them: the last drawn first.
std::vector<Ref<UIRoot>> RootsTopFirst() {
    std::vector<Ref<UIRoot>> roots = UIRoot::All();
    std::erase_if(roots, [](const Ref<UIRoot>& root) {
        const Ref<Camera> camera = root->GetCamera();
        const Ref<UICamera> touches = camera ? camera->GetObject()->Get<UICamera>() : nullptr;
        return !touches || !touches->IsRunning();
    });
    // Stable, so that roots with cameras of equal depth keep the order of UIRoot::All.
    std::ranges::stable_sort(roots, [](const Ref<UIRoot>& a, const Ref<UIRoot>& b) {
        const Ref<Camera> first = a->GetCamera(), second = b->GetCamera();
        return (first ? first->Depth : 0) > (second ? second->Depth : 0);
    });
    return roots;
}

float UnitsPerPixel(const UIRoot* root) {
    // With 2 pixels to a unit, a move of 10 pixels is 5 units. Without a root pixels count as
    // units, and the lower bound keeps a scale of zero from dividing by zero.
    return root ? 1 / std::max(root->PixelsPerUnit(), 1e-6f) : 1;
}

}  // namespace

REGISTER_COMPONENT(UICamera);

namespace {

// The topmost widget under a screen point that takes touches, or with `anyShown` the topmost one shown at all.
Widget* TopmostAt(Vec2 screen, bool anyShown) {
    for (const Ref<UIRoot>& root : RootsTopFirst()) {
        const Ref<Camera> camera = root->GetCamera();
        if (!camera || !camera->ScreenRect().Contains(screen)) continue;
        // Worked out for each root, since each looks through its own camera.
        const Vec3 world = camera->ScreenToWorldPoint(Vec3(screen, 0));
        const std::vector<Widget*>& order = root->DrawOrder();
        for (auto widget = order.rbegin(); widget != order.rend(); ++widget) {
            const Object& object = *(*widget)->GetObject();
            if (object.IsDoomed() || !(*widget)->IsRunning()) continue;
            // Most widgets lie elsewhere: their rectangle is looked at before their panel is looked for.
            if (!(*widget)->LocalRect().Contains(Vec2(object.ToLocal(world))) || !TakesTouches(**widget)) continue;
            // A plain caption above a button is passed over here, so the press reaches the button.
            if (!anyShown && !(*widget)->BlocksTouches && !UICamera::Listens(object)) continue;
            // A widget whose hit test or clip rejects the point does not end the search; what lies
            // below it can still be found.
            if ((*widget)->Hits(world) && !IsClipped(**widget, world)) return *widget;
        }
    }
    return nullptr;
}

// Where a drag or the wheel goes: from what takes the touch, or else from what is shown there, so that a list scrolls
// when dragged by a caption or an icon.
Ref<Object> DragTakerAt(Vec2 screen, Widget* hit) {
    Widget* under = hit ? hit : TopmostAt(screen, true);
    return DragTakerFrom(under ? under->GetObject() : nullptr);
}

}  // namespace

// The result is a raw pointer that keeps nothing alive, so take what is needed from it before
// handlers run.
Widget* UICamera::WidgetAt(Vec2 screen) {
    return TopmostAt(screen, false);
}

Ref<Object> UICamera::PanelAt(Vec2 screen) {
    const Widget* widget = WidgetAt(screen);
    const Panel* panel = widget ? widget->GetPanel() : nullptr;
    return panel ? panel->GetObject() : nullptr;
}

bool UICamera::Listens(const Object& object) {
    for (const auto& component : object.OwnedComponents()) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (handler && component->IsRunning() && handler->TakesTouches()) return true;
    }
    return false;
}

Ref<Object> UICamera::ObjectAt(Vec2 screen) {
    Widget* widget = WidgetAt(screen);
    return widget ? widget->GetObject() : nullptr;
}

bool UICamera::HasFocus() {
    const TouchState& state = State();
    if (state.selected) {
        for (const auto& [component, handler] : HandlersOn(*state.selected)) {
            if (handler->TakesKeyboard()) return true;
        }
    }
    // A held touch belongs to where it began: one that started on the world stays the world's even
    // when it slides over a button.
    if (state.pressing) return static_cast<bool>(state.root);
    return IsOverInterface(Input::PointerPosition());
}

Ref<Object> UICamera::Hovered() {
    return State().hovered;
}

Ref<Object> UICamera::Pressed() {
    return State().pressed;
}

Ref<Object> UICamera::Selected() {
    return State().selected;
}

void UICamera::Select(const Ref<Object>& object) {
    TouchState& state = State();
    if (state.selected == object) return;
    // Replaced before anyone is told, so a handler that asks for Selected() already gets the new
    // object. A null object just clears the selection.
    const Ref<Object> previous = std::exchange(state.selected, object);
    Tell(previous, [](PointerHandler& handler) { handler.OnSelect(false); });
    Tell(object, [](PointerHandler& handler) { handler.OnSelect(true); });
}

Vec2 UICamera::CurrentPosition() {
    return State().current;
}

Ref<Object> UICamera::FocusObject() {
    const TouchState& state = State();
    if (state.selected) {
        for (const auto& [component, handler] : HandlersOn(*state.selected)) {
            if (handler->TakesKeyboard()) return state.selected;
        }
    }
    return state.pressed ? state.pressed : state.hovered;
}

Callback<>& UICamera::WhileHeld() {
    // The callback lives in the touch state, so Reset drops what was added to it.
    return State().whileHeld;
}

void UICamera::CancelClick() {
    // Press clears this again, so it has to be called while the touch is down.
    State().clickCanceled = true;
}

void UICamera::EnableTooltips(bool enabled) {
    State().tooltips = enabled;
}

void UICamera::Reset() {
    // Also clears the selection and WhileHeld and switches tooltips back on. Handlers hear nothing
    // of it: no release, drag end or deselection is sent.
    State() = {};
}

namespace {

void ShowTooltip(TouchState& state, const Ref<Object>& over) {
    // Hiding, with a null `over`, works even when tooltips are switched off. Repeated calls for
    // the same object do nothing, so callers may ask in every frame.
    if (state.tooltipOf == over || (over && !state.tooltips)) return;
    Tell(std::exchange(state.tooltipOf, over), [](PointerHandler& handler) { handler.OnTooltip(false); });
    Tell(over, [](PointerHandler& handler) { handler.OnTooltip(true); });
}

void Hover(TouchState& state, const Ref<Object>& over) {
    if (state.hovered == over) return;
    // The tooltip goes before the hover changes, so it does not outlive the hover it belonged to.
    ShowTooltip(state, nullptr);
    Tell(std::exchange(state.hovered, over), [](PointerHandler& handler) { handler.OnHover(false); });
    Tell(over, [](PointerHandler& handler) { handler.OnHover(true); });
}

// A widget, its panel and that panel's depth, strength and whether it takes touches, for the touch record.
std::string Describe(const Widget* widget) {
    if (!widget) return "none";
    const Panel* panel = widget->GetPanel();
    return fmt::format("{} (panel {} depth {} alpha {:.2f} takes {})", widget->GetObject()->Path(),
                       panel ? panel->GetObject()->Path() : "none", panel ? panel->Depth() : -1,
                       panel ? panel->FinalAlpha() : 1.0f, panel ? panel->FinalTakesTouches() : true);
}

std::string Describe(const Ref<Object>& object) {
    return object ? object->Path() : "none";
}

void Press(TouchState& state, Vec2 position) {
    Widget* widget = UICamera::WidgetAt(position);
    if (TouchRecord::On()) {
        TouchRecord::Note("press at={},{} frame={:.3f}s hit={} shown={}", position.x, position.y, Time::RealDelta(),
                          Describe(widget), Describe(TopmostAt(position, true)));
    }
    const Ref<Object> hit = widget ? widget->GetObject() : nullptr;
    // The root gives the scale for the whole touch and marks it as the interface's for HasFocus.
    state.root = widget ? UIRoot::Of(*hit) : nullptr;
    state.pressing = true;
    state.dragging = false;
    state.letGo = false;
    state.held = false;
    state.clickCanceled = false;
    state.travelled = 0;
    state.pressedAt = Time::RealNow();
    // None over a widget that merely blocks touches: it swallows the press, and no handler is told
    // of a press or click there.
    state.pressed = hit && UICamera::Listens(*hit) ? hit : nullptr;
    state.dragTarget = DragTakerAt(position, widget);
    // When nothing took the touch but a list lies under it, the list's root supplies the scale for
    // dragging.
    if (!state.root && state.dragTarget) state.root = UIRoot::Of(*state.dragTarget);
    ShowTooltip(state, nullptr);
    Hover(state, state.pressed);
    // A press elsewhere deselects, which is how a text field loses the keyboard. It comes before
    // OnPress, so the handlers are already selected when they hear of the press.
    UICamera::Select(state.pressed);
    Tell(state.pressed, [](PointerHandler& handler) { handler.OnPress(true); });
    // A list also hears that a finger is down on one of its buttons; the test keeps an object that
    // is both from hearing it twice.
    if (state.dragTarget != state.pressed)
        Tell(state.dragTarget, [](PointerHandler& handler) { handler.OnPress(true); });
}

// The pressed object hears the touch leave it and come back, so that a button held down looks pressed only while the
// finger is on it.
void FollowOver(TouchState& state, Vec2 position) {
    if (!state.pressed || state.dragging) return;
    // Something that now covers the pressed object also counts as leaving it.
    const bool over = UICamera::ObjectAt(position) == state.pressed;
    Hover(state, over ? state.pressed : nullptr);
}

void Move(TouchState& state, Vec2 position, Vec2 delta) {
    FollowOver(state, position);
    const Vec2 units = delta * UnitsPerPixel(state.root.Get());
    state.travelled += glm::length(units);
    // Three moves of 5 units add up to 15, so the drag starts with the third. Without a drag taker
    // none starts, however far the touch goes.
    if (!state.dragging && state.travelled > UICamera::kClickDistance && state.dragTarget) {
        state.dragging = true;
        // What was pressed lets go, so that a button in a list that starts to scroll looks normal again.
        if (state.dragTarget != state.pressed) {
            // Remembered so that Release does not send a second OnPress(false).
            state.letGo = true;
            Tell(state.pressed, [](PointerHandler& handler) { handler.OnPress(false); });
            Hover(state, nullptr);
        }
        Tell(state.dragTarget, [](PointerHandler& handler) { handler.OnDragStart(); });
    }
    // The move that starts the drag is passed on too, but just this frame's part; what was
    // travelled before it is not made up for.
    if (state.dragging && units != Vec2(0)) {
        Tell(state.dragTarget, [&](PointerHandler& handler) { handler.OnDrag(units); });
    }
    // Looked at each time Move runs, so a finger that stays still gets its hold as soon as the
    // time is up.
    if (!state.dragging && !state.held && state.pressed && state.travelled <= UICamera::kClickDistance &&
        Time::RealNow() - state.pressedAt >= UICamera::kHoldSeconds) {
        state.held = true;
        Tell(state.pressed, [](PointerHandler& handler) { handler.OnHold(); });
        ShowTooltip(state, state.pressed);
    }
    // Also runs in the frame in which the touch ends normally, but not in one in which it is
    // canceled.
    state.whileHeld();
}

void Release(TouchState& state, Vec2 position, bool canceled) {
    // The touch is taken out of the state before any handler is told, so a handler that asks for
    // Pressed() during these events gets none.
    const Ref<Object> pressed = std::exchange(state.pressed, nullptr);
    const Ref<Object> dragTarget = std::exchange(state.dragTarget, nullptr);
    const bool dragged = std::exchange(state.dragging, false);
    state.pressing = false;
    state.hoverVersions = {};  // what the pointer is over is found afresh
    ShowTooltip(state, nullptr);
    // A canceled touch is over nothing, which rules out both drop and click; the drag end and the
    // release are still told.
    const Ref<Object> under = canceled ? nullptr : UICamera::ObjectAt(position);

    if (dragged) {
        Tell(dragTarget, [](PointerHandler& handler) { handler.OnDragEnd(); });
        // The receiver gets the object that was pressed, not the one that took the drag.
        if (under && under != pressed && pressed)
            Tell(under, [&](PointerHandler& handler) { handler.OnDrop(pressed); });
    }
    if (!std::exchange(state.letGo, false)) Tell(pressed, [](PointerHandler& handler) { handler.OnPress(false); });
    if (dragTarget != pressed) Tell(dragTarget, [](PointerHandler& handler) { handler.OnPress(false); });

    // Travel matters here through the drag it may have started. The touch must end over the object
    // it began on, with no hold and no CancelClick in between.
    const bool clicks = !dragged && !state.held && !state.clickCanceled && pressed && under == pressed;
    if (TouchRecord::On()) {
        TouchRecord::Note(
            "release at={},{} frame={:.3f}s canceled={} pressed={} under={} dragged={} held={} "
            "clickCanceled={} travelled={:.1f} clicks={}",
            position.x, position.y, Time::RealDelta(), canceled, Describe(pressed), Describe(under), dragged,
            state.held, state.clickCanceled, state.travelled, clicks);
    }
    state.held = false;
    if (!clicks) return;
    // Compared before the two fields are overwritten by this click.
    const bool twice =
        state.lastClicked == pressed && Time::RealNow() - state.lastClickAt <= UICamera::kDoubleClickSeconds;
    state.lastClicked = pressed;
    state.lastClickAt = Time::RealNow();
    Tell(pressed, [](PointerHandler& handler) { handler.OnClick(); });
    if (twice) {
        // Makes a third quick tap start afresh: taps at 0, 0.2 and 0.4 seconds give a click, a
        // click with a double click, and a click.
        state.lastClicked = nullptr;
        Tell(pressed, [](PointerHandler& handler) { handler.OnDoubleClick(); });
    }
}

void SendKeys(TouchState& state) {
    if (!state.selected) return;
    for (const Key key : {Key::Enter, Key::Backspace, Key::Delete, Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down,
                          Key::Home, Key::End}) {
        // The selection is read anew for each key, so if Enter's handler moves it, the later keys
        // of this frame go to the new object.
        if (Input::KeyPressed(key)) Tell(state.selected, [key](PointerHandler& handler) { handler.OnKey(key); });
    }
}

void RestPointer(TouchState& state, Vec2 pointer) {
    if (pointer != state.lastPointer) {
        // Each move starts the wait again: a pointer that comes to rest at 10.0 seconds gets its
        // tooltip at 10.5.
        state.restingSince = Time::RealNow();
        ShowTooltip(state, nullptr);
        return;
    }
    if (state.hovered && Time::RealNow() - state.restingSince >= UICamera::kTooltipSeconds) {
        ShowTooltip(state, state.hovered);
    }
}

}  // namespace

void UICamera::ProcessInput() {
    TouchState& state = State();
    const std::optional<Touch>& touch = Input::GetTouch();
    const Vec2 pointer = touch ? touch->position : Input::PointerPosition();
    state.current = pointer;

    if (Input::TouchBegan() && touch) Press(state, touch->position);
    // Press falls through to here, so the first frame of a touch is also its first move. A touch
    // forgotten by Reset fits neither branch and stays silent until a new one begins.
    if (state.pressing && touch) {
        if (touch->phase == TouchPhase::Canceled) {
            Release(state, touch->position, true);
        } else if (touch->phase == TouchPhase::Ended) {
            // The last stretch counts before the release, so it can still start or continue a
            // drag.
            Move(state, touch->position, touch->delta);
            Release(state, touch->position, false);
        } else {
            Move(state, touch->position, touch->delta);
        }
    } else if (!touch) {
        // A pointer that rests over a screen that stays put is over the same thing as before.
        const std::array<uint64_t, 2> versions{Object::TreeVersion(), Panel::OrderVersion()};
        if (pointer != state.lastPointer || versions != state.hoverVersions) {
            state.hoverVersions = versions;
            const Widget* over = WidgetAt(pointer);
            const Ref<Object> object = over ? over->GetObject() : nullptr;
            // A widget that blocks without listening hides what is below it and leaves nothing
            // hovered.
            Hover(state, object && UICamera::Listens(*object) ? object : nullptr);
        }
        RestPointer(state, pointer);
    }
    // Comes after RestPointer, which compares with the position of the previous frame.
    state.lastPointer = pointer;

    if (const float wheel = Input::Wheel(); wheel != 0) {
        // Looked up afresh, since the wheel may turn with or without a touch.
        Tell(DragTakerAt(pointer, WidgetAt(pointer)), [wheel](PointerHandler& handler) { handler.OnScroll(wheel); });
    }
    SendKeys(state);
}

}  // namespace corvane
