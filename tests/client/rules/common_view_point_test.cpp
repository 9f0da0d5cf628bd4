#include <gtest/gtest.h>

#include "client/rules/common.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

class CommonViewPointTest : public WidgetTest {};

// The world camera shows 5 units above and below its centre; the interface shows 540 units above and below its own.
// A point at the top edge of the world's view therefore lands at the top edge of the interface.
TEST_F(CommonViewPointTest, AnElementStandsOverTheWorldPoint) {
    const Ref<Camera> world = Object::Create("WorldCamera")->Add<Camera>();
    world->GetObject()->SetLocalPosition({0, 0, -10});
    Step();
    const Ref<Object> panel = MakePanel("Hud", 1);
    const Ref<Object> marker = Object::Create("Marker", panel);
    marker->SetLocalPosition({300, 300, 7});

    Common::SetViewPoint({0, 0, 0}, *marker, *world);
    EXPECT_NEAR(marker->LocalPosition().x, 0, 0.01f);
    EXPECT_NEAR(marker->LocalPosition().y, 0, 0.01f);
    EXPECT_EQ(marker->LocalPosition().z, 0);

    Common::SetViewPoint({0, 5, 0}, *marker, *world);
    EXPECT_NEAR(marker->LocalPosition().y, UIRoot::kDesignSize.y / 2, 0.5f);
    EXPECT_THROW(Common::SetViewPoint({0, 0, 0}, *Object::Create("Loose"), *world), CheckedError);
}

}  // namespace
}  // namespace corvane
