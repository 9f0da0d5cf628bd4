// The numbering of a battle grid and the arithmetic of reach, shared by the stage map, the cells and the creatures.
// A grid has slots 1 to 9 in rows of three. Cell columns count from the grid's left edge as seen in the scene; a
// creature's column counts from its grid's front line, which is cell column 0 on the monsters' side (slots 1, 4, 7)
// and cell column 2 on the player's side (slots 3, 6, 9), so the two front lines face each other.
#pragma once

#include <optional>

#include "client/battle/creatures/creature_types.h"
#include "client/battle/model/grid_reach.h"

namespace corvane::grid {

inline constexpr int kSlots = 9;

inline int CellColumn(int slot) {
    return (slot - 1) % 3;
}
inline int Row(int slot) {
    return (slot - 1) / 3 + 1;
}
// The column a character or summon standing on a player slot has: its distance from the player's front line.
inline int MirroredColumn(int slot) {
    return (9 - slot) % 3;
}
// Monsters count from cell column 0; the player's side is mirrored.
inline int CreatureColumn(eCreatureType side, int slot) {
    return side == eCreatureType::MONSTER ? CellColumn(slot) : MirroredColumn(slot);
}

// A player slot lies within `distance` of a caster in that column and row on the same side.
inline bool WithinFriendlyReach(int casterColumn, int casterRow, int slot, int distance) {
    return grid_reach::FriendInReach(casterColumn, casterRow, MirroredColumn(slot), Row(slot), distance);
}

// The cell index (slot - 1) that area position `position` (1 to 9) covers when the area's anchor `anchor` lies on
// the cell of row `row` (1 to 3) and cell column `column`; none when it falls off the grid.
inline std::optional<int> StampArea(int row, int column, int position, int anchor) {
    const int targetRow = (row - 1) + (position - 1) / 3 - anchor / 3;
    const int targetColumn = column + (position - 1) % 3 - anchor % 3;
    if (targetRow < 0 || targetRow > 2 || targetColumn < 0 || targetColumn > 2) return std::nullopt;
    return targetColumn + 3 * targetRow;
}

}  // namespace corvane::grid
