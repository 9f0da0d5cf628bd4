// The base of every component that shows something. Each camera whose mask has the object's layer asks it to draw.
#pragma once

#include "platform/engine/core/listed.h"
#include "platform/engine/graphics/draw_list.h"

namespace corvane {

class Camera;

// Renderers draw by ascending SortingOrder, then from far to near, then in the order they were made. Those below a
// SortingGroup are ordered among themselves and take the group's place among the rest.
class Renderer : public Listed<Renderer> {
public:
    static void Describe(Binder<Renderer>& b);

    int SortingOrder = 0;
    Color Tint;
    // Multiplies Tint. Code that fades or darkens a whole model writes this one, so that it never fights with a clip.
    Color Shade;
    BlendMode Blend = BlendMode::Alpha;
    float Grey = 0;
    float Flash = 0;

    // Adds meshes back to front. It is called only in frames that are really drawn, and must not change the scene.
    virtual void Draw(DrawList& list) = 0;
    // If so, cameras leave out the renderers on the interface layers below it, and it calls their Draw itself.
    virtual bool DrawsDescendants() const { return false; }
    // Whether a camera that sees the object's layer draws it.
    virtual bool DrawnBy(const Camera&) const { return true; }
    // In world space.
    virtual Bounds GetBounds();

protected:
    DrawStyle Style() const { return {Tint * Shade, Blend, Grey, Flash}; }
};

// Keeps the renderers on its object and below together, so that two figures never interleave.
class SortingGroup : public Listed<SortingGroup> {
public:
    static void Describe(Binder<SortingGroup>& b);

    int SortingOrder = 0;
};

}  // namespace corvane
