// What travels to the GPU for one camera: vertices in clip space and the runs of them that share a draw call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/draw_style.h"

namespace corvane {

class GpuTexture;

struct GpuVertex {
    Vec4 position;
    Vec2 uv;
    // Premultiplied. Additive quads have no alpha, which lets them share a draw call with blended ones.
    Rgba color;
    uint8_t grey;
    uint8_t flash;
    // Rounds a vertex up to 32 bytes, so that writing one is two whole stores.
    uint8_t padding[2]{};
};

// White, over the whole viewport, with the whole of its texture on it, top row at the top.
inline std::array<GpuVertex, 4> WholeViewportQuad() {
    const auto corner = [](float x, float y) {
        return GpuVertex{.position = {x, y, 0, 1}, .uv = {(x + 1) / 2, (1 - y) / 2}, .color = {255, 255, 255, 255}};
    };
    return {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
}

// Pixels are the costly part on a software rasteriser, so a batch gets the cheapest shader that will do. Art drawn at
// about its own size or larger needs no choice of mip level, which saves the rasteriser much of its sampling.
enum class Shading : uint8_t { Flat, FullSize, Textured, Effects };

struct GpuBatch {
    GpuTexture* texture = nullptr;
    bool repeats = false;
    Shading shading = Shading::Textured;
    bool opaque = false;
    // In the viewport's coordinates, -1 to 1 upwards and to the right. Needs Shading::Effects.
    std::optional<SoftClip> clip;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

}  // namespace corvane
