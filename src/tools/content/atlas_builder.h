// Packs the sprites of one atlas onto pages, and writes the pages as PNG and each sprite as the text the engine reads:
// "page x y width height pivotX pivotY left top right bottom pixelsPerUnit".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/content/svg_art.h"

namespace corvane::content {

struct AtlasOptions {
    int pageSide = 2048;
    // Room around each sprite; its outermost pixels are repeated into it, so filtering never reaches a neighbour.
    int padding = 2;
};

// File name to bytes: "<atlas>_<page>.png" and "<sprite>.sprite".
std::map<std::string, std::string> BuildAtlas(const std::string& atlas, const std::vector<SpriteArt>& sprites,
                                              const AtlasOptions& options = {});

}  // namespace corvane::content
