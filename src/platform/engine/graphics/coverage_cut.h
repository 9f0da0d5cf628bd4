// Cuts a quad that lies straight on a large picture along the picture's squares (TexelCoverage): the clear ones are
// left out and the solid ones kept apart, to be drawn without blending. Neighbouring pieces share their edges
// exactly, so nothing shows through between them.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/graphics/mesh.h"

namespace corvane {

struct CoverageCut {
    std::vector<Vertex> solid;
    std::vector<Vertex> mixed;

    // False, with both lists empty, when the mesh is not one quad of one colour whose texture coordinates run along
    // the picture's rows and columns, or its texture has no coverage or repeats. `atFirstLevel` cuts along the fine
    // squares, for a quad drawn from its picture's first level alone without shrinking it.
    bool Make(const Mesh& mesh, bool atFirstLevel = false);
    // The same for one quad of a mesh over the picture: a copy of a tiled backdrop.
    bool Make(std::span<const Vertex> quad, const Texture* texture, bool atFirstLevel = false);
};

}  // namespace corvane
