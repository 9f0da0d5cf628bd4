// Cameras fitted to the screen's shape, and objects kept in order by their height.
#include <gmock/gmock.h>

#include "client/ui/camera_components.h"
#include "engine_test.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

class CameraComponentsTest : public EngineTest {
protected:
    // The screen's size is static and outlives a test, so the default is put back for whatever
    // runs next.
    ~CameraComponentsTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    static Ref<Camera> MakeCamera(bool orthographic) {
        const Ref<Camera> camera = Object::Create("camera")->Add<Camera>();
        camera->Orthographic = orthographic;
        camera->FieldOfView = 60;
        return camera;
    }
};

TEST_F(CameraComponentsTest, ATallerOrWiderScreenGetsTheFieldOfViewThatShowsTheDesignWidth) {
    Screen::SetSize(2000, 1000);
    const Ref<Camera> camera = MakeCamera(false);
    const Ref<CamfieldOfView> fit = camera->GetObject()->Add<CamfieldOfView>();
    Step();
    // The first frame scales the angle by 16:9 over the screen's own shape: 60 * 1.778 / 2 =
    // 53.33.
    EXPECT_NEAR(camera->FieldOfView, 53.33f, 0.01f);
    fit->ReFresh();
    // ReFresh ends 0.23 degrees lower, well past the tolerance, so the two results can't stand in
    // for each other.
    EXPECT_NEAR(camera->FieldOfView, 53.10f, 0.01f);

    const Ref<Camera> flat = MakeCamera(true);
    flat->GetObject()->Add<CamfieldOfView>();
    Step();
    EXPECT_EQ(flat->FieldOfView, 60);

    Screen::SetSize(1200, 900);
    const Ref<Camera> animated = MakeCamera(false);
    animated->GetObject()->Add<CamfieldOfViewAnim>();
    Step();
    // At 4:3 the angle widens instead: 60 * 1.778 / 1.333 = 80.
    EXPECT_NEAR(animated->FieldOfView, 80, 0.01f);
}

TEST_F(CameraComponentsTest, AFlatCameraKeepsTheWholeDesignInViewAsTheWindowChangesShape) {
    Screen::SetSize(1280, 720);
    const Ref<Camera> flat = MakeCamera(true);
    flat->OrthographicSize = 5.4f;
    flat->GetObject()->Add<CamfieldOfView>();
    const struct {
        int width, height;
        float halfHeight;
    } windows[] = {{1280, 720, 5.4f}, {1024, 768, 7.2f}, {1920, 810, 5.4f}, {1280, 720, 5.4f}};
    // One camera goes through all the windows. At 4:3 its half height grows to 5.4 * 1.778 / 1.333
    // = 7.2, and the return to 5.4 shows that the size is worked out from the first one, not from
    // the one before.
    for (const auto& window : windows) {
        Screen::SetSize(window.width, window.height);
        Step();
        EXPECT_NEAR(flat->OrthographicSize, window.halfHeight, 0.01f) << window.width << "x" << window.height;
    }
}

TEST_F(CameraComponentsTest, HigherObjectsStandFurtherBack) {
    const Ref<Object> lodger = Object::Create("lodger");
    lodger->SetPosition({1, 3.5f, 0});
    lodger->Add<RendererLayer>();
    Step();
    // Depth becomes minus the height, so y = 3.5 turns the z of 0 set above into -3.5.
    EXPECT_EQ(lodger->Position(), Vec3(1, 3.5f, -3.5f));
}

}  // namespace
}  // namespace corvane
