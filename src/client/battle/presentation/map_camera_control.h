// The battle map camera, which frames the fight. This header holds what the battle flow asks of it; the
// presentation's owner implements it.
#pragma once

#include "platform/engine/core/component.h"

namespace corvane {

class MapCameraControl : public Component {
public:
    // Initialises the camera and registers it for the camera messages.
    virtual void OnStartInit() = 0;
    // Its current move has ended.
    virtual bool IsMapCameraEnd() const = 0;
};

}  // namespace corvane
