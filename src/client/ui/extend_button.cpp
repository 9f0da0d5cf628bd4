/*
 * Adds press, release, hold and disabled-click lists to the plain button, along with grey and
 * bright looks. OnPress starts and stops the HoldRepeat routine, which reads the _press and _hover
 * flags that the input handlers set. The looks work on child lists gathered once, and both press
 * and click handling stand back while a button is current.
 */
#include "client/ui/extend_button.h"

#include <algorithm>

#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIExtendButton);

namespace {

constexpr Color kGreyLabel{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void UIExtendButton::Describe(Binder<UIExtendButton>& b) {
    b.Optional("clickDisabled", &UIExtendButton::onClickDisabled).Optional("press", &UIExtendButton::onPress);
    b.Optional("release", &UIExtendButton::onRelease).Optional("continuePress", &UIExtendButton::onContinuePress);
    b.Optional("trigger", &UIExtendButton::triggerType).Optional("pressDelay", &UIExtendButton::_pressDelayTime);
}

void UIExtendButton::OnCreate() {
    Button::OnCreate();
    TakeChildren();
}

void UIExtendButton::TakeChildren() {
    // OnCreate and the look setters all call this, since a setter may come first. A second pass
    // would list the sprites twice and could record grey as a label's own colour.
    if (_initialised) return;
    _initialised = true;
    // Taken once: what is added to the button later is neither greyed nor given its colour back.
    for (const Ref<Image>& image : GetObject()->GetAllInChildren<Image>(Search::All)) _sprChild.push_back(image);
    _texChild = GetObject()->GetAllInChildren<Picture>(Search::All);
    _lblChild = GetObject()->GetAllInChildren<Label>(Search::All);
    // Entry i belongs to _lblChild[i], and ShowGrey relies on the two lists keeping the same order
    // and length.
    for (const Ref<Label>& label : _lblChild) _basicColors.push_back(label->GetColor());
}

void UIExtendButton::OnHover(bool over) {
    Button::OnHover(over);
    _hover = over;
}

void UIExtendButton::OnPress(bool pressed) {
    Button::OnPress(pressed);
    if (!_isEnabled || Current() || triggerType == ButtonTrigger::OnClickEnabled) return;
    if (pressed) {
        RunAsCurrent(onPress);
        if (Sound && !onPress.IsEmpty()) ClickSound()();
    } else {
        RunAsCurrent(onRelease);
    }
    if (triggerType != ButtonTrigger::OnPress) return;
    _press = pressed;
    // A press counts as hovering, so the repeat can begin at once. OnHover then pauses it when the
    // pointer slides off and resumes it on return.
    _hover = pressed;
    if (pressed) {
        StartRoutine(HoldRepeat(), "coPress");
    } else {
        StopRoutine("coPress");
    }
}

void UIExtendButton::OnClick() {
    if (Current()) return;
    if (triggerType == ButtonTrigger::OnClickEnabled || !_isEnabled) {
        // Only a disabled button with OnClickEnabled gets past this line; an enabled one with that
        // trigger, or a disabled one with another, ignores the click.
        if (_isEnabled || triggerType != ButtonTrigger::OnClickEnabled) return;
        RunAsCurrent(onClickDisabled);
        if (Sound) ClickSound()();
        return;
    }
    RunAsCurrent(Click);
    // A button that sounded on its press does not sound again on its click.
    if (Sound && !Click.IsEmpty() && onPress.IsEmpty()) ClickSound()();
}

Routine UIExtendButton::HoldRepeat() {
    // The list runs before the first wait. With 0.3 s and frames of 1/60 s the waits are about
    // 0.292 s, 0.283 s and so on, and after some 36 runs the list runs every frame.
    float wait = _pressDelayTime;
    while (_press) {
        if (_hover) {
            if (!Current() && _isEnabled) RunAsCurrent(onContinuePress);
            wait = std::max(0.0f, wait - 0.5f * Time::Delta());
        }
        if (wait > 0) {
            co_await Seconds(wait);
        } else {
            // Even with no wait left the loop must yield, or it would spin within one frame for as
            // long as the button is held.
            co_await NextFrame();
        }
    }
}

void UIExtendButton::OnDisable() {
    Button::OnDisable();
    // A hold does not survive disabling: the flag and the routine are both cleared, and repeating
    // needs a new press.
    _press = false;
    StopRoutine("coPress");
}

void UIExtendButton::SetEnabled(bool enabled) {
    TakeChildren();
    _isEnabled = enabled;
    // The disabled look for every trigger: a disabled OnClickEnabled button still gets its click, which OnClick
    // hands to its disabled list.
    SetInteractable(enabled);
    // Pictures are left out: after SetGray(true), SetEnabled(true) restores sprites and labels
    // while pictures stay grey.
    ShowGrey(true, false, true, !enabled);
}

void UIExtendButton::SetGray(bool gray) {
    TakeChildren();
    ShowGrey(true, true, true, gray);
}

void UIExtendButton::ShowGrey(bool sprites, bool pictures, bool labels, bool grey) {
    if (sprites) {
        for (const Ref<Widget>& sprite : _sprChild) {
            if (sprite) sprite->SetGrey(grey);
        }
    }
    if (pictures) {
        for (const Ref<Picture>& picture : _texChild) {
            if (picture) picture->SetGrey(grey);
        }
    }
    if (!labels) return;
    for (size_t i = 0; i < _lblChild.size(); ++i) {
        // Ungreying restores the colour recorded by TakeChildren, so a colour given to the label
        // since then is overwritten.
        if (_lblChild[i]) _lblChild[i]->SetColor(grey ? kGreyLabel : _basicColors[i]);
    }
}

void UIExtendButton::SetBright(bool bright) {
    TakeChildren();
    _bright = bright;
    for (const Ref<Widget>& sprite : _sprChild) {
        if (sprite) sprite->Bright = bright;
    }
    for (const Ref<Picture>& picture : _texChild) {
        if (picture) picture->Bright = bright;
    }
}

}  // namespace corvane
