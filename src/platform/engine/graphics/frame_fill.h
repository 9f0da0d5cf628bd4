// Where a whole frame's pixels go: for what each renderer draws, the pixels its quads fill and those that opaque quads
// drawn over them hide. On a software rasteriser the fill is most of a frame's cost, so this is what says which art
// to trim, cover or draw without blending.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/graphics/gpu_types.h"

namespace corvane {

struct FillRow {
    // The drawing object's path, or what the pass itself does (a clear).
    std::string owner;
    // The picture's name and size; empty for plain colour and clears.
    std::string texture;
    // Into the screen, or the name of the camera drawing into a texture.
    std::string target;
    bool opaque = false;
    Shading shading = Shading::Flat;
    size_t quads = 0;
    size_t hiddenQuads = 0;
    // In pixels of the target: filled, and left out as hidden.
    double pixels = 0;
    double hiddenPixels = 0;
};

// The rows of the frame that the cameras would draw now, as a whole frame, waiting for every picture, the largest
// fill first; one row for each owner, picture and kind of drawing.
std::vector<FillRow> FrameFill();

}  // namespace corvane
