// Where agents may walk: a polygon in the object's space, less the obstacles below it.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/navigation/walkable_area.h"

namespace corvane {

class NavMap : public Component {
public:
    static void Describe(Binder<NavMap>& b);

    Polygon Outline;

    // In the world's x-y plane, as things stand now.
    WalkableArea Area() const;
};

class NavObstacle : public Component {
public:
    static void Describe(Binder<NavObstacle>& b);

    Polygon Outline;
};

}  // namespace corvane
