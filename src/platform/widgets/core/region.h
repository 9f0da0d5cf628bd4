// A widget that draws nothing: a group of widgets with a rectangle of its own, so that anchors can hold the group to
// an edge of the screen or of another widget while its children keep their places within it.
//
//     <Region name="tools" right="1 -260" top="1 -90"> ... </Region>
#pragma once

#include "platform/widgets/core/widget.h"

namespace corvane {

class Region : public Widget {
public:
    static void Describe(Binder<Region>& b);

    Region();

    void Draw(DrawList& list) override;

protected:
    void Fill(Mesh& mesh) override;
};

}  // namespace corvane
