/*
 * Measures and draws glyphs with FreeType, from two faces per weight that are searched in order.
 * Faces::Find settles which face serves a character and remembers the answer, and measuring,
 * kerning and rasterising go through it, so they agree. Measures are read in unscaled font units
 * and divided by the face's units per em, which makes them independent of size. Rasterize sets its
 * pixel size on the shared face at each call.
 */
#include "platform/widgets/text/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/nanum/";
// The first face gives the look; the second has the rarer syllables and signs.
constexpr std::array kRegularFiles{"NanumSquareR.ttf", "NanumBarunGothic.ttf"};
constexpr std::array kBoldFiles{"NanumSquareB.ttf", "NanumBarunGothicBold.ttf"};
constexpr char32_t kIdeographicSpace = 0x3000;

// FreeType counts 64 units to a pixel here: 1.5 pixels become 96.
FT_Pos ToFixed(float pixels) {
    return std::lround(pixels * 64);
}

FT_Library Library() {
    // A Font's constructor calls this before it finishes, so the library is constructed before the
    // static fonts and destroyed after them.
    static const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library = [] {
        FT_Library opened = nullptr;
        Require(FT_Init_FreeType(&opened) == 0, "FreeType cannot start");
        return std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>(opened, FT_Done_FreeType);
    }();
    return library.get();
}

void Thicken(FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(Library(), &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Replaces the glyph with its outer border and frees the old one; filled, that border is the
    // whole shape grown by the radius. When no stroker can be made, the glyph keeps its plain
    // shape.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), glyph.left, glyph.top};
    bitmap.coverage.resize(size_t{source.width} * source.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        // Copied row by row because the source's pitch, its bytes per row, can exceed the width,
        // while coverage is packed without gaps.
        std::copy_n(source.buffer + row * source.pitch, bitmap.width, bitmap.coverage.begin() + row * bitmap.width);
    }
    return bitmap;
}

}  // namespace

struct Font::Faces {
    struct Glyph {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        float advance = 0;
    };

    // The reference stays valid while further glyphs are added, since unordered_map does not move
    // its elements when it grows.
    const Glyph& Find(char32_t code) {
        if (const auto found = glyphs.find(code); found != glyphs.end()) return found->second;
        for (FT_Face face : all) {
            const FT_UInt index = FT_Get_Char_Index(face, code);
            // Index 0 means that the face lacks the character, so the next face is tried.
            if (index == 0) continue;
            FT_Fixed advance = 0;
            FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
            // An advance of 500 units in a face of 1000 units per em is stored as 0.5.
            return glyphs[code] = {face, index, static_cast<float>(advance) / face->units_per_EM};
        }
        // Stops the call below from recursing forever when the question mark itself is missing.
        Require(code != U'?', "the interface font has no Latin characters");
        const Glyph substitute = Find(U'?');
        // Stored under the missing character's own code, so that the faces are not searched for it
        // again.
        return glyphs[code] = substitute;
    }

    std::vector<FT_Face> all;  // freed with the library
    std::unordered_map<char32_t, Glyph> glyphs;
    float capHeight = 0;
};

Font& Font::Get(bool bold) {
    if (bold) {
        static Font boldFont(true);
        return boldFont;
    }
    static Font regularFont(false);
    return regularFont;
}

Font::Font(bool bold) : _faces(std::make_unique<Faces>()) {
    for (const char* file : bold ? kBoldFiles : kRegularFiles) {
        const std::string path = std::string(kFontFolder) + file;
        FT_Face face = nullptr;
        Require(FT_New_Face(Library(), path.c_str(), 0, &face) == 0, "cannot open {}: install fonts-nanum", path);
        _faces->all.push_back(face);
    }
    // Needs the faces loaded above. The top of a flat capital H, measured from the baseline,
    // serves as the cap height.
    const Faces::Glyph& capital = _faces->Find(U'H');
    FT_Load_Glyph(capital.face, capital.index, FT_LOAD_NO_SCALE);
    _faces->capHeight = static_cast<float>(capital.face->glyph->metrics.horiBearingY) / capital.face->units_per_EM;
}

Font::~Font() = default;

float Font::Advance(char32_t code) {
    // The ideographic space counts as one em wide without asking the faces.
    return code == kIdeographicSpace ? 1 : _faces->Find(code).advance;
}

float Font::Kerning(char32_t left, char32_t right) {
    const Faces::Glyph first = _faces->Find(left);
    const Faces::Glyph second = _faces->Find(right);
    // Kerning pairs are defined within one face, so two characters served by different faces get
    // none.
    if (first.face != second.face || !FT_HAS_KERNING(first.face)) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(first.face, first.index, second.index, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / first.face->units_per_EM;
}

float Font::CapHeight() const {
    return _faces->capHeight;
}

GlyphBitmap Font::Rasterize(const GlyphShape& shape) {
    const Faces::Glyph& source = _faces->Find(shape.code);
    FT_Glyph glyph = nullptr;
    // Light hinting sharpens horizontal strokes and leaves widths alone, so the layout holds at every size.
    if (FT_Set_Char_Size(source.face, 0, ToFixed(shape.pixelSize), 0, 0) != 0 ||
        FT_Load_Glyph(source.face, source.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(source.face->glyph, &glyph) != 0) {
        // A failure yields an empty bitmap, with no glyph to free yet.
        return {};
    }
    // Done before rendering, as the stroker works on outlines; FT_LOAD_NO_BITMAP above keeps
    // embedded bitmaps out.
    if (shape.outline > 0) Thicken(glyph, shape.outline);

    // Moves the outline by a fraction of a pixel before it is rendered: a shift of 0.25 becomes 16
    // units.
    FT_Vector origin{ToFixed(shape.shift), 0};
    GlyphBitmap bitmap;
    // On success the outline is freed and glyph points to a bitmap glyph, which makes the cast
    // valid. On failure it still holds the outline, so FT_Done_Glyph is right in both cases.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) == 0) {
        bitmap = CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace corvane
