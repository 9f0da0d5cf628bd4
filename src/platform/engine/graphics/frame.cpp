#include "platform/engine/graphics/frame.h"

#include <array>
#include <limits>
#include <utility>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/world.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/changed_frame.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/frame_passes.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/hidden_quads.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {
namespace {

// Kept between passes for the sake of its buffers.
DrawList& PassList() {
    static DrawList list;
    return list;
}

// Adds the pixels that the pass fills to DrawStats: its clear, and each quad clipped to the viewport and the scissor.
void CountFill(const GpuPass& pass) {
    const Rect area = pass.scissor ? pass.viewport.Intersection(*pass.scissor) : pass.viewport;
    if (area.IsEmpty()) return;
    static std::vector<Vec2> clipped;
    static std::vector<Vec2> room;
    double filled = pass.clear ? double{area.Size().x} * area.Size().y : 0;
    double blended = 0;
    for (const GpuBatch& batch : pass.batches) {
        const std::span<const GpuVertex> quads =
            pass.vertices.subspan(size_t{batch.firstQuad} * 4, size_t{batch.quadCount} * 4);
        for (size_t first = 0; first < quads.size(); first += 4) {
            std::array<Vec2, 4> corners;
            const bool inFront = QuadOnViewport(quads.subspan(first, 4), pass.viewport, corners);
            ClipToViewport(area, corners, clipped, room);
            const double pixels = inFront ? AreaOf(clipped) : double{area.Size().x} * area.Size().y;
            filled += pixels;
            if (!batch.opaque) blended += pixels;
        }
    }
    DrawStats::Totals().FilledPixels += static_cast<uint64_t>(filled);
    DrawStats::Totals().BlendedPixels += static_cast<uint64_t>(blended);
}

void Submit(DrawList& list, RenderTexture* target, const Rect& viewport, std::optional<Color> clear,
            const TextureStandIns& standIns = {}, PictureAllowance* allowance = nullptr) {
    const std::span<const GpuBatch> batches = list.ResolveBatches(standIns, allowance);
    Texture::NoteDrawn(batches);
    DrawStats::Totals().DrawCalls += batches.size();
    DrawStats::Totals().Quads += list.Vertices().size() / 4;
    DrawPass({target ? &target->OnGpu() : nullptr, viewport, clear, list.Vertices(), batches});
    // Lets go of the textures.
    list.Begin(Mat4(1));
}

ChangedFrame& KeptFrame() {
    static ChangedFrame frame;
    return frame;
}

ChangedFrame& WholeFrame() {
    static ChangedFrame frame;
    return frame;
}

// What the frames kept of the last frame, and how long they went without a picture, goes with the objects: a new run
// of the game (and a test) starts from a whole first frame, however many frames the one before drew.
const FrameHook kForgetTheKeptFrames(Phase::Reset, [] {
    KeptFrame() = ChangedFrame();
    WholeFrame() = ChangedFrame();
});

// The frame that loads a scene draws nothing (ChangedFrame::SceneLoadedSinceLastFrame), so the pictures of the scenes
// it replaced leave the device on it, with the rasteriser's drawings that sampled them, and not on the next frame,
// which may draw the new scene: the battle's 17 MB of the world's pictures, some 2 to 4 ms of the drawing thread.
void GiveBackTheScenesLeft() {
    static int seen = 0;
    const int changes = World::Get().SceneChanges();
    if (std::exchange(seen, changes) != changes) Gpu::Get().GiveBackLetGo();
}

}  // namespace

void DrawPass(const GpuPass& pass) {
    if (DrawStats::CountsFill) CountFill(pass);
    for (const GpuBatch& batch : pass.batches) DrawStats::Totals().QuadsDrawn += batch.quadCount;
    Gpu::Get().Draw(pass);
}

std::optional<Color> FrameClear(const Rect& wholeScreen) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->TargetTexture) continue;
        const Rect rect = camera->ScreenRect();
        const bool coversAll = rect.min == wholeScreen.min && rect.max == wholeScreen.max;
        if (coversAll && camera->Clear == ClearMode::SolidColor) return std::nullopt;
        break;
    }
    return Color::Clear();
}

bool SameTarget(const Pass& pass, const SentPass& sent) {
    return pass.target == sent.target && pass.viewport.min == sent.viewport.min &&
           pass.viewport.max == sent.viewport.max && pass.clear == sent.clear;
}

std::optional<Rect> QuadExtent(std::span<const GpuVertex> corners, const Rect& viewport) {
    Rect extent{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const GpuVertex& corner : corners) {
        if (corner.position.w <= 0) return std::nullopt;
        const Vec2 clip = Vec2(corner.position) / corner.position.w;
        const Vec2 pixel = viewport.min + (clip + 1.0f) * 0.5f * viewport.Size();
        extent = extent.Union({pixel, pixel});
    }
    return Rect{extent.min - 1.0f, extent.max + 1.0f};
}

bool SameBatch(const GpuBatch& a, const GpuBatch& b) {
    return a.texture == b.texture && a.repeats == b.repeats && a.shading == b.shading && a.opaque == b.opaque &&
           a.clip == b.clip && a.firstQuad == b.firstQuad && a.quadCount == b.quadCount;
}

void DrawCamera(const Camera& camera, RenderTexture* target, const TextureStandIns& standIns,
                PictureAllowance* allowance) {
    if (camera.ScreenRect().IsEmpty()) return;
    CollectView(camera, PassList());
    const bool clears = camera.Clear == ClearMode::SolidColor;
    const Rect viewport = target ? target->OnGpuRect(camera.ScreenRect()) : camera.ScreenRect();
    Submit(PassList(), target, viewport, clears ? std::optional(camera.BackgroundColor) : std::nullopt, standIns,
           allowance);
}

std::vector<Shared<Texture>> TexturesSeenBy(const Camera& camera) {
    if (camera.ScreenRect().IsEmpty()) return {};
    DrawList list;
    CollectView(camera, list);
    return list.Textures();
}

int DrawFrame(RenderTexture* screen, PictureWait wait) {
    // A frame that waits for its pictures first lets go of the finer levels that it will not sample, so that those
    // it reads do not come on top of them.
    PictureAllowance allowance;
    WholeFrame().DrawWhole(screen ? &screen->OnGpu() : nullptr, wait == PictureWait::None ? &allowance : nullptr,
                           wait == PictureWait::All);
    Texture::SweepLevels(wait != PictureWait::None);
    return allowance.leftOut;
}

bool UpdateFrame(RenderTexture& picture, bool whole) {
    GiveBackTheScenesLeft();
    return KeptFrame().Update(&picture.OnGpu(), whole);
}

bool UpdateWindowFrame(bool whole) {
    GiveBackTheScenesLeft();
    return KeptFrame().Update(nullptr, whole);
}

const FrameChange& LastFrameChange() {
    return KeptFrame().Change();
}

size_t KeptPictureBytes() {
    return KeptFrame().KeptPictureBytes();
}

}  // namespace corvane
