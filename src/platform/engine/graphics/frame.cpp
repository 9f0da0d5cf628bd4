#include "platform/engine/graphics/frame.h"

#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/screen_cover.h"

namespace corvane {
namespace {

// Kept between passes for the sake of its buffers.
DrawList& PassList() {
    static DrawList list;
    return list;
}

void Submit(DrawList& list, RenderTexture* target, const Rect& viewport, std::optional<Color> clear,
            const TextureStandIns& standIns = {}, PictureAllowance* allowance = nullptr) {
    const std::span<const GpuBatch> batches = list.ResolveBatches(standIns, allowance);
    DrawStats::Totals().DrawCalls += batches.size();
    DrawStats::Totals().Quads += list.Vertices().size() / 4;
    Gpu::Get().Draw({target ? &target->OnGpu() : nullptr, viewport, clear, list.Vertices(), batches});
    // Lets go of the textures.
    list.Begin(Mat4(1));
}

}  // namespace

void DrawCamera(const Camera& camera, RenderTexture* target, const TextureStandIns& standIns,
                PictureAllowance* allowance) {
    if (camera.ScreenRect().IsEmpty()) return;
    CollectView(camera, PassList());
    const bool clears = camera.Clear == ClearMode::SolidColor;
    Submit(PassList(), target, camera.ScreenRect(), clears ? std::optional(camera.BackgroundColor) : std::nullopt,
           standIns, allowance);
}

std::vector<Shared<Texture>> TexturesSeenBy(const Camera& camera) {
    if (camera.ScreenRect().IsEmpty()) return {};
    DrawList list;
    CollectView(camera, list);
    return list.Textures();
}

int DrawFrame(RenderTexture* screen, PictureWait wait) {
    PictureAllowance allowance;
    PictureAllowance* const asReady = wait == PictureWait::None ? &allowance : nullptr;
    const Rect wholeScreen{{0, 0}, Screen::Size()};
    Gpu::Get().Draw({screen ? &screen->OnGpu() : nullptr, wholeScreen, Color::Clear()});
    for (const Ref<Camera>& camera : Camera::All()) {
        Guarded(camera.Get(), [&] {
            DrawCamera(*camera, camera->TargetTexture ? camera->TargetTexture.get() : screen, {}, asReady);
        });
    }

    DrawList& list = PassList();
    list.Begin(Mat4(1), {0, 0, 1}, wholeScreen.Size());
    for (ScreenCover* cover : ScreenCover::Running()) cover->Draw(list);
    list.End();
    Submit(list, screen, wholeScreen, std::nullopt, {}, asReady);
    return allowance.leftOut;
}

}  // namespace corvane
