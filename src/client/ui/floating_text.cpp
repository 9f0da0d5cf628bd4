/*
 * Shows a text on a label and keeps the object at its target's place on the main camera, moved on
 * each physics update.
 */
#include "client/ui/floating_text.h"

#include "client/rules/common.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIFloatingText);

void UIFloatingText::Describe(Binder<UIFloatingText>& b) {
    b.FIELD(_lblText);
}

void UIFloatingText::Show(const std::string& text, const Ref<Object>& target) {
    _lblText->SetText(text);
    _target = target;
    GetObject()->SetActive(true);
    // Placed at once, so that it does not wait at the last target's point.
    PhysicsUpdate();
}

void UIFloatingText::PhysicsUpdate() {
    // Without a target or a main camera the text stays where it stands.
    if (!_target || !Camera::Main()) return;
    Common::SetViewPointMainCam(_target->Position(), *GetObject());
}

}  // namespace corvane
