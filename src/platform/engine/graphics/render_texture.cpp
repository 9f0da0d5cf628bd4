/*
 * Keeps a drawable texture whose GPU copy may be coarser than its stated size. ShowAt picks the
 * coarseness and drops a copy that no longer fits, OnGpu makes one when it is next asked for, and
 * Pixels scales what it reads back up to full size.
 */
#include "platform/engine/graphics/render_texture.h"

#include <algorithm>
#include <cmath>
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

// Blank when there is no copy. The reference is to a bitmap that the next call overwrites.
const Bitmap& RenderTexture::Pixels() {
    Bitmap read = _gpu ? Gpu::Get().Read(*_gpu) : Bitmap(Width(), Height());
    if (read.Width() != Width() || read.Height() != Height()) {
        // Each pixel of a coarser copy stands for the texels it covers.
        Bitmap whole(Width(), Height());
        for (int y = 0; y < Height(); ++y) {
            const int row = std::min(read.Height() - 1, y * read.Height() / Height());
            for (int x = 0; x < Width(); ++x)
                whole.At(x, y) = read.At(std::min(read.Width() - 1, x * read.Width() / Width()), row);
        }
        read = std::move(whole);
    }
    _pixels = std::move(read);
    _pixels->Unpremultiply();
    return *_pixels;
}

GpuTexture& RenderTexture::OnGpu() {
    if (!_gpu) _gpu = Gpu::Get().CreateTarget(WidthOnGpu(), HeightOnGpu(), Sampling::Filtered);
    return *_gpu;
}

void RenderTexture::ShowAt(float texelsPerPixel) {
    // A step just under a whole number of texels, as rounding leaves it, counts as that number.
    constexpr float kRounding = 1e-3f;
    const int fits =
        std::isfinite(texelsPerPixel) ? std::clamp(static_cast<int>(texelsPerPixel + kRounding), 1, kCoarsest) : 1;
    // With a copy at 2, a wish for 3 is ignored, 4 is taken, and so is 1. With no copy there is
    // nothing to keep, so any change is taken.
    if (fits == _coarseness || (_gpu && fits > _coarseness && fits < _coarseness + 2)) return;
    _coarseness = fits;
    _gpu.reset();
}

void RenderTexture::LetGoOfCopy() {
    _gpu.reset();
}

int RenderTexture::WidthOnGpu() const {
    // Rounds up, so that a partly covered last pixel is kept: 100 texels at coarseness 3 take 34.
    return std::max(1, (Width() + _coarseness - 1) / _coarseness);
}

int RenderTexture::HeightOnGpu() const {
    return std::max(1, (Height() + _coarseness - 1) / _coarseness);
}

Rect RenderTexture::OnGpuRect(const Rect& pixels) const {
    if (_coarseness == 1) return pixels;
    // Uses the rounded size, 34 / 100 rather than 1 / 3, so that the full rectangle fills the copy
    // exactly.
    const Vec2 scale = Vec2(WidthOnGpu(), HeightOnGpu()) / Size();
    return {pixels.min * scale, pixels.max * scale};
}

}  // namespace corvane
