// The connectors of a research tree: the bars and elbows drawn from a research to each research that must come first,
// lit once that one is done. Each piece is placed by tying its four edges to the rectangles of the nodes (or of a
// piece placed before it), once, when it is made.
#pragma once

#include "platform/engine/core/object.h"

namespace corvane {

class UIResearchLabArticle;
class Widget;

// One edge of a piece: a point along the target's rectangle (0 its left or bottom edge, 0.5 its centre, 1 its right
// or top edge) and an offset in interface units.
struct EdgeAnchor {
    const Widget* target = nullptr;
    float relative = 0;
    float offset = 0;
};

// Sets the piece's rectangle in its parent's space from its four edges.
void AnchorOnce(Widget& piece, EdgeAnchor left, EdgeAnchor right, EdgeAnchor bottom, EdgeAnchor top);

// The pieces from `node` to its prerequisite, made from the template "UIResearchArrow" under `parent`; lit when the
// prerequisite is completed.
Refs<Object> BuildConnector(const UIResearchLabArticle& node, const UIResearchLabArticle& prerequisite,
                            const Ref<Object>& parent);

}  // namespace corvane
