/*
 * Draws one rectangle across the viewport, rebuilding its mesh only when the picture changes; the
 * tint goes with each draw, so a fade leaves the mesh alone.
 */
#include "platform/engine/graphics/screen_cover.h"

#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(ScreenCover);

void ScreenCover::Describe(Binder<ScreenCover>& b) {
    b.Field("color", &ScreenCover::Tint).Field("texture", &ScreenCover::Picture);
}

void ScreenCover::Draw(DrawList& list) {
    if (_mesh.IsEmpty() || _mesh.GetTexture() != Picture) {
        _mesh.Reset(Picture);
        _mesh.AddRect({{-1, -1}, {1, 1}});
    }
    list.Add(_mesh, Mat4(1), {Tint});
}

}  // namespace corvane
