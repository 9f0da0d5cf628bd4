/*
 * Moves an object along corner points found on its map. SetDestination stores the way, Update
 * walks it and slows near the end, and FaceTravel reads the resulting velocity in LateUpdate to
 * mirror the figure.
 */
#include "platform/engine/navigation/nav_agent.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

constexpr float kDrivingForce = 80;
// The share of its speed that a slowing agent keeps, so that it does arrive.
constexpr float kCrawl = 0.1f;
// Below this, sideways speed does not turn a figure round.
constexpr float kTurningSpeed = 0.05f;

}  // namespace

REGISTER_COMPONENT(NavAgent);
REGISTER_COMPONENT(FaceTravel);

void NavAgent::Describe(Binder<NavAgent>& b) {
    b.Optional("map", &NavAgent::Map).Field("maxSpeed", &NavAgent::MaxSpeed).Field("mass", &NavAgent::Mass);
    b.Field("slowingDistance", &NavAgent::SlowingDistance);
}

// The found way leaves out its starting point, so that is put in front; an agent off the map walks
// there first. The path is stored before NavigationStarted, so a listener already sees HasPath
// answer true.
bool NavAgent::SetDestination(Vec2 destination) {
    const WalkableArea area = Map->Area();
    const Vec2 start = area.Nearest(GetObject()->Position());
    std::optional<std::vector<Vec2>> path = area.FindPath(start, destination);
    if (!path) {
        InvalidateDestination();
        return false;
    }
    _path = std::move(*path);
    _path.insert(_path.begin(), start);
    NavigationStarted();
    return true;
}

void NavAgent::Stop() {
    _path.clear();
    _speed = 0;
}

void NavAgent::InvalidateDestination() {
    Stop();
    DestinationInvalid();
}

void NavAgent::Update() {
    if (_path.empty()) return;
    const Vec3 start = GetObject()->Position();
    Vec2 position = start;
    const float left = glm::distance(position, _path.back());
    // The distance left is the straight line to the last point, not the way round corners. With
    // the defaults, 0.5 left gives 1.75, and the share never drops below a tenth, 0.35.
    const float wanted = MaxSpeed * (left < SlowingDistance ? std::max(left / SlowingDistance, kCrawl) : 1);
    // Only speeding up is gradual: a mass of 20 gains 4 units per second each second. A mass of
    // zero or less takes the wanted speed at once.
    _speed = Mass > 0 ? std::min(_speed + kDrivingForce / Mass * Time::Delta(), wanted) : wanted;

    float stride = _speed * Time::Delta();
    // One frame may pass several corners; what remains of the stride carries on towards the next.
    while (!_path.empty() && glm::distance(position, _path.front()) <= stride) {
        stride -= glm::distance(position, _path.front());
        position = _path.front();
        _path.erase(_path.begin());
    }
    if (!_path.empty()) {
        _heading = glm::normalize(_path.front() - position);
        position += _heading * stride;
    }
    GetObject()->SetPosition({position, start.z});
    if (!_path.empty()) return;
    // Stopping comes before the event, so a destination set by a listener is not wiped.
    Stop();
    DestinationReached();
}

void FaceTravel::LateUpdate() {
    const float sideways = GetObject()->Get<NavAgent>()->Velocity().x;
    if (std::abs(sideways) < kTurningSpeed) return;
    const Vec3 scale = GetObject()->LocalScale();
    GetObject()->SetLocalScale({std::copysign(scale.x, sideways), scale.y, scale.z});
}

}  // namespace corvane
