#include "server/battle/battle_grid.h"

#include <cstdlib>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"

namespace corvane {

int FrontDistance(BattleSide side, int cell) {
    return side == BattleSide::Monster ? cell % 3 : (8 - cell) % 3;
}

bool ReachesEnemy(BattleSide userSide, int userCell, int targetCell, int distance) {
    return FrontDistance(Opponent(userSide), targetCell) + FrontDistance(userSide, userCell) + 1 <= distance;
}

bool ReachesFriend(BattleSide side, int userCell, int targetCell, int distance) {
    return std::abs(FrontDistance(side, userCell) - FrontDistance(side, targetCell)) <= distance &&
           std::abs(GridRow(userCell) - GridRow(targetCell)) <= distance;
}

std::vector<AreaCell> AreaCells(const Shared<Table_Grid>& area, int anchor) {
    std::vector<AreaCell> cells;
    const GridSlot target{GridRow(anchor), anchor % 3};
    for (const TargetGridData& part : GameTables::GetTargetGridData(area)) {
        const std::optional<GridSlot> covered = area->CoveredSlot(part, target);
        if (!covered) continue;
        const int cell = covered->Column + 3 * covered->Row;
        const AreaCell entry{cell, part.persent};
        if (cell == anchor) {
            cells.insert(cells.begin(), entry);
        } else {
            cells.push_back(entry);
        }
    }
    if (cells.empty() || cells.front().cell != anchor) cells.insert(cells.begin(), AreaCell{anchor, 1.0});
    return cells;
}

}  // namespace corvane
