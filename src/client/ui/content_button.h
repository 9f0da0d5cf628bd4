// One entry of a chapter or content list: its name in the plain and the chosen look, and a callback with its place.
// Beside it, the pair of looks (enabled, disabled) of one button, one shown at a time.
#pragma once

#include <string>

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

struct ButtonChangeSupport {
    Ref<Object> _enableBt, _disableBt;

    void ButtonEnable() { ButtonChoice(true); }
    void ButtonDisable() { ButtonChoice(false); }
    void AllDisable();
    void ButtonChoice(bool isEnable);
};

}  // namespace corvane
