// Tweens that a template can carry and a screen can play forwards and back, over the engine's tween:
//
//     <TweenAlpha from="0" to="1" duration="0.3" ease="OutQuad" playOnStart="true" finished="#0:Panel_X.OnShown"/>
//
// and the same in code: TweenScale::Begin(window, 0.25f, Vec3(1)).
#pragma once

#include "platform/engine/animation/easing.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/component.h"

namespace corvane {

NAMED_ENUM(TweenStyle, uint8_t, Once, Loop, PingPong);

class UITween : public Component {
public:
    static void Describe(Binder<UITween>& b);

    float Duration = 1;
    float Delay = 0;
    Curve Easing;
    TweenStyle Style = TweenStyle::Once;
    bool Unscaled = true;
    bool PlayOnStart = false;
    Action Finished;
    Callback<> Completed;

    // 0 at the start, 1 at the end, along the play's direction.
    float Factor() const { return _factor; }
    bool IsForward() const { return _forward; }
    bool IsPlaying() const;
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction, without playing.
    void ResetToBeginning();
    // Shows the given moment at once.
    void Sample(float factor, bool finished);
    void Stop();

    // Each kind shows an eased fraction; `finished` is set on the last one of a play.
    virtual void OnUpdate(float factor, bool finished) = 0;

    void Start() override;
    void OnDisable() override { Stop(); }

    // Sets the tween up to run from the start to its end over `seconds`, and plays it; with no time, it ends at once.
    void Restart(float seconds);

private:
    void Step(float linear);
    void Arrive();

    float _factor = 0;
    bool _forward = true;
    Tween _running;
};

// Fades the widget, or the panel, on the same object.
class TweenAlpha : public UITween {
public:
    static void Describe(Binder<TweenAlpha>& b);
    static Ref<TweenAlpha> Begin(const Ref<Object>& object, float seconds, float to);

    float From = 1, To = 1;
    float Value() const;
    void SetValue(float alpha);
    void OnUpdate(float factor, bool finished) override;
};

class TweenPosition : public UITween {
public:
    static void Describe(Binder<TweenPosition>& b);
    static Ref<TweenPosition> Begin(const Ref<Object>& object, float seconds, Vec3 to);

    Vec3 From{0}, To{0};
    void OnUpdate(float factor, bool finished) override;
};

class TweenScale : public UITween {
public:
    static void Describe(Binder<TweenScale>& b);
    static Ref<TweenScale> Begin(const Ref<Object>& object, float seconds, Vec3 to);

    Vec3 From{1}, To{1};
    void OnUpdate(float factor, bool finished) override;
};

// Changes the colour of the widget on the same object.
class TweenColor : public UITween {
public:
    static void Describe(Binder<TweenColor>& b);
    static Ref<TweenColor> Begin(const Ref<Object>& object, float seconds, Color to);

    Color From, To;
    void OnUpdate(float factor, bool finished) override;
};

}  // namespace corvane
