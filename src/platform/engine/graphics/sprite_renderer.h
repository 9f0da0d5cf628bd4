// Shows one sprite in the world, with its pivot on the object.
#pragma once

#include "platform/engine/graphics/renderer.h"

namespace corvane {

// Simple has the sprite's own size and the others fill `Size`. Plain needs no sprite: it is a rectangle of colour.
NAMED_ENUM(SpriteMode, uint8_t, Simple, Sliced, Tiled, Plain);

class SpriteRenderer : public Renderer {
public:
    static void Describe(Binder<SpriteRenderer>& b);

    Shared<Sprite> Art;
    SpriteMode Mode = SpriteMode::Simple;
    Vec2 Size{1};
    bool FlipX = false;
    bool FlipY = false;
    // Scrolls a simple or tiled sprite within its frame, wrapping around; 1 is a whole sprite.
    Vec2 TextureOffset{0};

    void Draw(DrawList& list) override;
    Bounds GetBounds() override;
    const Mesh& GetMesh();

private:
    // What the mesh was built from. Clips write the fields directly, so a change is found by comparing.
    struct Shape {
        const Sprite* art = nullptr;
        SpriteMode mode = SpriteMode::Simple;
        Vec2 size{0};
        Vec2 offset{0};
        bool flipX = false;
        bool flipY = false;
        bool operator==(const Shape&) const = default;
    };

    void Rebuild();

    Shape _shape;
    // Keeps the address in `_shape` from being reused.
    Shared<Sprite> _builtArt;
    Mesh _mesh;
};

}  // namespace corvane
