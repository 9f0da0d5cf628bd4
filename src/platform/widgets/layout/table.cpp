/*
 * Measures the children, gives each column its widest cell and each row its tallest, and places
 * the cells from the block's starting corner. LayOut does the work in a fixed order: inner tables,
 * whose results change the sizes measured here, then this table's own cells, the enclosing scroll
 * view, the linked child table and lastly Repositioned. Reposition lets the scroll view follow,
 * while requests through RepositionNowNotScrollView leave it alone.
 */
#include "platform/widgets/layout/table.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/scroll_view.h"

namespace corvane {

REGISTER_COMPONENT(Table);

void Table::Describe(Binder<Table>& b) {
    b.Field("origin", &Table::Origin)
        .Field("columns", &Table::Columns)
        .Field("direction", &Table::Direction)
        .Field("padding", &Table::Padding);
    b.Field("cellAlign", &Table::CellAlign).Field("hideInactive", &Table::HideInactive).Field("order", &Table::Order);
    b.Field("resetScrollView", &Table::ResetScrollView).Field("resetScrollViewToEnd", &Table::ResetScrollViewToEnd);
    b.Field("restrictScrollView", &Table::RestrictScrollView).Optional("childTable", &Table::ChildTable);
}

void Table::LateUpdate() {
    // Both flags are taken on each pass, so a request to keep the scroll position is absorbed by a
    // full layout instead of running a frame later.
    const bool keepScroll = std::exchange(_repositionNotScrollView, false);
    if (std::exchange(RepositionNow, false)) {
        Reposition();
    } else if (keepScroll) {
        LayOut(false);
    }
}

void Table::RepositionNowNotScrollView() {
    if (RepositionNow) return;
    _repositionNotScrollView = true;
    // The request is served by LateUpdate, so the component is enabled along with it.
    SetEnabled(true);
}

void Table::Reposition() {
    LayOut(true);
}

void Table::LayOutInnerTables() {
    for (const Ref<Table>& inner : GetObject()->GetAllInChildren<Table>()) {
        // Skips this table should the search return it, since LayOut would otherwise call itself
        // without end.
        if (inner != this) inner->LayOut(false);
    }
}

void Table::LayOut(bool followScrollView) {
    // A linked child table is laid out after this one instead.
    if (!ChildTable) LayOutInnerTables();
    struct Cell {
        Ref<Object> object;
        Rect box;  // in the cell's own space
    };
    std::vector<Cell> cells;
    for (const Ref<Object>& child : CellsOf(*GetObject(), !HideInactive, Order, CustomOrder)) {
        // A child without bounds still takes a cell, with a default Rect for its box.
        cells.push_back({child, WidgetBounds(*child, *child, !HideInactive).value_or(Rect{})});
    }
    const int count = static_cast<int>(cells.size());
    const int columns = Columns > 0 ? Columns : std::max(count, 1);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, the last one partly filled.
    const int rows = (count + columns - 1) / columns;
    std::vector<float> widths(columns, 0), heights(rows, 0);
    for (int i = 0; i < count; ++i) {
        widths[i % columns] = std::max(widths[i % columns], cells[i].box.Size().x);
        heights[i / columns] = std::max(heights[i / columns], cells[i].box.Size().y);
    }

    const float align = Widget::PivotPointOf(CellAlign).x;
    const float sign = Direction == TableDirection::Down ? -1.0f : 1.0f;
    const auto extent = [](const std::vector<float>& sizes, float gap) {
        float total = 0;
        for (const float size : sizes) total += size;
        // There is one gap fewer than there are sizes. Without cells there are no rows, and the
        // unsigned size() - 1 would wrap round.
        return sizes.empty() ? 0 : total + gap * (sizes.size() - 1);
    };
    const Vec2 block{extent(widths, Padding.x), extent(heights, Padding.y)};
    const Vec2 pivot = Widget::PivotPointOf(Origin);
    // With a block 300 high and a pivot y of 0.5, rows start at 150 going down and at -150 going
    // up.
    const Vec2 start{-pivot.x * block.x, sign < 0 ? (1 - pivot.y) * block.y : -pivot.y * block.y};
    float rowEdge = start.y;
    for (int row = 0; row < rows; ++row) {
        float columnEdge = start.x;
        for (int column = 0; column < columns && row * columns + column < count; ++column) {
            const Cell& cell = cells[row * columns + column];
            // Aligns the visible box, not the object's origin. In a column 100 wide, a box from
            // -20 to 40 with align 0.5 gives x = columnEdge + 20 + 20, so its left side stands 20
            // inside the column.
            const float x = columnEdge + (widths[column] - cell.box.Size().x) * align - cell.box.min.x;
            // Going down, a cell's top meets the row's top edge; going up, its bottom meets the row's bottom edge.
            const float y = sign < 0 ? rowEdge - cell.box.max.y : rowEdge - cell.box.min.y;
            cell.object->SetLocalPosition({x, y, cell.object->LocalPosition().z});
            columnEdge += widths[column] + Padding.x;
        }
        rowEdge += sign * (heights[row] + Padding.y);
    }

    const Ref<ScrollView> view = followScrollView ? GetObject()->GetInParent<ScrollView>() : nullptr;
    if (view) {
        // The order matters when several are set: the end wins over the start, and the restriction
        // applies to the result.
        if (ResetScrollView) view->ResetPosition();
        if (ResetScrollViewToEnd) view->ResetPositionBottom();
        if (RestrictScrollView) view->RestrictWithinBounds(true);
    }
    if (ChildTable) ChildTable->Reposition();
    Repositioned();
}

}  // namespace corvane
