/*
 * Plays a user's hand on the widgets: a test builds a control on a panel, queues presses, moves,
 * keys or text, and runs a frame with Step() so that the control takes them in. RunFor() lets time
 * pass for tweens, the typewriter and tooltips. Callbacks write into locals of the test, which
 * shows both what a control reports and when it keeps quiet. Positions are measured from the
 * middle of the screen, with y pointing up.
 */
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/tooltip.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/input/ui_camera.h"
#include "widget_test.h"

namespace corvane {
namespace {

// Gives each test a panel of its own at depth 0 to build on, and a short way to put a label under
// a parent.
class ControlsTest : public WidgetTest {
protected:
    Ref<Label> AddLabel(const Ref<Object>& parent, std::string_view text) {
        const Ref<Label> label = Object::Create("label", parent)->Add<Label>();
        label->SetText(text);
        return label;
    }

    Ref<Object> screen = MakePanel("screen", 0);
};

TEST_F(ControlsTest, ASliderSnapsToItsStepsAndFollowsTheFinger) {
    const Ref<Image> track = MakeBox(screen, {0, 0}, {400, 40});
    const Ref<Image> fill = MakeBox(track->GetObject(), {0, 0}, {400, 40});
    fill->Type = ImageType::Filled;
    const Ref<Object> thumb = Object::Create("thumb", track->GetObject());
    const Ref<Slider> slider = track->GetObject()->Add<Slider>();
    slider->Foreground = fill;
    slider->Thumb = thumb;
    // Five steps are five places, 0, 0.25, 0.5, 0.75 and 1, with four gaps between them.
    slider->Steps = 5;
    std::vector<float> heard;
    slider->Changed = Unowned([&heard](float value) { heard.push_back(value); });
    // Called once the fill, the thumb and the steps are in place, so that the slider starts out
    // with them.
    slider->OnCreate();
    Step();

    // 0.6 of four gaps is 2.4, which rounds to the second step, 0.5. The false keeps Changed
    // silent.
    slider->SetValue(0.6f, false);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.5f);
    EXPECT_THAT(heard, testing::IsEmpty());

    // The track runs from -200 to 200, so 180 lies at 380 / 400 = 0.95 and snaps to 1. The move to
    // -120 lies at 80 / 400 = 0.2 and snaps to 0.25.
    Input::QueuePress(ScreenPoint({180, 0}));
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Input::QueueMove(ScreenPoint({-120, 0}));
    Step();
    Input::QueueRelease(ScreenPoint({-120, 0}));
    Step();
    // The release at the place of the last move changes no value, so it adds no third report. The
    // thumb sits at the snapped value and not under the finger: -200 + 0.25 * 400 = -100.
    EXPECT_THAT(heard, testing::ElementsAre(1.0f, 0.25f));
    EXPECT_NEAR(thumb->LocalPosition().x, -100, 0.01f);
}

TEST_F(ControlsTest, TweensEaseOnTheStepsOfTheClockAndReportTheirEnd) {
    const Ref<Image> box = MakeBox(screen, {0, 0}, {100, 100});
    box->SetAlpha(0);
    int finished = 0;
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(box->GetObject(), 0.5f, 1);
    fade->Completed = Unowned([&finished] { ++finished; });
    // Half of the 0.5 seconds brings the alpha to about a half; the tolerance leaves room for the
    // length of a frame.
    RunFor(0.25f);
    EXPECT_NEAR(box->Alpha(), 0.5f, 0.05f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(box->Alpha(), 1);
    EXPECT_EQ(finished, 1);

    // The same tween runs back to where it began, and 0.6 seconds covers its whole 0.5.
    fade->PlayReverse();
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(box->Alpha(), 0);

    const Ref<TweenScale> pop = TweenScale::Begin(box->GetObject(), 0.2f, Vec3(2));
    pop->Easing = Curve(Ease::OutBack);
    RunFor(0.15f);
    EXPECT_GT(box->GetObject()->LocalScale().x, 2) << "the back easing overshoots";
    // 0.25 seconds in all is past the tween's 0.2, and the scale must then be exactly the target,
    // with nothing left of the overshoot.
    RunFor(0.1f);
    EXPECT_EQ(box->GetObject()->LocalScale(), Vec3(2));
}

TEST_F(ControlsTest, ATypewriterWritesOutAndCanBeSkipped) {
    const Ref<Label> line = AddLabel(screen, "Go. Now");
    const Ref<Typewriter> writer = line->GetObject()->Add<Typewriter>();
    writer->CharactersPerSecond = 10;
    writer->SentencePause = 0.5f;
    int finished = 0;
    writer->Finished.Add(Unowned([&finished] { ++finished; }));
    // Ten characters a second write "Go." in 0.3 seconds. The pause of 0.5 then lasts until about
    // 0.8, so the check at 0.7 still finds three characters and the one at 1.1 finds more.
    RunFor(0.3f);
    EXPECT_EQ(line->VisibleCharacters, 3);
    RunFor(0.4f);
    EXPECT_EQ(line->VisibleCharacters, 3) << "it pauses after the sentence";
    RunFor(0.4f);
    EXPECT_GT(line->VisibleCharacters, 3);

    // A new text starts the writing over without a call to the writer. The first line had not
    // reached its last letter, so the single Finished counted below comes from Finish(). A count
    // of -1 means that the whole text shows.
    line->SetText("Another line");
    Step();
    EXPECT_TRUE(writer->IsWriting());
    writer->Finish();
    EXPECT_EQ(line->VisibleCharacters, -1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ControlsTest, ATextInputTakesTypingUpToItsLimit) {
    const Ref<Image> field = MakeBox(screen, {0, 0}, {500, 60});
    AddLabel(field->GetObject(), "");
    const Ref<TextInput> input = field->GetObject()->Add<TextInput>();
    input->MaxLength = 5;
    input->Placeholder = "name";
    int submitted = 0;
    input->Submit.Add(Unowned([&submitted] { ++submitted; }));
    input->OnCreate();
    Step();
    EXPECT_EQ(input->Shown->Text(), "name");
    input->SetPlaceholder("call sign");
    EXPECT_EQ(input->Shown->Text(), "call sign") << "a new placeholder shows at once";

    Tap({0, 0});
    EXPECT_TRUE(input->IsSelected());
    EXPECT_TRUE(UICamera::HasFocus());
    Input::QueueText("한국 ab[cd");
    Step();
    EXPECT_EQ(input->Value(), "한국 ab") << "five characters, Hangul counted as one each";
    EXPECT_EQ(input->Shown->PlainText(), "한국 ab");

    // Down and up fall on separate frames and together take away one character, the "b". Enter
    // then submits and leaves the value as it is.
    Input::QueueKey(Key::Backspace, true);
    Step();
    Input::QueueKey(Key::Backspace, false);
    Step();
    Input::QueueKey(Key::Enter, true);
    Step();
    EXPECT_EQ(input->Value(), "한국 a");
    EXPECT_EQ(submitted, 1);

    Tap({0, 400});
    EXPECT_FALSE(input->IsSelected()) << "a touch elsewhere ends the typing";

    // An account's id takes digits alone.
    input->Kind = InputKind::Digits;
    // Zero means no limit here: four digits get through.
    input->MaxLength = 0;
    input->SetValue("");
    // The touch elsewhere ended the typing, so the field has to be tapped again before it takes
    // text.
    Tap({0, 0});
    Input::QueueText("-12a.3 4");
    Step();
    EXPECT_EQ(input->Value(), "1234");
}

TEST_F(ControlsTest, ADropDownOpensAboveEverythingAndReportsThePick) {
    const Ref<Image> control = MakeBox(screen, {0, 100}, {300, 60});
    AddLabel(control->GetObject(), "");
    const Ref<DropDown> choice = control->GetObject()->Add<DropDown>();
    choice->Items = {"Low", "Mid", "High"};
    choice->ItemHeight = 50;
    int changes = 0;
    choice->Change.Add(Unowned([&changes] { ++changes; }));
    // This button lies where the list will open, on a panel of greater depth. If the tap on the
    // list went through to it, clicks would not stay at 0.
    MakeButton(MakePanel("other", 3), {0, -50});
    Step();
    EXPECT_EQ(choice->Value(), "Low");

    Tap({0, 100});
    ASSERT_TRUE(choice->IsOpen());
    // The list's last row lies over the button of a higher panel, and still wins.
    Tap({0, 100 - 30 - 8 - 125});
    // The tap fell at y = -63. The control's lower edge is at 100 - 30 = 70, and 125 is two and a
    // half rows of 50, the middle of the third row, "High".
    EXPECT_FALSE(choice->IsOpen());
    EXPECT_EQ(choice->Value(), "High");
    EXPECT_EQ(choice->Index(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);

    Tap({0, 100});
    Tap({500, 400});
    EXPECT_FALSE(choice->IsOpen()) << "a touch outside closes it";
    EXPECT_EQ(changes, 1);

    choice->ClearItems();
    choice->AddItem("Rook", 7);
    // The data comes back as std::any, so the cast below has to name the very type stored, int.
    choice->AddItem("Wren", 9);
    choice->SetIndex(1, false);
    EXPECT_EQ(std::any_cast<int>(choice->CurrentData()), 9);
    // A value that is not among the items leaves none chosen, and so no data, rather than keeping
    // that of "Wren".
    choice->SetValue("Nobody", false);
    EXPECT_FALSE(choice->CurrentData().has_value());
}

TEST_F(ControlsTest, ATooltipShowsBesideWhatThePointerRestsOn) {
    const Ref<Image> icon = MakeBox(screen, {0, 0}, {80, 80});
    icon->GetObject()->Add<TooltipText>()->Text = "Power";
    Step();
    Input::QueueMove(ScreenPoint({0, 0}));
    // The pointer has to rest for kTooltipSeconds; the tenth more makes sure that the wait is
    // over.
    RunFor(UICamera::kTooltipSeconds + 0.1f);
    ASSERT_TRUE(Tooltip::IsShown());
    EXPECT_EQ(Tooltip::Instance()->Text->Text(), "Power");
    // The icon's top edge is at 40, so the tooltip stands above it and does not cover it. Moving
    // off the icon hides it within one frame, with no wait.
    EXPECT_GT(Tooltip::Instance()->GetObject()->LocalPosition().y, 40);
    Input::QueueMove(ScreenPoint({400, 0}));
    Step();
    EXPECT_FALSE(Tooltip::IsShown());
}

TEST_F(ControlsTest, ATooltipWithoutTextShowsNoBox) {
    const Ref<Image> icon = MakeBox(screen, {0, 0}, {80, 80});
    icon->GetObject()->Add<TooltipText>();
    Step();
    Input::QueueMove(ScreenPoint({0, 0}));
    // As long a rest as in the test before, so that the missing box is due to the missing text and
    // not to a short wait.
    RunFor(UICamera::kTooltipSeconds + 0.1f);
    EXPECT_FALSE(Tooltip::IsShown());
}

}  // namespace
}  // namespace corvane
