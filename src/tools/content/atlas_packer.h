// Places rectangles on as few pages as it can, with a margin around each, so that sprites never bleed into each other.
#pragma once

#include <vector>

namespace corvane::content {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackPlace {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<PackPlace> places;  // in the order of the sizes
    std::vector<PackSize> pages;    // each as small as its content allows
};

// Every rectangle keeps `padding` pixels of space on each side, inside its page. A checked error when one cannot fit a
// page of `pageSide` pixels.
PackResult PackRectangles(const std::vector<PackSize>& sizes, int pageSide, int padding);

}  // namespace corvane::content
