/*
 * Decides which points of a polygon with holes are walkable and finds shortest ways between them.
 * Everything rests on SideOf: Contains asks it about the outline and the obstacles, IsClear
 * samples a straight way with Contains, and FindPath links the corners that IsClear lets see one
 * another.
 */
#include "platform/engine/navigation/walkable_area.h"

#include <limits>

namespace corvane {
namespace {

constexpr float kOnEdge = 1e-3f;
constexpr float kFar = std::numeric_limits<float>::infinity();

enum class Side { Inside, OnEdge, Outside };

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 NearestOnSegment(Vec2 point, Vec2 a, Vec2 b) {
    // An edge of no length would divide zero by zero.
    return a == b ? a : Lerp(a, b, glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
}

template <class Visit>
void ForEachEdge(const Polygon& polygon, Visit visit) {
    for (size_t i = 0; i < polygon.size(); ++i) visit(polygon[i], polygon[(i + 1) % polygon.size()]);
}

template <class Visit>
void ForEachEdge(const WalkableArea& area, Visit visit) {
    ForEachEdge(area.Outline, visit);
    for (const Polygon& obstacle : area.Obstacles) ForEachEdge(obstacle, visit);
}

// Counts the edges crossed to the right of the point; an odd number means inside. In a square from
// 0 to 4, the point (1, 2) has only the side at x = 4 to its right, so it is inside. Comparing
// both ends with the same strict test counts a shared corner once and skips level edges, which
// would divide by zero. Being near an edge outranks either answer.
Side SideOf(const Polygon& polygon, Vec2 point) {
    bool inside = false;
    bool onEdge = false;
    ForEachEdge(polygon, [&](Vec2 a, Vec2 b) {
        onEdge |= glm::distance(point, NearestOnSegment(point, a, b)) <= kOnEdge;
        if ((a.y > point.y) != (b.y > point.y)) inside ^= point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
    });
    return onEdge ? Side::OnEdge : inside ? Side::Inside : Side::Outside;
}

}  // namespace

bool WalkableArea::Contains(Vec2 point) const {
    return SideOf(Outline, point) != Side::Outside &&
           std::ranges::none_of(Obstacles, [&](const Polygon& hole) { return SideOf(hole, point) == Side::Inside; });
}

// The way can enter or leave the area only where it meets the line of an edge, so one point between each two such
// places tells about all of it, also where it grazes a corner or runs along a wall.
bool WalkableArea::IsClear(Vec2 from, Vec2 to) const {
    std::vector<float> cuts{0, 1};
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        const float slant = Cross(to - from, b - a);
        if (slant == 0) return;
        // The share of the way at which it meets the edge's line. From (0, 0) to (4, 0), an edge
        // from (1, -1) to (1, 1) gives 2 / 8 = 0.25. Lines are not limited to their edges; a
        // needless cut only adds a sample.
        const float along = Cross(a - from, b - a) / slant;
        if (along > 0 && along < 1) cuts.push_back(along);
    });
    std::ranges::sort(cuts);
    for (size_t i = 1; i < cuts.size(); ++i) {
        if (!Contains(Lerp(from, to, (cuts[i - 1] + cuts[i]) / 2))) return false;
    }
    return true;
}

Vec2 WalkableArea::Nearest(Vec2 point) const {
    if (Contains(point)) return point;
    Vec2 nearest = point;
    float shortest = kFar;
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        const Vec2 candidate = NearestOnSegment(point, a, b);
        // An edge point may itself lie inside another obstacle or beyond the outline, so it must
        // pass Contains too. If none passes, the point comes back unchanged.
        if (glm::distance(point, candidate) >= shortest || !Contains(candidate)) return;
        shortest = glm::distance(point, candidate);
        nearest = candidate;
    });
    return nearest;
}

// A shortest way bends only at corners, so this is Dijkstra's search over the corners that see one another.
std::optional<std::vector<Vec2>> WalkableArea::FindPath(Vec2 from, Vec2 to) const {
    if (!Contains(from) || !Contains(to)) return std::nullopt;
    if (IsClear(from, to)) return std::vector{to};

    struct Stop {
        Vec2 point;
        float distance = kFar;
        const Stop* previous = nullptr;
        bool done = false;
    };
    std::vector<Stop> stops{{from, 0}};
    ForEachEdge(*this, [&](Vec2 corner, Vec2) { stops.push_back({corner}); });
    // The goal is the last stop added. From here on the vector must not grow, since this reference
    // and the previous pointers lead into it.
    const Stop& goal = stops.emplace_back(Stop{to});

    while (!goal.done) {
        Stop& nearest =
            *std::ranges::min_element(stops, {}, [](const Stop& stop) { return stop.done ? kFar : stop.distance; });
        // The nearest open stop is out of reach, or none is open: the goal cannot be reached.
        if (nearest.done || nearest.distance == kFar) return std::nullopt;
        nearest.done = true;
        for (Stop& next : stops) {
            const float distance = nearest.distance + glm::distance(nearest.point, next.point);
            // The costly sight test comes last, only for ways that would be shorter.
            if (next.done || distance >= next.distance || !IsClear(nearest.point, next.point)) continue;
            next.distance = distance;
            next.previous = &nearest;
        }
    }

    std::vector<Vec2> path;
    // Walks back from the goal; the start has no previous stop, so it is left out.
    for (const Stop* stop = &goal; stop->previous; stop = stop->previous) path.insert(path.begin(), stop->point);
    return path;
}

}  // namespace corvane
