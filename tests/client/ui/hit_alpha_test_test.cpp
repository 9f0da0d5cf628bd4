// A widget with the alpha hit test takes touches only where its picture is opaque, and nowhere off its picture.
#include <gmock/gmock.h>

#include "client/ui/hit_alpha_test.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Gives a 400 by 400 box an 8 by 8 picture, so each texel covers 50 units, and checks the hit test
// both through real taps on a button and by direct calls with world points. The box is centred on
// 0: x = -100 falls in column (-100 + 200) / 50 = 2, which is opaque, and x = 100 in column 6,
// which is clear.
TEST_F(WidgetTest, AnAlphaTestedWidgetIsHitOnlyWhereItsPictureIsOpaque) {
    // Opaque on the left half, clear on the right.
    Bitmap bitmap(8, 8, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) bitmap.At(x, y) = Rgba{255, 255, 255, 255};
    }
    const Ref<Image> image = MakeBox(MakePanel("Panel_Shape", 1), {0, 0}, {400, 400});
    image->Art = Sprite::FromTexture(Texture::FromBitmap(std::move(bitmap), "half"));
    const Ref<Button> button = image->GetObject()->Add<Button>();
    button->Click.Add(Unowned([this] { ++clicks; }));
    const Ref<UIHitAlphaTest> test = image->GetObject()->Add<UIHitAlphaTest>();
    Step();

    Tap({-100, 0});
    EXPECT_EQ(clicks, 1);
    Tap({100, 0});
    EXPECT_EQ(clicks, 1) << "the clear half lets the touch through";
    const Object& object = *image->GetObject();
    // Just inside the top left corner, so the outermost texel still counts.
    EXPECT_TRUE(test->HitCheck(object.ToWorld({-199.9f, 199.9f, 0})));
    EXPECT_FALSE(test->HitCheck(object.ToWorld({-250, 0, 0}))) << "off the quad is not solid";
}

TEST_F(WidgetTest, AnAlphaTestedWidgetWithoutPixelsIsNeverSolid) {
    const Ref<Image> image = MakeBox(MakePanel("Panel_Shape", 1), {0, 0}, {400, 400});
    const Ref<UIHitAlphaTest> test = image->GetObject()->Add<UIHitAlphaTest>();
    Step();
    // The point is the centre of the box, so the refusal comes from the absent picture and not
    // from the position.
    EXPECT_FALSE(test->HitCheck(image->GetObject()->ToWorld({0, 0, 0}))) << "a widget without a picture has no pixels";
}

}  // namespace
}  // namespace corvane
