/*
 * Moves a factor between 0 and 1 and hands its eased value to OnUpdate, where the derived tweens
 * turn it into an alpha, position, scale or colour. Play starts the engine's tween, which calls
 * Step on the way and Arrive at the end; Arrive then finishes, starts over or turns round, as
 * Style says. The factor is kept linear and survives Stop, so a play can be halted or reversed
 * midway without a jump.
 */
#include "platform/widgets/animation/ui_tween.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

REGISTER_COMPONENT(UITween);
REGISTER_COMPONENT(TweenAlpha);
REGISTER_COMPONENT(TweenPosition);
REGISTER_COMPONENT(TweenScale);
REGISTER_COMPONENT(TweenColor);

void UITween::Describe(Binder<UITween>& b) {
    b.Field("duration", &UITween::Duration).Field("delay", &UITween::Delay).Field("ease", &UITween::Easing);
    b.Field("style", &UITween::Style).Field("unscaled", &UITween::Unscaled).Field("playOnStart", &UITween::PlayOnStart);
    b.Field("finished", &UITween::Finished);
}

bool UITween::IsPlaying() const {
    return _running.IsRunning();
}

void UITween::Start() {
    if (PlayOnStart) Play(true);
}

// The time is cut to the distance left, which keeps the speed the same after a reversal: with a
// Duration of 0.4 and the factor at 0.25, playing back takes 0.1 seconds. With no distance or time
// left, or on an inactive object, it arrives at once.
void UITween::Play(bool forward) {
    _forward = forward;
    Stop();
    const float target = forward ? 1.0f : 0.0f;
    const float seconds = Duration * std::abs(target - _factor);
    if (seconds <= 0 || !GetObject()->IsActive()) return Arrive();
    _running = Tween::Value(GetObject(), _factor, target, seconds, Bind([this](float linear) { Step(linear); }))
                   .SetDelay(Delay)
                   .Unscaled(Unscaled)
                   .OnComplete(Bind([this] { Arrive(); }));
}

// The factor goes back to 0 before Play, which would otherwise shorten the run. `seconds` replaces
// Duration for later plays too.
void UITween::Restart(float seconds) {
    Duration = seconds;
    Stop();
    _factor = 0;
    _forward = true;
    SetEnabled(true);
    Play(true);
}

void UITween::ResetToBeginning() {
    Stop();
    _factor = _forward ? 0.0f : 1.0f;
    OnUpdate(Easing.Evaluate(_factor), false);
}

// Does not stop a running tween, whose next step overwrites this factor, and does not run Finished
// or Completed.
void UITween::Sample(float factor, bool finished) {
    _factor = Clamp01(factor);
    OnUpdate(Easing.Evaluate(_factor), finished);
}

void UITween::Stop() {
    _running.Cancel();
    _running = {};
}

void UITween::Step(float linear) {
    _factor = linear;
    OnUpdate(Easing.Evaluate(linear), false);
}

void UITween::Arrive() {
    _running = {};
    Sample(_forward ? 1.0f : 0.0f, true);
    // Loop puts the factor back, or Play would find no distance to cover; PingPong leaves it at
    // the end, where the way back begins. Finished and Completed run for Once alone.
    switch (Style) {
        case TweenStyle::Once:
            Finished();
            Completed();
            return;
        case TweenStyle::Loop: _factor = _forward ? 0.0f : 1.0f; return Play(_forward);
        case TweenStyle::PingPong: return Play(!_forward);
    }
}

namespace {

// Reuses a tween of this kind already on the object, with its Style, Delay and Easing. From and To
// are set before Restart, which shows To at once when there is no time.
template <class T, class Value>
Ref<T> Started(const Ref<Object>& object, float seconds, Value from, Value to) {
    const Ref<T> tween = object->GetOrAdd<T>();
    tween->From = from;
    tween->To = to;
    tween->Restart(seconds);
    return tween;
}

}  // namespace

void TweenAlpha::Describe(Binder<TweenAlpha>& b) {
    b.Field("from", &TweenAlpha::From).Field("to", &TweenAlpha::To);
}

float TweenAlpha::Value() const {
    if (const Ref<Widget> widget = GetObject()->Get<Widget>()) return widget->Alpha();
    if (const Ref<Panel> panel = GetObject()->Get<Panel>()) return panel->Alpha;
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    if (const Ref<Widget> widget = GetObject()->Get<Widget>()) return widget->SetAlpha(alpha);
    if (const Ref<Panel> panel = GetObject()->Get<Panel>()) panel->Alpha = alpha;
}

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<Object>& object, float seconds, float to) {
    return Started<TweenAlpha>(object, seconds, object->GetOrAdd<TweenAlpha>()->Value(), to);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(LerpUnclamped(From, To, factor));
}

void TweenPosition::Describe(Binder<TweenPosition>& b) {
    b.Field("from", &TweenPosition::From).Field("to", &TweenPosition::To);
}

Ref<TweenPosition> TweenPosition::Begin(const Ref<Object>& object, float seconds, Vec3 to) {
    return Started<TweenPosition>(object, seconds, object->LocalPosition(), to);
}

void TweenPosition::OnUpdate(float factor, bool) {
    // Unclamped, so an ease may overshoot: from 0 to 10, a factor of 1.1 gives 11.
    GetObject()->SetLocalPosition(LerpUnclamped(From, To, factor));
}

void TweenScale::Describe(Binder<TweenScale>& b) {
    b.Field("from", &TweenScale::From).Field("to", &TweenScale::To);
}

Ref<TweenScale> TweenScale::Begin(const Ref<Object>& object, float seconds, Vec3 to) {
    return Started<TweenScale>(object, seconds, object->LocalScale(), to);
}

void TweenScale::OnUpdate(float factor, bool) {
    GetObject()->SetLocalScale(LerpUnclamped(From, To, factor));
}

void TweenColor::Describe(Binder<TweenColor>& b) {
    b.Field("from", &TweenColor::From).Field("to", &TweenColor::To);
}

Ref<TweenColor> TweenColor::Begin(const Ref<Object>& object, float seconds, Color to) {
    const Ref<Widget> widget = object->Get<Widget>();
    return Started<TweenColor>(object, seconds, widget ? widget->GetColor() : Color::White(), to);
}

void TweenColor::OnUpdate(float factor, bool) {
    if (const Ref<Widget> widget = GetObject()->Get<Widget>()) widget->SetColor(LerpUnclamped(From, To, factor));
}

}  // namespace corvane
