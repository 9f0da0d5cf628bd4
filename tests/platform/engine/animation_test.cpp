/*
 * Plays clips and tweens on a probe object by stepping the engine, and compares the notes their
 * events leave behind. A trigger is only a request: the state changes when the animator next
 * advances, so the tests step before they look. Noted hands out what was noted since it was last
 * asked, so each check covers only the steps before it. The last test evaluates curves alone,
 * without an engine.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/tween.h"
#include "probe.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Animation : public ProbeTest {
protected:
    Animation() {
        // The events of strike are listed out of order on purpose, since they must fire by time.
        // Strike names no successor and holds its end, flinch goes on to idle, and idle loops with
        // an event at the very end of its round.
        animator->SetClips(AnimationSet::Parse(R"(<Animations default="idle">
            <Clip name="idle" length="1" loop="true"><Event time="1" name="Count" int="1"/></Clip>
            <Clip name="flinch" length="0.1" next="idle"/>
            <Clip name="strike" length="1">
              <Track target="arm" property="offset" keys="0: 0 0 | 1: 10 0"/>
              <Event time="1" name="Note" text="event end"/>
              <Event time="0" name="Note" text="event begin"/>
              <Event time="0.5" name="Note" text="event hit"/>
            </Clip></Animations>)"));
    }

    const Ref<Probe> probe = Make("m");
    const Ref<Object> arm = Object::Create("arm", probe->GetObject());
    const Ref<Animator> animator = probe->GetObject()->Add<Animator>();
};

TEST_F(Animation, OneLongFrameCrossesEveryEventInOrderAndTheClipHoldsItsEnd) {
    animator->SetTrigger("strike");
    EXPECT_EQ(animator->CurrentState(), "idle");
    // One step of 5 seconds runs far past the single second of strike and must still fire all
    // three events, once each.
    Engine::Step(5);
    Step(2);
    EXPECT_THAT(Noted("event"), ElementsAre("m event begin", "m event hit", "m event end"));
    EXPECT_EQ(arm->LocalPosition().x, 10);
    EXPECT_GE(animator->NormalizedTime(), 1);

    animator->SetTrigger("idle");
    Engine::Step(3.5f);
    // 3.5 seconds of a loop of one second pass its end at 1, 2 and 3.
    EXPECT_EQ(probe->amount, 3);
    // Idle has no track for the arm, so leaving strike must put the offset back.
    EXPECT_EQ(arm->LocalPosition().x, 0);
}

TEST_F(Animation, ATriggerRestartsItsStateAtItsSpeedAndAManualStepFiresWhatItCrosses) {
    EXPECT_THAT(animator->FindClip("strike")->Events, SizeIs(3)) << "a clip's events are there to read before it plays";
    animator->Speed = 2;
    animator->SetTrigger("strike");
    Step();
    EXPECT_EQ(animator->CurrentState(), "strike");
    EXPECT_EQ(animator->Length(), 1);
    Engine::Step(0.3f);
    // The clip lasts one second, so normalized time equals seconds played. The frame that takes
    // the trigger already counts, and speed 2 doubles both steps.
    EXPECT_NEAR(animator->NormalizedTime(), 2 * (kFrame + 0.3f), 1e-4);
    EXPECT_THAT(Noted("event"), ElementsAre("m event begin", "m event hit"));

    // The state is already strike; triggering it again must start it over and fire the event at
    // time 0 a second time.
    animator->SetTrigger("strike");
    Step();
    EXPECT_LT(animator->NormalizedTime(), 0.1f);
    EXPECT_THAT(Noted("event"), ElementsAre("m event begin"));
    animator->Speed = 1;
    // Advance moves this animator alone by a second, without a step of the engine.
    animator->Advance(1);
    EXPECT_THAT(Noted("event"), ElementsAre("m event hit", "m event end"));
}

TEST_F(Animation, AClipIsSeenAtItsEndBeforeItsSuccessorBegins) {
    animator->SetTrigger("flinch");
    // The step is ten times the length of flinch, yet the rest is not passed on to idle; the last
    // pose can be seen for a frame.
    Engine::Step(1);
    EXPECT_EQ(animator->CurrentState(), "flinch");
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(Animation, AnEventMayAddEventsRestartOrDestroyItsAnimator) {
    Probe::reactions["m event begin"] = [&](Probe&) {
        // The event is added to the clip that is firing at this moment, and must still come in its
        // place, at 0.25 before the hit at 0.5.
        animator->CurrentClip()->AddEvent({{.name = "Note", .time = 0.25f, .text = "event added"}});
    };
    Probe::reactions["m event hit"] = [&](Probe&) {
        animator->SetTrigger("idle");
        // Advancing by nothing makes the animator take the trigger inside its own event. The outer
        // advance must then give up strike, so its end event does not follow.
        animator->Advance(0);
    };
    animator->SetTrigger("strike");
    Step();
    Engine::Step(2);
    EXPECT_THAT(Noted("event"), ElementsAre("m event begin", "m event added", "m event hit"));

    // The new table replaces both earlier reactions. The step crosses all events, but nothing may
    // fire once the first has destroyed the object with its animator.
    Probe::reactions = {{"m event begin", [](Probe& self) { self.GetObject()->DestroyNow(); }}};
    animator->SetTrigger("strike");
    Engine::Step(2);
    EXPECT_THAT(Noted("event"), ElementsAre("m event begin"));
}

TEST_F(Animation, ATweenEndsExactlyOnItsGoalAndSilentlyWithItsObject) {
    // OutBack shoots past its goal before it settles, so the exact 7 shows that the last update
    // sets the goal itself.
    Tween::MoveLocalX(arm, 7, 0.2f).SetEase(Ease::OutBack).OnComplete(probe->Bind([&] { probe->Note("done"); }));
    // The delay and the duration add up to 0.2 seconds, so both tweens are over within the 0.3
    // that are run.
    Tween::MoveLocalY(arm, 3, 0.1f).SetDelay(0.1f);
    RunFor(0.3f);
    EXPECT_EQ(arm->LocalPosition(), Vec3(7, 3, 0));
    EXPECT_THAT(Noted("done"), SizeIs(1));

    // With no duration, the first update is also the last; as it destroys the target, the
    // completion must not be called.
    Tween::Scale(arm, Vec3(0), 0).OnUpdate(probe->Bind([&](float) { arm->DestroyNow(); })).OnComplete(probe->Bind([&] {
        probe->Note("done");
    }));
    Step(2);
    EXPECT_THAT(Noted("done"), IsEmpty());
}

TEST(CurveSlopes, ASpanWithSlopesIsTheCubicThroughItsKeysAndOthersKeepTheirEasing) {
    using Key = Curve::Key;
    const Curve even({{.time = 0, .value = 0, .outSlope = 1.0f}, {.time = 1, .value = 1, .inSlope = 1.0f}});
    // With both slopes 0, a quarter of the span gives 3/16 - 2/64 = 0.15625 of the rise of 4. Time
    // 3 lies past the last key and holds its value.
    const Curve flat({{.time = 0, .value = 0, .outSlope = 0.0f}, {.time = 2, .value = 4, .inSlope = 0.0f}});
    // A slope at one end only is not enough for a cubic, so the easing of the second key applies:
    // 0.5 squared is 0.25.
    const Curve halfGiven(
        {Key{.time = 0, .value = 0, .outSlope = 1.0f}, Key{.time = 1, .value = 1, .ease = Ease::InQuad}});
    struct Case {
        const Curve& curve;
        float time, value;
    };
    for (const Case& c : {Case{even, 0.25f, 0.25f}, Case{even, 0.5f, 0.5f}, Case{flat, 0.5f, 4 * 0.15625f},
                          Case{flat, 1, 2}, Case{flat, 3, 4}, Case{halfGiven, 0.5f, 0.25f}}) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;
    }
}

}  // namespace
}  // namespace corvane
