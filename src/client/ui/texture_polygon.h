// A picture drawn as a regular or uneven polygon, solid or as a ring, in place of the widget's rectangle: the stat
// charts of the character screens. Each corner's distance from the centre is a share of half the widget's size.
#pragma once

#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

class UITexturePolygon : public Widget {
public:
    static void Describe(Binder<UITexturePolygon>& b);

    Shared<Texture> Art;
    bool fill = true;
    float thickness = 5;
    int sides = 3;
    float rotation = 0;
    // One share per corner, from 0 to 1, and one more that always equals the first.
    std::vector<float> VerticesDistances{0, 0, 0};

    // All corners at full distance, unrotated.
    void DrawPolygon(int sideCount);
    void DrawPolygon(int sideCount, std::vector<float> distances, float degrees = 0);

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override;

private:
    struct Shape {
        bool fill;
        float thickness, rotation;
        int sides;
        std::vector<float> distances;
        bool operator==(const Shape&) const = default;
    };
    Shape _built{};
};

}  // namespace corvane
