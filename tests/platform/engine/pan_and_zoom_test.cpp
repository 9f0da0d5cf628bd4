#include "platform/engine/graphics/pan_and_zoom.h"

#include "drawing_test.h"
#include "platform/engine/core/input.h"

namespace corvane {
namespace {

class PanAndZoomTest : public DrawingTest {
protected:
    ~PanAndZoomTest() override { PanAndZoom::IsOverInterface = nullptr; }

    static void Drag(Vec2 from, Vec2 to) {
        Input::QueuePress(from);
        Step();
        Input::QueueMove(to);
        Step();
        Input::QueueRelease(to);
        RunFor(2);
    }

    Ref<Camera2D> view = camera->GetObject()->Add<Camera2D>();
    Ref<PanAndZoom> control = camera->GetObject()->Add<PanAndZoom>();
};

TEST_F(PanAndZoomTest, DraggingMovesTheViewWithinItsLimitsButNotFromTheInterface) {
    int pans = 0;
    control->PanEnded.Add(Unowned([&] { ++pans; }));
    view->Limits = {{-50, -12}, {50, 12}};
    Drag({30, 15}, {20, 5});
    EXPECT_LT(glm::distance(camera->GetObject()->Position(), Vec3(10, 2, -10)), 0.01f);

    PanAndZoom::IsOverInterface = [](Vec2) { return true; };
    Drag({30, 15}, {20, 5});
    EXPECT_NEAR(camera->GetObject()->Position().x, 10, 0.01f);
    EXPECT_EQ(pans, 1);
}

// A wide or a squarer window shows more or less of the world across, but what was under the finger stays under it.
TEST_F(PanAndZoomTest, TheWorldKeepsUpWithTheFingerAtEveryWindowShape) {
    view->Limits = {{-500, -500}, {500, 500}};
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 810}, {1024, 768}}) {
        Screen::SetSize(width, height);
        control->PanTarget()->SetPosition({0, 0, 0});
        RunFor(1);
        const Vec2 from{width * 0.7f, height * 0.4f}, to{width * 0.2f, height * 0.6f};
        const Vec3 grabbed = camera->ScreenToWorldPoint({from, 10});
        Drag(from, to);
        const Vec3 under = camera->ScreenToWorldPoint({to, 10});
        EXPECT_LT(glm::distance(Vec2(under), Vec2(grabbed)), 0.01f) << width << "x" << height;
    }
}

TEST_F(PanAndZoomTest, TheWheelStopsAtTheZoomLimitAndATimedZoomArrives) {
    Input::QueueWheel(30);
    RunFor(1);
    EXPECT_FLOAT_EQ(view->HalfHeight(), 5);

    view->Zoom(2, 1);
    RunFor(0.5f);
    EXPECT_NEAR(view->HalfHeight(), 6, 0.1f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(view->HalfHeight(), 7);
}

TEST_F(PanAndZoomTest, ACameraAimedAndFrozenInOneFrameShowsItsTarget) {
    view->FollowSmoothness = Vec2(0);
    control->PanTarget()->SetPosition({7, 3, 0});
    view->SetEnabled(false);
    EXPECT_EQ(camera->GetObject()->Position(), Vec3(7, 3, -10));
}

}  // namespace
}  // namespace corvane
