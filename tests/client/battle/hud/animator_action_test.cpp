/*
 * Checks that a battle transition screen reports its end once, when its animation has run. The
 * helper builds a screen with a single default clip of a chosen length and counts the two end
 * callbacks, which the tests read after letting time pass.
 */
#include "client/battle/hud/animator_action.h"

#include "engine_test.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator.h"

namespace corvane {
namespace {

class AnimatorActionTest : public EngineTest {
protected:
    // A transition screen whose animation lasts `length` seconds.
    Ref<AnimatorAction> MakeScreen(eBattleLoadingType type, float length) {
        const Ref<Object> screen = Object::Create("screen");
        // The animator sits on a child and is never handed to the action, which has to find it.
        const Ref<Animator> animator = Object::Create("stage", screen)->Add<Animator>();
        animator->SetClips(AnimationSet::Parse(
            Format(R"(<Animations default="shut"><Clip name="shut" length="{0}"/></Animations>)", length)));
        const Ref<AnimatorAction> action = screen->Add<AnimatorAction>();
        action->SetTransitionType(type);
        action->SetEndAction(Unowned([this] { ++ended; }));
        action->onFinished.AddOnce(Unowned([this] { ++finished; }));
        return action;
    }

    int ended = 0;
    int finished = 0;
};

TEST_F(AnimatorActionTest, AScreenEndsOnceAfterItsAnimationInRealTimeAndFindsItsAnimatorItself) {
    const Ref<AnimatorAction> screen = MakeScreen(eBattleLoadingType::LobbyOutScreen, 0.5f);
    // A battle left at high speed, or paused, must neither rush nor stall the way out.
    Time::SetScale(3);
    // At scale 3 this is 1.2 seconds of game time, well past the 0.5 second clip, so a screen on
    // the game's clock would already have ended.
    RunFor(0.4f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(screen->_animator);
    RunFor(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(finished, 1);
    RunFor(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorActionTest, TheScreenIntoABattleWithNothingToReadyPlaysStraightOn) {
    const Ref<AnimatorAction> screen = MakeScreen(eBattleLoadingType::BattleInScreen, 0.5f);
    RunFor(0.6f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(screen->_animator->Speed, 1);
}

}  // namespace
}  // namespace corvane
