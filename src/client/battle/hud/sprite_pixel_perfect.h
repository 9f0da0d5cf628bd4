// The framing of a view's camera around one creature's model. This header holds what the creatures ask of it; the
// HUD's owner implements it.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;

class SpritePixelPerfect : public Component {
public:
    // Fits the camera to the creature's model.
    virtual void Zoom(const Ref<Creature>& creature) = 0;
};

}  // namespace corvane
