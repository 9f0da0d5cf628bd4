/*
 * Drives a ScrollView through queued input and direct calls, and judges it by the height of the
 * list object it moves. The list rests between -10, with the first row at the top, and 610, with
 * the last row at the bottom. Flings, springs and the wheel need frames to run, whereas the Reset
 * calls are read back at once. The last test ties a ScrollBar to the view and checks both
 * directions of that link.
 */
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/scroll_bar.h"
#include "widget_test.h"

namespace corvane {
namespace {

// A window 400 high over a column of ten rows 100 high, the first at its top.
class ScrollViewTest : public WidgetTest {
protected:
    // The member initialisers below have already made the list and its view when this body runs;
    // the view is made from the list, so their order matters.
    ScrollViewTest() {
        Panel& panel = *list->Get<Panel>();
        panel.Clip = Clipping::Soft;
        panel.ClipSize = {400, 400};
        panel.Softness = {0, 10};
        // Row 0 covers 200 down to 100 and row 9 ends at -800. The window spans 200 to -200, with
        // 10 of soft edge at top and bottom.
        for (int row = 0; row < 10; ++row) MakeButton(list, {0, 150 - 100.0f * row}, {380, 100});
        Step();
    }
    // Grows as the view moves on towards later rows.
    float Top() const { return list->LocalPosition().y; }

    Ref<Object> list = MakePanel("list", 1);
    Ref<ScrollView> view = list->Add<ScrollView>();
};

TEST_F(ScrollViewTest, AFlingCoastsAndDiesDown) {
    Drag({0, -100}, {0, 150}, 3);
    const float released = Top();
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_GT(released, 150) << "the frame that lets go coasts already";
    Step();
    const float firstStep = Top() - released;
    EXPECT_GT(firstStep, 0) << "it carries on";
    RunFor(0.5f);
    const float lateStep = Top() - (Step(), Top());
    EXPECT_GT(lateStep, -firstStep * 0.25f);
    RunFor(3);
    EXPECT_EQ(view->Momentum(), Vec2(0));
    EXPECT_LE(Top(), 610.5f) << "never beyond the last row";
}

TEST_F(ScrollViewTest, ADragOnWhatListensToNothingStillScrolls) {
    // The rows end at x 190, so this box covers the strip from there to the window's edge at 200,
    // and the press lands on no button.
    MakeBox(list, {195, 150}, {10, 100});
    Step();
    Drag({195, 150}, {0, 100}, 4);
    EXPECT_GT(Top(), 90);
}

TEST_F(ScrollViewTest, OverscrollSpringsBackToTheEdge) {
    // The finger stays down at the end, so the pull can be measured before the spring starts.
    Drag({0, 0}, {0, -200}, 4, false);
    EXPECT_LT(Top(), -100);
    EXPECT_GT(Top(), -150) << "pulling past the top is resisted";
    Input::QueueRelease(ScreenPoint({0, -200}));
    Step();
    EXPECT_TRUE(view->IsSpringing());
    const float partWay = (Step(), Top());
    EXPECT_GT(partWay, -100);
    EXPECT_LT(partWay, 0) << "the spring takes a few frames";
    RunFor(1);
    EXPECT_FALSE(view->IsSpringing());
    EXPECT_FLOAT_EQ(Top(), -10) << "the first row is back at the top, inside the soft edge";
}

TEST_F(ScrollViewTest, TheWheelScrollsAndShortContentKeepsToTheTop) {
    // The pointer has to be over the list before the wheel turns.
    Input::QueueMove(ScreenPoint({0, 0}));
    Input::QueueWheel(-1);
    RunFor(1);
    EXPECT_GT(Top(), 40);

    view->ResetPositionBottom();
    // The last row's bottom at -800 moves to -190, which is 10 above the window's lower edge.
    EXPECT_FLOAT_EQ(Top(), 610);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(Top(), -10);

    // This content is 250 high, less than the 380 between the soft edges. Its top at 200 belongs
    // at 190, hence a resting place of -10.
    view->SetContentBounds(Rect{{-190, -50}, {190, 200}});
    view->MoveRelative({0, -80});
    view->ResetPositionBottom();
    EXPECT_FLOAT_EQ(Top(), -90) << "content that fits has no end to go to";
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    EXPECT_FLOAT_EQ(Top(), -10) << "content shorter than the window sticks to its top, not its middle";
}

TEST_F(ScrollViewTest, ItsBarShowsTheWindowAndMovesIt) {
    const Ref<Image> track = MakeBox(MakePanel("bars", 2), {300, 0}, {20, 400});
    const Ref<Image> thumb = MakeBox(track->GetObject(), {0, 0}, {20, 20});
    const Ref<ScrollBar> bar = track->GetObject()->Add<ScrollBar>();
    bar->Thumb = thumb;
    view->VerticalBar = bar;
    view->ResetPosition();
    Step();
    EXPECT_FLOAT_EQ(bar->BarSize(), 380.0f / 1000);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    // The thumb takes the same share of the track as the window does of the rows: 152 of 400. Its
    // centre is then half of that, 76, below the track's top at 200.
    EXPECT_FLOAT_EQ(thumb->Height(), 400 * 0.38f);
    EXPECT_FLOAT_EQ(thumb->GetObject()->LocalPosition().y, 200 - 76) << "at the top of the track";

    view->ResetPositionBottom();
    Step();
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    Tap({300, 0});
    // The middle of the track stands for a value of 0.5, halfway along the 620 units between -10
    // and 610, so the list goes to about 300.
    EXPECT_NEAR(Top(), -10 + 620 * 0.5f, 1) << "a press on the track brings the thumb's middle there";
}

}  // namespace
}  // namespace corvane
