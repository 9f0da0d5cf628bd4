// A picture drawn as a regular or uneven polygon, solid or as a ring, in place of a widget's rectangle: the stat
// charts of the character screens. Each corner's distance from the centre is a share of half the widget's size.
// UITexturePolygon is a widget of its own; UIWidgetPolygon reshapes the widget on its object.
#pragma once

#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

// The corners, their distances and the ring that both polygons share, and the mesh made from them.
template <class Base>
class PolygonOf : public Base {
public:
    bool fill = true;
    float thickness = 5;
    int sides = 3;
    float rotation = 0;
    // One share per corner, from 0 to 1, and one more that always equals the first.
    std::vector<float> VerticesDistances{0, 0, 0};

    // All corners at full distance, unrotated. Like the next form, it takes effect at the next rebuild.
    void DrawPolygon(int sideCount);
    void DrawPolygon(int sideCount, std::vector<float> distances, float degrees = 0);

protected:
    // Adds the polygon's quads, one per corner and one more, in build order, for a polygon `size` across. The ring's
    // thickness is held within half the size first.
    void AddPolygon(Mesh& mesh, float size, Rgba color);
    // Whether the settings or the size differ from those of the last build.
    bool ChangedSinceBuilt(float size) const;

private:
    struct Shape {
        bool fill;
        float thickness, rotation, size;
        int sides;
        std::vector<float> distances;
        bool operator==(const Shape&) const = default;
    };
    Shape Current(float size) const { return {fill, thickness, rotation, size, sides, VerticesDistances}; }
    Shape _built{};
};

class UITexturePolygon : public PolygonOf<Widget> {
public:
    static void Describe(Binder<UITexturePolygon>& b);

    Shared<Texture> Art;

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override { return ChangedSinceBuilt(Diameter()); }

private:
    float Diameter() const { return std::min(Width(), Height()); }
};

// Gives the widget on its object the polygon's shape: the widget's own rectangle stays until the polygon has corners,
// and the polygon's vertices reach the widget last built first.
class UIWidgetPolygon : public PolygonOf<Component> {
public:
    static void Describe(Binder<UIWidgetPolygon>& b);

    Ref<Widget> widget;
    // Drawn instead of the widget's own texture when set.
    Shared<Texture> m_Texture;

    void Start() override;
    void Update() override;

private:
    void TakeWidget();
    void Reshape(Mesh& mesh);
};

}  // namespace corvane
