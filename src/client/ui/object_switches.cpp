/*
 * Switches whole lists of objects as their owner is enabled or disabled, and copies a fill amount
 * or a colour from a component's field onto the widget beside it.
 */
#include "client/ui/object_switches.h"

#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UIActiveObject);
REGISTER_COMPONENT(UIActiveToogleObject);
REGISTER_COMPONENT(AnimatedFillAmount);
REGISTER_COMPONENT(ColorWrapper);

namespace {

void SwitchAll(const Refs<Object>& objects, bool active) {
    for (const Ref<Object>& object : objects) UIActiveObject::Set(object, active);
}

}  // namespace

void UIActiveObject::Describe(Binder<UIActiveObject>& b) {
    b.OPTIONAL(activate).OPTIONAL(deactivate);
}

void UIActiveObject::OnEnable() {
    // The second list wins: an object named in both ends up inactive here, and active after
    // UIActiveToogleObject::OnDisable.
    SwitchAll(activate, true);
    SwitchAll(deactivate, false);
}

void UIActiveToogleObject::OnDisable() {
    SwitchAll(activate, false);
    SwitchAll(deactivate, true);
}

void AnimatedFillAmount::Describe(Binder<AnimatedFillAmount>& b) {
    b.OPTIONAL(FillAmount);
}

void AnimatedFillAmount::LateUpdate() {
    // Leaving early when the values match keeps the image from being marked changed in frames
    // where neither side moved.
    if (!_image || _image->FillAmount == FillAmount) return;
    _image->FillAmount = FillAmount;
    _image->MarkChanged();
}

void ColorWrapper::Describe(Binder<ColorWrapper>& b) {
    b.OPTIONAL(color);
}

void ColorWrapper::Update() {
    if (_widget) _widget->SetColor(color);
}

}  // namespace corvane
