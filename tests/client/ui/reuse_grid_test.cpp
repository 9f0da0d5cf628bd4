// The reusable list: a pool of cells just larger than the window shows records of a list of any length, and every
// cell shows the record of the line it stands on, however the list was scrolled, refreshed or resized.
#include <gmock/gmock.h>

#include "client/ui/reuse_grid.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// The id equals the record's place in the list as MakeList fills it, so a cell's content can be
// checked against its position.
struct Squadmate : IReuseCellData {
    explicit Squadmate(int id) : id(id) {}
    int id;
};

// Remembers the last record bound and counts the bindings, which lets tests see both what a cell
// shows and how much work a scroll caused.
class SquadmateCell : public UIReuseScrollViewCell {
public:
    // No record has the id -1, so a cell shown without being bound fails the check of its line.
    int shown = -1;
    int binds = 0;

protected:
    void UpdateData(const ReuseCellRecord& record) override {
        // The unchecked cast holds because these tests add only Squadmate records.
        shown = static_cast<const Squadmate&>(*record).id;
        ++binds;
    }
};

class ReuseGridTest : public WidgetTest {
protected:
    // A window of `window` units along the list, with cells 100 by 100.
    UIReuseGrid& MakeList(ScrollMovement movement, int records, float window = 500, int columns = 1) {
        list = Object::Create("list", root->GetObject());
        Panel& panel = *list->Add<Panel>();
        panel.Clip = Clipping::Hard;
        panel.ClipSize = movement == ScrollMovement::Vertical ? Vec2(100.0f * columns, window) : Vec2(window, 100);
        scroll = list->Add<UIReuseScrollView>();
        scroll->Movement = movement;
        const Ref<Object> gridObject = Object::Create("grid", list);
        // The grid's origin at the window's top left corner.
        gridObject->SetLocalPosition(Vec3(-panel.ClipSize.x / 2, panel.ClipSize.y / 2, 0));
        grid = gridObject->Add<UIReuseGrid>();
        grid->m_cellWidth = 100;
        grid->m_cellHeight = 100;
        grid->m_Column = columns;
        grid->m_ReuseScrollView = scroll;
        // InitData receives the way to make a cell, not the cells: the grid calls it as its pool
        // grows. Each cell is put under the grid object.
        grid->InitData([gridObject] {
            const Ref<Object> cell = Object::Create("Cell_Squadmate", gridObject);
            cell->Add<SquadmateCell>();
            return cell;
        });
        // Records are added without a refresh, and the single UpdateAllCellData after the loop
        // makes and binds the cells for all of them.
        for (int i = 0; i < records; ++i) grid->AddItem(std::make_shared<Squadmate>(i), false);
        grid->UpdateAllCellData();
        Step();
        return *grid;
    }
    // Every shown cell shows the record of its line, and the shown ones are exactly `first` to `last`.
    void ExpectLinesShown(int first, int last) const {
        std::vector<int> shown;
        for (const Ref<UIReuseScrollViewCell>& cell : grid->CellListData()) {
            // Pooled cells without a record to show are switched off and may still hold an old
            // one, so they are left out.
            if (!cell->GetObject()->IsActiveSelf()) continue;
            const auto& squadmate = static_cast<const SquadmateCell&>(*cell);
            const Vec3 at = cell->GetObject()->LocalPosition();
            const int line = static_cast<int>(scroll->Movement == ScrollMovement::Vertical ? -at.y : at.x) / 100;
            const int column = static_cast<int>(scroll->Movement == ScrollMovement::Vertical ? at.x : 0) / 100;
            EXPECT_EQ(squadmate.shown, line * std::max(1, grid->m_Column) + column) << "cell at line " << line;
            shown.push_back(squadmate.shown);
        }
        // The pool is reused in turn, so its order need not follow the lines; sorting makes front
        // and back the lowest and highest record shown.
        std::ranges::sort(shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), first);
        EXPECT_EQ(shown.back(), last);
    }
    // Sums over the whole pool, hidden cells too. Tests compare the sum before and after a scroll,
    // because the setup has already bound cells.
    int Binds() const {
        int binds = 0;
        for (const Ref<UIReuseScrollViewCell>& cell : grid->CellListData()) {
            binds += static_cast<const SquadmateCell&>(*cell).binds;
        }
        return binds;
    }
    // A positive y moves a vertical list on to later records. A horizontal list goes on with a
    // negative x. The Step lets the grid answer the move before anything is checked.
    void ScrollBy(Vec2 offset) {
        scroll->MoveRelative(offset);
        Step();
    }

    Ref<Object> list;
    Ref<UIReuseScrollView> scroll;
    Ref<UIReuseGrid> grid;
};

TEST_F(ReuseGridTest, ThePoolCoversTheWindowAndTwoLinesMore) {
    MakeList(ScrollMovement::Vertical, 30);
    // A window of 500 holds 500 / 100 = 5 lines, and two more give 7.
    EXPECT_EQ(grid->MaxLine(), 7);
    EXPECT_EQ(grid->MaxCellList(), 7);
    ExpectLinesShown(0, 6);
}

// A list shorter than the window makes a cell for each record only, and more as records come, refreshed at once or
// first seen on a scroll, up to the window's pool.
TEST_F(ReuseGridTest, AShortListMakesOnlyTheCellsOfItsRecordsAndGrowsAsTheyCome) {
    MakeList(ScrollMovement::Vertical, 3);
    EXPECT_EQ(grid->MaxLine(), 7);
    EXPECT_EQ(grid->MaxCellList(), 3);
    ExpectLinesShown(0, 2);
    grid->AddItem(std::make_shared<Squadmate>(3), true);
    EXPECT_EQ(grid->MaxCellList(), 4);
    ExpectLinesShown(0, 3);
    for (int i = 4; i < 20; ++i) grid->AddItem(std::make_shared<Squadmate>(i), false);
    // Two and a half lines on, the first line touching the window is 2, so the seven cells show 2
    // to 8. The records added without a refresh get their cells only now.
    ScrollBy({0, 250});
    EXPECT_EQ(grid->MaxCellList(), 7);
    ExpectLinesShown(2, 8);
    // Ten more lines make 1250 units in all, so the first line is 12 and the pool reaches 18.
    for (int i = 0; i < 10; ++i) ScrollBy({0, 100});
    ExpectLinesShown(12, 18);
}

TEST_F(ReuseGridTest, AnEmptyListIsReadyForRecordsWithoutACell) {
    MakeList(ScrollMovement::Vertical, 0);
    EXPECT_TRUE(grid->IsInit());
    EXPECT_EQ(grid->MaxCellList(), 0);
    // The first record must still find the way to make a cell that was given while the list was
    // empty.
    grid->AddItem(std::make_shared<Squadmate>(0), true);
    EXPECT_EQ(grid->MaxCellList(), 1);
    ExpectLinesShown(0, 0);
}

TEST_F(ReuseGridTest, ScrollingBackAfterAJumpNearTheEndShowsEveryLineItsOwnRecord) {
    MakeList(ScrollMovement::Vertical, 20);
    grid->SetPostion(15);
    Step();
    ExpectLinesShown(15, 19);
    ScrollBy({0, -100});
    ExpectLinesShown(14, 19);
    for (int i = 0; i < 14; ++i) ScrollBy({0, -100});
    ExpectLinesShown(0, 6);
}

TEST_F(ReuseGridTest, AStepOfOneLineBindsOneCellAndAFlingBindsThemAll) {
    MakeList(ScrollMovement::Vertical, 100);
    const int before = Binds();
    ScrollBy({0, 100});
    // Only the cell that leaves at the top is moved to the bottom and bound to record 7; the other
    // six keep their records.
    EXPECT_EQ(Binds() - before, 1);
    ExpectLinesShown(1, 7);
    const int beforeFling = Binds();
    // From 100 to 450 units the first line goes from 1 to 4. A jump of several lines binds the
    // whole pool anew, though some lines were already shown.
    ScrollBy({0, 350});
    EXPECT_EQ(Binds() - beforeFling, 7);
    ExpectLinesShown(4, 10);
}

TEST_F(ReuseGridTest, AWindowThatGrewGetsCellsForEveryLineItShows) {
    MakeList(ScrollMovement::Vertical, 40);
    list->Get<Panel>()->ClipSize.y = 900;
    grid->UpdateAllCellData();
    // The window is now 900 / 100 = 9 lines, and two more give 11. The pool follows only once
    // UpdateAllCellData is called.
    EXPECT_EQ(grid->MaxLine(), 11);
    EXPECT_EQ(grid->MaxCellList(), 11);
    for (int i = 0; i < 12; ++i) ScrollBy({0, 100});
    ExpectLinesShown(14, 24);
}

TEST_F(ReuseGridTest, DraggingAHorizontalListPastItsStartRecyclesNothing) {
    MakeList(ScrollMovement::Horizontal, 20);
    const int before = Binds();
    // Dragged right, the list shows empty space before record 0. There is no earlier line to bind,
    // so the count must stay as it was.
    ScrollBy({250, 0});
    EXPECT_EQ(Binds(), before);
    ExpectLinesShown(0, 6);
    ScrollBy({-450, 0});
    ExpectLinesShown(2, 8);
}

TEST_F(ReuseGridTest, AHorizontalListScrollsToAtMostItsLastWindow) {
    MakeList(ScrollMovement::Horizontal, 20);
    // Starting at 18 would leave two records in a window of five, so the list stops earlier and
    // the window stays full.
    grid->SetPostion(18);
    Step();
    ExpectLinesShown(14, 19);
}

TEST_F(ReuseGridTest, ColumnsFillLineByLineAndTheLastLineShowsOnlyItsRecords) {
    MakeList(ScrollMovement::Vertical, 10, 500, 4);
    // Ten records in four columns take lines of 4, 4 and 2. The window would allow 7 lines, 28
    // cells, but no cell is made without a record.
    EXPECT_EQ(grid->MaxCellList(), 10);
    ExpectLinesShown(0, 9);
    int shown = 0;
    for (const Ref<UIReuseScrollViewCell>& cell : grid->CellListData()) shown += cell->GetObject()->IsActiveSelf();
    EXPECT_EQ(shown, 10);
}

TEST_F(ReuseGridTest, ASortAskedForManyTimesInAFrameRunsOnce) {
    MakeList(ScrollMovement::Vertical, 5);
    int comparisons = 0;
    // Greatest id first, the reverse of how the records were added, so a sort that never ran
    // cannot pass the last check.
    grid->onCustomSort = [&comparisons](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        ++comparisons;
        return static_cast<const Squadmate&>(*a).id > static_cast<const Squadmate&>(*b).id;
    };
    grid->SetRepositionNow();
    grid->SetRepositionNow();
    Step();
    // How many comparisons one sort needs is the library's matter, so the test asks only for some,
    // then for no more in the next frame.
    const int once = comparisons;
    EXPECT_GT(once, 0);
    Step();
    EXPECT_EQ(comparisons, once);
    EXPECT_EQ(static_cast<const Squadmate&>(*grid->GetCellData(0)).id, 4);
}

TEST_F(ReuseGridTest, RemovingTheCellsLetsANewPoolBeMade) {
    MakeList(ScrollMovement::Vertical, 5);
    // While a pool stands, a second InitData must leave it alone, even when given null; the five
    // cells remain.
    grid->InitData(nullptr);
    EXPECT_EQ(grid->MaxCellList(), 5);
    grid->RemoveCellAll();
    EXPECT_FALSE(grid->IsInit());
    // The records go along with the cells, so the list has to be filled again after this.
    EXPECT_EQ(grid->MaxCellData(), 0);
    // Place 3 no longer exists; removing from the emptied list must simply return.
    grid->RemoveItem(3, true);
}

}  // namespace
}  // namespace corvane
