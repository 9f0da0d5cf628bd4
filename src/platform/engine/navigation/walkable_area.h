// A polygon with holes, and the shortest ways through it.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/math.h"

namespace corvane {

// Corners in order, either way round.
using Polygon = std::vector<Vec2>;

struct WalkableArea {
    Polygon Outline;
    std::vector<Polygon> Obstacles;

    // Edges count as walkable.
    bool Contains(Vec2 point) const;
    // Whether the straight way between two points stays in the area.
    bool IsClear(Vec2 from, Vec2 to) const;
    // The nearest walkable point of an edge, or the point itself when it is walkable.
    Vec2 Nearest(Vec2 point) const;
    // The turns after `from`, ending in `to`. None when either is outside or there is no way.
    std::optional<std::vector<Vec2>> FindPath(Vec2 from, Vec2 to) const;
};

}  // namespace corvane
