#include "platform/engine/graphics/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The rectangles in whole pixels inside the screen.
std::vector<Rect> InWholePixels(const std::vector<Rect>& rects, Vec2 screen) {
    std::vector<Rect> inside;
    for (const Rect& rect : rects) {
        const Rect whole = Rect{glm::floor(rect.min), glm::ceil(rect.max)}.Intersection({{0, 0}, screen});
        if (!whole.IsEmpty()) inside.push_back(whole);
    }
    return inside;
}

// Joins the pair that wastes the least until at most `most` are left, and each time what the pair joined reaches over
// or comes within `near` of: two rectangles that overlap would copy and draw their overlap twice, and each would draw
// again every batch that reaches into both.
void JoinLeastWasteful(std::vector<Rect>& merged, size_t most, float near) {
    const auto area = [](const Rect& rect) { return rect.Size().x * rect.Size().y; };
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
        JoinOverlapping(merged, near);
    }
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
    // Nothing of the pass stands as it was. Batches that come into a pass that drew none land only where they draw.
    if (same == 0 && after == 0 && before > 0) {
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

void JoinOverlapping(std::vector<Rect>& merged, float near) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < merged.size(); ++i) {
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const Rect reach{merged[i].min - near, merged[i].max + near};
                if (reach.Intersection(merged[j]).IsEmpty()) continue;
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
    std::vector<Rect> merged = InWholePixels(rects, screen);
    JoinOverlapping(merged);
    JoinLeastWasteful(merged, most, kNear);
    return merged;
}

std::vector<Rect> FollowingRects(const std::vector<Rect>& rects, Vec2 screen, size_t most) {
    // A cell of 16 pixels: finer cells give more rectangles to join for little less to fill.
    constexpr int kCell = 16;
    const std::vector<Rect> inside = InWholePixels(rects, screen);
    if (inside.empty()) return {};
    const int columns = static_cast<int>(std::ceil(screen.x / kCell));
    const int rows = static_cast<int>(std::ceil(screen.y / kCell));
    std::vector<uint8_t> marked(static_cast<size_t>(columns) * rows, 0);
    for (const Rect& rect : inside) {
        const int x0 = static_cast<int>(rect.min.x) / kCell, x1 = (static_cast<int>(rect.max.x) - 1) / kCell;
        const int y0 = static_cast<int>(rect.min.y) / kCell, y1 = (static_cast<int>(rect.max.y) - 1) / kCell;
        for (int y = y0; y <= y1; ++y) std::fill_n(marked.begin() + y * columns + x0, x1 - x0 + 1, uint8_t{1});
    }
    // The runs of marked cells row by row, a run that goes on the same in the next row making its rectangle taller.
    std::vector<Rect> cells;
    std::vector<size_t> open;
    std::vector<size_t> stillOpen;
    for (int y = 0; y < rows; ++y) {
        stillOpen.clear();
        for (int x = 0; x < columns;) {
            if (!marked[static_cast<size_t>(y) * columns + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns && marked[static_cast<size_t>(y) * columns + x]) ++x;
            const Rect run{{static_cast<float>(start * kCell), static_cast<float>(y * kCell)},
                           {static_cast<float>(x * kCell), static_cast<float>((y + 1) * kCell)}};
            const auto same = std::ranges::find_if(
                open, [&](size_t i) { return cells[i].min.x == run.min.x && cells[i].max.x == run.max.x; });
            if (same != open.end()) {
                cells[*same].max.y = run.max.y;
                stillOpen.push_back(*same);
            } else {
                stillOpen.push_back(cells.size());
                cells.push_back(run);
            }
        }
        std::swap(open, stillOpen);
    }
    // Each cut back to what it holds of the rectangles, those that overlap or nearly touch there made one.
    std::vector<Rect> merged;
    std::vector<Rect> held;
    for (const Rect& cell : cells) {
        held.clear();
        for (const Rect& rect : inside) {
            const Rect part = rect.Intersection(cell);
            if (!part.IsEmpty()) held.push_back(part);
        }
        JoinOverlapping(held);
        merged.insert(merged.end(), held.begin(), held.end());
    }
    // Joining pair by pair takes time that grows with the cube of their number: a shape too ragged for that is
    // joined as MergedRects joins.
    constexpr size_t kMostToJoin = 128;
    if (merged.size() > kMostToJoin) return MergedRects(rects, screen, most);
    // Rectangles that only touch stay apart: none is drawn twice over.
    JoinLeastWasteful(merged, most, 0);
    return merged;
}

}  // namespace corvane
