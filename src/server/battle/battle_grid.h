// The two 3 by 3 grids of a battle: where a cell stands against its grid's front line, and which cells a skill
// reaches from where its user stands. Cells count from 0, row by row, on both grids.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/shared.h"

namespace corvane {

struct Table_Grid;

enum class BattleSide : uint8_t { Player = 0, Monster = 1 };

inline constexpr int kGridCells = 9;

inline BattleSide Opponent(BattleSide side) {
    return side == BattleSide::Player ? BattleSide::Monster : BattleSide::Player;
}

// How far a cell lies behind its grid's front line, from 0. The two fronts face each other: the monsters' front is
// the left column of their grid (cells 0, 3, 6), the player's the right column of his (cells 2, 5, 8).
int FrontDistance(BattleSide side, int cell);
inline int GridRow(int cell) {
    return cell / 3;
}

// An enemy column lies within a skill's distance when both front distances and the gap between the fronts fit in it.
bool ReachesEnemy(BattleSide userSide, int userCell, int targetCell, int distance);
// A cell of one's own grid lies within the distance by columns and by rows alike.
bool ReachesFriend(BattleSide side, int userCell, int targetCell, int distance);

struct AreaCell {
    int cell = 0;
    double share = 0;  // of the skill's damage
};

// The cells that an area covers when laid on `anchor`, the anchor's own first; parts that fall off the grid are lost.
std::vector<AreaCell> AreaCells(const Shared<Table_Grid>& area, int anchor);

}  // namespace corvane
