// A texture that cameras draw into. It takes GPU memory only once it is drawn, and gives it back with its last holder.
#pragma once

#include "platform/engine/graphics/texture.h"

namespace corvane {

class RenderTexture : public Texture {
public:
    // A stored one, which all who load it share, is a text file of its width and height.
    static constexpr std::string_view kExtension = ".target";
    static Shared<RenderTexture> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);

    RenderTexture(int width, int height, std::string name = {});

    // Reads back what was last drawn.
    const Bitmap& Pixels() override;
    GpuTexture& OnGpu() override;
};

}  // namespace corvane
