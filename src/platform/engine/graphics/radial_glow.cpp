#include "platform/engine/graphics/radial_glow.h"

#include <numbers>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/bounds_transform.h"

namespace corvane {
namespace {

constexpr int kRingsBetweenColours = 6;

}  // namespace

REGISTER_COMPONENT(RadialGlow);

void RadialGlow::Describe(Binder<RadialGlow>& b) {
    b.Field("size", &RadialGlow::Size).Field("stops", &RadialGlow::Stops).Field("colors", &RadialGlow::Colors);
    b.Field("segments", &RadialGlow::Segments);
}

void RadialGlow::Draw(DrawList& list) {
    list.Add(GetMesh(), GetObject()->WorldMatrix(), Style());
}

Bounds RadialGlow::GetBounds() {
    return Transformed(GetMesh().LocalBounds(), GetObject()->WorldMatrix());
}

const Mesh& RadialGlow::GetMesh() {
    if (Shape shape{Size, Stops, Colors, Segments}; shape != _shape) {
        _shape = std::move(shape);
        Rebuild();
    }
    return _mesh;
}

// A fan of triangles to the first ring, then a band of quads between each ring and the next. Across each piece the
// device runs the premultiplied colour straight from one ring to the other; a gradient between two colours runs the
// colour straight before its alpha is applied, so such a band is cut into finer rings that follow it within a level.
void RadialGlow::Rebuild() {
    _mesh.Reset();
    Require(Stops.size() == Colors.size() && Stops.size() >= 2, "A glow needs as many colours as stops, at least two");
    Require(Segments >= 3, "A glow needs at least three segments");
    struct Ring {
        float radius;
        Rgba color;
    };
    std::vector<Ring> rings{{Stops[0], Rgba::From(Colors[0])}};
    for (size_t stop = 0; stop + 1 < Stops.size(); ++stop) {
        const Color from = Colors[stop], to = Colors[stop + 1];
        const bool sameColour = from.r == to.r && from.g == to.g && from.b == to.b;
        const int parts = sameColour ? 1 : kRingsBetweenColours;
        for (int part = 1; part <= parts; ++part) {
            const float t = static_cast<float>(part) / parts;
            rings.push_back({glm::mix(Stops[stop], Stops[stop + 1], t), Rgba::From(Lerp(from, to, t))});
        }
    }
    const Vec2 radius = Size * 0.5f;
    const auto at = [&](const Ring& ring, int segment) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment % Segments) / Segments;
        const Vec2 point = radius * ring.radius * Vec2(std::cos(angle), std::sin(angle));
        return Vertex{.position = {point, 0}, .color = ring.color};
    };
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Ring &inner = rings[ring], &outer = rings[ring + 1];
        for (int segment = 0; segment < Segments; ++segment) {
            if (inner.radius <= 0) {
                _mesh.AddTriangle(at(inner, 0), at(outer, segment), at(outer, segment + 1));
            } else {
                _mesh.AddQuad(at(inner, segment), at(outer, segment), at(outer, segment + 1), at(inner, segment + 1));
            }
        }
    }
}

}  // namespace corvane
