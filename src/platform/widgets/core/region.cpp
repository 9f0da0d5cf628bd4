#include "platform/widgets/core/region.h"

#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(Region);

void Region::Describe(Binder<Region>&) {}

// A point: an edge anchored on its own then lies exactly at the anchor, and the children keep their design
// positions relative to it.
Region::Region() {
    SetSize({0, 0});
}

void Region::Draw(DrawList& /*list*/) {}

void Region::Fill(Mesh& mesh) {
    mesh.Reset();
}

}  // namespace corvane
