// The passes of the window's frame, collected before any is sent, and what is kept of them to compare the next frame
// with. Internal to the drawing of frames: nothing outside this folder includes it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/graphics/draw_list.h"
#include "platform/engine/graphics/gpu.h"

namespace corvane {

class Camera;

// One pass of the window's frame, collected before any is sent, so that a frame the same as the last can be left out.
struct Pass {
    DrawList list;
    // None for the frame's clear and the screen covers.
    const Camera* camera = nullptr;
    GpuTexture* target = nullptr;
    Rect viewport;
    std::optional<Color> clear;
    std::span<const GpuBatch> batches;
};

// What a pass sent, kept to compare the next frame with.
struct SentPass {
    GpuTexture* target = nullptr;
    Rect viewport;
    std::optional<Color> clear;
    std::vector<GpuVertex> vertices;
    std::vector<GpuBatch> batches;
};

struct SentFrame {
    std::vector<SentPass> passes;
    // The device's changes once the frame was sent.
    uint64_t changes = 0;
    bool sent = false;
};

bool SameTarget(const Pass& pass, const SentPass& sent);

// Where a quad lands in the viewport's pixels from the bottom left, a pixel wider each way for rounding; none when a
// corner lies behind the camera.
std::optional<Rect> QuadExtent(std::span<const GpuVertex> corners, const Rect& viewport);

// Whether two batches draw the same quads alike.
bool SameBatch(const GpuBatch& a, const GpuBatch& b);

inline std::span<const GpuVertex> QuadsOf(std::span<const GpuVertex> vertices, const GpuBatch& batch) {
    return vertices.subspan(size_t{batch.firstQuad} * 4, size_t{batch.quadCount} * 4);
}

// Every pass of the frames goes to the device here.
void DrawPass(const GpuPass& pass);

// The frame starts by clearing the screen, unless the first camera that draws on it clears all of it anyway: on a
// software rasteriser a clear of the screen costs as much as a layer of sprites.
std::optional<Color> FrameClear(const Rect& wholeScreen);

}  // namespace corvane
