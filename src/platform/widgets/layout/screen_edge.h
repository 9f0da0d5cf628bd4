// Keeps an object at the same distance from an edge of the window as it stands from that edge of the design, when
// the window shows more of the interface than the design: a top bar stays at the top of a 4:3 screen instead of
// floating in the middle with the extra room above it.
//
//     <Object name="top"><with.ScreenEdge side="Top"/> ... </Object>
//
// With `stretch`, a clipping panel stays where it stands and its clipped area reaches out to that edge instead, so that
// a list under a fixed header fills a taller window:
//
//     <Object name="list"><with.Panel clip="Soft" clipRegion="0 0 1320 800"/><with.ScreenEdge side="Bottom"
//     stretch="true"/>
#pragma once

#include <optional>
#include <utility>

#include "platform/engine/core/component.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

class ScreenEdge : public Component {
public:
    static void Describe(Binder<ScreenEdge>& b);

    // Top, Bottom, Left or Right, or a corner for two edges; Center leaves the object where it stands.
    Pivot Side = Pivot::Top;
    bool Stretch = false;

    void OnCreate() override;
    void LateUpdate() override;

    // How far, in interface units, the edge lies beyond the design's.
    Vec2 Shift() const;

private:
    // The shift, turned into the given object's own units.
    Vec2 ShiftIn(const Object& space) const;

    Vec3 _rest{0};
    std::optional<std::pair<Vec2, Vec2>> _restClip;  // size and offset as the template gave them
};

}  // namespace corvane
