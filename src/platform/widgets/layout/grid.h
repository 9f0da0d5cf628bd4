// Lays its active children out in cells of one size, line by line.
//
//     <Grid arrangement="Horizontal" cellSize="220 260" perLine="4"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/cells.h"

namespace corvane {

// Horizontal fills a row before the next, downwards; Vertical fills a column before the next, rightwards.
NAMED_ENUM(Arrangement, uint8_t, Horizontal, Vertical);

class Grid : public Component {
public:
    static void Describe(Binder<Grid>& b);

    Arrangement Lines = Arrangement::Horizontal;
    Vec2 CellSize{200};
    // Cells in each line; 0 puts them all on one.
    int PerLine = 0;
    // Where the block of cells sits on the grid's object.
    Pivot Origin = Pivot::TopLeft;
    bool HideInactive = true;
    CellOrder Order = CellOrder::None;
    CellComparison CustomOrder;
    // Lays out again at the next LateUpdate; set by code that changed the children.
    bool RepositionNow = false;
    Callback<> Repositioned;

    // Lays the children out now. Children about to be destroyed take no cell.
    void Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override;
};

}  // namespace corvane
