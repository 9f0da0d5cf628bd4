// The story camera as it frames a point of a wide background: it rests where its easing would have come to rest, but
// takes the last fraction of a pixel of the way at once, where the easing alone creeps on for a second and more.
#include "client/story/novel_camera.h"

#include <algorithm>

#include "engine_test.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

class NovelCameraTest : public EngineTest {
protected:
    Ref<DialogNovelCameraControl> control = Object::Create("NovelCamera")->Add<DialogNovelCameraControl>();
    Ref<Camera> camera = Object::Create("Camera", control->GetObject())->Add<Camera>();

    NovelCameraTest() { control->m_Camera = camera; }
};

// A pan with a zoom over 0.8 s, as the harbour's, and a quick one without: the first moves for 261 frames where the
// easing alone moves for 395, the other for 85 against 116.
TEST_F(NovelCameraTest, APanRestsWhereTheEasingWouldSoonerAndMovesNoMore) {
    struct Case {
        Vec3 point;
        bool zoom;
        float seconds;
        float size;
    };
    for (const Case& pan : {Case{{2.5f, 0.3f, 0}, true, 0.8f, 6.5f}, Case{{-1.7f, 0.9f, 0}, false, 0.2f, 1}}) {
        SCOPED_TRACE(pan.seconds);
        control->ClearTarget();
        control->GetObject()->SetPosition(Vec3(0));
        control->m_MoveVelocity = Vec3(0);
        control->m_ZoomSpeed = 0;
        camera->OrthographicSize = DialogNovelCameraControl::kRestSize;
        const Ref<Object> point = Object::Create("Point");
        point->SetPosition(pan.point);
        control->AddTarget(point, pan.zoom, pan.seconds);

        int moving = 0;
        int framed = -1;
        for (int frame = 0; frame < 600; ++frame) {
            const Vec3 before = control->GetObject()->Position();
            const float size = camera->OrthographicSize;
            Step();
            moving += control->GetObject()->Position() != before || camera->OrthographicSize != size;
            if (framed < 0 && control->GetDesiredPosition()) framed = frame;
        }

        // The easing alone, and the frame after which it has less than a 32nd of the screen's pixels to go.
        Vec3 eased{0}, velocity{0};
        float size = DialogNovelCameraControl::kRestSize, speed = 0;
        int easing = 0;
        int settled = -1;
        for (int frame = 0; frame < 3000; ++frame) {
            const Vec3 before = eased;
            const float was = size;
            eased = SmoothDamp(eased, pan.point, velocity, pan.seconds, kFrame);
            size = SmoothDamp(size, pan.size, speed, pan.seconds, kFrame);
            easing += eased != before || size != was;
            const Vec3 apart = glm::abs(eased - pan.point);
            const float left = std::max({apart.x, apart.y, std::abs(size - pan.size) * camera->Aspect()});
            if (settled < 0 && left * Screen::Height() / (2 * size) <= 1.0f / 32) settled = frame;
        }
        EXPECT_EQ(control->GetObject()->Position(), eased);
        EXPECT_EQ(camera->OrthographicSize, size);
        EXPECT_EQ(moving, settled + 1) << "of the easing's " << easing;
        EXPECT_LT(moving * 4, easing * 3);
        // The wait on the pan ends once it has come.
        EXPECT_GE(framed, 0);
    }
}

}  // namespace
}  // namespace corvane
