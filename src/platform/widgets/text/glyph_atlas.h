// One texture that holds the pictures of every glyph that labels show, rasterised at the size the screen shows them.
#pragma once

#include <unordered_map>

#include "platform/engine/graphics/coverage_texture.h"

namespace corvane {

struct AtlasGlyph {
    Rect uv;         // min is the top left corner
    Vec2 size{0};    // pixels
    Vec2 offset{0};  // of the bottom left corner from the pen, in pixels, y up
};

class GlyphAtlas {
public:
    static GlyphAtlas& Get();

    const Shared<CoverageTexture>& GetTexture() const { return _texture; }
    // Rasterises the glyph on first use. When the texture is full it grows, or once it is as large as it may be it
    // starts again empty; either way it may be another texture, and Revision changes so that labels rebuild. A scene's
    // load starts a page that has grown tall again too.
    const AtlasGlyph& Find(char32_t code, float pixelSize, bool bold, float outline);
    int Revision() const { return _revision; }
    // Forgets every glyph, for tests and for a change of language.
    void Clear();

private:
    GlyphAtlas();
    bool Place(int width, int height, int& x, int& y);
    bool Grow();

    struct KeyHash {
        size_t operator()(uint64_t key) const { return std::hash<uint64_t>()(key); }
    };
    Shared<CoverageTexture> _texture;
    std::unordered_map<uint64_t, AtlasGlyph, KeyHash> _glyphs;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _revision = 0;
};

}  // namespace corvane
