// The base of every component that shows something. Each camera whose mask has the object's layer asks it to draw.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/graphics/draw_list.h"

namespace corvane {

// Renderers draw by ascending SortingOrder, then from far to near, then in the order they were enabled. Those below a
// SortingGroup are ordered among themselves and take the group's place among the rest.
class Renderer : public Component {
public:
    static void Describe(Binder<Renderer>& b);

    int SortingOrder = 0;
    Color Tint;
    BlendMode Blend = BlendMode::Alpha;
    float Grey = 0;
    float Flash = 0;

    // Adds meshes back to front. It is called only in frames that are really drawn, and must not change the scene.
    virtual void Draw(DrawList& list) = 0;
    // In world space.
    virtual Bounds GetBounds();

    // The enabled renderers on active objects.
    static std::span<Renderer* const> Enabled();

protected:
    DrawStyle Style() const { return {Tint, Blend, Grey, Flash}; }

    // An override of either must call these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane
