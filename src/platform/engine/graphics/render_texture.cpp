#include "platform/engine/graphics/render_texture.h"

#include "platform/engine/graphics/gpu.h"

namespace corvane {

RenderTexture::RenderTexture(int width, int height, std::string name) : Texture(width, height, std::move(name)) {}

const Bitmap& RenderTexture::Pixels() {
    _pixels = _gpu ? Gpu::Get().Read(*_gpu) : Bitmap(Width(), Height());
    _pixels->Unpremultiply();
    return *_pixels;
}

GpuTexture& RenderTexture::OnGpu() {
    if (!_gpu) _gpu = Gpu::Get().CreateTarget(Width(), Height());
    return *_gpu;
}

}  // namespace corvane
