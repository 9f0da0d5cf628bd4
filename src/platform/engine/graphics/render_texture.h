// A texture that cameras draw into. It takes GPU memory only once it is drawn, and gives it back with its last holder.
#pragma once

#include "platform/engine/graphics/texture.h"

namespace corvane {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = {});

    // Reads back what was last drawn.
    const Bitmap& Pixels() override;
    GpuTexture& OnGpu() override;
};

}  // namespace corvane
