#include "platform/engine/graphics/pan_and_zoom.h"

#include "drawing_test.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/render_texture.h"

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

// Within a small part of a pixel of its target the view takes the rest of its approach at once, where the easing
// alone would creep on for a second more (82 frames here against 34), each frame moving the whole view by less than a
// pixel; it rests where the easing would have come to rest, and its drawing stops with it.
TEST_F(PanAndZoomTest, AViewThatFollowsItsTargetRestsWhereTheEasingWouldSoonerAndIsDrawnNoMore) {
    Square(kRed);
    view->Limits = {{-50, -50}, {50, 50}};
    RenderTexture picture(40, 20);
    const Vec2 goal{6, -3};
    control->PanTarget()->SetPosition({goal, 0});
    int moving = 0;
    int drawn = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const Vec3 before = camera->GetObject()->Position();
        Step();
        moving += camera->GetObject()->Position() != before;
        drawn += UpdateFrame(picture, false);
    }
    Vec2 eased{0};
    Vec2 velocity{0};
    for (int frame = 0; frame < 600; ++frame) {
        for (int axis = 0; axis < 2; ++axis) {
            eased[axis] =
                SmoothDamp(eased[axis], goal[axis], velocity[axis], view->FollowSmoothness[axis], Time::Delta());
        }
    }
    EXPECT_EQ(Vec2(camera->GetObject()->Position()), eased);
    EXPECT_LE(moving, 40);
    EXPECT_LE(drawn, moving + 1);
}

TEST_F(PanAndZoomTest, ACameraAimedAndFrozenInOneFrameShowsItsTarget) {
    view->FollowSmoothness = Vec2(0);
    control->PanTarget()->SetPosition({7, 3, 0});
    view->SetEnabled(false);
    EXPECT_EQ(camera->GetObject()->Position(), Vec3(7, 3, -10));
}

}  // namespace
}  // namespace corvane
