// Finds the quads of a frame that opaque quads drawn later on the same target cover wholly: a backdrop's layers
// stacked one over another, or the screen beneath a panel that fills it. On a software rasteriser every pixel costs
// its fill, seen or not, so those are left out, which leaves the picture as it is, pixel for pixel.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/graphics/gpu_types.h"

namespace corvane {

// One pass onto the target, in pixels from the bottom left.
struct PassOnTarget {
    const GpuTexture* target = nullptr;
    Rect viewport;
    // A clear replaces all of its viewport, so nothing drawn there before shows.
    bool clears = false;
    std::span<const GpuVertex> vertices;
    std::span<const GpuBatch> batches;
};

// The quad's corners in the viewport's pixels from the bottom left, as the device places them; false when a corner
// lies behind the camera.
bool QuadOnViewport(std::span<const GpuVertex> quad, const Rect& viewport, std::array<Vec2, 4>& corners);

// The part of the quad inside the viewport, as the corners of a polygon: it holds every pixel's centre that the
// device fills for the quad. `in` is room to work in, kept by the caller so that no quad allocates.
void ClipToViewport(const Rect& viewport, std::span<const Vec2> quad, std::vector<Vec2>& out, std::vector<Vec2>& in);
// The area of a polygon, in pixels where its corners are.
double AreaOf(std::span<const Vec2> polygon);

class HiddenQuads {
public:
    // A quad that is not in the passes, tested as though it were drawn in `batch` of `pass`, before that batch's own
    // quads: where a quad of the frame before lay, which the frame drawn now must show again unless it hides it.
    struct Probe {
        size_t pass = 0;
        size_t batch = 0;
        std::span<const GpuVertex> quad;
        bool hidden = false;
        // Where the change would be drawn again, in the viewport's pixels from the bottom left; unless hidden, on
        // return without the bands along its sides that single straight opaque quads drawn after it fill, as a
        // popup's window hides most of what the lobby's glow changes and leaves a strip of it in sight.
        std::optional<Rect> area;
    };

    // The passes onto one target, in the order they are drawn, and the probes among them, which it marks.
    void Find(std::span<const PassOnTarget> passes, std::span<Probe> probes = {});
    // The pass's batches without their hidden quads: a batch whose seen quads are not all in one run is split.
    std::span<const GpuBatch> Seen(size_t pass) const { return _seen[pass]; }
    size_t Hidden() const { return _hidden; }
    // Whether the quad, counted from the start of the pass's vertices, is hidden.
    bool IsHidden(size_t pass, size_t quad) const { return _quadHidden[pass][quad]; }
    // Whether the pass's clear shows anywhere: not where the opaque quads drawn after it fill its viewport.
    bool ClearSeen(size_t pass) const { return _clearSeen[pass]; }

    // A convex quad that opaque quads fill, its corners in turn anticlockwise. `slack` is how far its edges may lie
    // outside what was drawn, from joining pieces whose sides are straight only up to rounding.
    struct Cover {
        std::array<Vec2, 4> corners;
        float slack = 0;
        // It draws nothing outside its pass's viewport.
        Rect viewport;
        Rect bounds;
    };

private:
    void AddCover(const Cover& cover);
    // With `straight`, only by a cover whose sides are straight.
    bool IsCovered(std::span<const Vec2> points, bool straight = false) const;
    // Whether the quad, placed on the viewport as `corners` and clipped to what of it the device fills, is covered;
    // never where a corner lies behind the camera (`inFront` false).
    bool IsQuadCovered(std::span<const GpuVertex> quad, const Rect& viewport, std::array<Vec2, 4>& corners,
                       bool& inFront);
    Rect Trimmed(Rect area) const;
    // Whether every pixel centre of the viewport lies inside one straight cover or another, as IsCovered tells a point,
    // row by row: the battle's sky, quay and docks, each of which leaves some of the screen to the others.
    bool AreCentresCovered(const Rect& viewport);

    std::vector<Cover> _covers;
    std::vector<Vec2> _clipped;
    std::vector<Vec2> _clipping;
    std::vector<const Cover*> _straightCovers;
    std::vector<std::pair<int, int>> _spans;
    std::vector<std::vector<GpuBatch>> _seen;
    std::vector<std::vector<bool>> _quadHidden;
    std::vector<size_t> _probeOrder;
    std::vector<bool> _clearSeen;
    size_t _hidden = 0;
};

}  // namespace corvane
