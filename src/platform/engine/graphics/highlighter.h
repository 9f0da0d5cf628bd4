// Draws a pulsing outline around the sprites on its object and below. The object should have a SortingGroup.
#pragma once

#include "platform/engine/graphics/renderer.h"

namespace corvane {

class Highlighter : public Renderer {
public:
    static void Describe(Binder<Highlighter>& b);
    Highlighter();

    // In world units.
    float Width = 0.12f;

    // `frequency` is in pulses a second.
    void FlashingOn(Color from, Color to, float frequency);
    void FlashingOff() { _flashing = false; }
    bool IsFlashing() const { return _flashing; }

    void Draw(DrawList& list) override;

private:
    bool _flashing = false;
    Color _from;
    Color _to;
    float _frequency = 1;
};

}  // namespace corvane
