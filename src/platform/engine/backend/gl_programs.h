// The shader programs, one for each Shading.
#pragma once

#include "platform/engine/graphics/gpu_types.h"

namespace corvane {

enum GlAttribute : unsigned { kGlPosition, kGlUv, kGlColor, kGlEffects };

struct GlProgram {
    // A checked error, with the compiler's words, on failure.
    static GlProgram Build(Shading shading);

    unsigned id = 0;
    // 1, or -1 to draw upside down.
    int ySign = -1;
    // The clip rectangle in framebuffer pixels: its centre and half size, and the alpha gained per pixel inwards.
    int clipBox = -1;
    int clipSlope = -1;
};

}  // namespace corvane
