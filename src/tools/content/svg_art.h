// Pictures drawn as SVG, rendered to pixels. A file is one sprite named after it, or a sheet of several: each element
// with data-sprite="Name" (a rect with x, y, width and height) cuts one out. The root or the element may state
//     data-border="left top right bottom"   nine-slice borders, in the SVG's units
//     data-pivot="x y"                      0 to 1 from the bottom left; the middle when left out
//     data-ppu="100"                        pixels per world unit
// and the root data-scale="2" renders the whole file larger. A root with data-texture="true" is a texture of its own,
// such as a background, rather than a sprite of an atlas. Attribute values may use the theme's $tokens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/theme.h"

namespace corvane::content {

// Pixels in straight (not premultiplied) RGBA, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

struct SpriteArt {
    std::string name;
    SourcePlace place;
    Pixels pixels;
    float pivotX = 0.5f, pivotY = 0.5f;
    float left = 0, top = 0, right = 0, bottom = 0;  // in pixels
    float pixelsPerUnit = 100;
    bool isTexture = false;
};

// `stem` names a sprite that is the whole file.
std::vector<SpriteArt> RenderSvg(const std::string& fileName, const std::string& stem, const std::string& text,
                                 const Theme& theme);

// PNG bytes of the pixels.
std::string EncodePng(const Pixels& pixels);

}  // namespace corvane::content
