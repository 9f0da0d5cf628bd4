/*
 * Turns the outlines of a map and its obstacles into one world-space area that paths are searched
 * in.
 */
#include "platform/engine/navigation/nav_map.h"

#include "platform/engine/core/binder.h"

namespace corvane {
namespace {

Polygon InWorld(Polygon polygon, const Object& object) {
    for (Vec2& corner : polygon) corner = object.ToWorld({corner, 0});
    return polygon;
}

}  // namespace

REGISTER_COMPONENT(NavMap);
REGISTER_COMPONENT(NavObstacle);

void NavMap::Describe(Binder<NavMap>& b) {
    b.Field("points", &NavMap::Outline);
}

// Built afresh on each call, so a moved or disabled obstacle counts from the next search on; a
// path found earlier does not change.
WalkableArea NavMap::Area() const {
    WalkableArea area{InWorld(Outline, *GetObject())};
    for (const Ref<NavObstacle>& obstacle : GetObject()->GetAllInChildren<NavObstacle>()) {
        if (obstacle->IsEnabled()) area.Obstacles.push_back(InWorld(obstacle->Outline, *obstacle->GetObject()));
    }
    return area;
}

void NavObstacle::Describe(Binder<NavObstacle>& b) {
    b.Field("points", &NavObstacle::Outline);
}

}  // namespace corvane
