// How far a skill reaches across the battle grids, counted in columns from each grid's front line. The battle screen
// marks the cells in reach with it and the battle server checks each order by it, so both sides share this reckoning.
#pragma once

#include <cstdlib>

namespace corvane::grid_reach {

// An enemy lies within a skill's distance when the user's and the target's distances from their fronts and the gap
// between the two fronts all fit in it.
inline bool EnemyInReach(int userFront, int targetFront, int distance) {
    return userFront + targetFront + 1 <= distance;
}

// A cell of the user's own grid lies within the distance by columns and by rows alike.
inline bool FriendInReach(int userFront, int userRow, int targetFront, int targetRow, int distance) {
    return std::abs(userFront - targetFront) <= distance && std::abs(userRow - targetRow) <= distance;
}

}  // namespace corvane::grid_reach
