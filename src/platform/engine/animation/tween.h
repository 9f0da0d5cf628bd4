// Tweens change a value over time on behalf of an object, and end silently when it is destroyed.
//
//     Tween::Scale(window, Vec3(1), 0.25f).SetEase(Ease::OutBack).Unscaled().OnComplete(Bind(&Popup::Shown));
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/animation/easing.h"
#include "platform/engine/core/object.h"

namespace corvane {

struct TweenState;

class Tween {
public:
    // Start values are read at the first step, after any delay.
    static Tween Move(const Ref<Object>& object, Vec3 to, float seconds);
    static Tween MoveX(const Ref<Object>& object, float to, float seconds);
    static Tween MoveY(const Ref<Object>& object, float to, float seconds);
    static Tween MoveLocal(const Ref<Object>& object, Vec3 to, float seconds);
    static Tween MoveLocalX(const Ref<Object>& object, float to, float seconds);
    static Tween MoveLocalY(const Ref<Object>& object, float to, float seconds);
    static Tween Scale(const Ref<Object>& object, Vec3 to, float seconds);
    static Tween RotateLocal(const Ref<Object>& object, Vec3 toDegrees, float seconds);
    // Cubic Bezier segments of four world points each: start, two controls, end. `orient` turns +x along the path.
    static Tween AlongBezier(const Ref<Object>& object, std::vector<Vec3> points, float seconds, bool orient = false);
    // A Catmull-Rom spline; the first and last point only shape its ends.
    static Tween AlongSpline(const Ref<Object>& object, std::vector<Vec3> points, float seconds, bool orient = false);
    static Tween Value(const Ref<Object>& object, float from, float to, float seconds, Callback<void(float)> apply);
    static Tween Delay(const Ref<Object>& object, float seconds, Callback<> then);

    static void CancelAll(const Ref<Object>& object);

    Tween() = default;
    Tween& SetEase(Curve curve);
    Tween& SetDelay(float seconds);
    Tween& Unscaled(bool unscaled = true);
    // `count` runs in all, or for ever when negative; `pingPong` plays every second run backwards.
    Tween& Repeat(int count, bool pingPong = false);
    Tween& OnStart(Callback<> callback);
    // Gets the eased fraction.
    Tween& OnUpdate(Callback<void(float)> callback);
    Tween& OnComplete(Callback<> callback);

    bool IsRunning() const;
    void Cancel() const;

private:
    // `begin` runs at the first step and gives the function that applies an eased fraction.
    using Apply = std::function<void(float)>;
    Tween(const Ref<Object>& object, float seconds, std::function<Apply(Object&)> begin);
    static Tween Between(const Ref<Object>& object, Vec3 (Object::*get)() const, void (Object::*set)(Vec3), Vec3 to,
                         Vec3 axes, float seconds);
    static Tween Along(const Ref<Object>& object, std::function<Vec3(float)> path, float seconds, bool orient);

    std::shared_ptr<TweenState> _state;
};

}  // namespace corvane
