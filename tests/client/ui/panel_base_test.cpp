// How a panel opens: its depth above the screens already open, its dimmer just below it, overlays left on top; and the
// wait overlay that it holds for itself.
#include <gmock/gmock.h>

#include "client/resources/prefab_loader.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"
#include "client/ui/popup_stack.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

class PanelBaseTest : public WidgetTest {
protected:
    PanelBaseTest() {
        InstallPopups(nullptr);
        PrefabLoader::AllUnLoad();
    }
    Ref<Panel_Base> Screen(std::string name, int depth) {
        const Ref<Object> object = MakePanel(std::move(name), depth);
        MakeBox(object, {0, 0}, {400, 300});
        return object->Add<Panel_Base>();
    }
};

TEST_F(PanelBaseTest, APanelOpensAboveTheOthersWithItsDimmerJustBelow) {
    MakePanel("Panel_Open", 25);
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    panel->Show(true, false, true);
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 27);
    ASSERT_TRUE(panel->GoBackGround());
    EXPECT_EQ(panel->GoBackGround()->Get<Panel>()->Depth(), 26);

    // Shown again, it rises again; the dimmer it has stays.
    const Ref<Object> dimmer = panel->GoBackGround();
    panel->Show(true, false, true);
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 56);
    EXPECT_EQ(panel->GoBackGround(), dimmer);
    EXPECT_EQ(dimmer->Get<Panel>()->Depth(), 26);

    panel->GetObject()->DestroyNow();
    Step();
    EXPECT_FALSE(dimmer) << "the dimmer goes with its panel";
}

TEST_F(PanelBaseTest, OverlaysDoNotRaiseThePanelsOpenedAfterThem) {
    MakePanel("Panel_Wait", kOverlayDepth);
    MakePanel("Panel_Open", 3);
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    panel->Show(true, false, false);
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 5);
    EXPECT_FALSE(panel->GoBackGround());
}

TEST_F(PanelBaseTest, ThePopInRunsOnUnscaledTimeAndEndsAtFullSize) {
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    panel->showPopupAnimaiton = true;
    Time::SetScale(0);
    panel->Show(true, false, false);
    EXPECT_EQ(panel->GetObject()->LocalScale(), Vec3(0));
    RunFor(0.4f);
    EXPECT_EQ(panel->GetObject()->LocalScale(), Vec3(1));
    Time::SetScale(1);

    panel->Show(false, true, false);
    RunFor(0.4f);
    EXPECT_FALSE(panel) << "hidden with autoDestroy, it is gone";
}

TEST_F(PanelBaseTest, APanelHoldsOneWaitOverlayAtATime) {
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    const Ref<Object> first = panel->ShowWaitMessage(true, false);
    const Ref<Object> second = panel->ShowWaitMessage(true, true);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name(), "Panel_Wait(Clone)");
    EXPECT_FALSE(second->Get<Panel_Wait>()->_goIndicator->IsActiveSelf());
    EXPECT_TRUE(Panel_Wait::IsAnyShown());
    panel->ShowWaitMessage(false, false);
    EXPECT_FALSE(Panel_Wait::IsAnyShown());
}

TEST_F(PanelBaseTest, TheBackKeyClosesTheNewestPanelThroughItsOwnSteps) {
    const Ref<Panel_Base> lower = Screen("Panel_Lower", 0);
    const Ref<Panel_Base> upper = Screen("Panel_Upper", 0);
    Popups().AddPopupObj(lower->GetObject());
    Popups().AddPopupObj(upper->GetObject());
    Popups().AddPopupObj(lower->GetObject());
    Popups().OnBackKey();
    Step();
    EXPECT_FALSE(upper);
    EXPECT_TRUE(lower);
    Popups().OnBackKey();
    Step();
    EXPECT_FALSE(lower);
}

}  // namespace
}  // namespace corvane
