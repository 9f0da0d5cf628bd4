// A colour or picture stretched over the whole screen, above every camera: what fades are made of.
#pragma once

#include "platform/engine/core/listed.h"
#include "platform/engine/graphics/draw_list.h"

namespace corvane {

class ScreenCover : public Listed<ScreenCover> {
public:
    static void Describe(Binder<ScreenCover>& b);

    Color Tint = Color::Black();
    // None for plain colour.
    Shared<Texture> Picture;

    // The list's world is the viewport.
    void Draw(DrawList& list);

private:
    Mesh _mesh;
};

}  // namespace corvane
