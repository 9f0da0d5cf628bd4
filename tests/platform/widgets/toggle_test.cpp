/*
 * Checks how toggles start, exclude each other in a group, report changes and show their state.
 * Each toggle writes its name and new state into one shared list, so a test can check which
 * reports came and in what order. The settings are made before the first Step, in which the toggle
 * takes its starting state and reports it if told to. After that, taps or direct Set calls change
 * it.
 */
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/controls/label.h"
#include "widget_test.h"

namespace corvane {
namespace {

class ToggleTest : public WidgetTest {
protected:
    Ref<Toggle> MakeToggle(std::string name, Vec2 at, int group, bool startsActive, bool reportsStart) {
        const Ref<Image> box = MakeBox(screen, at, {100, 100});
        box->GetObject()->SetName(name);
        const Ref<Toggle> toggle = box->GetObject()->Add<Toggle>();
        toggle->Group = group;
        toggle->StartsActive = startsActive;
        toggle->ReportsInitialState = reportsStart;
        // The name is captured by value because the callback outlives this call; the reports go to
        // the fixture's list.
        toggle->Changed = Unowned([this, name](bool on) { reports.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    Ref<Object> screen = MakePanel("screen", 0);
    std::vector<std::string> reports;
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndReportsTheOneTurnedOffFirst) {
    const Ref<Toggle> a = MakeToggle("a", {-200, 0}, 1, true, false);
    const Ref<Toggle> b = MakeToggle("b", {0, 0}, 1, false, false);
    const Ref<Toggle> c = MakeToggle("c", {200, 0}, 1, false, false);
    Step();
    EXPECT_TRUE(a->IsOn());
    EXPECT_THAT(reports, testing::IsEmpty()) << "these take their starting state silently";
    // The toggle that started active is the group's active one although nothing was reported.
    EXPECT_EQ(Toggle::ActiveOf(1), a.Get());

    Tap({0, 0});
    // One tap yields two reports, and the toggle that goes off speaks first, so listeners never
    // hear of two being on at once.
    EXPECT_THAT(reports, testing::ElementsAre("a off", "b on"));
    EXPECT_FALSE(a->IsOn());

    reports.clear();
    Tap({0, 0});
    EXPECT_TRUE(b->IsOn()) << "the one that is on stays on when clicked";
    // With this set, a tap may turn off the toggle that is on, leaving the group with none and
    // ActiveOf with null.
    b->OptionalInGroup = true;
    Tap({0, 0});
    EXPECT_FALSE(b->IsOn());
    EXPECT_EQ(Toggle::ActiveOf(1), nullptr);

    reports.clear();
    // The second argument keeps Set quiet, but the group rule still holds: turning a on turns c
    // off, and neither reports it.
    c->Set(true, false);
    a->Set(true, false);
    EXPECT_THAT(reports, testing::IsEmpty());
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(c->IsOn());
}

TEST_F(ToggleTest, TheTemplateChoosesWhetherTheStartingStateIsReported) {
    // Group 0 ties toggles to nothing: this one and the setting both start on, and neither turns
    // the other off.
    MakeToggle("list", {-200, 0}, 0, true, true);
    MakeToggle("filter", {0, 0}, 0, false, true);
    const Ref<Toggle> setting = MakeToggle("setting", {200, 0}, 0, false, false);
    // An opener sets the state before Start; that choice stands.
    setting->Set(true, false);
    Step();
    // A toggle that reports its start does so for off as well as for on; the setting adds no line.
    EXPECT_THAT(reports, testing::ElementsAre("list on", "filter off"));
    EXPECT_TRUE(setting->IsOn());
}

TEST_F(ToggleTest, TheCheckmarkFollowsTheState) {
    const Ref<Toggle> toggle = MakeToggle("t", {0, 0}, 0, false, false);
    // The mark is handed over before the first Step, which has to hide it because the toggle
    // starts off.
    toggle->Checkmark = MakeBox(toggle->GetObject(), {0, 0}, {50, 50});
    Step();
    EXPECT_FALSE(toggle->Checkmark->IsEnabled());
    Tap({0, 0});
    EXPECT_TRUE(toggle->Checkmark->IsEnabled());
    EXPECT_THAT(reports, testing::ElementsAre("t on"));
}

// A check box's words stand beside its box: a tap on them ticks it when the toggle says its captions take touches.
TEST_F(ToggleTest, ATapOnACaptionBesideTheBoxReachesTheToggleThatTakesItsCaptionsTouches) {
    for (const bool captionTakesTouches : {false, true}) {
        const Ref<Toggle> toggle = MakeToggle("t", {0, 0}, 0, false, false);
        toggle->CaptionTakesTouches = captionTakesTouches;
        const Ref<Label> words = Object::Create("words", toggle->GetObject())->Add<Label>();
        // The words are 200 wide around x 160, so they cover 60 to 260. The box ends at 50, and
        // the tap at 160 can only land on the words.
        words->SetSize({200, 40});
        words->GetObject()->SetLocalPosition({160, 0, 0});
        words->SetText("I agree");
        Step();
        Tap({160, 0});
        EXPECT_EQ(toggle->IsOn(), captionTakesTouches);
        if (captionTakesTouches) {
            Tap({160, 0});
            EXPECT_FALSE(toggle->IsOn()) << "the words untick it as the box does";
        }
        // Removed at once, so that the next pass does not put its toggle on top of this one.
        toggle->GetObject()->DestroyNow();
    }
}

TEST_F(ToggleTest, AHeldToggleLightsAndADisabledOneGreysWithItsCaption) {
    const Ref<Toggle> toggle = MakeToggle("t", {0, 0}, 0, false, false);
    const Ref<Widget> look = toggle->GetObject()->Get<Widget>();
    const Ref<Image> caption = MakeBox(toggle->GetObject(), {0, 0}, {40, 20});
    caption->Grey = 0;
    Step();
    Input::QueuePress(ScreenPoint({0, 0}));
    Step();
    EXPECT_TRUE(look->Bright) << "held with the finger on it";
    // The box reaches only 50 from its centre, so 300 is well off it. The release there must not
    // switch the toggle, which is still off further down.
    Input::QueueMove(ScreenPoint({0, 300}));
    Step();
    EXPECT_FALSE(look->Bright) << "the finger slid off";
    Input::QueueRelease(ScreenPoint({0, 300}));
    Step();

    toggle->SetInteractable(false);
    // Read without a Step: greying takes effect within the call, on the toggle's own widget and on
    // the box under it.
    EXPECT_EQ(look->Grey, 1);
    EXPECT_EQ(caption->Grey, 1);
    Tap({0, 0});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(look->Bright) << "a press on a disabled toggle shows nothing";
    // Disabling also tints the widget, and enabling must bring the red channel back to 1.
    EXPECT_EQ(look->Shade.r, toggle->DisabledColor.r);
    toggle->SetInteractable(true);
    EXPECT_EQ(look->Grey, 0);
    EXPECT_EQ(caption->Grey, 0);
    EXPECT_EQ(look->Shade.r, 1);
}

}  // namespace
}  // namespace corvane
