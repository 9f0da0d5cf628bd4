/*
 * Builds lists of four-cornered quads for plain, sliced and tiled sprites. A rebuild starts with
 * Reset, which drops the old vertices and sets the texture; the Add methods then append, and Flip
 * mirrors what is there by that point. Positions run upwards and texture coordinates downwards, so
 * the vertical ends swap wherever the two are paired.
 */
#include "platform/engine/graphics/mesh.h"

#include <array>

#include "platform/engine/graphics/draw_stats.h"

namespace corvane {
namespace {

constexpr float kMostTiles = 16384;

// The four lines that cut `from`..`to` into a border, a middle and a border.
std::array<float, 4> Cuts(float from, float to, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // Both borders shrink by the same share when they do not fit: borders of 12 and 8 in a width
    // of 10 give a fit of 0.5, so 6 and 4, and an empty middle. Without borders the division is
    // skipped.
    const float fit = borders > 0 ? std::clamp((to - from) / borders, 0.0f, 1.0f) : 1;
    return {from, from + firstBorder * fit, to - lastBorder * fit, to};
}

}  // namespace

void Mesh::Reset(Shared<Texture> texture) {
    ++DrawStats::Totals().MeshRebuilds;
    _texture = std::move(texture);
    _vertices.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    _vertices.insert(_vertices.end(), {a, b, c, d});
}

void Mesh::AddRect(const Rect& area, const Rect& uv, Rgba color) {
    AddQuad({{area.min.x, area.min.y, 0}, {uv.min.x, uv.max.y}, color}, {{area.min.x, area.max.y, 0}, uv.min, color},
            {{area.max.x, area.max.y, 0}, {uv.max.x, uv.min.y}, color}, {{area.max.x, area.min.y, 0}, uv.max, color});
}

void Mesh::AddSliced(const Sprite& sprite, const Rect& area, float unitsPerPixel, bool withCenter) {
    const Borders& border = sprite.Border;
    const Rect uv = sprite.Uv();
    const Vec2 texel = 1.0f / sprite.Page->Size();
    const auto xs = Cuts(area.min.x, area.max.x, border.left * unitsPerPixel, border.right * unitsPerPixel);
    const auto ys = Cuts(area.min.y, area.max.y, border.bottom * unitsPerPixel, border.top * unitsPerPixel);
    // These come from the full borders even where Cuts has shrunk them, so a border in a tight
    // area is squeezed, not cropped.
    const std::array us{uv.min.x, uv.min.x + border.left * texel.x, uv.max.x - border.right * texel.x, uv.max.x};
    const std::array vs{uv.max.y, uv.max.y - border.bottom * texel.y, uv.min.y + border.top * texel.y, uv.min.y};

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect cell{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // A border of zero gives an empty row or column, which adds no quads.
            if (cell.IsEmpty() || (!withCenter && row == 1 && column == 1)) continue;
            AddRect(cell, {{us[column], vs[row + 1]}, {us[column + 1], vs[row]}});
        }
    }
}

void Mesh::AddTiled(const Sprite& sprite, const Rect& area, float unitsPerPixel, Vec2 scroll) {
    const Vec2 tile = sprite.PixelSize() * unitsPerPixel;
    if (area.IsEmpty() || tile.x <= 0 || tile.y <= 0) return;
    const Vec2 count = area.Size() / tile;
    Require(count.x * count.y <= kMostTiles, "The sprite '{}' is too small to tile so large an area", sprite.Name);

    // Counted in tiles, of which the one at (0, 0) is the first to show.
    const Rect shown{glm::fract(scroll), glm::fract(scroll) + count};
    for (float row = 0; row < shown.max.y; ++row) {
        for (float column = 0; column < shown.max.x; ++column) {
            const Vec2 corner(column, row);
            const Rect part = shown.Intersection({corner, corner + 1.0f});
            const Vec2 bottomLeft = sprite.UvAt(part.min - corner);
            const Vec2 topRight = sprite.UvAt(part.max - corner);
            AddRect({area.min + (part.min - shown.min) * tile, area.min + (part.max - shown.min) * tile},
                    {{bottomLeft.x, topRight.y}, {topRight.x, bottomLeft.y}});
        }
    }
}

void Mesh::Flip(bool horizontally, bool vertically, Vec2 center) {
    for (Vertex& vertex : _vertices) {
        // Texture coordinates stay with their vertices, so the picture is mirrored too. One flip
        // alone also reverses the direction in which the corners go round.
        if (horizontally) vertex.position.x = 2 * center.x - vertex.position.x;
        if (vertically) vertex.position.y = 2 * center.y - vertex.position.y;
    }
}

Bounds Mesh::LocalBounds() const {
    if (_vertices.empty()) return {};
    Bounds bounds{_vertices.front().position, _vertices.front().position};
    for (const Vertex& vertex : _vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

}  // namespace corvane
