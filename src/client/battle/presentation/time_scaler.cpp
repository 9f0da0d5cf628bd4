/*
 * Changes the engine's time scale for a while and brings it back to the battle speed. In
 * TimeScaler a timed change begins in BeginTimedChange, is counted down by a routine and ends in
 * FinishTimedChange; _timeScalering is held in between, and a request made meanwhile is dropped,
 * not queued. TimeScalerAnim writes the same scale without that flag and shares only the pause.
 */
#include "client/battle/presentation/time_scaler.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/battle/flow/battle_manager.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(TimeScalerAnim);

namespace {

void SetSlowMotionFactor(float factor) {
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->DefalutTimeScale = factor;
}

void AnnounceScale() {
    Handler::Broadcast(Msg::ChangedTimeScale{.indexTimeScale = -1});
}

}  // namespace

// An option outside the table is pulled to its nearest end: -1 reads entry 0 and 7 reads entry 3.
float TimeScaler::BattleSpeed() {
    return Common::GameSpeedArray[std::clamp(GameOption::BattleSpeed, 0, 3)];
}

void TimeScaler::Set(float timeScale) {
    Time::SetScale(timeScale);
}

void TimeScaler::Set_AtDefalut() {
    Time::SetScale(BattleSpeed());
}

// The factor is at least 0.01, so a negative result can only mean refusal. Callers start their
// routine after this returns, because it stops the routines already running.
float TimeScaler::BeginTimedChange(float timeScale) {
    if (_timeScalering) return -1;
    const float factor = std::max(kFloor, timeScale);
    _timeScalering = true;
    Time::SetScale(factor);
    SetSlowMotionFactor(factor);
    AnnounceScale();
    StopAllRoutines();
    return factor;
}

// The scale is restored before it is announced, so listeners can read the final value. The flag is
// cleared last, so a change requested during these steps is refused.
void TimeScaler::FinishTimedChange() {
    Set_AtDefalut();
    AnnounceScale();
    SetSlowMotionFactor(1);
    _timeScalering = false;
}

void TimeScaler::Set_ForDuration(float timeScale, float duration) {
    if (BeginTimedChange(timeScale) < 0) return;
    StartRoutine(Set_AtDefault_AfterDuration(duration, false));
}

void TimeScaler::Set_ForDurationUnScale(float timeScale, float duration) {
    if (BeginTimedChange(timeScale) < 0) return;
    StartRoutine(Set_AtDefault_AfterDuration(duration, true));
}

void TimeScaler::Set_ForDuration_Slowly(float timeScale, float duration, float returnDuration) {
    const float factor = BeginTimedChange(timeScale);
    if (factor < 0) return;
    StartRoutine(Set_AtDefault_AfterDuration_Slowly(factor, duration, returnDuration));
}

// Scaled counting stretches the hold: at a scale of 0.5 a duration of 1 lasts about 2 real
// seconds, while unscaled it lasts about 1.
Routine TimeScaler::Set_AtDefault_AfterDuration(float duration, bool unscaled) {
    float elapsed = 0;
    while (true) {
        // Real time runs on during a pause; counting it would end the hold and unfreeze the game.
        if (!_isPause) {
            elapsed += unscaled ? Time::RealDelta() : Time::Delta();
            if (elapsed > duration) break;
        }
        co_await NextFrame();
    }
    FinishTimedChange();
}

Routine TimeScaler::Set_AtDefault_AfterDuration_Slowly(float timeScale, float duration, float returnDuration) {
    float elapsed = 0;
    while (true) {
        if (!_isPause) {
            elapsed += Time::Delta();
            if (elapsed > duration) break;
        }
        co_await NextFrame();
    }
    // The ramp begins in the frame in which the hold ended, and counts that frame once more.
    elapsed = 0;
    while (true) {
        if (!_isPause) {
            elapsed += Time::Delta();
            if (elapsed > returnDuration) break;
            const float share = returnDuration > 0 ? std::min(1.0f, elapsed / returnDuration) : 1;
            // From 0.2 to a battle speed of 1, half of the ramp gives 0.2 + 0.8 * 0.5 = 0.6. The
            // battle speed is read anew each frame, so a change of the option takes effect during
            // the ramp.
            Time::SetScale(timeScale + (BattleSpeed() - timeScale) * share);
            AnnounceScale();
        }
        co_await NextFrame();
    }
    FinishTimedChange();
}

void TimeScaler::Pause() {
    // A second pause would remember the frozen scale and leave the game frozen on resume.
    if (_isPause) return;
    _isPause = true;
    _timeScaleAfterResume = Time::Scale();
    Time::SetScale(0);
}

// Without a pause before it, a resume would overwrite the current scale with a stale one.
void TimeScaler::Resume() {
    if (!_isPause) return;
    _isPause = false;
    Time::SetScale(_timeScaleAfterResume);
}

Routine TimeScaler::coOneFrame() {
    co_await EndOfFrame();
    Set_AtDefalut();
    _timeScalering = false;
}

// A stopped routine never reaches FinishTimedChange, so the flag must be cleared here or later
// timed changes would be refused.
void TimeScaler::CancelTimedChange() {
    StopAllRoutines();
    _timeScalering = false;
}

void TimeScalerAnim::Describe(Binder<TimeScalerAnim>& b) {
    b.OPTIONAL(_timeScale).OPTIONAL(_duration).OPTIONAL(_returnDuraion);
}

// A new call replaces the running one instead of being refused. The scale has no floor here; even
// 0 comes to an end, since Ramp counts real time.
void TimeScalerAnim::Set_ForDuration_Slowly(float timeScale, float duration, float returnDuration) {
    Time::SetScale(timeScale);
    StopAllRoutines();
    StartRoutine(Ramp(timeScale, duration, returnDuration));
}

Routine TimeScalerAnim::Ramp(float timeScale, float duration, float returnDuration) {
    const auto paused = [] {
        const Ref<TimeScaler> scaler = TimeScaler::GetInstance();
        return scaler && scaler->IsPause();
    };
    // While paused, the left side of the condition is true and the addition is not evaluated, so
    // the hold stands still.
    float elapsed = 0;
    while (paused() || (elapsed += Time::RealDelta()) <= duration) co_await NextFrame();
    elapsed = 0;
    while (true) {
        // Skipping the step also keeps the ramp from writing over the frozen scale.
        if (!paused()) {
            elapsed += Time::RealDelta();
            if (elapsed > returnDuration) break;
            const float share = returnDuration > 0 ? std::min(1.0f, elapsed / returnDuration) : 1;
            Time::SetScale(timeScale + (TimeScaler::BattleSpeed() - timeScale) * share);
        }
        co_await NextFrame();
    }
    Time::SetScale(TimeScaler::BattleSpeed());
}

}  // namespace corvane
