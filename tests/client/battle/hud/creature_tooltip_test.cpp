/*
 * Shows the creature tooltip over a placed enemy and counts frames until it is fully visible,
 * which tells a fade on real time from one on the scaled game clock. The tooltip is wired in code
 * and then reached through its static Show, isVisible and Hide.
 */
#include "../battle_fixture.h"
#include "client/battle/hud/ui_creature_tooltip.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

class CreatureTooltipTest : public BattleFixture {
protected:
    CreatureTooltipTest() {
        // The bundle is registered without any files, so the test depends on no real picture.
        Assets::Add(MakeShared<Bundle>("tbaricon", Bundle::Files{}));
        const Ref<Object> root = Object::Create("UICreatureTooltip");
        root->SetActive(false);
        tooltip = root->Add<UICreatureTooltip>();
        tooltip->background = Object::Create("background", root)->Add<Image>();
        tooltip->background->SetSize({440, 96});
        tooltip->_texIcon = Object::Create("icon", root)->Add<Picture>();
        tooltip->_lblName = Object::Create("name", root)->Add<Label>();
        tooltip->_lblLevel = Object::Create("level", root)->Add<Label>();
        tooltip->_wrapTable = Object::Create("table", root)->Add<Table>();
        root->SetActive(true);
        Step();
    }

    Ref<UICreatureTooltip> tooltip;
};

TEST_F(CreatureTooltipTest, ItFadesInAtTheSameRealPaceWhateverTheGameSpeed) {
    Time::SetScale(2.25f);
    UICreatureTooltip::Show(Place<TestEnemy>(11, 2));
    EXPECT_TRUE(UICreatureTooltip::isVisible());
    // The fade ends on frame 38; on the scaled clock it would have ended near frame 17, since 38 /
    // 2.25 is about 16.9.
    Step(37);
    EXPECT_LT(tooltip->Visibility(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(tooltip->Visibility(), 1.0f);
    EXPECT_FLOAT_EQ(tooltip->GetObject()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tooltip->background->Height(), 96) << "a monster without skills adds no rows";
    UICreatureTooltip::Hide();
    EXPECT_FALSE(UICreatureTooltip::isVisible());
}

}  // namespace
}  // namespace corvane
