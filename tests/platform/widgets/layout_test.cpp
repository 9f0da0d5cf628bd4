/*
 * Builds small object trees under one panel, attaches a layout component to a parent and reads
 * back where the children land. CenterOnChild, Grid and Table are driven by direct calls, while
 * the ScreenEdge objects react to a new window size during a Step. Positions are those of box
 * centres, with y growing upwards, so rows that run down the screen have negative y.
 */
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/layout/center_on_child.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/screen_edge.h"
#include "platform/widgets/layout/table.h"
#include "widget_test.h"

namespace corvane {
namespace {

class LayoutTest : public WidgetTest {
protected:
    Ref<Object> screen = MakePanel("screen", 0);
};

// A digit wheel: the chosen child is named at once, mid-glide too, and the glide ends with it at the origin.
TEST_F(LayoutTest, AWheelNamesItsChosenChildAtOnceAndGlidesOrJumpsToIt) {
    const Ref<Object> wheel = Object::Create("wheel", screen);
    Refs<Object> digits;
    // Digit i hangs 86 * i below the wheel's origin, so the wheel must rise by that much to centre
    // it: 602 for digit 7, 172 for digit 2.
    for (int i = 0; i < 10; ++i) digits.push_back(MakeBox(wheel, {0, -86.0f * i}, {80, 80})->GetObject());
    const Ref<CenterOnChild> center = wheel->Add<CenterOnChild>();
    center->CenterOn(digits[7], false);
    EXPECT_EQ(center->Centered(), digits[7]);
    EXPECT_TRUE(center->IsGliding());
    Step();
    // After one frame the wheel must be strictly between 0 and 602, which fails both a glide that
    // never starts and one that jumps.
    const float midway = wheel->LocalPosition().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 86.0f * 7);
    RunFor(1);
    EXPECT_FALSE(center->IsGliding());
    EXPECT_FLOAT_EQ(wheel->LocalPosition().y, 86.0f * 7);
    center->CenterOn(digits[2], true);
    EXPECT_FLOAT_EQ(wheel->LocalPosition().y, 86.0f * 2);
    // This child belongs to the screen and not to the wheel, so the call must leave digit 2
    // chosen.
    center->CenterOn(Object::Create("stranger", screen), true);
    EXPECT_EQ(center->Centered(), digits[2]) << "only its own children";
}

TEST_F(LayoutTest, AGridFillsLinesAndSkipsWhatIsHiddenOrDoomed) {
    const Ref<Object> holder = Object::Create("grid", screen);
    Refs<Object> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(MakeBox(holder, {0, 0}, {90, 90})->GetObject());
    cells[1]->SetActive(false);
    // No Step runs between this call and Reposition, so the grid meets the cell in the very frame
    // it was destroyed.
    cells[2]->Destroy();
    const Ref<Grid> grid = holder->Add<Grid>();
    grid->CellSize = {100, 100};
    grid->PerLine = 2;
    grid->Reposition();
    // Cells 0, 3, 4 and 5 remain and close up without gaps. With two 100 by 100 slots to a line
    // the centres are at x 50 and 150, y -50 and -150, so cell 3 takes the slot cell 1 would have
    // had.
    EXPECT_EQ(Vec2(cells[0]->LocalPosition()), Vec2(50, -50));
    EXPECT_EQ(Vec2(cells[3]->LocalPosition()), Vec2(150, -50));
    EXPECT_EQ(Vec2(cells[4]->LocalPosition()), Vec2(50, -150));
    EXPECT_EQ(Vec2(cells[5]->LocalPosition()), Vec2(150, -150));
}

TEST_F(LayoutTest, ATableSizesRowsByWhatTheyHoldAndLaysOutItsChildTableAfter) {
    const Ref<Object> holder = Object::Create("table", screen);
    const Ref<Object> tall = MakeBox(holder, {0, 0}, {200, 120})->GetObject();
    const Ref<Object> shortRow = MakeBox(holder, {0, 0}, {200, 40})->GetObject();
    const Ref<Object> nested = Object::Create("nested", holder);
    const Ref<Object> inner = MakeBox(nested, {0, 0}, {100, 30})->GetObject();
    const Ref<Table> childTable = nested->Add<Table>();
    childTable->Columns = 1;
    const Ref<Table> table = holder->Add<Table>();
    table->Columns = 1;
    table->Padding = {0, 10};
    table->ChildTable = childTable;
    std::vector<std::string> order;
    table->Repositioned = Unowned([&order] { order.push_back("parent"); });
    childTable->Repositioned = Unowned([&order] { order.push_back("child"); });
    table->Reposition();
    // The first row is 120 high, so its centre is at -60. The second starts at 120 + 10 of
    // padding, and half its own 40 further down gives -150.
    EXPECT_EQ(Vec2(tall->LocalPosition()), Vec2(100, -60));
    EXPECT_EQ(Vec2(shortRow->LocalPosition()), Vec2(100, -150));
    EXPECT_EQ(Vec2(inner->LocalPosition()), Vec2(50, -15));
    // The parent's callback comes last, so whoever waits for it finds the child table laid out as
    // well.
    EXPECT_THAT(order, testing::ElementsAre("child", "parent"));

    table->Origin = Pivot::Center;
    table->Columns = 2;
    table->Order = CellOrder::Alphabetic;
    tall->SetName("b");
    shortRow->SetName("a");
    nested->SetName("c");
    table->Reposition();
    // By name the first line holds a and b, the second c. Two columns of 200 put the centres at x
    // -100 and 100. The height is 120 + 10 + 30 = 160, so the top lies at 80; both cells hang from
    // it, at 80 - 20 = 60 and 80 - 60 = 20.
    EXPECT_EQ(Vec2(shortRow->LocalPosition()), Vec2(-100, 60)) << "first by name, in a block centred on the table";
    EXPECT_EQ(Vec2(tall->LocalPosition()), Vec2(100, 20));
}

TEST_F(LayoutTest, WithoutAChildTableTheTablesInsideAreLaidOutFirstSoTheirRowsMeasureRight) {
    const Ref<Object> holder = Object::Create("table", screen);
    const Ref<Object> cell = Object::Create("cell", holder);
    // Two rows of 50 stacked by the inner table make a cell 100 high once laid out; before, both sit at its origin.
    MakeBox(cell, {0, 0}, {100, 50});
    MakeBox(cell, {0, 0}, {100, 50});
    const Ref<Object> below = MakeBox(holder, {0, 0}, {100, 20})->GetObject();
    const Ref<Table> inner = cell->Add<Table>();
    inner->Columns = 1;
    const Ref<Table> table = holder->Add<Table>();
    table->Columns = 1;
    // Only the outer table is asked. If it measured the cell before the inner table had stacked
    // its boxes, the cell would be 50 high and the box below would land at -60.
    table->Reposition();
    EXPECT_EQ(below->LocalPosition().y, -110) << "under the inner table's two rows";
}

// A list stretched to the bottom keeps its place and its top edge; only its clipped area reaches further down.
TEST_F(LayoutTest, AnObjectKeptToAScreenEdgeFollowsThatEdgeOfATallerWindowOnly) {
    const Ref<Object> top = Object::Create("top", screen);
    top->SetLocalPosition({-300, 400, 0});
    // An object tied to the top follows vertical growth only: its x stays at -300 in the wide
    // window too, while the corner object moves on both axes.
    top->Add<ScreenEdge>()->Side = Pivot::Top;
    const Ref<Object> corner = Object::Create("corner", screen);
    corner->SetLocalPosition({100, -400, 0});
    corner->Add<ScreenEdge>()->Side = Pivot::BottomRight;
    const Ref<Object> list = Object::Create("list", screen);
    list->SetLocalPosition({0, -40, 0});
    const Ref<Panel> clip = list->Add<Panel>();
    clip->Clip = Clipping::Soft;
    clip->ClipSize = {1320, 800};
    const Ref<ScreenEdge> stretch = list->Add<ScreenEdge>();
    stretch->Side = Pivot::Bottom;
    stretch->Stretch = true;
    const struct {
        int width, height;
        Vec3 top, corner;
        float listBottom;
    } windows[] = {
        {1280, 720, {-300, 400, 0}, {100, -400, 0}, -400},  // the design's own shape
        {1024, 768, {-300, 580, 0}, {100, -580, 0}, -580},  // 4:3 shows 1440 units: 180 more above and below
        {1920, 810, {-300, 400, 0}, {420, -400, 0}, -400},  // 21:9 shows 2560 units: 320 more at each side
        {1280, 720, {-300, 400, 0}, {100, -400, 0}, -400},  // and back
    };
    // The same objects pass through all the sizes in turn, so the last row, equal to the first,
    // shows that shifts do not add up from one resize to the next.
    for (const auto& window : windows) {
        Screen::SetSize(window.width, window.height);
        Step();
        EXPECT_EQ(top->LocalPosition(), window.top) << window.width << "x" << window.height;
        EXPECT_EQ(corner->LocalPosition(), window.corner) << window.width << "x" << window.height;
        EXPECT_EQ(list->LocalPosition(), Vec3(0, -40, 0));
        // The area is measured from the list itself: 800 high around its origin gives 400 to -400.
        // In the 4:3 window it grows to 980 by its lower edge alone.
        EXPECT_FLOAT_EQ(clip->ClipArea().max.y, 400);
        EXPECT_FLOAT_EQ(clip->ClipArea().min.y, window.listBottom) << window.width << "x" << window.height;
        EXPECT_FLOAT_EQ(clip->ClipArea().Size().x, 1320);
    }
}

}  // namespace
}  // namespace corvane
