#include "platform/engine/graphics/frame.h"

#include <cstring>
#include <limits>
#include <memory>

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

// The frame starts by clearing the screen, unless the first camera that draws on it clears all of it anyway: on a
// software rasteriser a clear of the screen costs as much as a layer of sprites.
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

// One pass of the window's frame, collected before any is sent, so that a frame the same as the last can be left out.
struct Pass {
    DrawList list;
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

bool SameTarget(const Pass& pass, const SentPass& sent) {
    return pass.target == sent.target && pass.viewport.min == sent.viewport.min &&
           pass.viewport.max == sent.viewport.max && pass.clear == sent.clear;
}

// Where a quad lands in the viewport's pixels from the bottom left, a pixel wider each way for rounding; none when a
// corner lies behind the camera.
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

// What differs between a frame and the last one sent, in the screen's pixels.
class Damage {
public:
    void AddWhole() { _whole = true; }
    void Add(const std::optional<Rect>& area) {
        if (!area) return AddWhole();
        _area = _area ? _area->Union(*area) : *area;
    }
    bool IsWhole() const { return _whole; }
    bool IsNone() const { return !_whole && !_area; }
    const std::optional<Rect>& Area() const { return _area; }

private:
    bool _whole = false;
    std::optional<Rect> _area;
};

// Whether two batches draw alike, whatever quads they hold.
bool SameKind(const GpuBatch& a, const GpuBatch& b) {
    return a.texture == b.texture && a.repeats == b.repeats && a.shading == b.shading && a.opaque == b.opaque &&
           a.clip == b.clip;
}

std::span<const GpuVertex> QuadsOf(std::span<const GpuVertex> vertices, const GpuBatch& batch) {
    return vertices.subspan(size_t{batch.firstQuad} * 4, size_t{batch.quadCount} * 4);
}

// A pass with the same target and batches of the same kinds changes the screen only under the quads that differ,
// where they were and where they are, batch by batch: a quad more or fewer in one (a particle, a letter) moves the
// others of that batch only.
void AddDifferences(const Pass& pass, const SentPass& sent, Damage& damage) {
    const bool sameShape = SameTarget(pass, sent) && std::equal(pass.batches.begin(), pass.batches.end(),
                                                                sent.batches.begin(), sent.batches.end(), SameKind);
    if (!sameShape) return damage.AddWhole();
    for (size_t b = 0; b < pass.batches.size() && !damage.IsWhole(); ++b) {
        const std::span<const GpuVertex> now = QuadsOf(pass.list.Vertices(), pass.batches[b]);
        const std::span<const GpuVertex> before = QuadsOf(sent.vertices, sent.batches[b]);
        for (size_t first = 0; first < std::max(now.size(), before.size()) && !damage.IsWhole(); first += 4) {
            const bool inNow = first < now.size();
            const bool inBefore = first < before.size();
            if (inNow && inBefore && std::memcmp(&now[first], &before[first], 4 * sizeof(GpuVertex)) == 0) continue;
            if (inNow) damage.Add(QuadExtent(now.subspan(first, 4), pass.viewport));
            if (inBefore) damage.Add(QuadExtent(before.subspan(first, 4), pass.viewport));
        }
    }
}

class ChangedFrame {
public:
    bool Update(RenderTexture& picture, bool whole) {
        PictureAllowance allowance;
        GpuTexture* const target = &picture.OnGpu();
        Collect(target, &allowance);
        const Damage damage = DamageSinceSent(target, whole);
        if (!damage.IsNone()) Send(damage.IsWhole() ? std::nullopt : damage.Area());
        for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
        return !damage.IsNone();
    }

private:
    Pass& NextPass(GpuTexture* target, const Rect& viewport, std::optional<Color> clear) {
        if (_used == _passes.size()) _passes.push_back(std::make_unique<Pass>());
        Pass& pass = *_passes[_used++];
        pass.target = target;
        pass.viewport = viewport;
        pass.clear = clear;
        pass.batches = {};
        return pass;
    }

    void Collect(GpuTexture* screen, PictureAllowance* allowance) {
        _used = 0;
        const Rect wholeScreen{{0, 0}, Screen::Size()};
        NextPass(screen, wholeScreen, FrameClear(wholeScreen));
        for (const Ref<Camera>& camera : Camera::All()) {
            Guarded(camera.Get(), [&] {
                if (camera->ScreenRect().IsEmpty()) return;
                const bool clears = camera->Clear == ClearMode::SolidColor;
                Pass& pass =
                    NextPass(camera->TargetTexture ? &camera->TargetTexture->OnGpu() : screen, camera->ScreenRect(),
                             clears ? std::optional(camera->BackgroundColor) : std::nullopt);
                CollectView(*camera, pass.list);
                pass.batches = pass.list.ResolveBatches({}, allowance);
            });
        }
        Pass& covers = NextPass(screen, wholeScreen, std::nullopt);
        covers.list.Begin(Mat4(1), {0, 0, 1}, wholeScreen.Size());
        for (ScreenCover* cover : ScreenCover::Running()) cover->Draw(covers.list);
        covers.list.End();
        covers.batches = covers.list.ResolveBatches({}, allowance);
    }

    // The same passes with the same pictures draw the same frame. A pass into a texture that changes, or that adds to
    // one without clearing it, changes what shows it anywhere, so all is drawn again.
    Damage DamageSinceSent(GpuTexture* screen, bool whole) const {
        Damage damage;
        if (whole || !_sent.sent || Gpu::Get().Changes() != _sent.changes || _sent.passes.size() != _used) {
            damage.AddWhole();
            return damage;
        }
        for (size_t i = 0; i < _used && !damage.IsWhole(); ++i) {
            const Pass& pass = *_passes[i];
            const SentPass& sent = _sent.passes[i];
            if (pass.target == screen) {
                AddDifferences(pass, sent, damage);
                continue;
            }
            Damage inTexture;
            AddDifferences(pass, sent, inTexture);
            if (!inTexture.IsNone() || (!pass.clear && !pass.batches.empty())) damage.AddWhole();
        }
        return damage;
    }

    void Send(const std::optional<Rect>& area) {
        _sent.passes.resize(_used);
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            DrawStats::Totals().DrawCalls += pass.batches.size();
            DrawStats::Totals().Quads += pass.list.Vertices().size() / 4;
            const bool onScreen = pass.target == _passes.front()->target;
            Gpu::Get().Draw({pass.target, pass.viewport, pass.clear, pass.list.Vertices(), pass.batches,
                             onScreen ? area : std::nullopt});
            SentPass& sent = _sent.passes[i];
            sent.target = pass.target;
            sent.viewport = pass.viewport;
            sent.clear = pass.clear;
            sent.vertices.assign(pass.list.Vertices().begin(), pass.list.Vertices().end());
            sent.batches.assign(pass.batches.begin(), pass.batches.end());
        }
        _sent.changes = Gpu::Get().Changes();
        _sent.sent = true;
    }

    std::vector<std::unique_ptr<Pass>> _passes;
    size_t _used = 0;
    SentFrame _sent;
};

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
    Gpu::Get().Draw({screen ? &screen->OnGpu() : nullptr, wholeScreen, FrameClear(wholeScreen)});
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

bool UpdateFrame(RenderTexture& picture, bool whole) {
    static ChangedFrame frame;
    return frame.Update(picture, whole);
}

}  // namespace corvane
