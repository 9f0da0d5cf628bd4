// A picture in main memory: 8-bit RGBA with straight alpha, rows from the top.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"

namespace corvane {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba From(const Color& color) {
        const auto byte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Rgba&) const = default;
};

// Pixels counted from the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba fill = {0, 0, 0, 0});

    // Reads PNG or JPEG bytes; anything else is a checked error.
    static Bitmap Decode(std::string_view bytes);
    // The same a band of at most `rows` rows at a time, from the top, each given to `take` as it is read, which answers
    // whether to go on. A PNG that is not interlaced is held only a band at a time; any other picture is read whole
    // and then cut.
    static void DecodeInBands(std::string_view bytes, int rows, const std::function<bool(Bitmap)>& take);
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgba& At(int x, int y) { return _pixels[IndexOf(x, y)]; }
    const Rgba& At(int x, int y) const { return _pixels[IndexOf(x, y)]; }
    Rgba* Data() { return _pixels.data(); }
    const Rgba* Data() const { return _pixels.data(); }

    // Another size in the memory that the bitmap holds where that is enough, its pixels then as they fall: for a
    // bitmap kept to be written again and again, such as the rectangles read back from each frame.
    void Reshape(int width, int height);

    // The part of `area` that lies inside the bitmap.
    Bitmap Crop(PixelRect area) const;
    void Paste(const Bitmap& source, int x, int y);
    bool IsOpaque() const;
    // The GPU works with colours multiplied by their alpha.
    void Premultiply();
    void Unpremultiply();
    // Half as wide and as high, rounded down but at least one pixel, each pixel the mean of the two by two it stands
    // for; for premultiplied colours, which mix without darkening at the edges of what is clear.
    Bitmap Halved() const;

private:
    size_t IndexOf(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<Rgba> _pixels;
};

}  // namespace corvane
