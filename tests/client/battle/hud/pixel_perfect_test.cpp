/*
 * Checks how SpritePixelPerfect::Frame fits a camera to a box, once in perspective and once in
 * orthographic projection.
 */
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "engine_test.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {
namespace {

class PixelPerfectTest : public EngineTest {};

TEST_F(PixelPerfectTest, APerspectiveCameraWidensToTheModelsDiagonalWithItsMargin) {
    const Ref<Object> eye = Object::Create("eye");
    eye->SetPosition({0, 0, -10});
    const Ref<Camera> camera = eye->Add<Camera>();
    camera->Orthographic = false;
    camera->Viewport = {{0, 0}, {0.5625f, 1}};
    const Ref<SpritePixelPerfect> framing = eye->Add<SpritePixelPerfect>();
    // A cube of this side has a diagonal of 4, since side * sqrt(3) = 4.
    const float side = 4 / std::sqrt(3.0f);
    framing->Frame(Bounds::Around({1, 2, 0}, Vec3(side)));
    EXPECT_EQ(Vec2(eye->Position()), Vec2(1, 2));
    // Half the diagonal over the distance is 2 / 10 = 0.2; 114.59156 turns the half angle in
    // radians into the full one in degrees, and 6 degrees are the margin.
    EXPECT_NEAR(camera->FieldOfView, std::atan(0.2f / camera->Aspect()) * 114.59156f + 6, 1e-3f);
}

TEST_F(PixelPerfectTest, AnOrthographicCameraTakesTheLargerHalfOfTheBoxAndAHalfUnitMore) {
    const Ref<Object> eye = Object::Create("eye");
    const Ref<Camera> camera = eye->Add<Camera>();
    const Ref<SpritePixelPerfect> framing = eye->Add<SpritePixelPerfect>();
    // The half extents are 1 and 3, so the size is 3 + 0.5 = 3.5.
    framing->Frame(Bounds{{-1, -3, 0}, {1, 3, 0}});
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 3.5f);
}

}  // namespace
}  // namespace corvane
