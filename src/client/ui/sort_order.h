// The one sort direction that every list of characters and items shares.
#pragma once

namespace corvane {

class Object;
class UIReuseGrid;

// Reverses the direction and orders the grid again; the mark shows while the direction is the starting one (1).
void FlipSortOrder(UIReuseGrid& grid, Object& directionMark);

}  // namespace corvane
