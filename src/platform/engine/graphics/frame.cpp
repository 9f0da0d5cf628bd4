#include "platform/engine/graphics/frame.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/core/input.h"
#include "platform/engine/core/world.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/hidden_quads.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/screen_cover.h"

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

// Every pass of the frames goes to the device here.
void DrawPass(const GpuPass& pass) {
    if (DrawStats::CountsFill) CountFill(pass);
    Gpu::Get().Draw(pass);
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

// A place in the frame's order of drawing: a pass, and a batch of it.
struct Split {
    size_t pass = 0;
    size_t batch = 0;
    auto operator<=>(const Split&) const = default;
};

// A quad whose change a rectangle of damage is for: where it is now, as the frame's pass draws it, or where it was,
// in the frame sent before.
struct ChangedQuad {
    Split at;
    // Counted from the start of the pass's vertices, now or before.
    uint32_t quad = 0;
    bool before = false;
};

// What differs between a frame and the last one sent, in the screen's pixels.
class Damage {
public:
    void AddWhole(std::string why) {
        if (!_whole) _why = std::move(why);
        _whole = true;
    }
    void Add(const Rect& area, const ChangedQuad& quad) {
        _area = _area ? _area->Union(area) : area;
        _rects.push_back(area);
        _quads.push_back(quad);
        if (!_first || quad.at < *_first) _first = quad.at;
    }
    bool IsWhole() const { return _whole; }
    bool IsNone() const { return !_whole && !_area; }
    const std::optional<Rect>& Area() const { return _area; }
    // The rectangles of every quad that differs, where it was and where it is.
    const std::vector<Rect>& Rects() const { return _rects; }
    // The quad each rectangle is for.
    const std::vector<ChangedQuad>& Quads() const { return _quads; }
    // The first batch that differs.
    Split First() const { return _first.value_or(Split{}); }
    // The passes into textures that changed, each shown only on the screen, under the quads that show it.
    void AddRedrawn(size_t pass) { _redrawn.push_back(pass); }
    const std::vector<size_t>& Redrawn() const { return _redrawn; }
    void Note(const FrameChange::Batch& batch) { _batches.push_back(batch); }
    // The same with each rectangle as `seen` gives it back: none for a quad hidden where it is or where it was under
    // what the frame draws over it, for nothing of it shows and nothing need be drawn for it, or the part of the
    // rectangle that shows.
    template <typename SeenPart>
    Damage Seen(const SeenPart& seenPart) const {
        Damage seen;
        seen._redrawn = _redrawn;
        for (size_t i = 0; i < _rects.size(); ++i) {
            const std::optional<Rect> part = seenPart(i, _rects[i]);
            if (!part || part->IsEmpty()) {
                ++seen._hiddenRects;
            } else {
                seen.Add(*part, _quads[i]);
            }
        }
        for (FrameChange::Batch batch : _batches) {
            std::optional<Rect> area;
            for (size_t i = 0; i < seen._rects.size(); ++i) {
                const Split at = seen._quads[i].at;
                if (at.pass == batch.pass && at.batch == batch.batch)
                    area = area ? area->Union(seen._rects[i]) : seen._rects[i];
            }
            if (!area) continue;
            batch.area = *area;
            seen._batches.push_back(batch);
        }
        return seen;
    }
    FrameChange Change() const {
        if (_whole) return {.kind = FrameChange::Kind::Whole, .why = _why};
        return {.kind = _area ? FrameChange::Kind::Part : FrameChange::Kind::None,
                .area = _area,
                .batches = _batches,
                .hidden = _hiddenRects};
    }

private:
    bool _whole = false;
    std::optional<Rect> _area;
    std::vector<Rect> _rects;
    std::vector<ChangedQuad> _quads;
    std::optional<Split> _first;
    std::vector<size_t> _redrawn;
    std::string _why;
    std::vector<FrameChange::Batch> _batches;
    size_t _hiddenRects = 0;
};

// Whether two batches draw the same quads alike.
bool SameBatch(const GpuBatch& a, const GpuBatch& b) {
    return a.texture == b.texture && a.repeats == b.repeats && a.shading == b.shading && a.opaque == b.opaque &&
           a.clip == b.clip && a.firstQuad == b.firstQuad && a.quadCount == b.quadCount;
}

// Whether two batches draw alike, whatever quads they hold.
bool SameKind(const GpuBatch& a, const GpuBatch& b) {
    return a.texture == b.texture && a.repeats == b.repeats && a.shading == b.shading && a.opaque == b.opaque &&
           a.clip == b.clip;
}

std::span<const GpuVertex> QuadsOf(std::span<const GpuVertex> vertices, const GpuBatch& batch) {
    return vertices.subspan(size_t{batch.firstQuad} * 4, size_t{batch.quadCount} * 4);
}

std::string WhatDiffers(const Pass& pass, const SentPass& sent, size_t b) {
    const GpuBatch& now = pass.batches[b];
    const GpuBatch& before = sent.batches[b];
    std::string what = now.texture != before.texture   ? "texture"
                       : now.shading != before.shading ? "shading"
                       : now.opaque != before.opaque   ? "opacity"
                       : now.repeats != before.repeats ? "repeat"
                                                       : "clip";
    return fmt::format("batch {} of {} another {} ({} quads, {} before)", b, pass.batches.size(), what, now.quadCount,
                       before.quadCount);
}

// A pass with the same target and batches of the same kinds changes the screen only under the quads that differ,
// where they were and where they are, batch by batch: a quad more or fewer in one (a particle, a letter) moves the
// others of that batch only.
void AddDifferences(const Pass& pass, const SentPass& sent, size_t index, Damage& damage) {
    if (!SameTarget(pass, sent)) return damage.AddWhole("another target, viewport or clear");
    if (pass.batches.size() != sent.batches.size()) {
        return damage.AddWhole(fmt::format("{} batches, {} before", pass.batches.size(), sent.batches.size()));
    }
    for (size_t b = 0; b < pass.batches.size(); ++b) {
        if (!SameKind(pass.batches[b], sent.batches[b])) return damage.AddWhole(WhatDiffers(pass, sent, b));
    }
    for (size_t b = 0; b < pass.batches.size(); ++b) {
        const std::span<const GpuVertex> now = QuadsOf(pass.list.Vertices(), pass.batches[b]);
        const std::span<const GpuVertex> before = QuadsOf(sent.vertices, sent.batches[b]);
        std::optional<Rect> area;
        size_t differing = 0;
        for (size_t first = 0; first < std::max(now.size(), before.size()); first += 4) {
            const bool inNow = first < now.size();
            const bool inBefore = first < before.size();
            if (inNow && inBefore && std::memcmp(&now[first], &before[first], 4 * sizeof(GpuVertex)) == 0) continue;
            ++differing;
            for (const bool wasBefore : {false, true}) {
                const std::span<const GpuVertex> quads = wasBefore ? before : now;
                if (first >= quads.size()) continue;
                const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
                if (!extent) return damage.AddWhole("a quad behind the camera");
                const GpuBatch& batch = wasBefore ? sent.batches[b] : pass.batches[b];
                damage.Add(*extent, {{index, b}, static_cast<uint32_t>(batch.firstQuad + first / 4), wasBefore});
                area = area ? area->Union(*extent) : *extent;
            }
        }
        if (!area) continue;
        damage.Note({.pass = index,
                     .batch = b,
                     .batches = pass.batches.size(),
                     .quads = now.size() / 4,
                     .differing = differing,
                     .area = *area});
    }
}

// Joins the rectangles that overlap or nearly touch, until none do.
void JoinOverlapping(std::vector<Rect>& merged) {
    constexpr float kNear = 4;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < merged.size(); ++i) {
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const Rect near{merged[i].min - kNear, merged[i].max + kNear};
                if (near.Intersection(merged[j]).IsEmpty()) continue;
                merged[i] = merged[i].Union(merged[j]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                j = i;
            }
        }
    }
}

// The rectangles in whole pixels inside the screen, those that overlap or nearly touch made one, and then the pairs
// that waste the least joined until few are left: each is copied and drawn on its own. A pair joined may reach over
// a third rectangle, which is then joined too: two rectangles that overlap would copy and draw their overlap twice,
// and each would draw again every batch that reaches into both.
std::vector<Rect> MergedRects(const std::vector<Rect>& rects, Vec2 screen, size_t most) {
    std::vector<Rect> merged;
    for (const Rect& rect : rects) {
        const Rect inside = Rect{glm::floor(rect.min), glm::ceil(rect.max)}.Intersection({{0, 0}, screen});
        if (!inside.IsEmpty()) merged.push_back(inside);
    }
    const auto area = [](const Rect& rect) { return rect.Size().x * rect.Size().y; };
    JoinOverlapping(merged);
    while (merged.size() > most) {
        size_t bestI = 0;
        size_t bestJ = 1;
        float leastWaste = std::numeric_limits<float>::max();
        for (size_t i = 0; i < merged.size(); ++i) {
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const float waste = area(merged[i].Union(merged[j])) - area(merged[i]) - area(merged[j]);
                if (waste < leastWaste) leastWaste = waste, bestI = i, bestJ = j;
            }
        }
        merged[bestI] = merged[bestI].Union(merged[bestJ]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestJ));
        JoinOverlapping(merged);
    }
    return merged;
}

// Where a picture kept of the screen is behind the frame, as rectangles: a picture that is brought up to date only
// where it is read marks where the frame changed beneath what it holds, and takes out what it has drawn again.
class StaleArea {
public:
    void Reset(Vec2 screen) {
        _screen = screen;
        _rects.assign(1, {{0, 0}, screen});
    }
    // The part of the rectangle that is behind, as one rectangle; none when none of it is.
    std::optional<Rect> StaleIn(const Rect& rect) const {
        std::optional<Rect> stale;
        for (const Rect& behind : _rects) {
            const Rect part = behind.Intersection(rect);
            if (!part.IsEmpty()) stale = stale ? stale->Union(part) : part;
        }
        return stale;
    }
    // Past so many rectangles, those that waste the least are joined.
    void Mark(const Rect& rect) {
        constexpr size_t kMost = 64;
        _rects.push_back(rect);
        if (_rects.size() > kMost) _rects = MergedRects(_rects, _screen, kMost / 2);
    }
    void Clear(const Rect& drawn) {
        _kept.clear();
        for (const Rect& behind : _rects) {
            const Rect cut = behind.Intersection(drawn);
            if (cut.IsEmpty()) {
                _kept.push_back(behind);
                continue;
            }
            // What lies outside the cut: the bands below and above it, and left and right of it between them.
            const Rect pieces[] = {{behind.min, {behind.max.x, cut.min.y}},
                                   {{behind.min.x, cut.max.y}, behind.max},
                                   {{behind.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
                                   {{cut.max.x, cut.min.y}, {behind.max.x, cut.max.y}}};
            for (const Rect& piece : pieces) {
                if (!piece.IsEmpty()) _kept.push_back(piece);
            }
        }
        std::swap(_rects, _kept);
    }

private:
    Vec2 _screen{0};
    std::vector<Rect> _rects;
    std::vector<Rect> _kept;
};

// Most frames of a screen at rest differ in a few small things drawn over all the rest (motes of light, a blinking
// caption): the frame as it stands under the first batch that differs is then kept in a picture of its own, and each
// frame copies from it the rectangles that changed and draws over them only what comes from that batch on. Where the
// first batch that differs moves earlier, that picture is drawn again once the same batch has come first twice.
class ChangedFrame {
public:
    // Into the window's own buffer where `target` is none.
    bool Update(GpuTexture* target, bool whole) {
        const bool drew = UpdateNow(target, whole);
        _pixelsGiven = Gpu::Get().PixelsGiven();
        return drew;
    }

    const FrameChange& Change() const { return _change; }

    // Draws the whole frame as it stands into `screen` (the window where none), keeping nothing of it to compare.
    // With `sweepFirst` the pictures first let go of the finer levels that the cameras' draws will not sample, before
    // any is taken on the GPU, so that those read again do not come on top of them.
    void DrawWhole(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst = false) {
        if (allowance && Texture::TakeInReadAgain()) --allowance->uploadsLeft;
        Collect(screen, allowance, sweepFirst);
        // Art that comes out from under a cover was drawn from the copy it kept there; a frame that waits for its
        // pictures reads it whole and gathers the frame again.
        if (FindSeen() && !allowance) {
            Collect(screen, allowance);
            FindSeen();
        }
        SendSeen(std::nullopt);
        for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
    }

private:
    bool UpdateNow(GpuTexture* target, bool whole) {
        PictureAllowance allowance;
        const bool sceneLoaded = SceneLoadedSinceLastFrame() && !whole && _sent.sent;
        if (sceneLoaded) allowance.firstUploads = false;
        // A picture read again aside is taken in as a first upload is, on a frame that leaves its drawing to the next.
        if (!whole && _sent.sent && !_heldForUpload && !sceneLoaded && Texture::TakeInReadAgain())
            --allowance.uploadsLeft;
        Collect(target, &allowance);
        if (sceneLoaded) {
            // What the player would press is not on the screen yet; the next frame may still hold for an upload.
            Input::Mute(true);
            _heldForUpload = false;
        }
        if (sceneLoaded || HoldsTheLastFrame(allowance, whole)) {
            _change = {};
            for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
            Texture::SweepLevels(false);
            return false;
        }
        Damage damage = DamageSinceSent(target, whole);
        if (damage.IsWhole()) {
            FindSeen();
        } else if (!damage.IsNone()) {
            damage = SeenDamage(damage);
        }
        _change = damage.Change();
        if (damage.IsWhole()) {
            _kept.reset();
            _candidate.reset();
            _earliest.reset();
            _above.split.reset();
            _above.candidate.reset();
            Send(std::nullopt);
        } else if (!damage.IsNone()) {
            SendChanges(damage);
        }
        for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
        Texture::SweepLevels(false);
        return !damage.IsNone();
    }

    // A scene that has just come shows on the first frame that has all its pictures: until then, for a second at most,
    // the picture kept shows the last frame of the scene before (or of the curtain over it), while the new scene's
    // large pictures are read aside and uploaded, one a frame. A picture that comes later within a scene is drawn
    // once it is there, as ever. And a frame that uploads a large picture (some 6 to 16 ms on the software
    // rasteriser), or gives the device a million pixels or more since the last frame (a new screen's atlas page of
    // 2048 by 628 takes 5 to 7 ms), leaves its drawing to the next one, so that no frame pays for both; never two
    // frames in a row.
    bool HoldsTheLastFrame(const PictureAllowance& allowance, bool whole) {
        const int changes = World::Get().SceneChanges();
        if (whole || !_sent.sent) {
            _sceneShown = changes;
            _heldSince.reset();
            _heldForUpload = false;
            Input::Mute(false);
            return false;
        }
        if (changes != _sceneShown) {
            const auto now = std::chrono::steady_clock::now();
            if (!_heldSince) _heldSince = now;
            if (allowance.leftOut > 0 && now - *_heldSince < kLongestHold) {
                // What the player would press is not on the screen yet.
                Input::Mute(true);
                return true;
            }
            _sceneShown = changes;
            _heldSince.reset();
        }
        Input::Mute(false);
        const bool uploaded = allowance.uploadsLeft < PictureAllowance{}.uploadsLeft ||
                              Gpu::Get().PixelsGiven() - _pixelsGiven >= kManyPixelsGiven;
        _heldForUpload = uploaded && !_heldForUpload;
        return _heldForUpload;
    }

    // A frame whose step loaded a scene that replaces the others (the world's load and its panels' Starts take 6 to
    // 8 ms) keeps the last frame and uploads nothing: the new scene's first uploads, and the rasteriser's release of
    // the drawings that held the scene gone (GlGpu::ReleaseDrawings, at the first texture made after a large
    // deletion), fall on the next frame, which draws nothing either while a large picture is still left out.
    bool SceneLoadedSinceLastFrame() {
        const int changes = World::Get().SceneChanges();
        return std::exchange(_scenesLoaded, changes) != changes;
    }

    static constexpr std::chrono::milliseconds kLongestHold{1000};
    // In pixels: a screen's at 1280x720.
    static constexpr int kLargeTarget = 1280 * 720;
    static constexpr uint64_t kManyPixelsGiven = 1'000'000;
    // At most so many rectangles are drawn over a kept picture, and at most so many batches in all.
    static constexpr size_t kMostRects = 16;
    static constexpr size_t kMostDraws = 160;
    static constexpr Split kEnd{std::numeric_limits<size_t>::max(), 0};

    // A rectangle drawn over a kept picture, and the first batch drawn over it.
    struct Over {
        Rect rect;
        Split from;
        // Over the second kept picture.
        bool above = false;
    };

    Pass& NextPass(GpuTexture* target, const Rect& viewport, std::optional<Color> clear) {
        if (_used == _passes.size()) _passes.push_back(std::make_unique<Pass>());
        Pass& pass = *_passes[_used++];
        pass.target = target;
        pass.viewport = viewport;
        pass.clear = clear;
        pass.batches = {};
        pass.camera = nullptr;
        return pass;
    }

    // Each camera's view is gathered once a frame: the sweep, when there is one, reads what the gathered lists sample.
    // The passes into textures come first, the screen's clear after them: the rasteriser draws a run of passes into
    // one target at a time, so that a clear of the screen before them would be a run of its own.
    void Collect(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst = false) {
        _used = 0;
        _screen = screen;
        const Rect wholeScreen{{0, 0}, Screen::Size()};
        bool cleared = false;
        const auto clearScreen = [&] {
            if (!std::exchange(cleared, true)) NextPass(screen, wholeScreen, FrameClear(wholeScreen));
        };
        // The screen's views are gathered first, for they tell how finely each texture is shown.
        std::vector<size_t> intoTextures;
        for (const Ref<Camera>& camera : Camera::All()) {
            if (!camera->TargetTexture) clearScreen();
            Guarded(camera.Get(), [&] {
                if (camera->ScreenRect().IsEmpty()) return;
                const bool clears = camera->Clear == ClearMode::SolidColor;
                Pass& pass = NextPass(screen, camera->ScreenRect(),
                                      clears ? std::optional(camera->BackgroundColor) : std::nullopt);
                pass.camera = camera.Get();
                if (camera->TargetTexture) return intoTextures.push_back(_used - 1);
                CollectView(*camera, pass.list);
            });
        }
        clearScreen();
        for (const size_t i : intoTextures) {
            Pass& pass = *_passes[i];
            RenderTexture& texture = *pass.camera->TargetTexture;
            ShowTexture(texture);
            pass.target = &TargetOnGpu(texture, allowance);
            pass.viewport = pass.camera->PixelRect();
            Guarded(pass.camera, [&] { CollectView(*pass.camera, pass.list); });
        }
        if (sweepFirst) {
            for (size_t i = 0; i < _used; ++i) {
                if (_passes[i]->camera) _passes[i]->list.NoteSampling();
            }
            Texture::SweepLevels(true);
        }
        for (size_t i = 0; i < _used; ++i) {
            Pass& pass = *_passes[i];
            if (pass.camera) Guarded(pass.camera, [&] { pass.batches = pass.list.ResolveBatches({}, allowance); });
        }
        Pass& covers = NextPass(screen, wholeScreen, std::nullopt);
        covers.list.Begin(Mat4(1), {0, 0, 1}, wholeScreen.Size());
        for (ScreenCover* cover : ScreenCover::Running()) cover->Draw(covers.list);
        covers.list.End();
        covers.batches = covers.list.ResolveBatches({}, allowance);
    }

    // A texture drawn into is drawn as finely as the screen's views show it at the finest, or as it was where they do
    // not show it: a figure's texture of 1920 by 1920 shown at some 540 pixels is drawn into a copy of 640 by 640,
    // with a ninth of the pixels to fill and blend.
    void ShowTexture(RenderTexture& texture) const {
        float fewest = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (pass.camera && !pass.camera->TargetTexture)
                fewest = std::min(fewest, pass.list.FewestTexelsPerPixel(texture));
        }
        if (fewest != std::numeric_limits<float>::infinity()) texture.ShowAt(fewest);
    }

    // A large texture that a camera draws into is made as a large picture is uploaded, taking the frame's turn for
    // it: the device clears all its memory (some 8 to 14 ms for 1920 by 1920 on the software rasteriser), and a
    // frame that waits for no picture leaves its drawing to the next.
    static GpuTexture& TargetOnGpu(RenderTexture& texture, PictureAllowance* allowance) {
        if (allowance && !texture.IsOnGpu() && texture.WidthOnGpu() * texture.HeightOnGpu() >= kLargeTarget) {
            --allowance->uploadsLeft;
        }
        return texture.OnGpu();
    }

    // The same passes with the same pictures draw the same frame. A pass into a texture that changes, or that adds to
    // one without clearing it, changes what shows it anywhere, so all is drawn again.
    Damage DamageSinceSent(GpuTexture* screen, bool whole) const {
        Damage damage;
        if (whole || !_sent.sent) {
            damage.AddWhole("a new picture");
        } else if (Gpu::Get().Changes() != _sent.changes && !OnlyUnseenTexelsChanged()) {
            damage.AddWhole("a texture made, written or deleted");
        } else if (_sent.passes.size() != _used) {
            damage.AddWhole(fmt::format("{} passes, {} before", _used, _sent.passes.size()));
        }
        for (size_t i = 0; i < _used && !damage.IsWhole(); ++i) {
            const Pass& pass = *_passes[i];
            const SentPass& sent = _sent.passes[i];
            if (pass.target == screen) {
                AddDifferences(pass, sent, i, damage);
                continue;
            }
            Damage inTexture;
            AddDifferences(pass, sent, i, inTexture);
            const std::string camera = pass.camera ? pass.camera->GetObject()->Name() : "";
            if (inTexture.IsWhole()) damage.AddWhole(fmt::format("pass {} into a texture changed ({})", i, camera));
            if (!pass.clear && !pass.batches.empty())
                damage.AddWhole(fmt::format("pass {} adds to a texture ({})", i, camera));
            if (!inTexture.IsNone()) damage.AddRedrawn(i);
        }
        if (!damage.IsWhole()) AddWhereShown(damage);
        return damage;
    }

    // Whether what changed on the device since the last frame was sent leaves that frame's picture as it was: textures
    // made or deleted that none of the frame's batches samples, and texels written where none of the last frame's
    // quads sampled (a glyph in the atlas's free rows, for a label that shows it now). The quads that show what was
    // written differ from the last frame's, so they are drawn again as any change is. The textures that the frame
    // samples are alive; one made since at the place of one deleted counts as made.
    bool OnlyUnseenTexelsChanged() const {
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (pass.target && pass.target->Stamp() > _sent.changes && pass.target != _screen) return false;
            for (const GpuBatch& batch : pass.batches) {
                if (batch.texture->Stamp() <= _sent.changes) continue;
                const std::optional<Rect> written = batch.texture->WrittenSince(_sent.changes);
                if (!written || SentSamples(*batch.texture, *written)) return false;
            }
        }
        return true;
    }

    // Whether a quad of the last frame sent sampled the texture within `area`, in texture coordinates.
    bool SentSamples(const GpuTexture& texture, const Rect& area) const {
        if (area.IsEmpty()) return false;
        for (const SentPass& sent : _sent.passes) {
            for (const GpuBatch& batch : sent.batches) {
                if (batch.texture != &texture) continue;
                if (batch.repeats) return true;
                const std::span<const GpuVertex> quads = QuadsOf(sent.vertices, batch);
                for (size_t first = 0; first < quads.size(); first += 4) {
                    Rect uv{quads[first].uv, quads[first].uv};
                    for (size_t corner = first + 1; corner < first + 4; ++corner) {
                        uv = uv.Union({quads[corner].uv, quads[corner].uv});
                    }
                    if (!uv.Intersection(area).IsEmpty()) return true;
                }
            }
        }
        return false;
    }

    // A texture drawn again changes the screen where its quads show it; shown in another texture, it changes all.
    void AddWhereShown(Damage& damage) const {
        for (const size_t redrawn : damage.Redrawn()) {
            const GpuTexture* const texture = _passes[redrawn]->target;
            bool shown = false;
            for (size_t i = 0; i < _used; ++i) {
                const Pass& pass = *_passes[i];
                for (size_t b = 0; b < pass.batches.size(); ++b) {
                    if (pass.batches[b].texture != texture) continue;
                    if (!OnScreen(pass)) return damage.AddWhole(fmt::format("pass {} shows a texture drawn again", i));
                    shown = true;
                    const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), pass.batches[b]);
                    for (size_t first = 0; first < quads.size(); first += 4) {
                        const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
                        if (!extent) return damage.AddWhole("a quad behind the camera");
                        damage.Add(*extent, {{i, b}, static_cast<uint32_t>(pass.batches[b].firstQuad + first / 4)});
                    }
                }
            }
            // Kept up to date for whoever reads it.
            if (!shown) return damage.AddWhole(fmt::format("pass {} into a texture shown nowhere changed", redrawn));
        }
    }

    bool OnScreen(const Pass& pass) const { return pass.target == _screen; }

    // Draws over the kept picture when that is cheaper than drawing the changed area from the bottom up: over many
    // small rectangles, or else over fewer larger ones.
    void SendChanges(const Damage& damage) {
        const Split first = damage.First();
        if (_kept && first < _kept->split) _kept.reset();
        const Split from = _kept ? _kept->split : EarliestOfLate(first);
        FindReaches(from);
        const std::vector<Rect> rects = MergedRects(damage.Rects(), Screen::Size(), kMostRects);
        ChooseAbove(damage, from, rects);
        MarkStaleAbove(damage);
        // Too many draws over the rectangles: those that waste the least joined, half of them at a time, before one
        // that holds them all, which over a popup is most of the screen.
        std::vector<Over> overs = PlanOver(rects, from, damage);
        while (overs.size() > 1 && Draws(overs) > kMostDraws)
            overs = PlanOver(MergedRects(RectsOf(overs), Screen::Size(), overs.size() / 2), from, damage);
        const bool worth = !overs.empty() && Draws(overs) <= kMostDraws;
        const bool kept = _kept || _candidate == from || KeptOfLate(from);
        const bool over = worth && kept && !DearerOverKept(overs, *damage.Area());
        _candidate = from;
        if (over) NoteKept(from);
        if (!over) {
            _change.changed = MergedRects({*damage.Area()}, Screen::Size(), 1);
            return Send(damage.Area());
        }
        _change.changed = RectsOf(overs);
        for (const size_t redrawn : damage.Redrawn()) DrawIntoTexture(*_passes[redrawn]);
        FinishTextures();
        if (!_kept) KeepUnder(from);
        SendOver(overs);
    }

    // Where two things beneath change in turn (the lobby's glow breathes a step every few frames, its character
    // every frame), a picture kept under the later would be drawn anew each time the earlier changes, from the bottom
    // up in all that both reach: a picture is kept under the earliest split that one was kept under of late, and
    // kept again there at once when a change further down (the sky's drift by a pixel) has drawn a frame from the
    // bottom up.
    Split EarliestOfLate(Split first) {
        ++_earliestAge;
        return KeptOfLate(_earliest.value_or(first)) ? std::min(first, *_earliest) : first;
    }
    bool KeptOfLate(Split split) const { return _earliest == split && _earliestAge <= kLate; }
    void NoteKept(Split split) {
        if (_earliest && *_earliest < split && _earliestAge <= kLate) return;
        _earliest = split;
        _earliestAge = 0;
    }
    // Half a second of frames that change.
    static constexpr int kLate = 30;

    static std::vector<Rect> RectsOf(const std::vector<Over>& overs) {
        std::vector<Rect> rects;
        for (const Over& over : overs) rects.push_back(over.rect);
        return rects;
    }

    // The second kept picture is kept under the batch that changes after the first kept picture's split and would
    // leave the frame's rectangles the fewest pixels to fill, once it has been that in two frames in a row: under
    // the motes over a popup, under the character's breath on the lobby itself. Only where nothing drawn from it on
    // covers anything: what it holds is then drawn again wherever anything beneath it changes, and nothing beneath
    // it is left out of the damage for a cover drawn over it.
    void ChooseAbove(const Damage& damage, Split from, const std::vector<Rect>& rects) {
        if (_above.split && (*_above.split <= from || CoversFrom(*_above.split))) _above.split.reset();
        _changedSplits.clear();
        for (const ChangedQuad& quad : damage.Quads()) {
            if (from < quad.at) _changedSplits.push_back(quad.at);
        }
        std::ranges::sort(_changedSplits);
        _changedSplits.erase(std::unique(_changedSplits.begin(), _changedSplits.end()), _changedSplits.end());
        // Drawing over a second picture costs the rasteriser more than its pixels tell: on the lobby itself, where it
        // saved one or two per cent of what the rectangles fill, a frame took twice as long on one thread; over a
        // popup it saves half or more. It is kept only where it saves a tenth, and let go after two frames where it
        // would not.
        constexpr double kLeastSaving = 0.1;
        std::optional<Split> best;
        double least = (1 - kLeastSaving) * FillOver(PlanOver(rects, from, damage, std::nullopt), *damage.Area()).over;
        for (const Split split : _changedSplits) {
            if (CoversFrom(split)) continue;
            const double over = FillOver(PlanOver(rects, from, damage, split), *damage.Area()).over;
            if (over < least) least = over, best = split;
        }
        if (!best) {
            if (!std::exchange(_above.candidate, std::nullopt)) _above.split.reset();
            return;
        }
        if (_above.split == best) return;
        if (std::exchange(_above.candidate, best) != best) return;
        _above.split = best;
        _above.stale.Reset(Screen::Size());
    }

    // Whether an opaque quad or a clear on the screen is drawn at `split` or after it.
    bool CoversFrom(Split split) const {
        for (size_t i = split.pass; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            if (i > split.pass && pass.clear) return true;
            for (size_t b = i == split.pass ? split.batch : 0; b < pass.batches.size(); ++b) {
                if (pass.batches[b].opaque && pass.batches[b].texture != pass.target) return true;
            }
        }
        return false;
    }

    // The second kept picture falls behind wherever something beneath its split changed.
    void MarkStaleAbove(const Damage& damage) {
        if (!_above.split) return;
        _copied.clear();
        for (size_t i = 0; i < damage.Quads().size(); ++i) {
            if (damage.Quads()[i].at < *_above.split) _copied.push_back(damage.Rects()[i]);
        }
        for (const Rect& rect : MergedRects(_copied, Screen::Size(), kMostRects)) _above.stale.Mark(rect);
    }

    // Each rectangle is drawn over the first kept picture, or over the second where only what lies from its split
    // on changed in it and that saves drawing what lies between the splits there (WorthAbove).
    std::vector<Over> PlanOver(const std::vector<Rect>& rects, Split from, const Damage& damage) {
        return PlanOver(rects, from, damage, _above.split);
    }
    std::vector<Over> PlanOver(const std::vector<Rect>& rects, Split from, const Damage& damage,
                               std::optional<Split> above) {
        std::vector<Over> overs;
        for (const Rect& rect : rects) overs.push_back({rect, from});
        if (!above || *above <= from) return overs;
        std::vector<bool> beneath(rects.size(), false);
        for (size_t r = 0; r < rects.size(); ++r) {
            for (size_t i = 0; i < damage.Quads().size() && !beneath[r]; ++i) {
                beneath[r] = damage.Quads()[i].at < *above && !damage.Rects()[i].Intersection(rects[r]).IsEmpty();
            }
        }
        // A split weighed for the second picture is weighed as it would be once drawn.
        const bool drawn = above == _above.split;
        for (size_t r = 0; r < rects.size(); ++r) {
            if (beneath[r] || !WorthAbove(rects[r], from, *above, drawn)) continue;
            overs[r].from = *above;
            overs[r].above = true;
        }
        return overs;
    }

    // Where each batch of the screen from `from` on draws, in the screen's pixels, without the quads that opaque ones
    // drawn after them hide (FindSeen): over a panel that fills the screen, or under a popup's window, a rectangle
    // draws only what shows in it, as a whole frame does.
    void FindReaches(Split from) {
        _reaches.assign(_used, {});
        for (size_t i = from.pass, screenPass = ScreenPassOf(from.pass); i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            size_t b = i == from.pass ? from.batch : 0;
            for (const GpuBatch& seen : _hidden.Seen(screenPass++)) {
                if (seen.firstQuad < pass.batches[b].firstQuad) continue;
                while (seen.firstQuad >= pass.batches[b].firstQuad + pass.batches[b].quadCount) ++b;
                const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), seen);
                Rect reach{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
                for (size_t first = 0; first < quads.size(); first += 4) {
                    const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
                    reach = extent ? reach.Union(*extent)
                                   : Rect{Vec2(std::numeric_limits<float>::lowest()),
                                          Vec2(std::numeric_limits<float>::max())};
                }
                _reaches[i].push_back({seen, reach, b});
            }
        }
    }

    // The batches of a pass that reach into the rectangle. The pieces of one batch around its hidden quads that both
    // reach into it are drawn as one: a draw more costs more than the quads between them, which what hides them
    // covers in the rectangle too.
    // Only those from `from` on and before `to`.
    std::span<const GpuBatch> BatchesInto(size_t pass, const Rect& rect, Split from = {}, Split to = kEnd) {
        _into.clear();
        std::optional<size_t> last;
        for (const Reach& reach : _reaches[pass]) {
            const Split at{pass, reach.batch};
            if (at < from || !(at < to)) continue;
            if (reach.area.Intersection(rect).IsEmpty()) continue;
            if (last == reach.batch) {
                _into.back().quadCount = reach.seen.firstQuad + reach.seen.quadCount - _into.back().firstQuad;
            } else {
                _into.push_back(reach.seen);
            }
            last = reach.batch;
        }
        return _into;
    }

    // Whether the rectangles drawn over the kept picture would fill as many pixels as the frame drawn from the
    // bottom up in `area`: each rectangle is copied whole, and then what lies from the split on is drawn in it, so
    // that only what lies beneath the split is saved. A camera's move changes the frame from its first batches on,
    // and there a rectangle as large as the screen fills a screen more than the frame itself; where the change
    // begins above the sky and the room, the copy takes the place of all that they fill. The clears count for a
    // quarter of a pixel each, the cost of a flat fill against art sampled and written.
    bool DearerOverKept(const std::vector<Over>& overs, const Rect& area) {
        const Fill fill = FillOver(overs, area);
        return fill.over >= fill.fromBottom;
    }

    // The pixels that the rectangles drawn over the kept pictures fill, and the frame drawn from the bottom up in
    // `area`.
    struct Fill {
        double over = 0;
        double fromBottom = 0;
    };
    Fill FillOver(const std::vector<Over>& overs, const Rect& area) {
        constexpr double kClearShare = 0.25;
        const auto pixels = [](const Rect& rect) {
            return rect.IsEmpty() ? 0.0 : double{rect.Size().x} * rect.Size().y;
        };
        double over = 0;
        for (const Over& one : overs) over += pixels(one.rect);
        double fromBottom = 0;
        for (size_t i = 0, screenPass = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            const size_t onScreen = screenPass++;
            if (pass.clear) {
                if (_hidden.ClearSeen(onScreen)) fromBottom += kClearShare * pixels(pass.viewport.Intersection(area));
                for (const Over& one : overs) {
                    if (i > one.from.pass) over += kClearShare * pixels(pass.viewport.Intersection(one.rect));
                }
            }
            // Whether a rectangle draws the batch again over what it copies.
            const auto drawnOver = [&](const GpuBatch& seen, Split from) {
                if (i != from.pass) return i > from.pass;
                return from.batch < pass.batches.size() && seen.firstQuad >= pass.batches[from.batch].firstQuad;
            };
            for (const GpuBatch& seen : _hidden.Seen(onScreen)) {
                const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), seen);
                for (size_t first = 0; first < quads.size(); first += 4) {
                    // The quad's area, spread evenly over where it lands: most are upright rectangles.
                    std::array<Vec2, 4> corners;
                    const bool inFront = QuadOnViewport(quads.subspan(first, 4), pass.viewport, corners);
                    Rect extent{corners[0], corners[0]};
                    for (const Vec2 corner : corners) extent = extent.Union({corner, corner});
                    const double spread = pixels(extent);
                    const double density = inFront && spread > 0 ? AreaOf(corners) / spread : 1;
                    if (!inFront) extent = pass.viewport;
                    extent = extent.Intersection(pass.viewport);
                    fromBottom += density * pixels(extent.Intersection(area));
                    for (const Over& one : overs) {
                        if (drawnOver(seen, one.from)) over += density * pixels(extent.Intersection(one.rect));
                    }
                }
            }
        }
        return {over, fromBottom};
    }

    size_t Draws(const std::vector<Over>& overs) {
        size_t draws = 0;
        for (const Over& over : overs) draws += DrawsBetween(over.rect, over.from, kEnd);
        return draws;
    }

    // Draws the frame as it stands under `split` into the kept picture: the passes on the screen before it, and the
    // batches of its own pass before it over that pass's clear.
    void KeepUnder(Split split) {
        const Vec2 size = Screen::Size();
        if (!_under || _underSize != size) {
            _under = Gpu::Get().CreateTarget(static_cast<int>(size.x), static_cast<int>(size.y), Sampling::Nearest);
            _underSize = size;
        }
        GpuTexture* const under = _under.get();
        for (size_t i = 0; i <= split.pass && i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            const std::span<const GpuBatch> batches = i == split.pass ? pass.batches.first(split.batch) : pass.batches;
            DrawPass({under, pass.viewport, pass.clear, pass.list.Vertices(), batches});
        }
        _kept = Kept{split};
    }

    // Copies the rectangles from the kept pictures, then draws over each what reaches into it from its split on. The
    // passes into textures are as they were, so their textures hold what they drew.
    void SendOver(const std::vector<Over>& overs) {
        BringAboveUpToDate(overs);
        for (const bool above : {false, true}) {
            _copied.clear();
            for (const Over& over : overs) {
                if (over.above == above) _copied.push_back(over.rect);
            }
            DrawUnder(above ? _above.picture.get() : _under.get(), _screen, _copied);
        }
        for (const Over& over : overs) DrawBetween(_screen, over.rect, over.from, kEnd);
        _change.overKept = overs.size();
        _change.overSecond = static_cast<size_t>(std::ranges::count_if(overs, &Over::above));
        Record();
    }

    // Whether drawing the rectangle over the second kept picture saves pixels: what lies between the splits in it,
    // against half the cost of drawing the second again where it is behind there, once, which a mote that drifts
    // into it wins back within two frames.
    bool WorthAbove(const Rect& rect, Split from, Split above, bool drawn) {
        constexpr double kRefreshShare = 0.5;
        const double saved = PixelsBetween(rect, from, above);
        if (saved <= 0) return false;
        const std::optional<Rect> stale = drawn ? _above.stale.StaleIn(rect) : std::nullopt;
        if (!stale) return true;
        return saved >= kRefreshShare * (PixelsOf(*stale) + PixelsBetween(*stale, from, above));
    }

    static double PixelsOf(const Rect& rect) { return rect.IsEmpty() ? 0.0 : double{rect.Size().x} * rect.Size().y; }

    // The pixels that the batches from `from` on and before `to` fill in the rectangle, each as though it filled all
    // that it reaches.
    double PixelsBetween(const Rect& rect, Split from, Split to) const {
        double pixels = 0;
        for (size_t i = from.pass; i < _used && i <= to.pass; ++i) {
            for (const Reach& reach : _reaches[i]) {
                const Split at{i, reach.batch};
                if (!(at < from) && at < to) pixels += PixelsOf(reach.area.Intersection(rect));
            }
        }
        return pixels;
    }

    size_t DrawsBetween(const Rect& rect, Split from, Split to) {
        size_t draws = 0;
        for (size_t i = from.pass; i < _used && i <= to.pass; ++i) draws += BatchesInto(i, rect, from, to).size();
        return draws;
    }

    // Draws into `target` in the rectangle what lies on the screen from `from` on and before `to`, over a copy of
    // what lies beneath `from`.
    void DrawBetween(GpuTexture* target, const Rect& rect, Split from, Split to) {
        for (size_t i = from.pass; i < _used && i <= to.pass; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            const std::optional<Color> clear = i == from.pass ? std::nullopt : pass.clear;
            const std::span<const GpuBatch> batches = BatchesInto(i, rect, from, to);
            if (batches.empty() && !clear) continue;
            DrawStats::Totals().DrawCalls += batches.size();
            DrawPass({target, pass.viewport, clear, pass.list.Vertices(), batches, rect});
        }
    }

    // Draws the second kept picture again in the tiles that the rectangles drawn over it need and that fell behind:
    // a copy of the first, and what lies between the two splits over it.
    void BringAboveUpToDate(const std::vector<Over>& overs) {
        if (std::ranges::none_of(overs, &Over::above)) return;
        const Vec2 size = Screen::Size();
        if (!_above.picture || _above.size != size) {
            _above.picture =
                Gpu::Get().CreateTarget(static_cast<int>(size.x), static_cast<int>(size.y), Sampling::Nearest);
            _above.size = size;
            _above.stale.Reset(size);
        }
        _copied.clear();
        for (const Over& over : overs) {
            if (!over.above) continue;
            if (const std::optional<Rect> stale = _above.stale.StaleIn(over.rect))
                _copied.push_back(stale->Intersection({{0, 0}, _above.size}));
        }
        if (_copied.empty()) return;
        // Tiles drawn twice over would have what lies between the splits blended twice over itself.
        JoinOverlapping(_copied);
        DrawUnder(_under.get(), _above.picture.get(), _copied);
        for (const Rect& rect : _copied) {
            _above.stale.Clear(rect);
            DrawBetween(_above.picture.get(), rect, _kept->split, *_above.split);
        }
    }

    // The rectangles of a kept picture, drawn on `target` as opaque quads that sample it texel for pixel: one draw
    // in the run of the screen's passes, where a copy from one target to another would end that run and wait for all
    // that was drawn before it.
    void DrawUnder(GpuTexture* picture, GpuTexture* target, const std::vector<Rect>& rects) {
        if (rects.empty()) return;
        const Vec2 size = _underSize;
        _underQuads.clear();
        for (const Rect& rect : rects) {
            const auto corner = [&](float x, float y) {
                return GpuVertex{.position = {x / size.x * 2 - 1, y / size.y * 2 - 1, 0, 1},
                                 .uv = {x / size.x, 1 - y / size.y},
                                 .color = {255, 255, 255, 255}};
            };
            _underQuads.insert(_underQuads.end(), {corner(rect.min.x, rect.max.y), corner(rect.max.x, rect.max.y),
                                                   corner(rect.max.x, rect.min.y), corner(rect.min.x, rect.min.y)});
        }
        const GpuBatch batch{.texture = picture,
                             .shading = Shading::FullSize,
                             .opaque = true,
                             .quadCount = static_cast<uint32_t>(rects.size())};
        DrawStats::Totals().DrawCalls += 1;
        DrawPass({target, {{0, 0}, size}, std::nullopt, _underQuads, {&batch, 1}});
    }

    void Send(const std::optional<Rect>& area) {
        SendSeen(area);
        Record();
    }

    // A pass into a texture that would draw what the texture holds already (the same pass as the last drawn into it,
    // over pictures that have not changed since) leaves it as it is: the rasteriser draws each target's passes as a
    // run of their own, and the first batch of the screen that samples a texture just drawn waits for them all.
    void DrawIntoTexture(const Pass& pass) {
        if (HoldsAlready(pass)) return;
        _texturesDrawn = true;
        DrawStats::Totals().DrawCalls += pass.batches.size();
        DrawStats::Totals().Quads += pass.list.Vertices().size() / 4;
        DrawPass({pass.target, pass.viewport, pass.clear, pass.list.Vertices(), pass.batches});
        DrawnInto& drawn = _drawnInto[pass.target];
        drawn.pass.target = pass.target;
        drawn.pass.viewport = pass.viewport;
        drawn.pass.clear = pass.clear;
        drawn.pass.vertices.assign(pass.list.Vertices().begin(), pass.list.Vertices().end());
        drawn.pass.batches.assign(pass.batches.begin(), pass.batches.end());
        drawn.stamp = pass.target->Stamp();
        drawn.sampled.clear();
        for (const GpuBatch& batch : pass.batches) drawn.sampled.emplace_back(batch.texture, batch.texture->Stamp());
    }

    // The screen's passes sample the textures just drawn. The rasteriser would cut the screen's run in two at the
    // first batch that samples one of them and wait there for the textures and the screen's batches before it, then
    // draw the rest as a second run: its threads would meet twice over the screen, and the frame's reading wait for
    // the second. Waiting for the textures' runs alone before the screen's is the same wait, and the screen one run.
    void FinishTextures() {
        if (std::exchange(_texturesDrawn, false)) Gpu::Get().Finish();
    }

    // Only a pass that clears what it draws over: one that adds to what the texture held draws another picture each
    // time. The textures sampled are those of the batches, which are alive, once the batches are found the same.
    bool HoldsAlready(const Pass& pass) const {
        const auto found = _drawnInto.find(pass.target);
        if (!pass.clear || found == _drawnInto.end()) return false;
        const DrawnInto& drawn = found->second;
        if (pass.target->Stamp() != drawn.stamp || !SameTarget(pass, drawn.pass) ||
            !std::ranges::equal(pass.batches, drawn.pass.batches, SameBatch)) {
            return false;
        }
        const std::span<const GpuVertex> vertices = pass.list.Vertices();
        if (vertices.size() != drawn.pass.vertices.size() ||
            (!vertices.empty() &&
             std::memcmp(vertices.data(), drawn.pass.vertices.data(), vertices.size_bytes()) != 0)) {
            return false;
        }
        return std::ranges::all_of(drawn.sampled,
                                   [](const auto& sampled) { return sampled.first->Stamp() == sampled.second; });
    }

    // Forgets the textures that the frame drew nothing into, whose names may come again for others.
    void ForgetOtherTextures() {
        std::erase_if(_drawnInto, [&](const auto& entry) {
            for (size_t i = 0; i < _used; ++i) {
                if (_passes[i]->target == entry.first) return false;
            }
            return true;
        });
    }

    // The damage without what the frame hides: a quad that changed under an opaque popup's window, where it is now
    // and where it was, changes nothing on the screen. Left out, the frame that changed only there is not drawn, and
    // the frame sent stays the one to compare with, so that what comes out from under the cover later is drawn then.
    // A quad partly hidden is drawn again only beside the straight covers over it. A rectangle drawn over the kept
    // picture copies what it holds beneath its split, as it was drawn: a change beneath the split is left out or
    // trimmed only by what is drawn beneath the split.
    Damage SeenDamage(const Damage& damage) {
        const std::optional<Split> split = _kept ? std::optional(_kept->split) : std::nullopt;
        const auto beneath = [&](const ChangedQuad& quad) { return split && quad.at < *split; };
        _probes.clear();
        _probesBeneath.clear();
        _probeOf.assign(damage.Quads().size(), kNoProbe);
        bool anyBeneath = false;
        for (size_t i = 0; i < damage.Quads().size(); ++i) {
            const ChangedQuad& quad = damage.Quads()[i];
            anyBeneath |= beneath(quad);
            const std::span<const GpuVertex> vertices =
                quad.before ? std::span<const GpuVertex>(_sent.passes[quad.at.pass].vertices)
                            : _passes[quad.at.pass]->list.Vertices();
            std::vector<HiddenQuads::Probe>& probes = beneath(quad) ? _probesBeneath : _probes;
            _probeOf[i] = probes.size();
            probes.push_back({.pass = ScreenPassOf(quad.at.pass),
                              .batch = quad.at.batch,
                              .quad = vertices.subspan(size_t{quad.quad} * 4, 4),
                              .area = damage.Rects()[i]});
        }
        FindSeen(_probes);
        if (anyBeneath) {
            _beneath.assign(_onScreen.begin(),
                            _onScreen.begin() + static_cast<std::ptrdiff_t>(ScreenPassOf(split->pass) + 1));
            _beneath.back().batches = _beneath.back().batches.first(split->batch);
            _hiddenBeneath.Find(_beneath, _probesBeneath);
        }
        return damage.Seen([&](size_t i, const Rect&) -> std::optional<Rect> {
            const ChangedQuad& quad = damage.Quads()[i];
            const bool under = beneath(quad);
            const HiddenQuads::Probe& probe = (under ? _probesBeneath : _probes)[_probeOf[i]];
            const bool hidden =
                quad.before ? probe.hidden
                            : (under ? _hiddenBeneath : _hidden).IsHidden(ScreenPassOf(quad.at.pass), quad.quad);
            if (hidden) return std::nullopt;
            return probe.area;
        });
    }

    // The pass's place among those on the screen.
    size_t ScreenPassOf(size_t pass) const {
        size_t onScreen = 0;
        for (size_t i = 0; i < pass; ++i) onScreen += OnScreen(*_passes[i]);
        return onScreen;
    }

    // Finds the quads on the screen that opaque ones drawn later hide, and tells the art what the frame draws of it;
    // says whether some art came out from under a cover with fewer levels than its draws sample.
    bool FindSeen(std::span<HiddenQuads::Probe> probes = {}) {
        _onScreen.clear();
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            if (!OnScreen(pass)) continue;
            _onScreen.push_back(
                {pass.target, pass.viewport, pass.clear.has_value(), pass.list.Vertices(), pass.batches});
        }
        _hidden.Find(_onScreen, probes);
        for (size_t i = 0; i < _onScreen.size(); ++i) Texture::NoteDrawn(_hidden.Seen(i));
        for (size_t i = 0; i < _used; ++i) {
            if (!OnScreen(*_passes[i])) Texture::NoteDrawn(_passes[i]->batches);
        }
        return Texture::SettleCovered();
    }

    // Draws every pass, those on the screen without the quads that opaque ones drawn later hide, as FindSeen found.
    void SendSeen(const std::optional<Rect>& area) {
        DrawStats::Totals().HiddenQuads += _hidden.Hidden();
        FindSampled();
        for (size_t i = 0, screenPass = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            // A texture that nothing in the frame shows is not drawn: one that comes into view brings another
            // batch, which draws the whole frame again with it.
            if (!OnScreen(pass) && !_sampled.contains(pass.target)) continue;
            const bool onScreen = OnScreen(pass);
            const std::span<const GpuBatch> batches = onScreen ? _hidden.Seen(screenPass) : pass.batches;
            // A clear that opaque quads drawn later fill is left out too.
            const bool clearSeen = !onScreen || _hidden.ClearSeen(screenPass);
            screenPass += onScreen;
            if (!onScreen) {
                DrawIntoTexture(pass);
                continue;
            }
            FinishTextures();
            DrawStats::Totals().DrawCalls += batches.size();
            DrawStats::Totals().Quads += pass.list.Vertices().size() / 4;
            DrawPass({pass.target, pass.viewport, clearSeen ? pass.clear : std::nullopt, pass.list.Vertices(), batches,
                      area});
        }
        ForgetOtherTextures();
    }

    // The textures that some batch of the frame samples.
    void FindSampled() {
        _sampled.clear();
        for (size_t i = 0; i < _used; ++i) {
            for (const GpuBatch& batch : _passes[i]->batches) _sampled.insert(batch.texture);
        }
    }

    void Record() {
        _sent.passes.resize(_used);
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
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

    // The kept picture holds the frame under this split.
    struct Kept {
        Split split;
    };

    std::vector<std::unique_ptr<Pass>> _passes;
    size_t _used = 0;
    // What the passes on the screen draw into: the window where none.
    GpuTexture* _screen = nullptr;
    std::vector<PassOnTarget> _onScreen;
    HiddenQuads _hidden;
    // The places where quads that changed were, tested against what the frame draws over them, and the probe of each
    // rectangle of damage that has one.
    std::vector<HiddenQuads::Probe> _probes;
    std::vector<size_t> _probeOf;
    // The same beneath the kept picture's split, tested against what is drawn beneath it.
    std::vector<PassOnTarget> _beneath;
    HiddenQuads _hiddenBeneath;
    std::vector<HiddenQuads::Probe> _probesBeneath;
    static constexpr size_t kNoProbe = std::numeric_limits<size_t>::max();
    std::unordered_set<const GpuTexture*> _sampled;
    SentFrame _sent;
    // What was last drawn into each texture that a pass of the last frames drew, with what the textures it sampled
    // and the texture itself held then (their stamps).
    struct DrawnInto {
        SentPass pass;
        uint64_t stamp = 0;
        std::vector<std::pair<const GpuTexture*, uint64_t>> sampled;
    };
    std::unordered_map<const GpuTexture*, DrawnInto> _drawnInto;
    // Whether a pass drew into a texture since the device last finished its work.
    bool _texturesDrawn = false;
    int _sceneShown = 0;
    // The scenes loaded by the last frame.
    int _scenesLoaded = 0;
    std::optional<std::chrono::steady_clock::time_point> _heldSince;
    bool _heldForUpload = false;
    // The device's count of pixels given at the end of the last frame.
    uint64_t _pixelsGiven = 0;
    FrameChange _change;
    // The frame as it stands under the kept split, and its size.
    std::unique_ptr<GpuTexture> _under;
    Vec2 _underSize{0};
    std::vector<GpuVertex> _underQuads;
    // For each pass, its batches from the split on with where they draw.
    struct Reach {
        GpuBatch seen;
        Rect area;
        // The batch of the pass that it is a piece of.
        size_t batch = 0;
    };
    std::vector<std::vector<Reach>> _reaches;
    std::vector<GpuBatch> _into;
    std::optional<Kept> _kept;
    // Where the frame before would have kept its picture.
    std::optional<Split> _candidate;
    // The earliest split that a picture was kept under, and how many frames with changes have gone since it was.
    std::optional<Split> _earliest;
    int _earliestAge = 0;
    // A second kept picture, of the frame under a later split: the last batch that changes, as the motes that drift
    // over a popup, whose rectangles then draw that batch alone, where over the first kept picture they would draw
    // again all that the popup draws there. It holds the screen's size (3.7 MB at 1280x720) once a screen has used
    // it, and is drawn again a tile at a time where a rectangle needs it and it fell behind.
    struct Above {
        std::optional<Split> split;
        // The last batch that differed in the frame before.
        std::optional<Split> candidate;
        std::unique_ptr<GpuTexture> picture;
        Vec2 size{0};
        StaleArea stale;
    };
    Above _above;
    std::vector<Rect> _copied;
    std::vector<Split> _changedSplits;
};

ChangedFrame& KeptFrame() {
    static ChangedFrame frame;
    return frame;
}

ChangedFrame& WholeFrame() {
    static ChangedFrame frame;
    return frame;
}

}  // namespace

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
    return KeptFrame().Update(&picture.OnGpu(), whole);
}

bool UpdateWindowFrame(bool whole) {
    return KeptFrame().Update(nullptr, whole);
}

const FrameChange& LastFrameChange() {
    return KeptFrame().Change();
}

}  // namespace corvane
