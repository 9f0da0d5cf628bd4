// The rectangles of a changed frame drawn over the kept pictures: where to keep them, which rectangles to draw over
// which, what that costs against drawing from the bottom up, and the drawing itself.
#include "platform/engine/graphics/changed_frame.h"

#include <algorithm>

#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

// Where a quad lands in the viewport, and its area spread evenly over that: most are upright rectangles. A quad with
// a corner behind the camera may fill all the viewport.
struct Spread {
    Rect extent;
    // The quad's own area divided by that of the upright box around it, taken before clipping: 1
    // for an upright rectangle, 0.5 for a diamond of 50 pixels in a box of 10 by 10.
    double density = 1;
};

Spread SpreadOf(std::span<const GpuVertex> quad, const Rect& viewport) {
    std::array<Vec2, 4> corners;
    if (!QuadOnViewport(quad, viewport, corners)) return {viewport, 1};
    Rect extent{corners[0], corners[0]};
    for (const Vec2 corner : corners) extent = extent.Union({corner, corner});
    const double spread = extent.IsEmpty() ? 0.0 : double{extent.Size().x} * extent.Size().y;
    // Density is worked out on the unclipped box, so a quad half off the viewport keeps its share
    // and only its extent shrinks. A box without area gets 1 instead of a division by zero.
    return {extent.Intersection(viewport), spread > 0 ? AreaOf(corners) / spread : 1};
}

}  // namespace

// Weighs two ways of drawing the frame: from the bottom up within the damaged area, or by copying
// rectangles from a kept picture of what lies beneath a split and drawing only the batches from
// that split on. The steps build on each other: reaches, then the second split, then its stale
// marks, then the plan, and drawing last. Damage must have an area, since it is dereferenced here
// and in the plans.
void ChangedFrame::SendChanges(const Damage& damage) {
    const Split first = damage.First();
    // A change before the split lies inside the kept picture, which no longer holds true. A change
    // exactly at the split is fine, as that batch is drawn over the picture.
    if (_kept && first < _kept->split) _kept.reset();
    const Split from = _kept ? _kept->split : EarliestOfLate(first);
    const std::vector<Rect> rects = FollowingRects(damage.Rects(), Screen::Size(), kMostRects);
    if (!_kept && !damage.Reshaped() && ChangesMostFromTheBottom(damage, rects)) {
        // The candidate is noted on this short way out too, so that the next frame with the same
        // split may keep a picture.
        _candidate = from;
        // Changes are not marked stale on this path, so a split left standing would later copy
        // outdated pixels. Choosing a split again marks the whole second picture stale.
        _above.split.reset();
        _above.candidate.reset();
        _change.changed = MergedRects({*damage.Area()}, Screen::Size(), 1);
        return Send(damage.Area());
    }
    _change.weighed = true;
    // WorthAbove and QuadsInto read the reaches, so they have to be found before any plan is
    // weighed.
    FindReaches(from);
    ChooseAbove(damage, from, rects);
    // Runs after the split is chosen and before the plan, which reads the marks. It also runs on
    // frames that end up drawn from the bottom, because the second picture falls behind on those
    // as well.
    MarkStaleAbove(damage);
    const Plan plan = CheapestPlan(rects, from, damage);
    const std::vector<Over>& overs = plan.overs;
    // A picture is kept anew only on a frame where no batch came or went: keeping it draws all that lies beneath
    // the split on top of the rectangles, more than the whole frame, and a popup that opens changes its batches on
    // its first frames.
    const bool kept = _kept || ((_candidate == from || KeptOfLate(from)) && !damage.Reshaped());
    // Both sides of the comparison are in pixels: what is filled, plus kPixelsPerQuad for each
    // quad drawn.
    const double fromBottom = plan.fill.fromBottom + kPixelsPerQuad * static_cast<double>(SeenQuads());
    bool over = plan.Worth() && kept && plan.cost < fromBottom;
    if (over && !_kept) {
        // The plan's cost includes the copied rectangles, and adding the same pixels to the other
        // side cancels them. With 600 to keep, a plan of 300 of which 100 are copies, and a whole
        // frame of 850, the test is 900 <= 950 and the picture is kept.
        double copied = 0;
        for (const Over& one : overs) copied += PixelsOf(one.rect);
        const double whole =
            FillBetween({{{0, 0}, Screen::Size()}}, {}, kEnd, true) + kPixelsPerQuad * static_cast<double>(SeenQuads());
        over = KeepingFill(from, damage) + plan.cost <= whole + copied;
    }
    // Set only after the old candidate was compared with this frame's split above; set earlier,
    // each split would match itself at once.
    _candidate = from;
    // The way over the screen has to beat whichever way was going to be taken. When it returns
    // true the frame is already drawn and recorded.
    if (damage.Reshaped() && DrawnOverTheScreen(damage, *damage.Reshaped(), over ? plan.cost : fromBottom)) return;
    if (over) NoteKept(from);
    // A first kept picture that was let go of is made on a frame drawn from the bottom up, and kept on the next.
    if (over && !_kept && _underLetGo) {
        if (!_pictureMade) {
            MakePicture(_under, _underSize);
            _underLetGo = false;
            _framesUnkept = 0;
        }
        over = false;
    }
    if (!over) {
        _change.changed = MergedRects({*damage.Area()}, Screen::Size(), 1);
        return Send(damage.Area());
    }
    _change.changed = RectsOf(overs);
    // Textures that changed are drawn before the kept picture and the rectangles, whose batches
    // may sample them.
    for (const size_t redrawn : damage.Redrawn()) DrawIntoTexture(*_passes[redrawn]);
    FinishTextures();
    // Has to come before SendOver, which copies from this picture and reads the split held in
    // _kept.
    if (!_kept) KeepUnder(from, damage);
    SendOver(overs);
}

// Tells whether the rectangles take up at least kMostOfTheScreen of the screen while no visible
// batch lies before the first change. A kept picture would then hold no batch worth copying, and
// the weighing can be skipped.
bool ChangedFrame::ChangesMostFromTheBottom(const Damage& damage, const std::vector<Rect>& rects) const {
    double changed = 0;
    for (const Rect& rect : rects) changed += PixelsOf(rect);
    if (changed < kMostOfTheScreen * PixelsOf({{0, 0}, Screen::Size()})) return false;
    const Split first = damage.First();
    // screenPass counts only the passes that draw to the screen, which is how _hidden numbers
    // them. It has to go up for each such pass, even one that is otherwise skipped, or later
    // passes would read another pass's results. The other walks over the passes keep the same
    // rule.
    for (size_t i = 0, screenPass = 0; i <= first.pass && i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        const std::span<const GpuBatch> seen = _hidden.Seen(screenPass++);
        if (i < first.pass) {
            if (!seen.empty()) return false;
            continue;
        }
        // Looking at the front run is enough because the visible runs of a pass come in order of
        // their first quad.
        if (first.batch < pass.batches.size() && !seen.empty() &&
            seen.front().firstQuad < pass.batches[first.batch].firstQuad)
            return false;
    }
    return true;
}

// Returns the remembered split if KeptOfLate still accepts it and it is the earlier one, otherwise
// the first change. The result is never past the first change, so no changed batch ends up beneath
// it. Each call also ages the remembered split by one.
Split ChangedFrame::EarliestOfLate(Split first) {
    ++_earliestAge;
    return KeptOfLate(_earliest.value_or(first)) ? std::min(first, *_earliest) : first;
}

// Remembers the earliest split used lately. With batch 4 of a pass noted, batch 9 of that pass is
// ignored until the age passes kLate, while batch 4 again, or an earlier one, is noted at once and
// sets the age back to zero.
void ChangedFrame::NoteKept(Split split) {
    if (_earliest && *_earliest < split && _earliestAge <= kLate) return;
    _earliest = split;
    _earliestAge = 0;
}

// Tries fewer and larger rectangles in turn, at most half as many each time: 8, then 4, 2 and 1.
// Fewer rectangles mean fewer draws and quads but more pixels, so neither end is sure to be
// cheapest.
ChangedFrame::Plan ChangedFrame::CheapestPlan(const std::vector<Rect>& rects, Split from, const Damage& damage) {
    Plan cheapest = PlanOf(PlanOver(rects, from, damage), *damage.Area());
    for (Plan plan = cheapest; plan.overs.size() > 1;) {
        plan =
            PlanOf(PlanOver(FollowingRects(RectsOf(plan.overs), Screen::Size(), plan.overs.size() / 2), from, damage),
                   *damage.Area());
        // A plan that is worth drawing replaces one that is not, whatever the two cost; among
        // worthy plans the cheaper wins.
        if (plan.Worth() && (!cheapest.Worth() || plan.cost < cheapest.cost)) cheapest = plan;
    }
    return cheapest;
}

ChangedFrame::Plan ChangedFrame::PlanOf(std::vector<Over> overs, const Rect& area) {
    Plan plan{.overs = std::move(overs)};
    // DrawsBetween adds to plan.quads as it counts the draws. A quad that touches two rectangles
    // is counted twice, as it is also drawn twice.
    for (const Over& over : plan.overs) plan.draws += DrawsBetween(over.rect, over.from, kEnd, plan.quads);
    plan.fill = FillOver(plan.overs, area);
    plan.cost = plan.fill.over + kPixelsPerQuad * static_cast<double>(plan.quads);
    return plan;
}

size_t ChangedFrame::SeenQuads() const {
    size_t quads = 0;
    for (size_t i = 0, screenPass = 0; i < _used; ++i) {
        if (!OnScreen(*_passes[i])) continue;
        for (const GpuBatch& seen : _hidden.Seen(screenPass++)) quads += seen.quadCount;
    }
    return quads;
}

std::vector<Rect> ChangedFrame::RectsOf(const std::vector<Over>& overs) {
    std::vector<Rect> rects;
    for (const Over& over : overs) rects.push_back(over.rect);
    return rects;
}

// Picks a second, later split whose picture spares the rectangles what lies between the two
// splits. Only the places of changed batches are tried, since a split between two of them would
// take in no further change.
void ChangedFrame::ChooseAbove(const Damage& damage, Split from, const std::vector<Rect>& rects) {
    // A second picture has to hold more than the first, so a split at or before the first one is
    // dropped.
    if (_above.split && (*_above.split <= from || CoversFrom(*_above.split))) _above.split.reset();
    // Where batches came or went no picture is kept anew, and weighing each batch that came as a split would weigh
    // the frame's quads once for each.
    if (damage.Reshaped()) return;
    _changedSplits.clear();
    for (const ChangedQuad& quad : damage.Quads()) {
        if (from < quad.at) _changedSplits.push_back(quad.at);
    }
    std::ranges::sort(_changedSplits);
    _changedSplits.erase(std::unique(_changedSplits.begin(), _changedSplits.end()), _changedSplits.end());
    // Keeping a second picture up to date is work of its own, a run of the rasteriser's into another target and its
    // tiles drawn again where they fell behind: on the lobby itself, where it saved a fifth of a per cent of what
    // the rectangles fill, a frame counted some 3 % more instructions with it; over a popup it saves half or more.
    // It is kept only where it saves a tenth, and let go after two frames where it would not.
    constexpr double kLeastSaving = 0.1;
    std::optional<Split> best;
    // The bar is 90 % of what the rectangles fill without a second picture: from 1000 pixels, a
    // split has to come in under 900.
    double least = (1 - kLeastSaving) * FillOver(PlanOver(rects, from, damage, std::nullopt), *damage.Area()).over;
    for (const Split split : _changedSplits) {
        if (CoversFrom(split)) continue;
        const double over = FillOver(PlanOver(rects, from, damage, split), *damage.Area()).over;
        if (over < least) least = over, best = split;
    }
    if (!best) {
        // The first frame without a worthy split only empties the candidate; the split itself goes
        // when the candidate was already empty.
        if (!std::exchange(_above.candidate, std::nullopt)) _above.split.reset();
        return;
    }
    if (_above.split == best) return;
    // A new split is taken only if an earlier frame left the same one as candidate. Until then the
    // present split, if there is one, stays in use.
    if (std::exchange(_above.candidate, best) != best) return;
    // A second picture that was let go of is made on a frame that draws nothing over it, and its split taken on the
    // next.
    if (_above.letGo) {
        if (!_pictureMade) {
            MakePicture(_above.picture, _above.size);
            _above.letGo = false;
            _framesWithoutAbove = 0;
        }
        return;
    }
    _above.split = best;
    // What the picture holds belongs to another split or to none, so all of it has to be drawn
    // again before it is copied from.
    _above.stale.Reset(Screen::Size());
}

// Tells whether a later pass clears, or an opaque batch is drawn, at or after the split. How much
// these cover is not looked at. The clear of the split's own pass does not count, because it comes
// before the pass's batches and so lies beneath the split.
bool ChangedFrame::CoversFrom(Split split) const {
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

void ChangedFrame::MarkStaleAbove(const Damage& damage) {
    if (!_above.split) return;
    _copied.clear();
    for (size_t i = 0; i < damage.Quads().size(); ++i) {
        // The damage's quads and rectangles run in parallel: rectangle i is where changed quad i
        // lies. Changes from the second split on are left out, as they are drawn over the picture
        // and not into it.
        if (damage.Quads()[i].at < *_above.split) _copied.push_back(damage.Rects()[i]);
    }
    for (const Rect& rect : MergedRects(_copied, Screen::Size(), kMostRects)) _above.stale.Mark(rect);
}

std::vector<ChangedFrame::Over> ChangedFrame::PlanOver(const std::vector<Rect>& rects, Split from,
                                                       const Damage& damage) {
    return PlanOver(rects, from, damage, _above.split);
}

// Starts each rectangle at the first split and raises it to the second where nothing beneath that
// one changed and the batches spared are worth it.
std::vector<ChangedFrame::Over> ChangedFrame::PlanOver(const std::vector<Rect>& rects, Split from, const Damage& damage,
                                                       std::optional<Split> above) {
    std::vector<Over> overs;
    for (const Rect& rect : rects) overs.push_back({rect, from});
    if (!above || *above <= from) return overs;
    std::vector<bool> beneath(rects.size(), false);
    for (size_t r = 0; r < rects.size(); ++r) {
        for (size_t i = 0; i < damage.Quads().size() && !beneath[r]; ++i) {
            // One changed quad before the second split that touches the rectangle is enough to
            // leave it on the first picture.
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

// Lists, for each screen pass from the split on, the visible runs of quads with the batch each
// belongs to and the extent of every quad. Passes that draw elsewhere keep an empty list, which is
// why DrawsBetween and PixelsBetween need not ask about the target.
void ChangedFrame::FindReaches(Split from) {
    _reaches.assign(_used, {});
    _quadAreas.clear();
    for (size_t i = from.pass, screenPass = ScreenPassOf(from.pass); i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        const size_t onScreen = screenPass++;
        size_t b = i == from.pass ? from.batch : 0;
        // A split past the pass's last batch, where batches that went from its end were.
        if (b >= pass.batches.size()) continue;
        for (const GpuBatch& seen : _hidden.Seen(onScreen)) {
            // Both lists run in order of their quads, so b only moves forward. With batches of 4
            // and 6 quads, a run that starts at quad 5 passes the first (5 >= 0 + 4) and stops at
            // the second (5 < 4 + 6).
            if (seen.firstQuad < pass.batches[b].firstQuad) continue;
            while (seen.firstQuad >= pass.batches[b].firstQuad + pass.batches[b].quadCount) ++b;
            const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), seen);
            const size_t areas = _quadAreas.size();
            // Starts inside out, so that joining the first quad's extent gives just that extent.
            Rect reach{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
            for (size_t first = 0; first < quads.size(); first += 4) {
                const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
                // A quad whose extent cannot be told gets a boundless one: it then meets every
                // rectangle that is not empty and is drawn rather than missed.
                _quadAreas.push_back(extent.value_or(
                    Rect{Vec2(std::numeric_limits<float>::lowest()), Vec2(std::numeric_limits<float>::max())}));
                reach = reach.Union(_quadAreas.back());
            }
            _reaches[i].push_back({seen, reach, b, areas});
        }
    }
}

// Gathers the visible quads of a pass that touch the rectangle, for batches from `from` up to but
// not including `to`. FindReaches must have run from `from` or earlier, or batches would be
// missing. The member lists are refilled on each call, so callers use one result before asking for
// the next.
ChangedFrame::Into ChangedFrame::QuadsInto(size_t pass, const Rect& rect, Split from, Split to) {
    _into.clear();
    _intoVertices.clear();
    const std::span<const GpuVertex> vertices = _passes[pass]->list.Vertices();
    std::optional<size_t> last;
    for (const Reach& reach : _reaches[pass]) {
        const Split at{pass, reach.batch};
        if (at < from || !(at < to)) continue;
        if (reach.area.Intersection(rect).IsEmpty()) continue;
        for (uint32_t quad = 0; quad < reach.seen.quadCount; ++quad) {
            if (_quadAreas[reach.areas + quad].Intersection(rect).IsEmpty()) continue;
            // Runs of the same batch are joined into one draw. If a batch is seen as quads 10 to
            // 11 and 14, and 11 misses the rectangle, the result is a single batch with first quad
            // 0 and a count of 2.
            if (last != reach.batch) {
                _into.push_back(reach.seen);
                // The quads are copied out side by side, so the batch has to count from its place
                // in the copy and no longer from that in the pass.
                _into.back().firstQuad = static_cast<uint32_t>(_intoVertices.size() / 4);
                _into.back().quadCount = 0;
                last = reach.batch;
            }
            const std::span<const GpuVertex> corners = vertices.subspan((size_t{reach.seen.firstQuad} + quad) * 4, 4);
            _intoVertices.insert(_intoVertices.end(), corners.begin(), corners.end());
            ++_into.back().quadCount;
        }
    }
    return {_intoVertices, _into, _intoVertices.size() / 4};
}

// Estimates in one walk what the rectangles fill, their copies included, and what drawing the
// damaged area from the bottom up fills.
ChangedFrame::Fill ChangedFrame::FillOver(const std::vector<Over>& overs, const Rect& area) {
    // A clear counts as a quarter of an ordinary fill: clearing 1000 pixels adds 250.
    constexpr double kClearShare = 0.25;
    const auto pixels = [](const Rect& rect) { return rect.IsEmpty() ? 0.0 : double{rect.Size().x} * rect.Size().y; };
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
                // The clear of the split's own pass is already in the kept picture. Later clears
                // count whether seen or not, because DrawBetween carries them out either way.
                if (i > one.from.pass) over += kClearShare * pixels(pass.viewport.Intersection(one.rect));
            }
        }
        // Whether a rectangle draws the batch again over what it copies.
        const auto drawnOver = [&](const GpuBatch& seen, Split from) {
            if (i != from.pass) return i > from.pass;
            // A split past the pass's last batch leaves nothing of that pass to draw.
            return from.batch < pass.batches.size() && seen.firstQuad >= pass.batches[from.batch].firstQuad;
        };
        for (const GpuBatch& seen : _hidden.Seen(onScreen)) {
            const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), seen);
            for (size_t first = 0; first < quads.size(); first += 4) {
                const auto [extent, density] = SpreadOf(quads.subspan(first, 4), pass.viewport);
                fromBottom += density * pixels(extent.Intersection(area));
                for (const Over& one : overs) {
                    if (drawnOver(seen, one.from)) over += density * pixels(extent.Intersection(one.rect));
                }
            }
        }
    }
    return {over, fromBottom};
}

// Draws the change over what the screen already shows, without a kept picture. Where something
// beneath `came` changed, or where the last sent frame had drawn something from `came` on, the
// screen is rebuilt from the bottom up to `came`; then the batches from `came` on are drawn over
// that and over the places of the new ones.
bool ChangedFrame::DrawnOverTheScreen(const Damage& damage, Split came, double planned) {
    _stale.clear();
    _fresh.clear();
    for (size_t i = 0; i < damage.Quads().size(); ++i)
        (damage.Quads()[i].at < came ? _stale : _fresh).push_back(damage.Rects()[i]);
    AddSentFrom(came, _stale);
    const std::vector<Rect> under = MergedRects(_stale, Screen::Size(), kMostRects);
    // Rebuilding beneath wipes whatever lay above, so those places have to get the upper batches
    // again too.
    _fresh.insert(_fresh.end(), under.begin(), under.end());
    // Each rectangle beneath lies within one of these, which do not overlap.
    const std::vector<Rect> over = MergedRects(_fresh, Screen::Size(), kMostRects);
    // The rebuilding starts at the very bottom, while the reaches found so far start at the
    // caller's split.
    FindReaches({});
    size_t draws = 0;
    size_t quads = 0;
    for (const Rect& rect : under) draws += DrawsBetween(rect, {}, came, quads);
    for (const Rect& rect : over) draws += DrawsBetween(rect, came, kEnd, quads);
    const double cost = FillBetween(under, {}, came, true) + FillBetween(over, came, kEnd, false) +
                        kPixelsPerQuad * static_cast<double>(quads);
    // Nothing has been drawn when this gives up, so the caller can still carry out its own plan.
    if (over.empty() || draws > kMostDraws || cost >= planned) {
        FindReaches(_kept ? _kept->split : EarliestOfLate(damage.First()));
        return false;
    }
    _change.changed = over;
    _change.overScreen = over.size();
    for (const size_t redrawn : damage.Redrawn()) DrawIntoTexture(*_passes[redrawn]);
    FinishTextures();
    // All rebuilding comes first: one upper rectangle may span several of these, and a rebuild
    // after it would wipe what it drew.
    for (const Rect& rect : under) DrawUnderFromBottom(rect, came);
    for (const Rect& rect : over) DrawBetween(_screen, rect, came, kEnd);
    Record();
    return true;
}

// Adds the places the last sent frame drew to from the split on, read from its own record because
// the present passes may no longer have those batches. A later pass that cleared, or a quad
// without a known extent, counts as the whole viewport.
void ChangedFrame::AddSentFrom(Split from, std::vector<Rect>& rects) const {
    for (size_t i = from.pass; i < _sent.passes.size(); ++i) {
        const SentPass& sent = _sent.passes[i];
        if (sent.target != _screen) continue;
        if (i > from.pass && sent.clear) rects.push_back(sent.viewport);
        for (size_t b = i == from.pass ? from.batch : 0; b < sent.batches.size(); ++b) {
            const std::span<const GpuVertex> quads = QuadsOf(sent.vertices, sent.batches[b]);
            for (size_t first = 0; first < quads.size(); first += 4) {
                rects.push_back(QuadExtent(quads.subspan(first, 4), sent.viewport).value_or(sent.viewport));
            }
        }
    }
}

// Estimates the fill of the visible batches from `from` up to but not including `to`. Overlapping
// rectangles count their shared pixels twice. With fromBottom the clear of the first pass counts
// too; without it, that clear is taken as already drawn.
double ChangedFrame::FillBetween(const std::vector<Rect>& rects, Split from, Split to, bool fromBottom) const {
    constexpr double kClearShare = 0.25;
    double fill = 0;
    for (size_t i = 0, screenPass = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        const size_t onScreen = screenPass++;
        if (i < from.pass || to.pass < i) continue;
        const bool clears =
            pass.clear && _hidden.ClearSeen(onScreen) && (i > from.pass || fromBottom) && Split{i, 0} < to;
        for (const Rect& rect : rects) {
            if (clears) fill += kClearShare * PixelsOf(pass.viewport.Intersection(rect));
        }
        // The first quad of the pass that `from` and `to` name, or past its last one.
        const auto firstQuadOf = [&](size_t batch) {
            // The largest number serves both ends: as a beginning it leaves no quads of the pass,
            // as an end it leaves them all.
            return batch < pass.batches.size() ? pass.batches[batch].firstQuad : std::numeric_limits<uint32_t>::max();
        };
        const uint32_t begin = i == from.pass ? firstQuadOf(from.batch) : 0;
        const uint32_t end = i == to.pass ? firstQuadOf(to.batch) : std::numeric_limits<uint32_t>::max();
        for (const GpuBatch& seen : _hidden.Seen(onScreen)) {
            if (seen.firstQuad < begin || seen.firstQuad >= end) continue;
            const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), seen);
            for (size_t first = 0; first < quads.size(); first += 4) {
                const auto [extent, density] = SpreadOf(quads.subspan(first, 4), pass.viewport);
                for (const Rect& rect : rects) fill += density * PixelsOf(extent.Intersection(rect));
            }
        }
    }
    return fill;
}

// Counterpart of DrawBetween that starts at the bottom: it carries out the first pass's clear as
// well, and skips clears that are hidden. It needs the reaches found from the very first batch.
void ChangedFrame::DrawUnderFromBottom(const Rect& rect, Split to) {
    for (size_t i = 0, screenPass = 0; i < _used && i <= to.pass; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        const std::optional<Color> clear = _hidden.ClearSeen(screenPass++) ? pass.clear : std::nullopt;
        const Into into = QuadsInto(i, rect, {}, to);
        if (into.batches.empty() && !clear) continue;
        DrawStats::Totals().DrawCalls += into.batches.size();
        DrawPass({_screen, pass.viewport, clear, into.vertices, into.batches, rect});
    }
}

// Finds what a kept picture of everything beneath the split has to hold. A first search looks at
// the passes beneath alone, a second adds the unchanged opaque batches above as covers. If these
// hide more, they are noted in _keptCovers, because a picture without the hidden parts is right
// only while the covers stay.
void ChangedFrame::FindHiddenBeneath(Split split, const Damage& damage) {
    _beneathPasses = std::min(ScreenPassOf(split.pass) + 1, _onScreen.size());
    _beneath.assign(_onScreen.begin(), _onScreen.begin() + static_cast<std::ptrdiff_t>(_beneathPasses));
    // The split's own pass counts as beneath only up to the split's batch.
    if (!_beneath.empty()) _beneath.back().batches = BatchesBefore(_beneath.back().batches, split.batch);
    _hiddenBeneath.Find(_beneath);
    _keptCovers.clear();
    _changedFrom.clear();
    for (const ChangedQuad& quad : damage.Quads()) {
        if (!(quad.at < split)) _changedFrom.push_back(quad.at);
    }
    std::ranges::sort(_changedFrom);
    // The opaque batches from the split on that did not change, pass by pass, after the passes beneath: each pass's
    // clear hides all beneath it as well.
    _coverBatches.resize(_onScreen.size() - _beneathPasses + 1);
    std::vector<Split> covers;
    for (size_t i = split.pass, screenPass = _beneathPasses - 1; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        std::vector<GpuBatch>& batches = _coverBatches[screenPass - (_beneathPasses - 1)];
        batches.clear();
        for (size_t b = i == split.pass ? split.batch : 0; b < pass.batches.size(); ++b) {
            const GpuBatch& batch = pass.batches[b];
            if (!batch.opaque || batch.texture == pass.target || std::ranges::binary_search(_changedFrom, Split{i, b}))
                continue;
            batches.push_back(batch);
            covers.push_back({i, b});
        }
        PassOnTarget on = _onScreen[screenPass];
        // The split's own pass is already in the list with its clear, which must not appear again
        // above its batches.
        on.clears = on.clears && i > split.pass;
        on.batches = batches;
        // Passes that hide nothing are left out, so entries past _beneathPasses do not match the
        // screen's pass numbers. Only those before it are read back.
        if (on.clears || !batches.empty()) _beneath.push_back(on);
        ++screenPass;
    }
    if (_beneath.size() == _beneathPasses) return;
    const auto seenBeneath = [&] {
        std::vector<size_t> seen;
        for (size_t p = 0; p < _beneathPasses; ++p) {
            // A seen clear counts as one: a pass with a seen clear and runs of 3 and 2 quads gives
            // 6. More covers can only hide more, so equal counts mean that they made no
            // difference.
            size_t quads = _hiddenBeneath.ClearSeen(p);
            for (const GpuBatch& batch : _hiddenBeneath.Seen(p)) quads += batch.quadCount;
            seen.push_back(quads);
        }
        return seen;
    };
    const std::vector<size_t> alone = seenBeneath();
    _hiddenBeneath.Find(_beneath);
    if (seenBeneath() != alone) _keptCovers = std::move(covers);
}

// What drawing the first picture anew would fill. Unlike the other estimates it is not cut to any
// rectangles, since the picture has to hold the whole screen.
double ChangedFrame::KeepingFill(Split split, const Damage& damage) {
    constexpr double kClearShare = 0.25;
    FindHiddenBeneath(split, damage);
    double fill = 0;
    for (size_t i = 0; i < _beneathPasses; ++i) {
        const PassOnTarget& pass = _beneath[i];
        if (pass.clears && _hiddenBeneath.ClearSeen(i)) fill += kClearShare * PixelsOf(pass.viewport);
        for (const GpuBatch& seen : _hiddenBeneath.Seen(i)) {
            const std::span<const GpuVertex> quads = QuadsOf(pass.vertices, seen);
            for (size_t first = 0; first < quads.size(); first += 4) {
                const auto [extent, density] = SpreadOf(quads.subspan(first, 4), pass.viewport);
                fill += density * PixelsOf(extent);
            }
        }
    }
    return fill;
}

// Draws the visible batches beneath the split into the first picture and notes the split together
// with the covers it relies on.
void ChangedFrame::KeepUnder(Split split, const Damage& damage) {
    MakePicture(_under, _underSize);
    FindHiddenBeneath(split, damage);
    for (size_t i = 0, screenPass = 0; i <= split.pass && i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        const std::optional<Color> clear = _hiddenBeneath.ClearSeen(screenPass) ? pass.clear : std::nullopt;
        // The runs count their quads within the whole pass, so the pass's full vertices go with
        // them. The index moves on only here, after the clear above has used it.
        DrawPass({_under.get(), pass.viewport, clear, pass.list.Vertices(), _hiddenBeneath.Seen(screenPass++)});
    }
    _kept = Kept{split, _keptCovers};
}

// Draws the frame in three steps that must keep their order: the second picture's stale parts, the
// copies from both pictures, then the batches over them. _copied is shared with the first step and
// so is filled anew for each picture.
void ChangedFrame::SendOver(const std::vector<Over>& overs) {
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

// Weighs the pixels spared between the two splits against half the price of refreshing the stale
// part. With 300 stale pixels and 600 to draw between the splits there, the bar is 0.5 * 900 =
// 450, so sparing 400 is not enough.
bool ChangedFrame::WorthAbove(const Rect& rect, Split from, Split above, bool drawn) {
    constexpr double kRefreshShare = 0.5;
    const double saved = PixelsBetween(rect, from, above);
    if (saved <= 0) return false;
    const std::optional<Rect> stale = drawn ? _above.stale.StaleIn(rect) : std::nullopt;
    if (!stale) return true;
    return saved >= kRefreshShare * (PixelsOf(*stale) + PixelsBetween(*stale, from, above));
}

// A coarser measure than FillBetween: it takes the box around each visible run, not its single
// quads, and counts pixels again where boxes overlap.
double ChangedFrame::PixelsBetween(const Rect& rect, Split from, Split to) const {
    double pixels = 0;
    for (size_t i = from.pass; i < _used && i <= to.pass; ++i) {
        for (const Reach& reach : _reaches[i]) {
            const Split at{i, reach.batch};
            if (!(at < from) && at < to) pixels += PixelsOf(reach.area.Intersection(rect));
        }
    }
    return pixels;
}

// Adds to `quads` without setting it to zero, so that a caller can sum over several rectangles.
size_t ChangedFrame::DrawsBetween(const Rect& rect, Split from, Split to, size_t& quads) {
    size_t draws = 0;
    for (size_t i = from.pass; i < _used && i <= to.pass; ++i) {
        const Into into = QuadsInto(i, rect, from, to);
        draws += into.batches.size();
        quads += into.quads;
    }
    return draws;
}

void ChangedFrame::DrawBetween(GpuTexture* target, const Rect& rect, Split from, Split to) {
    for (size_t i = from.pass; i < _used && i <= to.pass; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        // The first pass's clear lies beneath the split and would wipe the copy just made. Later
        // passes clear the rectangle even if they have no batch in it.
        const std::optional<Color> clear = i == from.pass ? std::nullopt : pass.clear;
        const Into into = QuadsInto(i, rect, from, to);
        if (into.batches.empty() && !clear) continue;
        DrawStats::Totals().DrawCalls += into.batches.size();
        DrawPass({target, pass.viewport, clear, into.vertices, into.batches, rect});
    }
}

// Refreshes only the stale parts that this frame's rectangles copy from; the rest stays marked. It
// needs both splits set: SendChanges keeps the first picture before it gets here, and a rectangle
// is marked `above` only when there is a second split.
void ChangedFrame::BringAboveUpToDate(const std::vector<Over>& overs) {
    if (std::ranges::none_of(overs, &Over::above)) return;
    // A picture made anew holds nothing of use yet, so all of it is stale.
    if (MakePicture(_above.picture, _above.size)) _above.stale.Reset(_above.size);
    _copied.clear();
    for (const Over& over : overs) {
        if (!over.above) continue;
        if (const std::optional<Rect> stale = _above.stale.StaleIn(over.rect))
            _copied.push_back(stale->Intersection({{0, 0}, _above.size}));
    }
    if (_copied.empty()) return;
    // Tiles drawn twice over would have what lies between the splits blended twice over itself.
    JoinOverlapping(_copied);
    // The first picture is the ground for the second: its pixels are copied in, then the batches
    // between the two splits are drawn over them.
    DrawUnder(_under.get(), _above.picture.get(), _copied);
    for (const Rect& rect : _copied) {
        _above.stale.Clear(rect);
        DrawBetween(_above.picture.get(), rect, _kept->split, *_above.split);
    }
}

// Copies the rectangles from a picture to the same places of the target, as one batch with a quad
// for each. Either picture and the target are taken to be of _underSize.
void ChangedFrame::DrawUnder(GpuTexture* picture, GpuTexture* target, const std::vector<Rect>& rects) {
    if (rects.empty()) return;
    const Vec2 size = _underSize;
    _underQuads.clear();
    for (const Rect& rect : rects) {
        const auto corner = [&](float x, float y) {
            // Positions run from -1 to 1 and the texture's y is turned round: at a size of 200 by
            // 100, the point (50, 25) gets position (-0.5, -0.5) and uv (0.25, 0.75).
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

}  // namespace corvane
