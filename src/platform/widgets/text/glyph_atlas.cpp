#include "platform/widgets/text/glyph_atlas.h"

#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/text/font.h"

namespace corvane {
namespace {

// The page is always this wide; it starts a few shelves high and doubles in height as it fills, up to a square, since
// it is held twice, in main memory and on the GPU, and most screens need a small part of it. It holds a byte a texel,
// the glyphs' coverage, drawn as white of that alpha.
constexpr int kAtlasSize = 2048;
constexpr int kFirstAtlasHeight = 256;
// Past this height a scene's load starts the page again: what the scenes before wrote would otherwise stay for the
// rest of the run, up to the whole square held twice (8 MB), where one scene needs a few shelves.
constexpr int kMostHeightKeptAcrossScenes = 512;
constexpr int kGap = 1;
// Sizes are kept to quarter pixels, so that a slowly shrinking label does not fill the atlas.
constexpr float kSizeSteps = 4;

uint64_t KeyOf(char32_t code, float pixelSize, bool bold, float outline) {
    const auto size = static_cast<uint64_t>(std::lround(pixelSize * kSizeSteps));
    const auto thickness = static_cast<uint64_t>(std::lround(outline * kSizeSteps));
    return uint64_t{code} | size << 21 | thickness << 40 | uint64_t{bold} << 60;
}

// The corner pixel is solid, for underlines and strokes.
Shared<CoverageTexture> NewPage(int height) {
    auto page = MakeShared<CoverageTexture>(kAtlasSize, height, "glyphs");
    constexpr uint8_t kSolid = 255;
    page->Write({&kSolid, 1}, 0, 0, 1, 1);
    return page;
}

void StartAgainForANewScene() {
    static std::string lastScene;
    if (Scenes::ActiveName() == lastScene) return;
    lastScene = Scenes::ActiveName();
    GlyphAtlas& atlas = GlyphAtlas::Get();
    if (atlas.GetTexture()->Height() > kMostHeightKeptAcrossScenes) atlas.Clear();
}

const FrameHook kStartAgainForANewScene(Phase::BeforeDraw, StartAgainForANewScene);

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    Clear();
}

void GlyphAtlas::Clear() {
    _texture = NewPage(kFirstAtlasHeight);
    _glyphs.clear();
    _shelfX = 2;
    _shelfY = 0;
    _shelfHeight = 2;
    ++_revision;
}

bool GlyphAtlas::Grow() {
    const int height = _texture->Height();
    if (height >= kAtlasSize) return false;
    const Shared<CoverageTexture> taller = NewPage(height * 2);
    taller->WriteTop(*_texture);
    _texture = taller;
    for (auto& [key, glyph] : _glyphs) {
        glyph.uv.min.y /= 2;
        glyph.uv.max.y /= 2;
    }
    ++_revision;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (_shelfX + width + kGap > kAtlasSize) {
        _shelfY += _shelfHeight + kGap;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (width + kGap > kAtlasSize) return false;
    while (_shelfY + height + kGap > _texture->Height()) {
        if (!Grow()) return false;
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const AtlasGlyph& GlyphAtlas::Find(char32_t code, float pixelSize, bool bold, float outline) {
    pixelSize = std::round(pixelSize * kSizeSteps) / kSizeSteps;
    const uint64_t key = KeyOf(code, pixelSize, bold, outline);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    const GlyphBitmap bitmap = Font::Get(bold).Rasterize({code, pixelSize, outline, 0});
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
        Clear();
        Place(bitmap.width, bitmap.height, x, y);
    }
    AtlasGlyph glyph{.size = {bitmap.width, bitmap.height}, .offset = {bitmap.left, bitmap.top - bitmap.height}};
    glyph.uv = _texture->UvOf({x, y, bitmap.width, bitmap.height});
    if (!bitmap.coverage.empty()) _texture->Write(bitmap.coverage, x, y, bitmap.width, bitmap.height);
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace corvane
