// What differs between a frame and the last one sent, and the rectangles of the screen that it comes to. Internal to
// the drawing of frames: nothing outside this folder includes it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/frame_passes.h"

namespace corvane {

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
    // The first place where batches came or went: from there on in its pass a batch's number names another than in
    // the frame sent, so a picture kept under a later split holds what the frame no longer draws there.
    void NoteReshaped(Split at) {
        if (!_reshaped || at < *_reshaped) _reshaped = at;
    }
    const std::optional<Split>& Reshaped() const { return _reshaped; }
    // The same with each rectangle as `seen` gives it back: none for a quad hidden where it is or where it was under
    // what the frame draws over it, for nothing of it shows and nothing need be drawn for it, or the part of the
    // rectangle that shows.
    template <typename SeenPart>
    Damage Seen(const SeenPart& seenPart) const {
        Damage seen;
        seen._redrawn = _redrawn;
        seen._reshaped = _reshaped;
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
    std::optional<Split> _reshaped;
    std::string _why;
    std::vector<FrameChange::Batch> _batches;
    size_t _hiddenRects = 0;
};

// A pass with the same target and batches of the same kinds changes the screen only under the quads that differ,
// where they were and where they are, batch by batch: a quad more or fewer in one (a particle, a letter) moves the
// others of that batch only. Where batches came or went (a popup, a caret, a button's glow), those before and after
// them that are of the same kinds as before are compared so, and those between differ wholly; the quads of a batch
// gone are placed where the frame now draws what came after them.
void AddDifferences(const Pass& pass, const SentPass& sent, size_t index, Damage& damage);

// Joins the rectangles that overlap or come within `near` of each other, until none do.
constexpr float kNear = 4;
void JoinOverlapping(std::vector<Rect>& merged, float near = kNear);

// The rectangles in whole pixels inside the screen, those that overlap or nearly touch made one, and then the pairs
// that waste the least joined until few are left: each is copied and drawn on its own. A pair joined may reach over
// a third rectangle, which is then joined too: two rectangles that overlap would copy and draw their overlap twice,
// and each would draw again every batch that reaches into both.
std::vector<Rect> MergedRects(const std::vector<Rect>& rects, Vec2 screen, size_t most);

// The same, following the shape of what changed: the rectangles are first laid on a grid of cells, and the marked
// cells taken in rows, so that the limbs of a figure that breathes, each in a rectangle of its own, leave out the room
// between them that the rectangle around them all would draw again; then the pairs that waste the least are joined
// until at most `most` are left. Each is cut back to the rectangles it holds, and none overlap.
std::vector<Rect> FollowingRects(const std::vector<Rect>& rects, Vec2 screen, size_t most);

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

}  // namespace corvane
