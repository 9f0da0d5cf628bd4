#include "client/ui/texture_polygon.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/mesh.h"

namespace corvane {

REGISTER_COMPONENT(UITexturePolygon);

void UITexturePolygon::Describe(Binder<UITexturePolygon>& b) {
    b.OPTIONAL(Art).OPTIONAL(fill).OPTIONAL(thickness).OPTIONAL(sides).OPTIONAL(rotation);
}

void UITexturePolygon::DrawPolygon(int sideCount) {
    sides = sideCount;
    VerticesDistances.assign(static_cast<size_t>(std::max(0, sideCount)) + 1, 1.0f);
    rotation = 0;
    MarkChanged();
}

void UITexturePolygon::DrawPolygon(int sideCount, std::vector<float> distances, float degrees) {
    sides = sideCount;
    VerticesDistances = std::move(distances);
    rotation = degrees;
    MarkChanged();
}

bool UITexturePolygon::IsStale() {
    return !(_built == Shape{fill, thickness, rotation, sides, VerticesDistances});
}

void UITexturePolygon::Fill(Mesh& mesh) {
    mesh.Reset(Art ? Art : Texture::White());
    if (sides < 1) return;
    const float size = std::min(Width(), Height());
    thickness = std::clamp(thickness, 0.0f, size * 0.5f);
    if (VerticesDistances.size() != static_cast<size_t>(sides) + 1) {
        VerticesDistances.assign(static_cast<size_t>(sides) + 1, 1.0f);
    }
    // The outline closes on its first corner.
    VerticesDistances.back() = VerticesDistances.front();
    _built = {fill, thickness, rotation, sides, VerticesDistances};
    const Rgba color = Rgba::From(Treated(GetColor()));
    const float step = 360.0f / static_cast<float>(sides);
    Vec2 previousOuter{0}, previousInner{0};
    for (int i = 0; i <= sides; ++i) {
        // The negative radius puts corner i opposite its angle, as the charts were drawn.
        const float radius = size * -0.5f * VerticesDistances[static_cast<size_t>(i)];
        const float angle = (step * static_cast<float>(i) + rotation) * 0.017453292f;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Vec2 outer = radius * direction;
        const Vec2 inner = fill ? Vec2(0) : (radius + thickness) * direction;
        mesh.AddQuad({Vec3(previousOuter, 0), {0, 1}, color}, {Vec3(outer, 0), {1, 1}, color},
                     {Vec3(inner, 0), {1, 0}, color}, {Vec3(previousInner, 0), {0, 0}, color});
        previousOuter = outer;
        previousInner = inner;
    }
}

}  // namespace corvane
