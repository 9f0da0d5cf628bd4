// A soft light that fades out from its middle to the rim of an ellipse, drawn as coloured vertices: it has no picture
// to upload, keep or sample, and a software rasteriser fills its pixels with the cheapest shader.
#pragma once

#include "platform/engine/graphics/renderer.h"

namespace corvane {

class RadialGlow : public Renderer {
public:
    static void Describe(Binder<RadialGlow>& b);

    // The ellipse's whole width and height, centred on the object.
    Vec2 Size{1};
    // From 0 at the middle to 1 at the rim, rising, each with its colour; the colour runs straight between them.
    std::vector<float> Stops{0, 1};
    std::vector<Color> Colors{Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};
    // Around the rim. A ring this fine strays from the ellipse by a thousandth of its size.
    int Segments = 64;

    void Draw(DrawList& list) override;
    Bounds GetBounds() override;
    const Mesh& GetMesh();

private:
    struct Shape {
        Vec2 size{0};
        std::vector<float> stops;
        std::vector<Color> colors;
        int segments = 0;
        bool operator==(const Shape&) const = default;
    };

    void Rebuild();

    Shape _shape;
    Mesh _mesh;
};

}  // namespace corvane
