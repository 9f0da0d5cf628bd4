// Keeps an object at the same distance from an edge of the window as it stands from that edge of the design, when
// the window shows more of the interface than the design: a top bar stays at the top of a 4:3 screen instead of
// floating in the middle with the extra room above it.
//
//     <Object name="top"><with.ScreenEdge side="Top"/> ... </Object>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

class ScreenEdge : public Component {
public:
    static void Describe(Binder<ScreenEdge>& b);

    // Top, Bottom, Left or Right, or a corner for two edges; Center leaves the object where it stands.
    Pivot Side = Pivot::Top;

    void OnCreate() override;
    void LateUpdate() override;

    // How far, in interface units, the edge lies beyond the design's.
    Vec2 Shift() const;

private:
    Vec3 _rest{0};
};

}  // namespace corvane
