// Textured quads in their owner's local space. The owner keeps a mesh between frames and rebuilds it only on a change.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/graphics/sprite.h"

namespace corvane {

struct Vertex {
    Vec3 position{0};
    Vec2 uv{0};
    // Straight alpha.
    Rgba color;
};

class Mesh {
public:
    // Starts a rebuild (and counts as one). Without a texture the quads are plain colour.
    void Reset(Shared<Texture> texture = {});

    // The corners go round the quad, in either direction.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) { AddQuad(a, b, c, c); }
    // `uv.min` lands on the top left corner of `area`, as Sprite::Uv and Texture::UvOf give it.
    void AddRect(const Rect& area, const Rect& uv = {{0, 0}, {1, 1}}, Rgba color = {});
    // Borders keep their size, `unitsPerPixel` for each pixel, and shrink only where the area is too small for them.
    void AddSliced(const Sprite& sprite, const Rect& area, float unitsPerPixel, bool withCenter = true);
    // Repeats the sprite from the bottom left, cutting it at the edges. `scroll` is in whole sprites.
    void AddTiled(const Sprite& sprite, const Rect& area, float unitsPerPixel, Vec2 scroll = Vec2(0));
    // Mirrors all that was added so far about `center`.
    void Flip(bool horizontally, bool vertically, Vec2 center = Vec2(0));

    const Shared<Texture>& GetTexture() const { return _texture; }
    bool IsEmpty() const { return _vertices.empty(); }
    // Four for each quad.
    std::span<const Vertex> Vertices() const { return _vertices; }
    // For changes in place, such as a gradient over a sliced sprite.
    std::span<Vertex> Vertices() { return _vertices; }
    Bounds LocalBounds() const;

private:
    Shared<Texture> _texture;
    std::vector<Vertex> _vertices;
};

}  // namespace corvane
