#include "platform/engine/graphics/hidden_quads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace corvane {
namespace {

using Cover = HiddenQuads::Cover;

// The largest are kept: every quad is tested against them.
constexpr size_t kMostCovers = 16;
// How far inside a cover a hidden quad must lie, in pixels: far more than the rasteriser's rounding of corners to its
// grid (a 256th of a pixel), which may move a cover's edge or a quad's.
constexpr float kMargin = 0.25f;
// Two pieces are joined where their outer sides run on straight to within this, and no more may be given up to it.
constexpr float kMostBend = 0.02f;
constexpr float kMostSlack = 0.25f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// How far the point lies to the left of the line from `a` to `b`, in pixels.
float Left(Vec2 a, Vec2 b, Vec2 point) {
    const float length = glm::length(b - a);
    return length > 0 ? Cross(b - a, point - a) / length : -1;
}

float AreaOf(const std::array<Vec2, 4>& corners) {
    float twice = 0;
    for (size_t i = 0; i < 4; ++i) twice += Cross(corners[i], corners[(i + 1) % 4]);
    return twice / 2;
}

// The quad as a cover, anticlockwise; none unless it is convex, for only then do its two triangles fill it.
std::optional<Cover> AsCover(std::array<Vec2, 4> corners, const Rect& viewport) {
    if (AreaOf(corners) < 0) std::ranges::reverse(corners);
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 edge = corners[(i + 1) % 4] - corners[i];
        const Vec2 next = corners[(i + 2) % 4] - corners[(i + 1) % 4];
        if (Cross(edge, next) <= 0) return std::nullopt;
    }
    Rect bounds{corners[0], corners[0]};
    for (const Vec2 corner : corners) bounds = bounds.Union({corner, corner});
    return Cover{corners, 0, viewport, bounds};
}

// Two covers that share a side, whose union is a quad again: the rows of solid pieces cut from one picture, each
// sharing its edges exactly with the next.
std::optional<Cover> Joined(const Cover& a, const Cover& b) {
    if (a.viewport != b.viewport) return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 4; ++j) {
            // Anticlockwise both, so the shared side runs the other way round in the other.
            if (a.corners[i] != b.corners[(j + 1) % 4] || a.corners[(i + 1) % 4] != b.corners[j]) continue;
            const Vec2 before = a.corners[(i + 3) % 4];
            const Vec2 after = a.corners[(i + 2) % 4];
            const Vec2 bAfter = b.corners[(j + 2) % 4];
            const Vec2 bBefore = b.corners[(j + 3) % 4];
            // The union runs after, ..., before, a_i, then b's far corners, back to a_(i+1): the two shared corners
            // must lie on the sides that pass them.
            const float bendAtI = std::abs(Left(before, bAfter, a.corners[i]));
            const float bendAtNext = std::abs(Left(bBefore, after, a.corners[(i + 1) % 4]));
            const float slack = std::max(a.slack, b.slack) + std::max(bendAtI, bendAtNext);
            if (bendAtI > kMostBend || bendAtNext > kMostBend || slack > kMostSlack) return std::nullopt;
            std::optional<Cover> joined = AsCover({after, before, bAfter, bBefore}, a.viewport);
            if (joined) joined->slack = slack;
            return joined;
        }
    }
    return std::nullopt;
}

}  // namespace

bool QuadOnViewport(std::span<const GpuVertex> quad, const Rect& viewport, std::array<Vec2, 4>& corners) {
    bool inFront = true;
    for (size_t c = 0; c < 4; ++c) {
        inFront &= quad[c].position.w > 0;
        const Vec2 clip = Vec2(quad[c].position) / quad[c].position.w;
        corners[c] = viewport.min + (clip + 1.0f) * 0.5f * viewport.Size();
    }
    return inFront;
}

void ClipToViewport(const Rect& viewport, std::span<const Vec2> quad, std::vector<Vec2>& out, std::vector<Vec2>& in) {
    out.assign(quad.begin(), quad.end());
    for (int side = 0; side < 4 && !out.empty(); ++side) {
        in.swap(out);
        out.clear();
        const int axis = side / 2;
        const bool low = side % 2 == 0;
        const float bound = low ? viewport.min[axis] : viewport.max[axis];
        const auto inside = [&](Vec2 point) { return low ? point[axis] >= bound : point[axis] <= bound; };
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec2 from = in[i];
            const Vec2 to = in[(i + 1) % in.size()];
            if (inside(from)) out.push_back(from);
            if (inside(from) != inside(to))
                out.push_back(glm::mix(from, to, (bound - from[axis]) / (to[axis] - from[axis])));
        }
    }
}

double AreaOf(std::span<const Vec2> polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += double{a.x} * b.y - double{a.y} * b.x;
    }
    return std::abs(twice) / 2;
}

void HiddenQuads::Find(std::span<const PassOnTarget> passes, std::span<Probe> probes) {
    _covers.clear();
    _hidden = 0;
    _seen.resize(passes.size());
    _quadHidden.resize(passes.size());
    _clearSeen.assign(passes.size(), true);
    // The probes last first, as the batches are walked.
    _probeOrder.resize(probes.size());
    for (size_t i = 0; i < probes.size(); ++i) _probeOrder[i] = i;
    std::ranges::sort(_probeOrder, [&](size_t a, size_t b) {
        return std::pair(probes[a].pass, probes[a].batch) > std::pair(probes[b].pass, probes[b].batch);
    });
    size_t nextProbe = 0;
    for (size_t p = passes.size(); p-- > 0;) {
        const PassOnTarget& pass = passes[p];
        // As the device places it.
        const Rect viewport{glm::round(pass.viewport.min), glm::round(pass.viewport.max)};
        std::vector<GpuBatch>& seen = _seen[p];
        seen.clear();
        std::vector<bool>& isHidden = _quadHidden[p];
        isHidden.assign(pass.vertices.size() / 4, false);
        for (size_t b = pass.batches.size(); b-- > 0;) {
            for (; nextProbe < _probeOrder.size(); ++nextProbe) {
                Probe& probe = probes[_probeOrder[nextProbe]];
                if (std::pair(probe.pass, probe.batch) < std::pair(p, b)) break;
                std::array<Vec2, 4> corners;
                bool inFront = false;
                probe.hidden = IsQuadCovered(probe.quad, viewport, corners, inFront);
                if (!probe.hidden && probe.area) probe.area = Trimmed(*probe.area);
            }
            const GpuBatch& batch = pass.batches[b];
            // A texture is never drawn into itself, so such a batch covers nothing.
            const bool covers = batch.opaque && batch.texture != pass.target;
            for (size_t q = batch.quadCount; q-- > 0;) {
                const std::span<const GpuVertex> quad = pass.vertices.subspan((batch.firstQuad + q) * 4, 4);
                std::array<Vec2, 4> corners;
                bool inFront = false;
                if (IsQuadCovered(quad, viewport, corners, inFront)) {
                    isHidden[batch.firstQuad + q] = true;
                    ++_hidden;
                } else if (covers && inFront) {
                    if (const std::optional<Cover> cover = AsCover(corners, viewport)) AddCover(*cover);
                }
            }
            // The runs of seen quads, last first, as the batches are walked.
            const auto hidden = [&](uint32_t q) { return isHidden[batch.firstQuad + q]; };
            for (uint32_t end = batch.quadCount; end > 0;) {
                while (end > 0 && hidden(end - 1)) --end;
                uint32_t begin = end;
                while (begin > 0 && !hidden(begin - 1)) --begin;
                if (begin == end) break;
                GpuBatch& run = seen.emplace_back(batch);
                run.firstQuad = batch.firstQuad + begin;
                run.quadCount = end - begin;
                end = begin;
            }
        }
        std::ranges::reverse(seen);
        // The clear comes before the pass's own quads.
        if (pass.clears) {
            const Vec2 low = viewport.min + 0.5f;
            const Vec2 high = viewport.max - 0.5f;
            const std::array<Vec2, 4> centres{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
            // Only by a cover whose sides are straight: the seams inside a cover joined from pieces that bend may
            // let a pixel's centre through, and a clear left out would leave there what the target held before.
            _clearSeen[p] =
                high.x < low.x || high.y < low.y || (!IsCovered(centres, true) && !AreCentresCovered(viewport));
            AddCover({{viewport.min, {viewport.max.x, viewport.min.y}, viewport.max, {viewport.min.x, viewport.max.y}},
                      0,
                      viewport,
                      viewport});
        }
    }
}

bool HiddenQuads::IsQuadCovered(std::span<const GpuVertex> quad, const Rect& viewport, std::array<Vec2, 4>& corners,
                                bool& inFront) {
    inFront = QuadOnViewport(quad, viewport, corners);
    if (!inFront) return false;
    // Most quads lie wholly inside, where clipping would give back their corners as they are.
    const Rect inner{viewport.min + 0.5f, viewport.max - 0.5f};
    const bool inside = std::ranges::all_of(corners, [&](Vec2 corner) {
        return corner.x >= inner.min.x && corner.x <= inner.max.x && corner.y >= inner.min.y && corner.y <= inner.max.y;
    });
    if (!inside) ClipToViewport(inner, corners, _clipped, _clipping);
    const std::span<const Vec2> seen = inside ? std::span<const Vec2>(corners) : _clipped;
    return seen.empty() || IsCovered(seen);
}

void HiddenQuads::AddCover(const Cover& cover) {
    Cover grown = cover;
    for (bool joined = true; joined;) {
        joined = false;
        for (auto other = _covers.begin(); other != _covers.end(); ++other) {
            const std::optional<Cover> both = Joined(grown, *other);
            if (!both) continue;
            grown = *both;
            _covers.erase(other);
            joined = true;
            break;
        }
    }
    // A thin piece is kept a while, for the next may join it.
    _covers.push_back(grown);
    if (_covers.size() > kMostCovers) {
        _covers.erase(std::ranges::min_element(_covers, {}, [](const Cover& c) { return AreaOf(c.corners); }));
    }
}

// A cover whose sides run along the pixels' rows and columns, as a window or a panel's plate does, hides every
// pixel of a band of the area that it spans from side to side, a pixel in from its edges apart, where the device's
// rule for pixels on an edge decides.
Rect HiddenQuads::Trimmed(Rect area) const {
    constexpr float kStraight = 0.01f;
    for (bool trimmed = true; trimmed && !area.IsEmpty();) {
        trimmed = false;
        for (const Cover& cover : _covers) {
            const auto& c = cover.corners;
            const bool straight = (std::abs(c[0].x - c[1].x) < kStraight && std::abs(c[2].x - c[3].x) < kStraight &&
                                   std::abs(c[1].y - c[2].y) < kStraight && std::abs(c[3].y - c[0].y) < kStraight) ||
                                  (std::abs(c[0].y - c[1].y) < kStraight && std::abs(c[2].y - c[3].y) < kStraight &&
                                   std::abs(c[1].x - c[2].x) < kStraight && std::abs(c[3].x - c[0].x) < kStraight);
            if (!straight) continue;
            const float in = kMargin + cover.slack;
            const Rect fills = Rect{cover.bounds.min + in, cover.bounds.max - in}.Intersection(cover.viewport);
            if (fills.IsEmpty()) continue;
            for (int axis = 0; axis < 2; ++axis) {
                const int other = 1 - axis;
                if (fills.min[other] > area.min[other] || fills.max[other] < area.max[other]) continue;
                if (fills.min[axis] <= area.min[axis] && fills.max[axis] > area.min[axis]) {
                    area.min[axis] = std::min(fills.max[axis], area.max[axis]);
                    trimmed = true;
                } else if (fills.max[axis] >= area.max[axis] && fills.min[axis] < area.max[axis]) {
                    area.max[axis] = std::max(fills.min[axis], area.min[axis]);
                    trimmed = true;
                }
            }
        }
    }
    return area;
}

bool HiddenQuads::AreCentresCovered(const Rect& viewport) {
    _straightCovers.clear();
    double reach = 0;
    for (const Cover& cover : _covers) {
        const Rect seen = cover.viewport.Intersection(cover.bounds).Intersection(viewport);
        if (cover.slack > 0 || seen.IsEmpty()) continue;
        _straightCovers.push_back(&cover);
        reach += double{seen.Size().x} * seen.Size().y;
    }
    // Covers whose bounds hold less than the viewport between them leave some of it.
    if (reach < double{viewport.Size().x} * viewport.Size().y) return false;
    const int columns = static_cast<int>(viewport.Size().x);
    const int rows = static_cast<int>(viewport.Size().y);
    // Every 32nd row first, then all: what the covers leave is most often a band of many rows.
    constexpr int kRowsFirstTried = 32;
    const int firstTries = rows / kRowsFirstTried;
    for (int tried = 0; tried < firstTries + rows; ++tried) {
        const int row = tried < firstTries ? tried * kRowsFirstTried + kRowsFirstTried / 2 : tried - firstTries;
        const float y = viewport.min.y + 0.5f + static_cast<float>(row);
        _spans.clear();
        for (const Cover* cover : _straightCovers) {
            const Rect bounds = cover->viewport.Intersection(cover->bounds);
            if (y < bounds.min.y || y > bounds.max.y) continue;
            // Where the row lies kMargin left of each side, as Left measures it: a side that runs down bounds the
            // row's part on the left, one that runs up on the right.
            float low = bounds.min.x;
            float high = bounds.max.x;
            for (size_t i = 0; i < 4 && low <= high; ++i) {
                const Vec2 a = cover->corners[i];
                const Vec2 side = cover->corners[(i + 1) % 4] - a;
                const float need = kMargin * glm::length(side) - side.x * (y - a.y);
                if (side.y < 0) {
                    low = std::max(low, a.x - need / side.y);
                } else if (side.y > 0) {
                    high = std::min(high, a.x - need / side.y);
                } else if (need > 0 || side.x == 0) {
                    high = -std::numeric_limits<float>::max();
                }
            }
            // The pixels whose centres lie there, counted from the viewport's left.
            const int first = static_cast<int>(std::ceil(low - viewport.min.x - 0.5f));
            const int last = static_cast<int>(std::floor(high - viewport.min.x - 0.5f));
            if (low <= high && first <= last) _spans.emplace_back(first, last);
        }
        std::ranges::sort(_spans);
        int next = 0;
        for (const auto& [first, last] : _spans) {
            if (first > next) break;
            next = std::max(next, last + 1);
        }
        if (next < columns) return false;
    }
    return true;
}

bool HiddenQuads::IsCovered(std::span<const Vec2> points, bool straight) const {
    Rect extent{points.front(), points.front()};
    for (const Vec2 point : points) extent = extent.Union({point, point});
    return std::ranges::any_of(_covers, [&](const Cover& cover) {
        if (straight && cover.slack > 0) return false;
        const Rect bounds = cover.viewport.Intersection(cover.bounds);
        if (!bounds.Contains(extent.min) || !bounds.Contains(extent.max)) return false;
        return std::ranges::all_of(points, [&](Vec2 point) {
            for (size_t i = 0; i < 4; ++i) {
                if (Left(cover.corners[i], cover.corners[(i + 1) % 4], point) < kMargin + cover.slack) return false;
            }
            return true;
        });
    });
}

}  // namespace corvane
