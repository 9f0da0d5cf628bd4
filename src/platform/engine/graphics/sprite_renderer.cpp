/*
 * Draws and measures one sprite through a mesh kept in the object's own space. Both drawing and
 * bounds go through GetMesh, which compares the fields with those of the last build and rebuilds
 * only when one differs, so whoever writes a field need not announce it.
 */
#include "platform/engine/graphics/sprite_renderer.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/bounds_transform.h"

namespace corvane {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Binder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::Art).Field("mode", &SpriteRenderer::Mode).Field("size", &SpriteRenderer::Size);
    b.Field("flipX", &SpriteRenderer::FlipX).Field("flipY", &SpriteRenderer::FlipY);
    b.Field("offset", &SpriteRenderer::TextureOffset);
}

void SpriteRenderer::Draw(DrawList& list) {
    list.Add(GetMesh(), GetObject()->WorldMatrix(), Style());
}

Bounds SpriteRenderer::GetBounds() {
    return Transformed(GetMesh().LocalBounds(), GetObject()->WorldMatrix());
}

const Mesh& SpriteRenderer::GetMesh() {
    if (const Shape shape{Art.get(), Mode, Size, TextureOffset, FlipX, FlipY}; shape != _shape) {
        _shape = shape;
        Rebuild();
    }
    return _mesh;
}

void SpriteRenderer::Rebuild() {
    _builtArt = Art;
    if (Mode == SpriteMode::Plain) {
        _mesh.Reset();
        _mesh.AddRect({Size * -0.5f, Size * 0.5f});
        return;
    }
    _mesh.Reset(Art ? Art->Page : nullptr);
    if (!Art) return;

    const Vec2 size = Mode == SpriteMode::Simple ? Art->UnitSize() : Size;
    // Puts the pivot at the origin: a pivot of (0.5, 0) with a size of 2 by 4 gives (-1, 0) to (1,
    // 4).
    const Rect area{-Art->Pivot * size, (1.0f - Art->Pivot) * size};
    // Tested first, so TextureOffset never reaches a sliced sprite.
    if (Mode == SpriteMode::Sliced) {
        _mesh.AddSliced(*Art, area, 1 / Art->PixelsPerUnit);
    } else if (Mode == SpriteMode::Tiled || TextureOffset != Vec2(0)) {
        _mesh.AddTiled(*Art, area, 1 / Art->PixelsPerUnit, TextureOffset);
    } else {
        _mesh.AddRect(area, Art->Uv());
    }
    _mesh.Flip(FlipX, FlipY);
}

}  // namespace corvane
