// A control that runs its actions when clicked, and shows whether it is normal, hovered, pressed or disabled by
// swapping the sprite of its target image and tinting it.
//
//     <Button click="#0:Panel_Example.OnBtnConfirm" target="#2" pressed="btn_primary_down"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/control_look.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

NAMED_ENUM(ButtonState, uint8_t, Normal, Hover, Pressed, Disabled);

class Button : public Component, public PointerHandler {
public:
    static void Describe(Binder<Button>& b);

    Action Click;
    // What changes its look: the image on the same object unless set.
    Ref<Widget> Target;
    // Sprites for the states; a state without one keeps the normal sprite.
    Shared<Sprite> NormalArt, HoverArt, PressedArt, DisabledArt;
    // Multiply the target's own colour, through its shade. A button looks pressed while held with the finger on it:
    // darker unless told otherwise, and, without a pressed sprite, lit by PressedBright as well, since a darker shade
    // of a cell on slate would not show.
    Color HoverColor{1.08f, 1.08f, 1.08f, 1};
    Color PressedColor{0.72f, 0.72f, 0.72f, 1};
    float PressedBright = 0.22f;
    Color DisabledColor{0.5f, 0.5f, 0.5f, 1};
    // Disabled buttons also turn grey, with everything on them.
    bool GreyWhenDisabled = true;
    // Whether a click plays the interface's click sound.
    bool Sound = true;

    // The button whose actions are running, during them.
    static Button* Current() { return _current; }
    // What the game plays for a click of a button that wants a sound.
    static Callback<>& ClickSound();

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    ButtonState State() const { return _state; }
    // Sets the caption of the first label on the button or below it.
    void SetText(std::string_view text);

    // A disabled button still takes touches, so that what lies below does not get them, but does nothing with them.
    bool TakesTouches() const override { return IsRunning(); }
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnCreate() override;
    void OnDisable() override;

protected:
    // Runs `actions` with this button as the current one; buttons derived from this one run their other lists so too.
    void RunAsCurrent(Action& actions);
    // Whether disabling greys everything on the button; a derived button that greys its own parts its own way says no.
    bool _greysWhatIsOnIt = true;

private:
    void Show(ButtonState state);
    void ShowCurrentState();

    static inline Button* _current = nullptr;
    bool _interactable = true;
    bool _hovered = false;
    bool _held = false;
    ButtonState _state = ButtonState::Normal;
    ControlLook _look;
    bool _lit = false;  // the target's bright look is the press's
    std::optional<std::string> _caption;
};

}  // namespace corvane
