// A line of text that floats over the interface, or over a point of the world that it follows, for whoever wants
// to call something out on screen; the app state keeps one and reuses it.
#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace corvane {

class Label;

class UIFloatingText : public Component {
public:
    static void Describe(Binder<UIFloatingText>& b);
    static constexpr std::string_view kTemplate = "UIFloatingText";

    Ref<Label> _lblText;

    // Shows the text, standing over `target` while it lives, or where it stands when there is none.
    void Show(const std::string& text, const Ref<Object>& target);
    const Ref<Object>& Target() const { return _target; }

    void PhysicsUpdate() override;

private:
    Ref<Object> _target;
};

}  // namespace corvane
