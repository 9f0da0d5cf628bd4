// The extended button through real touches: which lists a click, a press and a hold run, the one sound they make, and
// how disabling and greying change the look of what is on it.
#include <gmock/gmock.h>

#include "client/ui/extend_button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Puts the caption, the icon and the button on one panel object and lets each test act on it
// through touches or direct calls. Callbacks append their word to one shared string, so a test can
// check the order of the calls as well as their number. Sounds are counted apart, through the
// static click hook. The constructor steps one frame at the end, so the button is running before
// the first touch.
class ExtendButtonTest : public WidgetTest {
protected:
    ExtendButtonTest() {
        Button::ClickSound() = Unowned([this] { ++sounds; });
        const Ref<Object> object = MakeBox(MakePanel("Panel_Buttons", 1), {0, 0}, {300, 120})->GetObject();
        label = Object::Create("lblCaption", object)->Add<Label>();
        label->SetText("Repair");
        label->SetColor(Color{0.5f, 0.9f, 1, 1});
        picture = Object::Create("texIcon", object)->Add<Picture>();
        button = object->Add<UIExtendButton>();
        button->Click.Add(Unowned([this] { lists += "click "; }));
        button->onClickDisabled.Add(Unowned([this] { lists += "disabled "; }));
        button->onRelease.Add(Unowned([this] { lists += "release "; }));
        Step();
    }
    // The hook is static and its callback captures this fixture, so left in place it would outlive
    // the object it counts into.
    ~ExtendButtonTest() override { Button::ClickSound() = nullptr; }

    Ref<UIExtendButton> button;
    Ref<Label> label;
    Ref<Picture> picture;
    std::string lists;
    int sounds = 0;
};

TEST_F(ExtendButtonTest, AnOnClickEnabledButtonActsOnlyWhileDisabled) {
    button->triggerType = ButtonTrigger::OnClickEnabled;
    Tap({0, 0});
    EXPECT_EQ(lists, "");
    EXPECT_EQ(sounds, 0);
    button->SetEnabled(false);
    EXPECT_EQ(button->State(), ButtonState::Disabled) << "it looks disabled though it takes the click";
    Tap({0, 0});
    EXPECT_EQ(lists, "disabled ");
    EXPECT_EQ(sounds, 1);
}

TEST_F(ExtendButtonTest, APressSoundIsNotFollowedByAClickSound) {
    button->onPress.Add(Unowned([this] { lists += "press "; }));
    Tap({0, 0});
    EXPECT_EQ(lists, "press release click ");
    // Press and click could each sound, so a second sound would show here as 2.
    EXPECT_EQ(sounds, 1);
}

TEST_F(ExtendButtonTest, ADisabledButtonTakesNoClick) {
    button->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(lists, "");
}

TEST_F(ExtendButtonTest, HoldingRepeatsAtOnceThenAfterTheDelayThenEverFaster) {
    button->triggerType = ButtonTrigger::OnPress;
    std::vector<uint64_t> frames;
    button->onContinuePress.Add(Unowned([&frames] { frames.push_back(Time::Frame()); }));
    Input::QueuePress(ScreenPoint({0, 0}));
    RunFor(1.5f);
    Input::QueueRelease(ScreenPoint({0, 0}));
    Step();
    // The checks below read up to frames[3], so a shorter list has to end the test here.
    ASSERT_GE(frames.size(), 4u);
    // Frame numbers times the frame length give seconds: the second call comes about 0.3 after the
    // first.
    EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]) * kFrame, 0.3, 0.05);
    EXPECT_LT(frames[3] - frames[2], frames[1] - frames[0]);
    const size_t held = frames.size();
    Step(30);
    EXPECT_EQ(frames.size(), held) << "letting go ends the repeat";
}

TEST_F(ExtendButtonTest, DisablingGreysSpritesAndLabelsAndSetGrayGreysPicturesToo) {
    const Color authored = label->GetColor();
    button->SetEnabled(false);
    EXPECT_EQ(button->GetObject()->Get<Image>()->Grey, 1);
    // Disabling leaves the picture alone; only SetGray below reaches it, and the button still
    // counts as enabled then.
    EXPECT_EQ(picture->Grey, 0);
    EXPECT_EQ(label->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    button->SetEnabled(true);
    // The authored colour has to come back exactly, so greying must not lose it.
    EXPECT_EQ(label->GetColor(), authored);
    button->SetGray(true);
    EXPECT_EQ(picture->Grey, 1);
    EXPECT_TRUE(button->IsEnabled());
}

}  // namespace
}  // namespace corvane
