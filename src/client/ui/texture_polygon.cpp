/*
 * Turns corner distances into quads around the centre. DrawPolygon only stores settings;
 * AddPolygon corrects them, keeps a snapshot of them and builds, and ChangedSinceBuilt compares
 * the present settings with that snapshot. Whatever AddPolygon corrects must therefore reach the
 * snapshot too, or the shape would count as changed after the build.
 */
#include "client/ui/texture_polygon.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/mesh.h"

namespace corvane {

REGISTER_COMPONENT(UITexturePolygon);
REGISTER_COMPONENT(UIWidgetPolygon);

template <class Base>
void PolygonOf<Base>::DrawPolygon(int sideCount) {
    sides = sideCount;
    // A negative count is raised to 0 before 1 is added. Five sides get six shares.
    VerticesDistances.assign(static_cast<size_t>(std::max(0, sideCount)) + 1, 1.0f);
    rotation = 0;
}

template <class Base>
void PolygonOf<Base>::DrawPolygon(int sideCount, std::vector<float> distances, float degrees) {
    sides = sideCount;
    VerticesDistances = std::move(distances);
    rotation = degrees;
}

template <class Base>
bool PolygonOf<Base>::ChangedSinceBuilt(float size) const {
    return !(_built == Current(size));
}

template <class Base>
void PolygonOf<Base>::AddPolygon(Mesh& mesh, float size, Rgba color) {
    thickness = std::clamp(thickness, 0.0f, size * 0.5f);
    // A list of the wrong length is replaced whole, not padded: the starting 3 sides with three
    // zeros become four shares of 1.
    if (sides >= 1 && VerticesDistances.size() != static_cast<size_t>(sides) + 1) {
        VerticesDistances.assign(static_cast<size_t>(sides) + 1, 1.0f);
    }
    // Stored before the early return, so that a shape without sides doesn't count as changed
    // again.
    _built = Current(size);
    if (sides < 1) return;
    // The outline closes on its first corner.
    VerticesDistances.back() = VerticesDistances.front();
    _built.distances = VerticesDistances;
    const float step = 360.0f / static_cast<float>(sides);
    Vec2 previousOuter{0}, previousInner{0};
    for (int i = 0; i <= sides; ++i) {
        // The negative radius puts corner i opposite its angle, as the charts were drawn.
        const float radius = size * -0.5f * VerticesDistances[static_cast<size_t>(i)];
        const float angle = (step * static_cast<float>(i) + rotation) * 0.017453292f;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Vec2 outer = radius * direction;
        // The radius is negative, so adding the thickness moves inwards: size 100, share 1 and
        // thickness 5 give -50 outside and -45 inside.
        const Vec2 inner = fill ? Vec2(0) : (radius + thickness) * direction;
        // At i = 0 the previous points are still the centre, so this first quad has no area.
        mesh.AddQuad({Vec3(previousOuter, 0), {0, 1}, color}, {Vec3(outer, 0), {1, 1}, color},
                     {Vec3(inner, 0), {1, 0}, color}, {Vec3(previousInner, 0), {0, 0}, color});
        previousOuter = outer;
        previousInner = inner;
    }
}

// The template's larger members are defined here, so each base in use needs its instantiation.
template class PolygonOf<Widget>;
template class PolygonOf<Component>;

void UITexturePolygon::Describe(Binder<UITexturePolygon>& b) {
    b.OPTIONAL(Art).OPTIONAL(fill).OPTIONAL(thickness).OPTIONAL(sides).OPTIONAL(rotation);
}

void UITexturePolygon::Fill(Mesh& mesh) {
    mesh.Reset(Art ? Art : Texture::White());
    AddPolygon(mesh, Diameter(), Rgba::From(Treated(GetColor())));
}

void UIWidgetPolygon::Describe(Binder<UIWidgetPolygon>& b) {
    b.OPTIONAL(widget).OPTIONAL(m_Texture).OPTIONAL(fill).OPTIONAL(thickness).OPTIONAL(sides).OPTIONAL(rotation);
}

void UIWidgetPolygon::Start() {
    TakeWidget();
}

void UIWidgetPolygon::TakeWidget() {
    if (!widget) widget = GetObject()->Get<Widget>();
    // A Reshape already set, by this component or another, is left alone.
    if (widget && !widget->Reshape) widget->Reshape = Bind(&UIWidgetPolygon::Reshape);
}

void UIWidgetPolygon::Update() {
    TakeWidget();
    if (!widget) return;
    const float size = std::min(widget->Width(), widget->Height());
    thickness = std::clamp(thickness, 0.0f, size * 0.5f);
    if (ChangedSinceBuilt(size)) widget->MarkChanged();
}

void UIWidgetPolygon::Reshape(Mesh& mesh) {
    // The colour is copied before the mesh is reset, and the polygon is built apart so that the
    // rectangle survives if no corners come.
    const std::span<const Vertex> own = mesh.Vertices();
    const Rgba color = own.empty() ? Rgba::From(widget->GetColor()) : own.front().color;
    Mesh polygon;
    polygon.Reset();
    AddPolygon(polygon, std::min(widget->Width(), widget->Height()), color);
    const std::span<const Vertex> built = polygon.Vertices();
    // Without corners the widget keeps its own rectangle.
    if (built.empty()) return;
    mesh.Reset(m_Texture ? m_Texture : mesh.GetTexture());
    // The toolkit's widget takes the polygon's vertices last built first.
    for (size_t end = built.size(); end >= 4; end -= 4) {
        // Four sides give five quads: vertices 19 to 16 go first, 3 to 0 last.
        mesh.AddQuad(built[end - 1], built[end - 2], built[end - 3], built[end - 4]);
    }
}

}  // namespace corvane
