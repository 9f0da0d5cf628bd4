// Walks its object to a destination on a navigation map, around the obstacles.
#pragma once

#include <vector>

#include "platform/engine/navigation/nav_map.h"

namespace corvane {

class NavAgent : public Component {
public:
    static void Describe(Binder<NavAgent>& b);

    Ref<NavMap> Map;
    float MaxSpeed = 3.5f;
    // A heavier agent takes longer to get going.
    float Mass = 20;
    // It slows down over this last stretch of the way.
    float SlowingDistance = 1;

    Action NavigationStarted;
    Action DestinationReached;
    Action DestinationInvalid;

    // Finds the way at once, so no request is ever pending. Where there is none it stops, raises DestinationInvalid and
    // answers false. An agent that stands off the map first walks to the nearest point of it.
    bool SetDestination(Vec2 destination);
    void Stop();
    // Stops and raises DestinationInvalid.
    void InvalidateDestination();
    bool HasPath() const { return !_path.empty(); }
    Vec2 Velocity() const { return _heading * _speed; }

    void Update() override;

private:
    std::vector<Vec2> _path;
    Vec2 _heading{0};
    float _speed = 0;
};

// While enabled, mirrors its object, whose art faces right, to look the way its NavAgent is walking.
class FaceTravel : public Component {
public:
    void LateUpdate() override;
};

}  // namespace corvane
