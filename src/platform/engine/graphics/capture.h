// Pictures of the screen. They need no window.
#pragma once

#include "platform/engine/graphics/bitmap.h"

namespace corvane {

enum class Backdrop { Black, Transparent };

// Draws the scene as it stands now. `backdrop` is what shows where nothing was drawn.
Bitmap CaptureScreen(Backdrop backdrop = Backdrop::Black);

}  // namespace corvane
