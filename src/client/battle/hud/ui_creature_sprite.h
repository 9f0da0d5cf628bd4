// A screen widget that follows a point of the battle on screen, for the counter-attack and assist marks. This header
// holds what the battle flow asks of it; the HUD's owner implements it.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class UICreatureSprite : public Component {
public:
    // From now on the widget follows that point on screen.
    virtual void SetUI(const Ref<Object>& point) = 0;
};

}  // namespace corvane
