/*
 * Holds an on or off state and keeps its looks and its group in step with it. Clicks and the
 * starting state go through Set, which turns off the other members of the group, changes the
 * state, redraws and then reports. Members find each other through one list of raw pointers, which
 * a toggle joins in OnCreate and leaves in OnDestroy.
 */
#include "platform/widgets/controls/toggle.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/event_listener.h"

namespace corvane {
namespace {

// Every toggle that has been woken, so that a group can find its members, inactive ones included.
std::vector<Toggle*>& All() {
    // Never deleted, so that toggles destroyed while the program exits still find the list.
    static auto& all = *new std::vector<Toggle*>;
    return all;
}

}  // namespace

REGISTER_COMPONENT(Toggle);

void Toggle::Describe(Binder<Toggle>& b) {
    b.Field("group", &Toggle::Group).Field("startsActive", &Toggle::StartsActive);
    b.Field("reportsInitialState", &Toggle::ReportsInitialState).Field("optionalInGroup", &Toggle::OptionalInGroup);
    b.Optional("checkmark", &Toggle::Checkmark).Optional("offLook", &Toggle::OffLook).Field("change", &Toggle::Change);
    b.Field("captionTakesTouches", &Toggle::CaptionTakesTouches);
    b.Field("pressedBright", &Toggle::PressedBright).Field("disabledColor", &Toggle::DisabledColor);
    b.Property("interactable", &Toggle::SetInteractable);
}

Toggle* Toggle::ActiveOf(int group) {
    if (group == 0) return nullptr;
    for (Toggle* toggle : All()) {
        if (toggle->Group == group && toggle->_on) return toggle;
    }
    return nullptr;
}

void Toggle::OnCreate() {
    All().push_back(this);
    Show();
    // Skipped for an interactable toggle, since it would reset to 0 a grey already set on its
    // widgets.
    if (!_interactable) ShowInteractable();
}

void Toggle::OnDestroy() {
    std::erase(All(), this);
}

void Toggle::Start() {
    Show();
    HearCaptions();
    // A state set before Start wins over StartsActive, and nothing is reported here for it.
    if (_set) return;
    _set = true;
    if (StartsActive) {
        Set(true, ReportsInitialState);
    } else if (ReportsInitialState) {
        // Set(false) would return early, as the toggle is already off, so the starting state is
        // reported directly.
        Report();
    }
}

void Toggle::Set(bool on, bool notify) {
    // Marked even when the state stays the same, so that Set(false) before Start keeps a toggle
    // with StartsActive off.
    _set = true;
    if (on == _on) return;
    if (on && Group != 0) {
        // The one that goes off reports first, so that a screen sees the old choice leave before the new one comes.
        const std::vector<Toggle*> members = All();
        for (Toggle* other : members) {
            // This toggle is still off while the other reports, so ActiveOf gives none for the
            // group during that report. A silent Set silences the others too.
            if (other != this && other->Group == Group && other->_on) other->Set(false, notify);
        }
    }
    _on = on;
    Show();
    if (notify) Report();
}

void Toggle::OnClick() {
    if (!_interactable) return;
    // The active member of a group stays on when clicked, unless it is optional. The rule binds
    // clicks alone: code can still turn it off through Set.
    if (_on && Group != 0 && !OptionalInGroup) return;
    Set(!_on);
}

void Toggle::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // A press under way is forgotten, so that the toggle does not light up when it is made
    // interactable again.
    if (!interactable) _held = false;
    ShowInteractable();
}

// Grey changes only with the interactable state, so that a screen's own grey on a live toggle stays.
void Toggle::ShowInteractable() {
    _look.ShowDisabled(GetObject(), !_interactable);
    for (const Ref<Widget>& widget : Looks()) widget->Grey = _interactable ? 0.0f : 1.0f;
    ShowTouch();
}

void Toggle::OnHover(bool over) {
    _hovered = over;
    ShowTouch();
}

void Toggle::OnPress(bool pressed) {
    _held = pressed && _interactable;
    ShowTouch();
}

void Toggle::OnDisable() {
    _held = false;
    _hovered = false;
    ShowTouch();
}

void Toggle::HearCaptions() {
    if (!CaptionTakesTouches) return;
    for (const Ref<Object>& child : GetObject()->Children()) {
        // A label with a listener of its own is left alone, as Press and Hover below are assigned
        // and would replace its handlers.
        if (!child->Get<Label>() || child->Get<EventListener>()) continue;
        const Ref<EventListener> caption = EventListener::On(child);
        caption->Click.Add(Bind(&Toggle::OnClick));
        caption->Press = Bind(&Toggle::OnPress);
        caption->Hover = Bind(&Toggle::OnHover);
    }
}

void Toggle::Show() {
    if (Checkmark) Checkmark->SetEnabled(_on);
    if (OffLook) OffLook->SetEnabled(!_on);
    ShowTouch();
}

Refs<Widget> Toggle::Looks() const {
    Refs<Widget> looks;
    const Ref<Object> object = GetObject();
    for (const Ref<Widget>& widget : {object ? object->Get<Widget>() : nullptr, Checkmark, OffLook}) {
        if (widget) looks.push_back(widget);
    }
    return looks;
}

void Toggle::ShowTouch() {
    // Sliding off while holding puts the light out, and sliding back brings it on again.
    const bool pressed = _held && _hovered;
    for (const Ref<Widget>& widget : Looks()) {
        widget->Shade = _interactable ? Color::White() : DisabledColor;
        widget->Bright = pressed;
        widget->BrightAmount = PressedBright;
    }
}

void Toggle::Report() {
    // A handler of Changed may destroy this toggle, so `self` is checked before the member Change
    // is touched.
    const Ref<Toggle> self(this);
    Toggle* const previous = std::exchange(_current, this);
    Changed(_on);
    if (self) Change();
    // Reports can nest: if A's handler turns on B, Current is B during B's report and A again
    // afterwards.
    _current = previous;
}

}  // namespace corvane
