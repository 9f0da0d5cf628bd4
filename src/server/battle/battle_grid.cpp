/*
 * Turns cell numbers into front distances and rows, and lets grid_reach judge from them whether a
 * skill's distance is enough. Enemy reach rests on the two front distances alone, so rows do not
 * matter there, while friendly reach takes rows as well. AreaCells lays an area's parts around an
 * anchor cell.
 */
#include "server/battle/battle_grid.h"

#include "client/battle/model/grid_reach.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"

namespace corvane {

int FrontDistance(BattleSide side, int cell) {
    return side == BattleSide::Monster ? cell % 3 : (8 - cell) % 3;
}

bool ReachesEnemy(BattleSide userSide, int userCell, int targetCell, int distance) {
    return grid_reach::EnemyInReach(FrontDistance(userSide, userCell), FrontDistance(Opponent(userSide), targetCell),
                                    distance);
}

bool ReachesFriend(BattleSide side, int userCell, int targetCell, int distance) {
    return grid_reach::FriendInReach(FrontDistance(side, userCell), GridRow(userCell), FrontDistance(side, targetCell),
                                     GridRow(targetCell), distance);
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
    // Callers can rely on the anchor leading the list: where no part covers it, it is added with a
    // full share of 1.0.
    if (cells.empty() || cells.front().cell != anchor) cells.insert(cells.begin(), AreaCell{anchor, 1.0});
    return cells;
}

}  // namespace corvane
