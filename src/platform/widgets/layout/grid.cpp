/*
 * Places children by index arithmetic, without measuring them. Reposition collects the cells,
 * derives the number of lines, sizes the block from it and sets each child's local x and y,
 * keeping its z. Repositioned is called last, when the children have their places.
 */
#include "platform/widgets/layout/grid.h"

#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(Grid);

void Grid::Describe(Binder<Grid>& b) {
    b.Field("arrangement", &Grid::Lines).Field("cellSize", &Grid::CellSize).Field("perLine", &Grid::PerLine);
    b.Field("origin", &Grid::Origin).Field("hideInactive", &Grid::HideInactive).Field("order", &Grid::Order);
}

void Grid::LateUpdate() {
    // The flag is cleared before the layout, so a Repositioned handler that sets it gets another
    // one at the next LateUpdate.
    if (std::exchange(RepositionNow, false)) Reposition();
}

void Grid::Reposition() {
    const Refs<Object> cells = CellsOf(*GetObject(), !HideInactive, Order, CustomOrder);
    const int count = static_cast<int>(cells.size());
    // At least 1, so that a grid without children does not divide by zero below.
    const int perLine = PerLine > 0 ? PerLine : std::max(count, 1);
    const int lines = (count + perLine - 1) / perLine;
    const bool rows = Lines == Arrangement::Horizontal;
    const Vec2 extent = rows ? Vec2(std::min(count, perLine), lines) : Vec2(lines, std::min(count, perLine));
    // Cell centres run from the top left of the block, whose corner the pivot places on the object.
    const Vec2 block = extent * CellSize;
    const Vec2 pivot = Widget::PivotPointOf(Origin);
    const Vec2 topLeft{-pivot.x * block.x, (1 - pivot.y) * block.y};
    for (int i = 0; i < count; ++i) {
        const int along = i % perLine, across = i / perLine;
        const Vec2 cell = rows ? Vec2(along, across) : Vec2(across, along);
        // With cells of 220 by 260, four to a row and a pivot of (0, 1), child 4 has along 0 and
        // across 1, and lands at (110, -390).
        const Vec2 center = topLeft + Vec2(cell.x + 0.5f, -(cell.y + 0.5f)) * CellSize;
        cells[i]->SetLocalPosition({center, cells[i]->LocalPosition().z});
    }
    Repositioned();
}

}  // namespace corvane
