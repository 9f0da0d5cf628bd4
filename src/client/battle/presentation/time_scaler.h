// The one owner of timed changes of the game's time scale: slow motion while a blow lands, held for a while and then
// restored to the player's battle speed at once or along a ramp; also a pause and its resume. It lives across scenes,
// so leaving the battle cancels a change that is still running.
#pragma once

#include "client/app/singleton.h"

namespace corvane {

class TimeScaler : public SingleTon<TimeScaler> {
public:
    // The slowest a timed change goes.
    static constexpr float kFloor = 0.01f;

    void Set(float timeScale);
    void Set_AtDefalut();
    void Set_ForDuration(float timeScale, float duration);
    void Set_ForDuration_Slowly(float timeScale, float duration, float returnDuration);
    void Set_ForDurationUnScale(float timeScale, float duration);
    void Pause();
    void Resume();
    // Restores the battle speed at the end of this frame and ends the running change.
    Routine coOneFrame();
    // The battle is left: a running change ends without touching the next scene's time scale.
    void CancelTimedChange();

    bool IsPause() const { return _isPause; }
    bool IsRunning() const { return _timeScalering; }
    // The player's chosen battle speed.
    static float BattleSpeed();

private:
    // Returns the floored factor, or a negative number when a change is running already.
    float BeginTimedChange(float timeScale);
    void FinishTimedChange();
    Routine Set_AtDefault_AfterDuration(float duration, bool unscaled);
    Routine Set_AtDefault_AfterDuration_Slowly(float timeScale, float duration, float returnDuration);

    bool _isPause = false;
    float _timeScaleAfterResume = 1;
    bool _timeScalering = false;
};

// Runs the same hold and ramp on its own, in real time, for the objects that carry it.
class TimeScalerAnim : public Component {
public:
    static void Describe(Binder<TimeScalerAnim>& b);
    void Set_ForDuration_Slowly(float timeScale, float duration, float returnDuration);

    float _timeScale = 1;
    float _duration = 0;
    float _returnDuraion = 0;

private:
    Routine Ramp(float timeScale, float duration, float returnDuration);
};

}  // namespace corvane
