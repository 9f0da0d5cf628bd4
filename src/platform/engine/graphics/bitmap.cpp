/*
 * Stores pixels in one row-major block and does the plain arithmetic on them: cutting, pasting,
 * alpha conversion and halving. Access by coordinates goes through IndexOf, which checks both,
 * while the loops that copy or average whole rows check only where a row begins and rely on the
 * widths worked out before.
 */
#include "platform/engine/graphics/bitmap.h"

#include <algorithm>

#include "platform/base/error.h"

namespace corvane {

Bitmap::Bitmap(int width, int height, Rgba fill) : _width(width), _height(height) {
    Require(width >= 0 && height >= 0, "A bitmap cannot measure {}x{}", width, height);
    _pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Bitmap::Reshape(int width, int height) {
    Require(width >= 0 && height >= 0, "A bitmap cannot measure {}x{}", width, height);
    _width = width;
    _height = height;
    // Pixels keep their index, not their place, when the width changes. Added ones are opaque
    // white, the default of Rgba.
    _pixels.resize(static_cast<size_t>(width) * height);
}

size_t Bitmap::IndexOf(int x, int y) const {
    Require(x >= 0 && x < _width && y >= 0 && y < _height, "No pixel ({}, {}) in a {}x{} bitmap", x, y, _width,
            _height);
    // Widened before multiplying, so that a large picture does not overflow int. Pixel (2, 1) of a
    // bitmap 5 wide is at 7.
    return static_cast<size_t>(y) * _width + x;
}

Bitmap Bitmap::Crop(PixelRect area) const {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    // The right edge is clamped before left is taken away: x = -2 and width 5 in a bitmap 10 wide
    // give left 0 and width 3. An area wholly outside gives an empty bitmap.
    const int width = std::min(area.x + area.width, _width) - left;
    const int height = std::min(area.y + area.height, _height) - top;
    if (width <= 0 || height <= 0) return {};

    Bitmap part(width, height);
    for (int row = 0; row < height; ++row) std::copy_n(&At(left, top + row), width, &part.At(0, row));
    return part;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    if (source._pixels.empty()) return;
    // At checks only the first pixel of each row, so without this a patch too wide would run on
    // into the next row.
    Require(x + source._width <= _width, "A patch {} wide does not fit at x = {}", source._width, x);
    for (int row = 0; row < source._height; ++row) std::copy_n(&source.At(0, row), source._width, &At(x, y + row));
}

void Bitmap::Premultiply() {
    for (Rgba& pixel : _pixels) {
        if (pixel.a == 255) continue;
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
    }
}

void Bitmap::Unpremultiply() {
    for (Rgba& pixel : _pixels) {
        // Additive light leaves colour without alpha; in a plain picture it can only show by covering as much.
        pixel.a = std::max({pixel.a, pixel.r, pixel.g, pixel.b});
        // Alpha is now at least as large as each colour, so the quotient cannot exceed 255. At
        // alpha 0 all channels are 0, and dividing must be avoided.
        if (pixel.a == 255 || pixel.a == 0) continue;
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * 255 + pixel.a / 2) / pixel.a;
    }
}

Bitmap Bitmap::Halved() const {
    // An odd last row or column is left out: of 5 columns, 0 to 3 make two and column 4 is not
    // read.
    Bitmap half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    // A side of one pixel is not halved: its one pixel counts twice.
    const int nextColumn = _width > 1 ? 1 : 0;
    const int nextRow = _height > 1 ? 1 : 0;
    for (int y = 0; y < half._height; ++y) {
        const Rgba* top = &At(0, 2 * y * nextRow);
        const Rgba* bottom = top + nextRow * _width;
        Rgba* out = &half.At(0, y);
        for (int x = 0; x < half._width; ++x, ++out) {
            const int left = 2 * x * nextColumn;
            const int right = left + nextColumn;
            const auto mean = [&](uint8_t Rgba::*channel) {
                return static_cast<uint8_t>(
                    (top[left].*channel + top[right].*channel + bottom[left].*channel + bottom[right].*channel + 2) /
                    4);
            };
            *out = {mean(&Rgba::r), mean(&Rgba::g), mean(&Rgba::b), mean(&Rgba::a)};
        }
    }
    return half;
}

bool Bitmap::IsOpaque() const {
    return std::ranges::all_of(_pixels, [](const Rgba& pixel) { return pixel.a == 255; });
}

}  // namespace corvane
