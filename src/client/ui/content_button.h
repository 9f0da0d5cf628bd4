// One entry of a chapter or content list: its name in the plain and the chosen look, and a callback with its place.
// Beside it, the pair of looks (enabled, disabled) of one button, one shown at a time, and a button's caption from a
// fixed list of words, for templates to wire.
#pragma once

#include <string>

#include "platform/base/named_enum.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Label;

class UIContentButton : public Component {
public:
    static void Describe(Binder<UIContentButton>& b);

    Ref<Label> _lblContentNameOff, _lblContentNameOn;
    Ref<Object> _lblContentObjOn;
    int ownIndex = 0;

    void SetContentData(int index, std::string_view contentName, Callback<void(int)> callback);
    // The owning list calls OffContent on the entry chosen before.
    void OnBtnContentSelect();
    void OffContent();

private:
    Callback<void(int)> _callbackContentSelect;
};

NAMED_ENUM(EButtonText, uint8_t, OKAY, NEXT);

class ButtonTextHandler : public Component {
public:
    static void Describe(Binder<ButtonTextHandler>& b);

    Ref<Label> _buttonText;

    void SetText(EButtonText text);
    void ShowButton(bool show) { GetObject()->SetActive(show); }
};

struct ButtonChangeSupport {
    Ref<Object> _enableBt, _disableBt;

    void ButtonEnable() { ButtonChoice(true); }
    void ButtonDisable() { ButtonChoice(false); }
    void AllDisable();
    void ButtonChoice(bool isEnable);
};

}  // namespace corvane
