// Numbers and bars that move to their value: what they show on the way and at the end.
#include <gmock/gmock.h>

#include "client/ui/number_animations.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Starts count, number and bar animations on widgets made on the spot, stops at chosen times and
// reads the label text, the bar value and the number of callbacks. The run times are a little
// longer than the animations, so the final state is checked exactly, while the checks on the way
// only ask for a range. StatUpValue is a static hook and has to be cleared by the test that sets
// it.
class NumberAnimationsTest : public WidgetTest {
protected:
    Ref<Label> MakeLabel(std::string text = "") {
        const Ref<Label> label = Object::Create("lbl", root->GetObject())->Add<Label>();
        label->SetPlainText(text);
        return label;
    }
    Ref<ProgressBar> MakeBar() {
        return MakeBox(root->GetObject(), {0, 0}, {300, 20})->GetObject()->Add<ProgressBar>();
    }
};

TEST_F(NumberAnimationsTest, ACountBackwardsRoundsUpAndQueuedTargetsRunInTurnThenCallBackOnce) {
    const Ref<Label> label = MakeLabel("0");
    const Ref<TweenCount> count = TweenCount::Begin(label->GetObject(), 0.5f);
    count->forward = false;
    count->SetValue(1.2f);
    // The fraction is rounded towards the side the count comes from: 1.2 shows as 2 when counting
    // down and as 1 when counting up.
    EXPECT_EQ(label->Text(), "2");
    count->forward = true;
    count->SetValue(1.2f);
    EXPECT_EQ(label->Text(), "1");

    int done = 0;
    count->Init();
    count->OnCompleteHandler = Unowned([&done] { ++done; });
    count->AddCount(40);
    count->AddCount(100);
    // Both targets are queued before Reset starts the run.
    count->Reset();
    // Each target takes 0.5 seconds: at 0.6 the second is under way, at 1.2 both are over.
    RunFor(0.6f);
    EXPECT_GT(count->Value(), 40) << "the second target runs on from the first";
    EXPECT_EQ(done, 0);
    RunFor(0.6f);
    EXPECT_EQ(label->Text(), "100");
    EXPECT_EQ(done, 1);
}

TEST_F(NumberAnimationsTest, ARunningNumberEndsExactlyOnItsFinalValueInItsKindsWriting) {
    const Ref<IncreaseNumAnim> anim = Object::Create("stat", root->GetObject())->Add<IncreaseNumAnim>();
    anim->_numLb = MakeLabel();
    const Color authored = anim->_numLb->GetColor();
    int done = 0;
    // Start and end are equal, so nothing has to run, yet the callback must still come.
    anim->StartIncreaseNumAnim(5, 5, NumberLabelType::Hp, Unowned([&done] { ++done; }));
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(anim->_numLb->GetColor(), authored);

    struct Case {
        NumberLabelType type;
        float to;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{NumberLabelType::Cri, 12.5f, "12.5%"},
                                           {NumberLabelType::Hp, 12345.6f, "12,345"},
                                           {NumberLabelType::Ap, 3.25f, "3.25"},
                                           {NumberLabelType::Metal, 0, "0"}}) {
        // A target of 0 is approached from 10, because starting at 0 would leave nothing to run.
        anim->StartIncreaseNumAnim(c.to == 0 ? 10 : 0, c.to, c.type, nullptr);
        RunFor(1.2f);
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(anim->_numLb->Text(), c.shown);
    }
}

TEST_F(NumberAnimationsTest, ALevelBarPopsEachLevelAndShowsTheGainEvenIfItWasHidden) {
    TweenSliderCount::StatUpValue() = [](ACTOR_ATTR_TYPE type) { return type == ACTOR_ATTR_TYPE::CRI ? 0.015 : 12.0; };
    const Ref<ProgressBar> bar = MakeBar();
    TweenSliderCount::Labels labels{
        .use = MakeLabel("10"), .level = MakeLabel("3"), .dest = MakeLabel("9"), .upPoint = MakeLabel()};
    labels.upPoint->GetObject()->SetActive(false);
    int changes = 0;
    // The start value has to be on the component before Begin, which then runs from 3.2 to 5.5.
    bar->GetObject()->GetOrAdd<TweenSliderCount>()->currentValue = 3.2f;
    TweenSliderCount::Begin(bar, labels, 1, 5.5f, 3, ACTOR_ATTR_TYPE::CRI, Unowned([&changes] { ++changes; }));
    RunFor(1.2f);
    EXPECT_EQ(labels.level->Text(), "5");
    // The run passes 4 and 5, so two levels are gained and the bar ends at the remaining 0.5. The
    // gain shown is 2 * 0.015 = 0.03, written as +3%.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(labels.use->Text(), "12");
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4);
    EXPECT_TRUE(labels.upPoint->GetObject()->IsActiveSelf());
    EXPECT_EQ(labels.upPoint->Text(), "+3%");
    TweenSliderCount::StatUpValue() = nullptr;
}

TEST_F(NumberAnimationsTest, ABarSwitchedOffShowsItsTarget) {
    const Ref<ProgressBar> bar = MakeBar();
    TweenSlider::Begin(bar, 1.5f, 0.8f);
    Step(3);
    // Only three frames of the 1.5 seconds have run, so the target can only come from the
    // switching off.
    bar->GetObject()->SetActive(false);
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f);
}

}  // namespace
}  // namespace corvane
