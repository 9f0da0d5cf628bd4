// Pictures of the screen. They need no window.
#pragma once

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/frame.h"

namespace corvane {

enum class Backdrop { Black, Transparent };

// Draws the scene as it stands now. `backdrop` is what shows where nothing was drawn. By default it waits for every
// picture, as no frame of the window does, the stills that lists have ordered included.
Bitmap CaptureScreen(Backdrop backdrop = Backdrop::Black, PictureWait wait = PictureWait::All);

}  // namespace corvane
