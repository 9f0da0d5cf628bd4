/*
 * Turns a list of world points into a textured strip that faces the view. Draw gathers the points
 * from the subclass and rebuilds the mesh only when they, the look or the view direction have
 * changed. Lines supply fixed points; trails record marks in LateUpdate and hand them over newest
 * first.
 */
#include "platform/engine/graphics/ribbon.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

// Keeps the joint of a hairpin bend from shooting out.
constexpr float kLongestMitre = 2;

// From a point of the centre line to the left edge of a ribbon 2 wide.
Vec3 Sideways(const std::vector<Vec3>& points, size_t index, Vec3 viewForward) {
    const auto leftOf = [&](size_t segment) {
        return Normalized(glm::cross(viewForward, points[segment + 1] - points[segment]));
    };
    // An end point has one segment, so both sides use it. There must be at least two points, or
    // the index below would wrap.
    const Vec3 before = leftOf(index > 0 ? index - 1 : 0);
    const Vec3 after = leftOf(std::min(index, points.size() - 2));
    const Vec3 mitre = Normalized(before + after);
    // Lengthens the joint so that the width holds through a bend: at a right angle the dot is 0.71
    // and the result 1.41 long. In sharper bends it stops at 2.
    return mitre / std::max(glm::dot(mitre, after), 1 / kLongestMitre);
}

}  // namespace

REGISTER_COMPONENT(Ribbon);
REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);

void Ribbon::Describe(Binder<Ribbon>& b) {
    b.Field("sprite", &Ribbon::Art).Field("startWidth", &Ribbon::StartWidth).Field("endWidth", &Ribbon::EndWidth);
    b.Field("startColor", &Ribbon::StartColor).Field("endColor", &Ribbon::EndColor);
}

void Ribbon::Draw(DrawList& list) {
    Shape shape{WorldPoints(), Art,           StartWidth * WidthScale(), EndWidth * WidthScale(), StartColor, EndColor,
                TextureScale,  TextureOffset, list.ViewForward()};
    // Neighbours that coincide would give a segment with no direction, and a ribbon of no length
    // to divide by in Rebuild. A trail has such a pair whenever its newest mark is where the
    // object stands.
    shape.points.erase(std::unique(shape.points.begin(), shape.points.end()), shape.points.end());
    if (shape.points.size() < 2) return;
    if (shape != _shape) {
        _shape = std::move(shape);
        Rebuild();
    }
    // Tint and clip go with the draw and are not part of the shape, so changing them costs no
    // rebuild.
    DrawStyle style = Style();
    style.clip = Clip;
    list.Add(_mesh, Mat4(1), style);
}

void Ribbon::Rebuild() {
    const Sprite& sprite = Art ? *Art : *Sprite::SoftDot();
    _mesh.Reset(sprite.Page);
    const std::vector<Vec3>& points = _shape.points;
    // Distance from the start to each point: steps of 1 and 3 give 0, 1, 4, which puts the middle
    // point a quarter of the way along.
    std::vector<float> travelled{0};
    for (size_t i = 1; i < points.size(); ++i) {
        travelled.push_back(travelled.back() + glm::distance(points[i - 1], points[i]));
    }

    const auto edge = [&](size_t index, float across) {
        const float along = travelled[index] / travelled.back();
        const float offset = (across - 0.5f) * Lerp(_shape.startWidth, _shape.endWidth, along);
        // Without a sprite, every point samples the upright line through the soft dot's middle, so
        // only the edges fade.
        const Vec2 onSprite = Art ? TextureOffset + TextureScale * Vec2(along, across) : Vec2(0.5f, across);
        return Vertex{points[index] + Sideways(points, index, _shape.viewForward) * offset, sprite.UvAt(onSprite),
                      Rgba::From(Lerp(StartColor, EndColor, along))};
    };
    for (size_t i = 1; i < points.size(); ++i) _mesh.AddQuad(edge(i - 1, 0), edge(i - 1, 1), edge(i, 1), edge(i, 0));
}

Bounds Ribbon::GetBounds() {
    const std::vector<Vec3> points = WorldPoints();
    if (points.empty()) return Renderer::GetBounds();
    const Vec3 girth(std::max(StartWidth, EndWidth) * WidthScale());
    Bounds bounds = Bounds::Around(points.front(), girth);
    for (const Vec3& point : points) bounds.Encapsulate(Bounds::Around(point, girth));
    return bounds;
}

void LineRenderer::Describe(Binder<LineRenderer>& b) {
    b.Field("points", &LineRenderer::Positions).Field("worldSpace", &LineRenderer::UseWorldSpace);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    std::vector<Vec3> points = Positions;
    if (!UseWorldSpace) {
        for (Vec3& point : points) point = GetObject()->ToWorld(point);
    }
    return points;
}

float LineRenderer::WidthScale() const {
    // A mirrored object has a negative scale, which must not turn the width negative.
    return UseWorldSpace ? 1 : std::abs(GetObject()->WorldScale().y);
}

void TrailRenderer::Describe(Binder<TrailRenderer>& b) {
    b.Field("seconds", &TrailRenderer::Seconds).Field("minDistance", &TrailRenderer::MinVertexDistance);
    b.Field("emitting", &TrailRenderer::Emitting);
}

TrailRenderer::TrailRenderer() {
    EndWidth = 0;
    EndColor.a = 0;
}

void TrailRenderer::LateUpdate() {
    // Runs even when not emitting, so that the rest of the trail still dies away. Going first, it
    // also lets an object at rest replace its expired last mark at once.
    std::erase_if(_marks, [&](const Mark& mark) { return Time::Now() - mark.time > Seconds; });
    const Vec3 position = GetObject()->Position();
    if (Emitting && (_marks.empty() || glm::distance(_marks.back().position, position) >= MinVertexDistance)) {
        _marks.push_back({position, Time::Now()});
    }
}

void TrailRenderer::OnDisable() {
    Ribbon::OnDisable();
    // Otherwise an object enabled again elsewhere could draw a streak from its old place.
    Clear();
}

std::vector<Vec3> TrailRenderer::WorldPoints() const {
    std::vector<Vec3> points;
    // The live position leads, so that the ribbon reaches the object between marks.
    if (Emitting) points.push_back(GetObject()->Position());
    for (const Mark& mark : std::views::reverse(_marks)) points.push_back(mark.position);
    return points;
}

}  // namespace corvane
