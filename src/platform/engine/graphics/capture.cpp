#include "platform/engine/graphics/capture.h"

#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/still_picture.h"

namespace corvane {

Bitmap CaptureScreen(Backdrop backdrop, PictureWait wait) {
    // Every picture includes the stills that lists have ordered and the frames have not drawn yet.
    if (wait == PictureWait::All) FinishStillPictures();
    RenderTexture screen(Screen::Width(), Screen::Height());
    DrawFrame(&screen, wait);
    if (backdrop == Backdrop::Transparent) return screen.Pixels();

    // Premultiplied colours are already those over black.
    Bitmap picture = Gpu::Get().Read(screen.OnGpu());
    for (Rgba& pixel : std::span(picture.Data(), picture.Width() * picture.Height())) pixel.a = 255;
    return picture;
}

}  // namespace corvane
