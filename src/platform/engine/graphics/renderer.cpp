/*
 * Registers the base renderer and the sorting group as components, and binds their fields to
 * names.
 */
#include "platform/engine/graphics/renderer.h"

#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(Renderer);
REGISTER_COMPONENT(SortingGroup);

void Renderer::Describe(Binder<Renderer>& b) {
    b.Field("order", &Renderer::SortingOrder).Field("color", &Renderer::Tint).Field("blend", &Renderer::Blend);
    b.Field("grey", &Renderer::Grey).Field("flash", &Renderer::Flash);
}

// A bare point at the object, for renderers that know no better; a Ribbon without points falls
// back on it.
Bounds Renderer::GetBounds() {
    return Bounds::Around(GetObject()->Position(), Vec3(0));
}

void SortingGroup::Describe(Binder<SortingGroup>& b) {
    b.Field("order", &SortingGroup::SortingOrder);
}

}  // namespace corvane
