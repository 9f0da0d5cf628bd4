#include "platform/engine/graphics/frame_damage.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace corvane {
namespace {

// Whether two batches draw alike, whatever quads they hold.
bool SameKind(const GpuBatch& a, const GpuBatch& b) {
    return a.texture == b.texture && a.repeats == b.repeats && a.shading == b.shading && a.opaque == b.opaque &&
           a.clip == b.clip;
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

}  // namespace

namespace {

// Adds the quads of a batch drawn now and of the one it stands for in the frame sent that differ, where they are and
// where they were. Those of a batch with no counterpart differ all; the quads of a batch gone from the frame are
// placed at `goneAt`, where the frame now draws what came after them.
void AddQuads(const Pass& pass, const SentPass& sent, size_t index, std::optional<size_t> now,
              std::optional<size_t> before, size_t goneAt, Damage& damage) {
    const std::span<const GpuVertex> nowQuads =
        now ? QuadsOf(pass.list.Vertices(), pass.batches[*now]) : std::span<const GpuVertex>{};
    const std::span<const GpuVertex> beforeQuads =
        before ? QuadsOf(sent.vertices, sent.batches[*before]) : std::span<const GpuVertex>{};
    std::optional<Rect> area;
    size_t differing = 0;
    for (size_t first = 0; first < std::max(nowQuads.size(), beforeQuads.size()); first += 4) {
        const bool inNow = first < nowQuads.size();
        const bool inBefore = first < beforeQuads.size();
        if (inNow && inBefore && std::memcmp(&nowQuads[first], &beforeQuads[first], 4 * sizeof(GpuVertex)) == 0)
            continue;
        ++differing;
        for (const bool wasBefore : {false, true}) {
            const std::span<const GpuVertex> quads = wasBefore ? beforeQuads : nowQuads;
            if (first >= quads.size()) continue;
            const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
            if (!extent) return damage.AddWhole("a quad behind the camera");
            const GpuBatch& batch = wasBefore ? sent.batches[*before] : pass.batches[*now];
            const size_t at = now ? *now : goneAt;
            damage.Add(*extent, {{index, at}, static_cast<uint32_t>(batch.firstQuad + first / 4), wasBefore});
            area = area ? area->Union(*extent) : *extent;
        }
    }
    if (!area || !now) return;
    damage.Note({.pass = index,
                 .batch = *now,
                 .batches = pass.batches.size(),
                 .quads = nowQuads.size() / 4,
                 .differing = differing,
                 .area = *area});
}

}  // namespace

void AddDifferences(const Pass& pass, const SentPass& sent, size_t index, Damage& damage) {
    if (!SameTarget(pass, sent)) return damage.AddWhole("another target, viewport or clear");
    const size_t now = pass.batches.size();
    const size_t before = sent.batches.size();
    size_t same = 0;
    while (same < std::min(now, before) && SameKind(pass.batches[same], sent.batches[same])) ++same;
    if (same == now && now == before) {
        for (size_t b = 0; b < now; ++b) AddQuads(pass, sent, index, b, b, b, damage);
        return;
    }
    // A pass whose batches all went draws nothing to place them under.
    if (now == 0) return damage.AddWhole(fmt::format("0 batches, {} before", before));
    size_t after = 0;
    while (after < std::min(now, before) - same &&
           SameKind(pass.batches[now - 1 - after], sent.batches[before - 1 - after])) {
        ++after;
    }
    // Nothing of the pass stands as it was.
    if (same == 0 && after == 0) {
        if (now == before) return damage.AddWhole(WhatDiffers(pass, sent, 0));
        return damage.AddWhole(fmt::format("{} batches, {} before", now, before));
    }
    damage.NoteReshaped({index, same});
    for (size_t b = 0; b < same; ++b) AddQuads(pass, sent, index, b, b, b, damage);
    for (size_t b = same; b < now - after; ++b) AddQuads(pass, sent, index, b, std::nullopt, b, damage);
    for (size_t b = same; b < before - after; ++b) AddQuads(pass, sent, index, std::nullopt, b, same, damage);
    for (size_t b = 0; b < after; ++b)
        AddQuads(pass, sent, index, now - after + b, before - after + b, now - after + b, damage);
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

}  // namespace corvane
