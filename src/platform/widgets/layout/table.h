// Lays its active children out in columns whose cells take the size of what they hold, for lists of rows of
// different heights.
//
//     <Table columns="1" padding="0 8"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/cells.h"

namespace corvane {

NAMED_ENUM(TableDirection, uint8_t, Down, Up);

class Table : public Component {
public:
    static void Describe(Binder<Table>& b);

    // 0 puts every cell on one row.
    int Columns = 0;
    TableDirection Direction = TableDirection::Down;
    // Between cells, in interface units.
    Vec2 Padding{0};
    // Left, Center or Right within each column.
    Pivot CellAlign = Pivot::TopLeft;
    // Where the block of cells sits on the table's object.
    Pivot Origin = Pivot::TopLeft;
    bool HideInactive = true;
    CellOrder Order = CellOrder::None;
    CellComparison CustomOrder;
    // What laying out does to the enclosing scroll view afterwards: back to its start, to its end, or pulled within its
    // window.
    bool ResetScrollView = false;
    bool ResetScrollViewToEnd = false;
    bool RestrictScrollView = false;
    bool RepositionNow = false;
    // Laid out right after this one.
    Ref<Table> ChildTable;
    Callback<> Repositioned;

    void Reposition();
    // Lays the table out at the end of the frame, leaving the enclosing scroll view where it is; an ordinary layout
    // already asked for wins.
    void RepositionNowNotScrollView();

    void Start() override { Reposition(); }
    void LateUpdate() override;

private:
    void LayOut(bool followScrollView);
    // Tables below this one, laid out first so that its cells measure what they finally hold.
    void LayOutInnerTables();

    bool _repositionNotScrollView = false;
};

}  // namespace corvane
