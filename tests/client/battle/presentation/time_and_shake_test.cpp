// Slow motion, pauses and camera shakes on a stepped clock.
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/battle/presentation/camera_shake.h"
#include "client/battle/presentation/time_scaler.h"
#include "engine_test.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

// Steps a simulated clock frame by frame and checks how the time scaler and camera shakes change
// over time and what they leave behind. The first fixture sets a battle speed of 1.25, starts
// timed changes or pauses, and reads the global scale back while recording each announced scale
// change. The second puts one or more shakes on a single camera and counts their end callbacks.
// Timed slowdowns run in game time, so the lower the factor, the longer they last in real seconds.
class TimeScalerTest : public EngineTest, public Listener {
protected:
    TimeScalerTest() {
        GameOption::BattleSpeed = 1;  // 1.25
        Handler::RegListner(this, eType::ChangedTimeScale);
    }
    ~TimeScalerTest() override {
        // The battle speed and time scale are static and outlive the fixture, so both are put back
        // for the next test. Unregistering first also keeps the reset out of the record.
        Handler::RemoveListner(this);
        Time::SetScale(1);
        GameOption::BattleSpeed = 0;
    }
    void OnEvent(Msg::Base& msg) override {
        announced.push_back(static_cast<Msg::ChangedTimeScale&>(msg).indexTimeScale);
    }

    // Steps until the scale comes back, counting the real seconds that took.
    float RealSecondsUntilRestored() {
        int frames = 0;
        // The frame limit makes a scale that never comes back fail the expectations instead of
        // looping forever.
        while (scaler->IsRunning() && frames < 2000) {
            Step();
            ++frames;
        }
        return frames * kFrame;
    }

    Ref<TimeScaler> scaler = TimeScaler::Instance();
    std::vector<int> announced;
};

TEST_F(TimeScalerTest, SlowMotionHoldsInGameTimeThenRampsBackToTheBattleSpeed) {
    scaler->Set_ForDuration_Slowly(0.2f, 0.5f, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    // Half a second of game time at a fifth of the speed is two and a half real seconds.
    RunFor(2.4f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    // About 2.7 real seconds at 0.2 make 0.54 game seconds, past the 0.5 hold, so the ramp is
    // under way.
    RunFor(0.3f);
    EXPECT_GT(Time::Scale(), 0.2f);
    EXPECT_LT(Time::Scale(), 1.25f);
    RealSecondsUntilRestored();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.25f);
    EXPECT_GT(announced.size(), 10u);
    EXPECT_TRUE(std::ranges::all_of(announced, [](int index) { return index == -1; }));
}

TEST_F(TimeScalerTest, ASecondRequestWhileOneRunsChangesNothing) {
    scaler->Set_ForDuration(0.5f, 0.25f);
    scaler->Set_ForDuration(0.1f, 10);
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
    // 0.25 game seconds at half speed take 0.5 real seconds. The two frames of tolerance cover the
    // step already taken, which the count leaves out.
    EXPECT_NEAR(RealSecondsUntilRestored(), 0.5f, 2 * kFrame);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.25f);
}

TEST_F(TimeScalerTest, AFactorOfZeroOrLessSlowsButNeverStops) {
    scaler->Set_ForDuration(-3, 0.001f);
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), TimeScaler::kFloor);
}

TEST_F(TimeScalerTest, ASecondPauseStillResumesToTheScaleBeforeTheFirst) {
    scaler->Resume();  // without a pause: nothing
    Time::SetScale(1.5f);
    Step();
    scaler->Pause();
    Step();
    // If this pause saved the scale again, it would store the paused one, and Resume would bring
    // that back instead of 1.5.
    scaler->Pause();
    scaler->Resume();
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.5f);
}

TEST_F(TimeScalerTest, LeavingTheBattleCancelsARunningChange) {
    scaler->Set_ForDuration(0.3f, 1);
    Step();
    scaler->CancelTimedChange();
    Time::SetScale(1);  // the next scene's own speed
    // One game second at 0.3 lasts about 3.3 real seconds, so a change still running would have
    // put back 1.25 by now.
    RunFor(5);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(scaler->IsRunning());
}

class CameraShakeTest : public EngineTest {
protected:
    Ref<CameraShake> ShakeFor(float seconds, int& ended) {
        const Ref<CameraShake> shake = camera->Add<CameraShake>();
        shake->Shake(seconds, 0.5f, 1);
        // The counter is captured by reference, so it must outlive the shake.
        shake->callbackEnd = Unowned([&ended] { ++ended; });
        return shake;
    }
    Ref<Object> camera = Object::Create("camera");
};

TEST_F(CameraShakeTest, OverlappingShakesReturnTheCameraToItsRestWhenTheLastEnds) {
    camera->SetLocalPosition({3, 4, -10});
    int first = 0, second = 0;
    ShakeFor(0.3f, first);
    RunFor(0.1f);
    EXPECT_NE(camera->LocalPosition(), Vec3(3, 4, -10));
    ShakeFor(0.5f, second);  // begins while the camera is displaced
    // At 0.45 seconds the 0.3 second shake is over, while the second, begun at 0.1, runs until
    // 0.6.
    RunFor(0.35f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(CameraShake::RunningOn(*camera), 1);
    RunFor(0.5f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(camera->LocalPosition(), Vec3(3, 4, -10));
    EXPECT_EQ(CameraShake::RunningOn(*camera), 0);
    EXPECT_FALSE(camera->Get<CameraShake>());
}

TEST_F(CameraShakeTest, AShakeOfNoTimeEndsOnTheNextFrameAndAResetEndsWithoutTheEndAction) {
    int ended = 0;
    ShakeFor(0, ended);
    Step();
    EXPECT_EQ(ended, 1);
    int reset = 0;
    const Ref<CameraShake> shake = ShakeFor(5, reset);
    Step(3);
    shake->ResetPositonDestroy();
    Step();
    EXPECT_EQ(reset, 0);
    EXPECT_EQ(camera->LocalPosition(), Vec3(0));
}

TEST_F(CameraShakeTest, ADecreaseFactorOfTwoHalvesTheShake) {
    int ended = 0;
    camera->Add<CameraShake>()->Shake(1, 0.5f, 2);
    camera->Get<CameraShake>()->callbackEnd = Unowned([&ended] { ++ended; });
    RunFor(0.45f);
    EXPECT_EQ(ended, 0);
    // A duration of 1 divided by the factor 2 gives 0.5 seconds, which the checks at 0.45 and 0.55
    // enclose.
    RunFor(0.1f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace corvane
