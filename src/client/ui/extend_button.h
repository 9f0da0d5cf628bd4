// The button most screens use: besides the click it runs lists on press and release, repeats a list while held, takes
// clicks while disabled when asked to, and greys or brightens everything on it.
#pragma once

#include <vector>

#include "platform/base/named_enum.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"

namespace corvane {

class Label;
class Picture;

// OnClickEnabled: only a disabled button acts, on its disabled list. OnPress: holding repeats onContinuePress.
NAMED_ENUM(ButtonTrigger, uint8_t, OnClick, OnClickEnabled, OnPress);

class UIExtendButton : public Button {
public:
    static void Describe(Binder<UIExtendButton>& b);

    UIExtendButton() { _greysWhatIsOnIt = false; }

    Action onClickDisabled;
    Action onPress;
    Action onRelease;
    Action onContinuePress;
    ButtonTrigger triggerType = ButtonTrigger::OnClick;
    // The first wait of the hold repeat; each later wait is half a frame shorter, down to one frame.
    float _pressDelayTime = 0.3f;

    bool IsEnabled() const { return _isEnabled; }
    // Disabled, it greys its sprites and labels and takes no click unless its trigger is OnClickEnabled.
    void SetEnabled(bool enabled);
    void SetBright(bool bright);
    bool IsBright() const { return _bright; }
    // Greys sprites, pictures and labels alike, leaving the button's state alone.
    void SetGray(bool gray);

    void OnCreate() override;
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDisable() override;

private:
    void TakeChildren();
    void ShowGrey(bool sprites, bool pictures, bool labels, bool grey);
    Routine HoldRepeat();

    Refs<Widget> _sprChild;
    Refs<Picture> _texChild;
    Refs<Label> _lblChild;
    std::vector<Color> _basicColors;
    bool _initialised = false;
    bool _press = false;
    bool _hover = false;
    bool _bright = false;
    bool _isEnabled = true;
};

}  // namespace corvane
