// The base of everything that the interface draws: a rectangle with a pivot, a depth within its panel, and a mesh
// that is rebuilt only when something about it changes.
#pragma once

#include <functional>
#include <span>

#include "platform/engine/graphics/renderer.h"

namespace corvane {

class Panel;

// Where the object's origin lies on the widget's rectangle.
NAMED_ENUM(Pivot, uint8_t, Center, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight);

// Ties one edge of a widget to the rectangle of another, or of its parent: `relative` 0 is that rectangle's left or
// bottom edge, 1 its right or top edge; `offset` is added in interface units. Written "0 20" or "1 -20".
struct Anchor {
    bool set = false;
    float relative = 0;
    float offset = 0;

    static Anchor Parse(std::string_view text);
    bool operator==(const Anchor&) const = default;
};

// OnStart anchors once, for layouts that are then moved by hand; OnUpdate follows the target every frame.
NAMED_ENUM(AnchorUpdate, uint8_t, OnUpdate, OnStart);

class Widget : public Renderer {
public:
    static void Describe(Binder<Widget>& b);

    // Lower depths are drawn first and are hit last, within their panel.
    int Depth() const { return _depth; }
    void SetDepth(int depth);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot);
    // 0 to 1 from the bottom left.
    Vec2 PivotPoint() const { return PivotPointOf(_pivot); }
    static Vec2 PivotPointOf(Pivot pivot);
    Color GetColor() const { return Tint; }
    void SetColor(Color color) { Tint = color; }
    float Alpha() const { return Tint.a; }
    void SetAlpha(float alpha) { Tint.a = alpha; }
    void SetGrey(bool grey) { Grey = grey ? 1.0f : 0.0f; }
    // A highlighted look that pushes the colours towards white by BrightAmount; a grey widget stays grey.
    bool Bright = false;
    float BrightAmount = 0.3f;

    // Touches land on a widget that blocks them or whose object has something that listens for them.
    bool BlocksTouches = false;

    // The rectangle in the object's own space, and its corners in the world: bottom left, top left, top right, bottom
    // right.
    Rect LocalRect() const;
    std::array<Vec3, 4> WorldCorners() const;
    // In pixels of the screen, from the bottom left; empty when no interface camera shows it.
    Rect ScreenRect() const;
    // Whether a point of the world lies on the widget: on its rectangle, and on what a custom hit test lets through.
    bool Hits(Vec3 world) const;
    // Replaces the rectangle test, for shapes with holes. Gets the point in the widget's own space.
    std::function<bool(Vec2 local)> HitTest;

    // The nearest panel on this object or above it, which orders and clips this widget.
    Panel* GetPanel() const;
    // Makes the next drawing rebuild the mesh.
    void MarkChanged() { _changed = true; }
    // The widget's natural size: its sprite's pixels, or its text's extent.
    virtual void MakePixelPerfect() {}

    // Edges tied to another rectangle: to the parent's widget or clipping panel, or to `AnchorTarget` when it is set;
    // to the screen's edges when the target has no rectangle of its own (an unclipped panel, a plain group).
    Ref<Object> AnchorTarget;
    Anchor LeftAnchor, RightAnchor, BottomAnchor, TopAnchor;
    AnchorUpdate AnchorRuns = AnchorUpdate::OnUpdate;
    bool IsAnchored() const { return LeftAnchor.set || RightAnchor.set || BottomAnchor.set || TopAnchor.set; }
    // Places the anchored edges now.
    void UpdateAnchors();

    // Called after each rebuild with the mesh's vertices, four to a quad, which it may change in place.
    Callback<void(std::span<Vertex>)> OnFilled;
    // Called after OnFilled with the whole mesh, which it may fill anew: another shape in the widget's place.
    Callback<void(Mesh&)> Reshape;

    void Draw(DrawList& list) override;
    Bounds GetBounds() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnAnimated() override { MarkChanged(); }
    const Mesh& GetMesh();

protected:
    // The renderer's style with the bright look. Grey and bright apply to the tint as well as to the texture, so that
    // a plain coloured widget turns grey too.
    DrawStyle WidgetStyle() const;
    // A colour as grey and bright make it.
    Color Treated(Color color) const;
    // Resets `mesh` with the widget's texture and adds its quads, in the object's space.
    virtual void Fill(Mesh& mesh) = 0;
    // Whether the mesh no longer shows the fields. Subclasses that are changed directly through fields compare here.
    virtual bool IsStale() { return false; }
    // Widgets whose size follows their content change it here, before anchoring.
    virtual void BeforeLayout() {}
    // Whether a point of the rectangle, in the widget's own space, is part of its shape.
    virtual bool HitsShape(Vec2 /*local*/) const { return true; }

private:
    void SetAnchors(Vec4 edges);
    bool _anchoredOnce = false;

    int _depth = 0;
    Vec2 _size{100};
    Pivot _pivot = Pivot::Center;
    bool _changed = true;
    Mesh _mesh;
};

// The rectangle of every widget on and below `object`, in the space of `relativeTo`. Empty when there is none.
std::optional<Rect> WidgetBounds(const Object& object, const Object& relativeTo, bool includeInactive = false);

}  // namespace corvane
