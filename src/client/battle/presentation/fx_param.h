// Names a hit effect and its scale, on an object whose name the clips' "EventHitFxParamString" events use as the key.
#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace corvane {

class FxParam : public Component {
public:
    static void Describe(Binder<FxParam>& b);

    std::string hitEffet;
    float scale = 1;
};

}  // namespace corvane
