/*
 * Gives a rectangle on an object its size, pivot, anchors, hit test and cached mesh. Each frame
 * LateUpdate lets the widget prepare and then, where its anchor mode asks for it, UpdateAnchors
 * derives position and size from a target's rectangle. Size and pivot changes mark the mesh, which
 * GetMesh refills when next asked for it. Depth changes and widgets coming or going raise the
 * panel order version instead, so that roots sort again.
 */
#include "platform/widgets/core/widget.h"

#include "platform/base/text.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/bounds_transform.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// Indexed by the value of Pivot, so the order must match the enumerators. Points are fractions of
// the size from the lower left corner, with y upward.
constexpr Vec2 kPivotPoints[] = {{0.5f, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f},
                                 {1, 0.5f},    {0, 0}, {0.5f, 0}, {1, 0}};

// The rectangle that anchors measure against, in the target's own space.
std::optional<Rect> AnchorRectOf(const Object& target) {
    if (const Ref<Widget> widget = target.Get<Widget>()) return widget->LocalRect();
    if (const Ref<Panel> panel = target.Get<Panel>(); panel && panel->Clip != Clipping::None) return panel->ClipArea();
    // Anything else, a screen's unclipped panel or a plain group, spans the whole window: its edges are the screen's,
    // so that a screen laid out at the design's shape can hold its menus to the sides of a wider or taller window.
    const UIRoot* root = UIRoot::Of(target);
    // UpdateAnchors then changes nothing and, if the widget was never placed, LateUpdate tries
    // again on the next frame.
    if (!root) return std::nullopt;
    const Object& space = *root->GetObject();
    const auto toTarget = [&](Vec2 point) { return Vec2(target.ToLocal(space.ToWorld(Vec3(point, 0)))); };
    const Vec2 low = toTarget(root->VisibleSize() * -0.5f);
    const Vec2 high = toTarget(root->VisibleSize() * 0.5f);
    return Rect{glm::min(low, high), glm::max(low, high)};
}

float EdgeOf(const Anchor& anchor, float low, float high) {
    // On a target from -960 to 960, a relative value of 1 with an offset of -260 gives 700.
    return low + (high - low) * anchor.relative + anchor.offset;
}

}  // namespace

REGISTER_COMPONENT(Widget);

Anchor Anchor::Parse(std::string_view text) {
    const Vec4 numbers = ParseVector(text);
    return {.set = true, .relative = numbers.x, .offset = numbers.y};
}

void Widget::Describe(Binder<Widget>& b) {
    b.Property("size", &Widget::SetSize).Property("pivot", &Widget::SetPivot);
    b.Property("depth", &Widget::SetDepth).Property("alpha", &Widget::SetAlpha);
    b.Field("blocks", &Widget::BlocksTouches).Optional("anchorTo", &Widget::AnchorTarget);
    b.Field("left", &Widget::LeftAnchor).Field("right", &Widget::RightAnchor);
    b.Field("bottom", &Widget::BottomAnchor).Field("top", &Widget::TopAnchor);
    b.Property("anchors", &Widget::SetAnchors).Field("anchorRuns", &Widget::AnchorRuns);
    b.Field("bright", &Widget::Bright).Field("brightAmount", &Widget::BrightAmount);
}

void Widget::SetDepth(int depth) {
    if (depth == _depth) return;
    _depth = depth;
    Panel::Reorder();
}

void Widget::SetSize(Vec2 size) {
    // Anchored edges that cross would give a negative size; it becomes zero.
    size = glm::max(size, Vec2(0));
    // UpdateAnchors calls this each time it places the widget, so the mesh is rebuilt only when
    // the size differs.
    if (size == _size) return;
    _size = size;
    MarkChanged();
}

void Widget::SetPivot(Pivot pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    MarkChanged();
}

Vec2 Widget::PivotPointOf(Pivot pivot) {
    return kPivotPoints[static_cast<int>(pivot)];
}

Rect Widget::LocalRect() const {
    // Places the pivot at the object's origin: with a pivot of (0.5, 1), a size of 100 by 40
    // reaches from (-50, -40) to (50, 0).
    const Vec2 low = -PivotPoint() * _size;
    return {low, low + _size};
}

std::array<Vec3, 4> Widget::WorldCorners() const {
    const Rect area = LocalRect();
    const Object& object = *GetObject();
    return {object.ToWorld(Vec3(area.min, 0)), object.ToWorld({area.min.x, area.max.y, 0}),
            object.ToWorld(Vec3(area.max, 0)), object.ToWorld({area.max.x, area.min.y, 0})};
}

Rect Widget::ScreenRect() const {
    const UIRoot* root = UIRoot::Of(*GetObject());
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    if (!camera) return {};
    // Starts inside out, so that the first corner replaces both limits.
    Rect screen{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : WorldCorners()) {
        const Vec2 point(camera->WorldToScreenPoint(corner));
        screen = screen.Union({point, point});
    }
    return screen;
}

bool Widget::Hits(Vec3 world) const {
    const Vec2 local(GetObject()->ToLocal(world));
    // The rectangle bounds the other tests: neither the shape nor a custom HitTest can extend the
    // area that takes hits.
    if (!LocalRect().Contains(local) || !HitsShape(local)) return false;
    return !HitTest || HitTest(local);
}

Panel* Widget::GetPanel() const {
    return GetObject()->GetInParent<Panel>().Get();
}

// Takes left, bottom, right and top offsets, each from the target's matching edge, so 10 10 -10
// -10 leaves a margin of 10 all round.
void Widget::SetAnchors(Vec4 edges) {
    LeftAnchor = {true, 0, edges.x};
    BottomAnchor = {true, 0, edges.y};
    RightAnchor = {true, 1, edges.z};
    TopAnchor = {true, 1, edges.w};
}

void Widget::UpdateAnchors() {
    if (!IsAnchored()) return;
    Object& object = *GetObject();
    const Ref<Object> target = AnchorTarget ? AnchorTarget : object.Parent();
    if (!target) return;
    const std::optional<Rect> targetRect = AnchorRectOf(*target);
    if (!targetRect) return;
    // Set only once a target rectangle was found; until then LateUpdate keeps trying, whatever the
    // anchor mode.
    _anchoredOnce = true;

    // The target's rectangle in the space that this object's position is in.
    const Ref<Object> parent = object.Parent();
    const auto toParent = [&](Vec2 point) {
        const Vec3 world = target->ToWorld(Vec3(point, 0));
        return Vec2(parent ? parent->ToLocal(world) : world);
    };
    const Vec2 low = toParent(targetRect->min);
    const Vec2 high = toParent(targetRect->max);

    // Edges are worked out in the parent's space, where the object's own scale counts, so the size
    // is scaled here and unscaled at the end.
    const Vec2 scale(object.LocalScale());
    const Vec2 size = _size * scale;
    const Vec2 pivot = PivotPoint();
    const Vec2 position(object.LocalPosition());
    Vec2 min = position - pivot * size;
    Vec2 max = min + size;
    // Two set edges stretch the axis, one moves it at its present size, none leaves it alone. A
    // left edge at -940 with a width of 200 puts the right edge at -740.
    const auto place = [&](const Anchor& lowEdge, const Anchor& highEdge, int axis) {
        const float from = lowEdge.set ? EdgeOf(lowEdge, low[axis], high[axis]) : 0;
        const float to = highEdge.set ? EdgeOf(highEdge, low[axis], high[axis]) : 0;
        if (lowEdge.set) min[axis] = from;
        if (highEdge.set) max[axis] = to;
        if (lowEdge.set && !highEdge.set) max[axis] = from + size[axis];
        if (highEdge.set && !lowEdge.set) min[axis] = to - size[axis];
    };
    place(LeftAnchor, RightAnchor, 0);
    place(BottomAnchor, TopAnchor, 1);

    // The position is where the pivot falls between the edges: -840 for edges at -940 and -740
    // with a pivot of 0.5.
    const Vec2 placed = min + pivot * (max - min);
    if (placed != position) object.SetLocalPosition({placed, object.LocalPosition().z});
    // The small minimum avoids dividing by zero on an object scaled to nothing.
    SetSize((max - min) / glm::max(glm::abs(scale), Vec2(1e-6f)));
}

Color Widget::Treated(Color color) const {
    // Grey takes precedence over Bright. The weights add up to 1, so a colour that is already grey
    // keeps its brightness, and alpha is left as it was.
    if (Grey > 0) {
        const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        return LerpUnclamped(color, Color{luminance, luminance, luminance, color.a}, Clamp01(Grey));
    }
    if (Bright) return LerpUnclamped(color, Color::White().WithAlpha(color.a), Clamp01(BrightAmount));
    return color;
}

DrawStyle Widget::WidgetStyle() const {
    DrawStyle style = Style();
    style.tint = Treated(style.tint);
    if (Bright && Grey <= 0) style.flash = std::max(style.flash, BrightAmount);
    // The stronger of the style's own flash and the bright amount wins; they do not add up.
    return style;
}

void Widget::Draw(DrawList& list) {
    list.Add(GetMesh(), GetObject()->WorldMatrix(), WidgetStyle());
}

Bounds Widget::GetBounds() {
    const Rect area = LocalRect();
    return Transformed({Vec3(area.min, 0), Vec3(area.max, 0)}, GetObject()->WorldMatrix());
}

void Widget::OnEnable() {
    Renderer::OnEnable();
    Panel::Reorder();
}

void Widget::OnDisable() {
    Renderer::OnDisable();
    Panel::Reorder();
}

void Widget::Start() {
    BeforeLayout();
    UpdateAnchors();
}

void Widget::LateUpdate() {
    BeforeLayout();
    // A widget that isn't anchored on every update still gets here until its first successful
    // placement.
    if (AnchorRuns == AnchorUpdate::OnUpdate || !_anchoredOnce) UpdateAnchors();
}

const Mesh& Widget::GetMesh() {
    if (IsStale()) _changed = true;
    if (!_changed) return _mesh;
    // Cleared before filling, so a change marked by Fill or the callbacks is kept for the next
    // call.
    _changed = false;
    Fill(_mesh);
    if (OnFilled) OnFilled(_mesh.Vertices());
    // Runs after OnFilled and so sees the vertices as that callback left them. Both run only when
    // the mesh is refilled.
    if (Reshape) Reshape(_mesh);
    return _mesh;
}

std::optional<Rect> WidgetBounds(const Object& object, const Object& relativeTo, bool includeInactive) {
    std::optional<Rect> bounds;
    for (const Ref<Widget>& widget : object.GetAllInChildren<Widget>(includeInactive ? Search::All : Search::Active)) {
        if (!includeInactive && !widget->IsEnabled()) continue;
        for (const Vec3& corner : widget->WorldCorners()) {
            const Vec2 point(relativeTo.ToLocal(corner));
            // The first corner starts the box, so the origin is not drawn into it; without a
            // matching widget the result stays empty.
            bounds = bounds ? bounds->Union({point, point}) : Rect{point, point};
        }
    }
    return bounds;
}

}  // namespace corvane
