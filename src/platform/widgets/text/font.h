// A typeface: the measures of its glyphs, which are the same at every size, and their pictures at a given pixel size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

// How a glyph is to be rasterised.
struct GlyphShape {
    char32_t code = 0;
    float pixelSize = 0;
    float outline = 0;  // pixels by which the shape grows on every side
    float shift = 0;    // the pen's fraction of a pixel
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // the top left corner, right of and above the pen
    std::vector<uint8_t> coverage;  // rows from the top
};

class Font {
public:
    // The interface typeface, opened on first use. A checked error when it is not installed.
    static Font& Get(bool bold);
    ~Font();

    // Measures are fractions of the font size. A character that no face has takes the place of a question mark.
    float Advance(char32_t code);
    float Kerning(char32_t left, char32_t right);
    float CapHeight() const;
    GlyphBitmap Rasterize(const GlyphShape& shape);

private:
    struct Faces;
    explicit Font(bool bold);

    std::unique_ptr<Faces> _faces;
};

}  // namespace corvane
