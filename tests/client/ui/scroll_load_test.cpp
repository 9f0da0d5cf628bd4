// The load-more footer: pulled past the end and held there, the list asks for more when let go; let go too soon, or
// pushed back inside first, it asks nothing.
#include <gmock/gmock.h>

#include "client/ui/scroll_load.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

class ScrollLoadTest : public WidgetTest {
protected:
    ScrollLoadTest() {
        const Ref<Object> list = MakePanel("mailList", 2);
        Panel& panel = *list->Get<Panel>();
        panel.Clip = Clipping::Hard;
        panel.ClipSize = {600, 500};
        MakeBox(list, {0, 0}, {600, 500});
        const Ref<ScrollView> view = list->Add<UIReuseScrollView>();
        // The content is exactly as large as the 600 by 500 window, so any pull upwards goes past
        // the end at once.
        view->SetContentBounds(Rect{{-300, -250}, {300, 250}});
        const Ref<Object> footer = Object::Create("footer", list);
        load = footer->Add<UIScrollLoad>();
        load->_goWindow = Object::Create("window", footer);
        // The callback counts into the fixture, so a second load from one pull would be seen.
        load->SetText("More mail", Unowned([this] { ++loads; }));
        Step();
    }
    // Pulls the list up past its end and holds it there for `seconds`.
    void PullAndHold(float seconds) {
        // The drag starts at -100 and moves by 160, ending at 60 with the button still down. LetGo
        // releases at that same point, so the release adds no movement.
        Drag({0, -100}, {0, 160}, 6, false);
        RunFor(seconds);
    }
    void LetGo() {
        Input::QueueRelease(ScreenPoint({0, 60}));
        Step();
    }

    Ref<UIScrollLoad> load;
    int loads = 0;
};

TEST_F(ScrollLoadTest, LettingGoTooSoonLoadsNothing) {
    // 0.05 seconds is too short a hold to arm the footer, though its window already shows; the
    // other tests hold for 0.3.
    PullAndHold(0.05f);
    EXPECT_TRUE(load->_goWindow->IsActiveSelf());
    LetGo();
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(load->_goWindow->IsActiveSelf());
}

TEST_F(ScrollLoadTest, HoldingPastTheEndThenLettingGoLoadsOnce) {
    PullAndHold(0.3f);
    Input::QueueMove(ScreenPoint({0, 61}));
    Step();
    EXPECT_TRUE(load->IsArmed());
    LetGo();
    EXPECT_EQ(loads, 1);
    // A further second passes to show that the load does not repeat while the list springs back.
    RunFor(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(ScrollLoadTest, DraggingBackInsideHidesTheFooterAndCancelsTheHold) {
    PullAndHold(0.3f);
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 30 bring the pointer from 60 to -120, below the -100 where the drag began,
        // so the list is back inside its window before the release.
        Input::QueueMove(ScreenPoint({0, 60.0f - 30.0f * static_cast<float>(i)}));
        Step();
    }
    EXPECT_FALSE(load->_goWindow->IsActiveSelf());
    EXPECT_FALSE(load->IsArmed());
    Input::QueueRelease(ScreenPoint({0, -120}));
    Step();
    EXPECT_EQ(loads, 0);
}

TEST_F(ScrollLoadTest, TheFooterStandsOnceAtItsSideOfTheWindow) {
    // Nothing in this fixture sets _ScrollView; the footer has found the list it stands in by
    // itself.
    const Ref<Object> list = load->_ScrollView->GetObject();
    const Ref<Object> footer = Object::Create("footerBelow", list);
    const Ref<UIScrollLoad> below = footer->Add<UIScrollLoad>();
    below->_goWindow = Object::Create("window", footer);
    below->side = FooterSide::Bottom;
    below->relativeOffset = {0.25f, 0};
    below->pixelOffset = {0, -30};
    Step();
    // The bottom's middle is at (0, -250): x is 0.25 * 600 = 150 and y is -250 - 30 = -280.
    EXPECT_EQ(footer->LocalPosition(), Vec3(150, -280, 0)) << "a quarter of 600 right of the bottom's middle, 30 below";
    load->_ScrollView->MoveRelative({0, 40});
    Step();
    EXPECT_EQ(footer->LocalPosition(), Vec3(150, -280, 0)) << "placed once, it goes with the content";
}

}  // namespace
}  // namespace corvane
