// The strip of quads that lines and trails are drawn as.
#pragma once

#include <vector>

#include "platform/engine/graphics/renderer.h"

namespace corvane {

// The sprite is stretched along the ribbon, its left edge at the start. Without one the ribbon has soft edges.
class Ribbon : public Renderer {
public:
    static void Describe(Binder<Ribbon>& b);

    Shared<Sprite> Art;
    float StartWidth = 1;
    float EndWidth = 1;
    Color StartColor;
    Color EndColor;
    // The part of the sprite that is used, 0 to 1 from its bottom left: one cell of a sheet, say.
    Vec2 TextureScale{1};
    Vec2 TextureOffset{0};
    std::optional<SoftClip> Clip;

    void Draw(DrawList& list) override;
    Bounds GetBounds() override;

protected:
    // From start to end.
    virtual std::vector<Vec3> WorldPoints() const = 0;
    virtual float WidthScale() const { return 1; }

private:
    struct Shape {
        std::vector<Vec3> points;
        Shared<Sprite> art;
        float startWidth = 0, endWidth = 0;
        Color startColor, endColor;
        Vec2 textureScale{0}, textureOffset{0};
        Vec3 viewForward{0};
        bool operator==(const Shape&) const = default;
    };

    void Rebuild();

    Shape _shape;
    Mesh _mesh;
};

// A ribbon through given points.
class LineRenderer : public Ribbon {
public:
    static void Describe(Binder<LineRenderer>& b);

    std::vector<Vec3> Positions;
    // Otherwise the points and widths are in the object's space.
    bool UseWorldSpace = true;

protected:
    std::vector<Vec3> WorldPoints() const override;
    float WidthScale() const override;
};

// A ribbon from the object back along the way it has come.
class TrailRenderer : public Ribbon {
public:
    static void Describe(Binder<TrailRenderer>& b);
    TrailRenderer();

    // How long a point of the trail lasts.
    float Seconds = 0.3f;
    float MinVertexDistance = 0.1f;
    bool Emitting = true;

    void Clear() { _marks.clear(); }

    void LateUpdate() override;
    void OnDisable() override;

protected:
    std::vector<Vec3> WorldPoints() const override;

private:
    struct Mark {
        Vec3 position;
        double time;
    };
    // Oldest first.
    std::vector<Mark> _marks;
};

}  // namespace corvane
