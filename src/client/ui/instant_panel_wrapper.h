// The object under which a scene puts its message boxes and other instant panels: the wrapper when the scene has one,
// else an object of its name, else a new one under the first interface root.
#pragma once

#include "platform/engine/core/component.h"

namespace corvane {

class UIInstantPanelWrapper : public Component {
public:
    static constexpr std::string_view kName = "InstantPanelWrapper";

    static Ref<Object> GetInstantPanel();
    void Start() override { GetObject()->SetName(std::string(kName)); }
};

}  // namespace corvane
