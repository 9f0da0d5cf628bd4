/*
 * Turns pointer events into a look and a click. The handlers change the interactable, hovered and
 * held flags, ShowCurrentState derives one state from them, and Show applies it to the target and
 * to the widgets on the button. The button whose actions are running is shared by all buttons, so
 * it also guards against clicks within clicks.
 */
#include "platform/widgets/controls/button.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(Button);

void Button::Describe(Binder<Button>& b) {
    b.Field("click", &Button::Click).Optional("target", &Button::Target);
    b.Field("normal", &Button::NormalArt).Field("hover", &Button::HoverArt).Field("pressed", &Button::PressedArt);
    b.Field("disabled", &Button::DisabledArt).Field("hoverColor", &Button::HoverColor);
    b.Field("pressedColor", &Button::PressedColor).Field("pressedBright", &Button::PressedBright);
    b.Field("disabledColor", &Button::DisabledColor);
    b.Field("greyWhenDisabled", &Button::GreyWhenDisabled).Field("sound", &Button::Sound);
    b.Property("interactable", &Button::SetInteractable).Property("text", &Button::SetText);
}

Callback<>& Button::ClickSound() {
    static Callback<> sound;
    return sound;
}

void Button::OnCreate() {
    if (!Target) Target = GetObject()->Get<Widget>();
    // Taken before the first Show, which overwrites the image's sprite and falls back to this one.
    if (const Ref<Image> image = Target.As<Image>(); image && !NormalArt) NormalArt = image->Art;
    if (_caption) SetText(*_caption);
    ShowCurrentState();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Dropping the hold keeps the button from looking pressed when it is enabled again; the hover
    // is kept.
    if (!interactable) _held = false;
    ShowCurrentState();
}

void Button::SetText(std::string_view text) {
    const Ref<Object> object = GetObject();
    const Ref<Label> label = object ? object->GetInChildren<Label>(Search::All) : nullptr;
    if (!label) {
        _caption = text;
        return;
    }
    _caption.reset();
    label->SetText(text);
}

void Button::ShowCurrentState() {
    if (!_interactable) return Show(ButtonState::Disabled);
    // Dragging off a held button shows it normal, and dragging back shows it pressed again, since
    // the hold lasts until the release.
    if (_held && _hovered) return Show(ButtonState::Pressed);
    Show(_hovered ? ButtonState::Hover : ButtonState::Normal);
}

void Button::Show(ButtonState state) {
    _state = state;
    // Comes before the check of Target, so that a button without one still greys what is on it.
    _look.ShowDisabled(GetObject(), state == ButtonState::Disabled && GreyWhenDisabled && _greysWhatIsOnIt);
    if (!Target) return;
    struct Look {
        const Shared<Sprite>& art;
        Color shade;
    };
    const Look look = state == ButtonState::Hover      ? Look{HoverArt, HoverColor}
                      : state == ButtonState::Pressed  ? Look{PressedArt, PressedColor}
                      : state == ButtonState::Disabled ? Look{DisabledArt, DisabledColor}
                                                       : Look{NormalArt, Color::White()};
    Target->Shade = look.shade;
    Target->Grey = state == ButtonState::Disabled && GreyWhenDisabled ? 1.0f : 0.0f;
    // Touches the target's brightness just when the press begins or ends, so a brightness set by
    // other code is not reset at each hover.
    if (const bool lit = state == ButtonState::Pressed && !PressedArt && PressedBright > 0; lit != _lit) {
        _lit = lit;
        Target->Bright = lit;
        Target->BrightAmount = PressedBright;
    }
    if (const Ref<Image> image = Target.As<Image>()) image->Art = look.art ? look.art : NormalArt;
}

void Button::OnHover(bool over) {
    _hovered = over;
    ShowCurrentState();
}

void Button::OnPress(bool pressed) {
    _held = pressed && _interactable;
    ShowCurrentState();
}

void Button::OnClick() {
    // A click that arrives while any button's actions run is dropped.
    if (!_interactable || _current) return;
    RunAsCurrent(Click);
    if (Sound) ClickSound()();
}

void Button::RunAsCurrent(Action& actions) {
    // The outer button is put back rather than null, so nested runs leave Current right for the
    // rest of the outer list.
    Button* const outer = std::exchange(_current, this);
    actions();
    _current = outer;
}

void Button::OnDisable() {
    // A button switched off under the finger would otherwise come back looking pressed or hovered.
    _held = false;
    _hovered = false;
    ShowCurrentState();
}

}  // namespace corvane
