#include "platform/engine/graphics/render_texture.h"

#include <sstream>

#include "platform/engine/graphics/gpu.h"

namespace corvane {

Shared<RenderTexture> RenderTexture::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    int width = 0;
    int height = 0;
    std::istringstream{std::string(bytes)} >> width >> height;
    return MakeShared<RenderTexture>(width, height, std::string(name));
}

RenderTexture::RenderTexture(int width, int height, std::string name) : Texture(width, height, std::move(name)) {}

const Bitmap& RenderTexture::Pixels() {
    _pixels = _gpu ? Gpu::Get().Read(*_gpu) : Bitmap(Width(), Height());
    _pixels->Unpremultiply();
    return *_pixels;
}

GpuTexture& RenderTexture::OnGpu() {
    if (!_gpu) _gpu = Gpu::Get().CreateTarget(Width(), Height(), Sampling::Filtered);
    return *_gpu;
}

}  // namespace corvane
