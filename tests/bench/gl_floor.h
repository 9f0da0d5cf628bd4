// The least that drawing blended quads can cost on this device: one buffer, one program, one draw call, no engine.
// Benchmarks set the engine's frames against it.
#pragma once

#include <memory>
#include <span>

#include "platform/engine/graphics/bitmap.h"

namespace corvane {

struct FloorQuad {
    // In pixels from the top left of the target.
    Vec2 min;
    Vec2 max;
};

class GlFloor {
public:
    // Draws `art`, premultiplied, into a target of the given size. Needs the engine's GL context current (Gpu::Get()).
    GlFloor(const Bitmap& art, int width, int height);
    ~GlFloor();
    GlFloor(const GlFloor&) = delete;
    GlFloor& operator=(const GlFloor&) = delete;

    // Clears the target and draws every quad in one call, in order, blended. Leaves the engine's state as it found it.
    void Draw(std::span<const FloorQuad> quads);
    // Waits for the drawing to finish. Top row first, as the engine's pictures.
    Bitmap Read();

private:
    struct Names;
    std::unique_ptr<Names> _names;
    int _width;
    int _height;
};

}  // namespace corvane
