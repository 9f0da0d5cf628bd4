// How a panel opens: its depth above the screens already open, its dimmer just below it, overlays left on top; and the
// wait overlay that it holds for itself.
#include <gmock/gmock.h>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/toggle_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/ui/interface_hooks.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

class PanelBaseTest : public WidgetTest {
protected:
    PanelBaseTest() {
        InstallInterfaceHooks();
        PrefabLoader::AllUnLoad();
    }
    // Unlike a longer wait, one frame follows the release here, so tests that look for a destroyed
    // panel add a Step of their own.
    void PressBack() {
        Input::QueueKey(Key::Escape, true);
        Step();
        Input::QueueKey(Key::Escape, false);
        Step();
    }
    // Makes a bare panel with a 400 by 300 box and puts Panel_Base on it. The depth is only the
    // starting one, since Show raises it.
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
    // The numbers fit a rise by the highest open depth plus two, added to the panel's own depth: 0
    // + 25 + 2 = 27. The gap of two leaves 26 free for the dimmer.
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 27);
    ASSERT_TRUE(panel->GoBackGround());
    EXPECT_EQ(panel->GoBackGround()->Get<Panel>()->Depth(), 26);

    // Shown again, it rises again; the dimmer it has stays.
    const Ref<Object> dimmer = panel->GoBackGround();
    panel->Show(true, false, true);
    // The panel itself is now the highest at 27, so the same sum gives 27 + 27 + 2 = 56. Showing a
    // panel twice is therefore not neutral: its depth grows by more than the two steps.
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 56);
    EXPECT_EQ(panel->GoBackGround(), dimmer);
    // The kept dimmer is not raised along with the panel; it stays at 26, not 55.
    EXPECT_EQ(dimmer->Get<Panel>()->Depth(), 26);

    panel->GetObject()->DestroyNow();
    Step();
    EXPECT_FALSE(dimmer) << "the dimmer goes with its panel";
}

TEST_F(PanelBaseTest, OverlaysDoNotRaiseThePanelsOpenedAfterThem) {
    // If the overlay counted as an open screen, the new panel would land above kOverlayDepth. Only
    // the 3 of Panel_Open may count, which gives 3 + 2 = 5.
    MakePanel("Panel_Wait", kOverlayDepth);
    MakePanel("Panel_Open", 3);
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    panel->Show(true, false, false);
    EXPECT_EQ(panel->GetObject()->Get<Panel>()->Depth(), 5);
    // The third argument of Show asks for the dimmer; it was false here.
    EXPECT_FALSE(panel->GoBackGround());
}

TEST_F(PanelBaseTest, ThePopInRunsOnUnscaledTimeAndEndsAtFullSize) {
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    panel->showPopupAnimaiton = true;
    // Game time stands still, so a pop-in driven by scaled time would stay at size zero and fail
    // the check after 0.4 seconds.
    Time::SetScale(0);
    panel->Show(true, false, false);
    // Read before any frame has run: Show itself must set the scale to zero, or the panel would
    // flash at full size first.
    EXPECT_EQ(panel->GetObject()->LocalScale(), Vec3(0));
    RunFor(0.4f);
    EXPECT_EQ(panel->GetObject()->LocalScale(), Vec3(1));
    // The scale is static and not part of the fixture, so it is set back by hand.
    Time::SetScale(1);

    panel->Show(false, true, false);
    RunFor(0.4f);
    EXPECT_FALSE(panel) << "hidden with autoDestroy, it is gone";
}

TEST_F(PanelBaseTest, APanelHoldsOneWaitOverlayAtATime) {
    const Ref<Panel_Base> panel = Screen("Panel_New", 0);
    const Ref<Object> first = panel->ShowWaitMessage(true, false);
    const Ref<Object> second = panel->ShowWaitMessage(true, true);
    // No Step lies between the two calls, so the earlier overlay must be destroyed within the
    // second call.
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name(), "Panel_Wait(Clone)");
    // The second argument, true for this overlay, hides the indicator while the overlay itself
    // stays shown.
    EXPECT_FALSE(second->Get<Panel_Wait>()->_goIndicator->IsActiveSelf());
    EXPECT_TRUE(Panel_Wait::IsAnyShown());
    panel->ShowWaitMessage(false, false);
    EXPECT_FALSE(Panel_Wait::IsAnyShown());
}

TEST_F(PanelBaseTest, TheBackKeyClosesTheNewestPanelThroughItsOwnSteps) {
    const Ref<Panel_Base> lower = Screen("Panel_Lower", 0);
    const Ref<Panel_Base> upper = Screen("Panel_Upper", 0);
    KeyListener::GetClass()->AddPopupObj(lower->GetObject());
    KeyListener::GetClass()->AddPopupObj(upper->GetObject());
    // Adding a panel that is already listed must not move it to the top: the first back key still
    // closes `upper`, and the second closes `lower`.
    KeyListener::GetClass()->AddPopupObj(lower->GetObject());
    PressBack();
    Step();
    EXPECT_FALSE(upper);
    EXPECT_TRUE(lower);
    PressBack();
    Step();
    EXPECT_FALSE(lower);
}

TEST_F(PanelBaseTest, TheListSwitchesGiveBackWhatTheyWereSetToAndNoSortMeansTheFirst) {
    const Ref<Panel_Base> panel = Screen("Panel_Warehouse", 0);
    const auto toggles = [&panel](int count) {
        Refs<Toggle> made;
        for (int i = 0; i < count; ++i) made.push_back(Object::Create("toggle", panel->GetObject())->Add<Toggle>());
        return made;
    };
    // The list lengths match the stored settings below, four grades, three types and three roles,
    // and the eleven sort toggles match the size of CharSortFunc.
    panel->_toggleGrade = toggles(4);
    panel->_toggleType = toggles(3);
    panel->_toggleRole = toggles(3);
    panel->_toggleSort = toggles(11);
    panel->OnFilterSetChange();
    EXPECT_EQ(panel->GetToggleInfo().Sort, 0);

    const CharToggleInfo stored{.Grade = {true, false, true, false},
                                .Type = {false, true, true},
                                .Role = {true, true, false},
                                .Mat = false,
                                .Sort = 4,
                                .SortOrder = -1};
    panel->SetToggleInfo(stored);
    // No frame has run since the toggles were made, so the choice is read from StartsActive, the
    // state they will start with.
    EXPECT_TRUE(panel->_toggleSort[4]->StartsActive);
    EXPECT_FALSE(panel->_toggleSort[0]->StartsActive);
    // The sort toggle is switched on by hand before reading back, as StartsActive alone has not
    // yet taken effect.
    panel->_toggleSort[4]->Set(true, false);
    const CharToggleInfo read = panel->GetToggleInfo();
    EXPECT_EQ(read.Grade, stored.Grade);
    EXPECT_EQ(read.Type, stored.Type);
    EXPECT_EQ(read.Role, stored.Role);
    EXPECT_EQ(read.Sort, 4);
    EXPECT_EQ(read.SortOrder, -1);
    EXPECT_EQ(Panel_Base::CharSortFunc().size(), 11u);
}

}  // namespace
}  // namespace corvane
