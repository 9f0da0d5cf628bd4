// Running totals of the work that drawing causes, for tests and benchmarks.
#pragma once

#include <cstdint>

namespace corvane {

struct DrawStats {
    uint64_t DrawCalls = 0;
    uint64_t Quads = 0;
    // The quads of the batches that the passes draw, each time it draws them: a batch drawn in several rectangles
    // over the kept picture is set up by the device in each.
    uint64_t QuadsDrawn = 0;
    // Left out of whole frames, for opaque quads drawn later hid them.
    uint64_t HiddenQuads = 0;
    // Copies on the GPU of a picture's levels, made in place of a reading when its draws sample fewer of them.
    uint64_t LevelCopies = 0;
    uint64_t MeshRebuilds = 0;
    uint64_t TextureUploads = 0;
    // Runs of passes into one target, which the device draws as one piece of work: the software rasteriser shares
    // each out to its threads, which all meet at its end, and a reading or a copy ends the run too.
    uint64_t TargetRuns = 0;
    // The pixels that the frames fill (DrawFrame, UpdateFrame, UpdateWindowFrame), clears and copies of the kept
    // picture included, and those of them blended: on a software rasteriser what a frame costs. Counted only while
    // CountsFill is set, for each quad is clipped to where it is drawn.
    uint64_t FilledPixels = 0;
    uint64_t BlendedPixels = 0;
    static inline bool CountsFill = false;

    // Assign {} to start counting afresh.
    static DrawStats& Totals() {
        static DrawStats totals;
        return totals;
    }
};

}  // namespace corvane
