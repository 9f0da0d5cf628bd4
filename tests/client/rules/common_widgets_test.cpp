#include <gtest/gtest.h>

#include "client/rules/account_fixture.h"
#include "engine_test.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class Host : public Component {};

class CommonFadesTest : public EngineTest {
protected:
    Ref<Host> host = Object::Create("Host")->Add<Host>();
    Ref<Label> label = Object::Create("Caption")->Add<Label>();
    int calls = 0;
    Callback<> count = Unowned([this] { ++calls; });
};

// A fade of 0.1 s at 60 frames a second: each frame's step sets the alpha at the time elapsed, half way after three,
// and the step that reaches the end sets it exactly; the one after ends the fade and runs the callback once.
TEST_F(CommonFadesTest, AFadeRunsAStepAFrameAndEndsExactly) {
    label->SetColor({0.2f, 0.4f, 0.6f, 1});
    host->StartRoutine(Common::Fade_Out_Text(label, 0.1f, false, count));
    Step(3);
    EXPECT_NEAR(label->Alpha(), 0.5f, 1e-5f);
    Step(5);
    EXPECT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(label->GetColor().g, 0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(label);  // it stays, at alpha 0
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonFadesTest, DestroyingFadesRemoveWhatTheyFaded) {
    host->StartRoutine(Common::Fade_Out_Text(label, 0.05f, true, count));
    Step(7);
    EXPECT_FALSE(label);
    EXPECT_EQ(calls, 1);

    const Ref<SpriteRenderer> sprite = Object::Create("Spark")->Add<SpriteRenderer>();
    host->StartRoutine(Common::Fade_Out_Image(sprite, 0.05f, true));
    Step(7);
    EXPECT_FALSE(sprite);

    const Ref<Picture> picture = Object::Create("Backdrop")->Add<Picture>();
    host->StartRoutine(Common::Fade_Out_Image(picture, 0.05f, true, count));
    Step(7);
    EXPECT_TRUE(picture);  // a texture stays; only the callback runs
    EXPECT_EQ(calls, 2);
    host->StartRoutine(Common::Fade_In_Image(picture, 0.05f));
    Step(7);
    EXPECT_EQ(picture->Alpha(), 1.0f);
}

TEST_F(CommonFadesTest, AFadeOfNoTimeChangesNothing) {
    label->SetColor({1, 1, 1, 0.5f});
    host->StartRoutine(Common::Fade_Out_Text(label, 0, false, count));
    EXPECT_EQ(label->Alpha(), 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonFadesTest, SpritesAndAnimatorsByName) {
    const Ref<Image> emblem = Object::Create("Emblem")->Add<Image>();
    EXPECT_EQ(Common::GetGradeSpriteName(emblem.Get(), 3, 5, true), "UI_Icon_CHA_");
    EXPECT_EQ(emblem->Art, nullptr);  // no bundle has that art
    EXPECT_EQ(Common::GetGradeSpriteName(nullptr, 0, 2, false), "UI_Icon_CHA_ShieldB_Big");

    const Ref<Animator> animator = host->GetObject()->Add<Animator>();
    animator->SetClips(AnimationSet::Parse(R"(<Animations default="idle">
        <Clip name="idle" length="1" loop="true"/><Clip name="victory" length="1"/></Animations>)"));
    EXPECT_TRUE(Common::IsAnimatorParameter(*animator, "victory"));
    EXPECT_FALSE(Common::IsAnimatorParameter(*animator, "Victory"));
}

class CommonLabelsTest : public testing_rules::AccountFixture {
protected:
};

TEST_F(CommonLabelsTest, ResourceAmountsTurnRedWhenShort) {
    const Ref<Label> label = Object::Create("Cost")->Add<Label>();
    account->Power = 1000;
    Common::SetResource(*label, 1234, CURRENCY_TYPE::POWER);
    EXPECT_EQ(label->Text(), Common::COLOR_RED + "1,234");
    Common::SetResource(*label, 1000, CURRENCY_TYPE::POWER);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "1,000");
    Common::SetResource(*label, -1, CURRENCY_TYPE::METAL);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "-1");
    Common::SetResource(*label, 5, CURRENCY_TYPE::CASH);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "5");
    Common::SetStringBuilder(*label, {"Lv. ", 12, std::string_view(), "/", 50});
    EXPECT_EQ(label->Text(), "Lv. 12/50");
    Engine::Reset();
}

}  // namespace
}  // namespace corvane
