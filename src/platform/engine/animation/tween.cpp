/*
 * Runs timed changes on objects. Creating a tween puts its state in a shared list, which a frame
 * hook advances, so the tween goes on even if its handle is dropped. After the delay a state runs
 * `begin` once to read the starting values, then feeds eased fractions to the function it got
 * back. An empty object reference marks a state as ended, and ended ones are removed after the
 * pass over the list.
 */
#include "platform/engine/animation/tween.h"

#include "platform/engine/core/engine.h"

namespace corvane {

struct TweenState {
    void Advance();
    // Resetting the whole state also drops the callbacks and what they hold.
    void End() { *this = {}; }

    Ref<Object> object;  // none once it has ended
    float seconds = 0;
    // Makes `apply` when the delay is over, so that the start is where the object is then and not
    // where it was when the tween was made.
    std::function<std::function<void(float)>(Object&)> begin;
    Callback<void(float)> apply;
    Curve curve;
    float elapsed = 0;  // negative during the delay
    // Counts the first run too; a negative number repeats until cancelled.
    int runs = 1;
    bool pingPong = false;
    bool unscaled = false;
    Callback<> onStart;
    Callback<void(float)> onUpdate;
    Callback<> onComplete;
};

namespace {

std::vector<std::shared_ptr<TweenState>>& Running() {
    static std::vector<std::shared_ptr<TweenState>> running;
    return running;
}

void AdvanceAll() {
    // Callbacks may add tweens and so move the list's storage, hence the index and not an
    // iterator. The count is fixed beforehand, so new tweens first advance in the next pass.
    for (size_t i = 0, count = Running().size(); i < count; ++i) {
        TweenState& tween = *Running()[i];
        if (!tween.object || !Guarded(tween.object.Get(), [&] { tween.Advance(); })) tween.End();
    }
    // Erasing waits until here so that a tween ended in mid-pass does not shift the indexes.
    std::erase_if(Running(), [](const auto& tween) { return !tween->object; });
}

const FrameHook kAdvanceTweens(Phase::Animation, AdvanceAll, 1);
const FrameHook kDropTweens(Phase::Reset, [] { Running().clear(); });

// Which of `count` equal segments a fraction lies in, and how far into it.
std::pair<size_t, float> Segment(float fraction, size_t count) {
    const float scaled = Clamp01(fraction) * count;
    // A fraction of 1 belongs to the end of the last segment: with 3 segments it gives index 2 and
    // 1 into it, where the plain cast would give index 3.
    const size_t index = std::min(static_cast<size_t>(scaled), count - 1);
    return {index, scaled - index};
}

}  // namespace

// Any callback may cancel the tween or destroy its object.
void TweenState::Advance() {
    elapsed += unscaled ? Time::RealDelta() : Time::Delta();
    if (elapsed < 0) return;
    if (begin) {
        apply = Unowned(std::exchange(begin, nullptr)(*object));
        onStart();
        // `apply` may hold a plain reference to the object, so it must not run once the object is
        // gone.
        if (!object) return;
    }
    // A length of zero or less finishes at once, even when repeating endlessly, and so never
    // reaches the divisions below.
    const bool finished = seconds <= 0 || (runs >= 0 && elapsed >= seconds * runs);
    // With 2 seconds, 3 runs and 5 elapsed this is run 2, halfway through. At the finish it is the
    // last run at exactly 1, however far the frame went beyond; a ping-pong of 2 runs therefore
    // ends on the curve's start.
    const int run = finished ? std::max(runs - 1, 0) : static_cast<int>(elapsed / seconds);
    const float forward = finished ? 1 : elapsed / seconds - run;
    const float fraction = curve.Evaluate(pingPong && run % 2 == 1 ? 1 - forward : forward);
    apply(fraction);
    onUpdate(fraction);
    if (!finished || !object) return;
    // Copied because End clears it. The tween has already ended when the callback runs, so the
    // callback sees it as not running.
    const Callback<> complete = onComplete;
    End();
    complete();
}

Tween::Tween(const Ref<Object>& object, float seconds, std::function<Apply(Object&)> begin)
    : _state(std::make_shared<TweenState>(object, seconds, std::move(begin))) {
    Running().push_back(_state);
}

// `axes` is 1 for the components to drive and 0 for the others, which are read back on every step,
// so that a MoveX and a MoveY can share an object. MoveX from 4 to 10 sets x to 7 at the half and
// leaves y and z as they are.
Tween Tween::Between(const Ref<Object>& object, Vec3 (Object::*get)() const, void (Object::*set)(Vec3), Vec3 to,
                     Vec3 axes, float seconds) {
    return Tween(object, seconds, [=](Object& target) -> Apply {
        return [=, &target, from = (target.*get)()](float fraction) {
            // Takes the target itself at the end, free of rounding from the interpolation.
            const Vec3 moved = fraction == 1 ? to : LerpUnclamped(from, to, fraction);
            (target.*set)(moved * axes + (target.*get)() * (1.0f - axes));
        };
    });
}

Tween Tween::Move(const Ref<Object>& object, Vec3 to, float seconds) {
    return Between(object, &Object::Position, &Object::SetPosition, to, Vec3(1), seconds);
}

// The target is spread over three components, but the mask lets only x through.
Tween Tween::MoveX(const Ref<Object>& object, float to, float seconds) {
    return Between(object, &Object::Position, &Object::SetPosition, Vec3(to), {1, 0, 0}, seconds);
}

Tween Tween::MoveY(const Ref<Object>& object, float to, float seconds) {
    return Between(object, &Object::Position, &Object::SetPosition, Vec3(to), {0, 1, 0}, seconds);
}

Tween Tween::MoveLocal(const Ref<Object>& object, Vec3 to, float seconds) {
    return Between(object, &Object::LocalPosition, &Object::SetLocalPosition, to, Vec3(1), seconds);
}

Tween Tween::MoveLocalX(const Ref<Object>& object, float to, float seconds) {
    return Between(object, &Object::LocalPosition, &Object::SetLocalPosition, Vec3(to), {1, 0, 0}, seconds);
}

Tween Tween::MoveLocalY(const Ref<Object>& object, float to, float seconds) {
    return Between(object, &Object::LocalPosition, &Object::SetLocalPosition, Vec3(to), {0, 1, 0}, seconds);
}

Tween Tween::Scale(const Ref<Object>& object, Vec3 to, float seconds) {
    return Between(object, &Object::LocalScale, &Object::SetLocalScale, to, Vec3(1), seconds);
}

Tween Tween::RotateLocal(const Ref<Object>& object, Vec3 toDegrees, float seconds) {
    return Tween(object, seconds, [=](Object& target) -> Apply {
        const Vec3 from = target.LocalEulerAngles();
        Vec3 shortestTurn;
        // The remainder lies within -180 to 180, so each axis turns the short way: from 350 to 10
        // it is 20, ending at 370. A difference of a full turn gives no motion.
        for (int axis = 0; axis < 3; ++axis) shortestTurn[axis] = std::remainder(toDegrees[axis] - from[axis], 360.0f);
        return [=, &target](float fraction) { target.SetLocalEulerAngles(from + shortestTurn * fraction); };
    });
}

Tween Tween::Along(const Ref<Object>& object, std::function<Vec3(float)> path, float seconds, bool orient) {
    return Tween(object, seconds, [=](Object& target) -> Apply {
        return [=, &target](float fraction) {
            target.SetPosition(path(fraction));
            if (!orient) return;
            constexpr float kLookAround = 0.005f;
            // The heading is taken from two points around the present one, so `path` is also asked
            // for fractions slightly outside 0 to 1. The object's x axis is turned along it.
            const Vec3 heading = path(fraction + kLookAround) - path(fraction - kLookAround);
            target.SetEulerAngles({0, 0, std::atan2(heading.y, heading.x) * kRadToDeg});
        };
    });
}

Tween Tween::AlongBezier(const Ref<Object>& object, std::vector<Vec3> points, float seconds, bool orient) {
    Require(!points.empty() && points.size() % 4 == 0, "a Bezier path has four points for each segment");
    const auto path = [points = std::move(points)](float fraction) {
        // Segments share no points and get equal time whatever their length. With 8 points, 0.75
        // is the middle of the second segment, points 4 to 7. An easing that overshoots is held at
        // the path's ends.
        const auto [segment, t] = Segment(fraction, points.size() / 4);
        const Vec3* p = &points[segment * 4];
        const float u = 1 - t;
        return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
    };
    return Along(object, path, seconds, orient);
}

Tween Tween::AlongSpline(const Ref<Object>& object, std::vector<Vec3> points, float seconds, bool orient) {
    Require(points.size() >= 4, "a spline has at least four points");
    const auto path = [points = std::move(points)](float fraction) {
        // A Catmull-Rom segment runs from p[1] to p[2], and its neighbours only shape it. Five
        // points give two segments, and the first and last points are not visited.
        const auto [segment, t] = Segment(fraction, points.size() - 3);
        const Vec3* p = &points[segment];
        return 0.5f * (2.0f * p[1] + (p[2] - p[0]) * t + (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t * t +
                       (3.0f * p[1] - p[0] - 3.0f * p[2] + p[3]) * t * t * t);
    };
    return Along(object, path, seconds, orient);
}

Tween Tween::Value(const Ref<Object>& object, float from, float to, float seconds, Callback<void(float)> apply) {
    return Tween(object, seconds, [=](Object&) -> Apply {
        return [=](float fraction) { apply(fraction == 1 ? to : LerpUnclamped(from, to, fraction)); };
    });
}

// Bound to the object: if that is destroyed or the tween cancelled first, `then` is not called.
Tween Tween::Delay(const Ref<Object>& object, float seconds, Callback<> then) {
    return Value(object, 0, 1, seconds, nullptr).OnComplete(std::move(then));
}

void Tween::CancelAll(const Ref<Object>& object) {
    for (const auto& tween : Running()) {
        // Only marks the state as ended; AdvanceAll takes it off the list, so this can be called
        // from inside a callback.
        if (tween->object == object) tween->End();
    }
}

Tween& Tween::SetEase(Curve curve) {
    _state->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Time beyond the delay counts towards the first run: a delay of 0.5 in steps of 0.2 starts it
    // at 0.1.
    _state->elapsed = -seconds;
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    _state->unscaled = unscaled;
    return *this;
}

Tween& Tween::Repeat(int count, bool pingPong) {
    _state->runs = count;
    _state->pingPong = pingPong;
    return *this;
}

Tween& Tween::OnStart(Callback<> callback) {
    _state->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback<void(float)> callback) {
    _state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback<> callback) {
    _state->onComplete = std::move(callback);
    return *this;
}

// Also true during the delay.
bool Tween::IsRunning() const {
    return _state && _state->object;
}

// Leaves the object where the last step put it and does not call onComplete.
void Tween::Cancel() const {
    if (_state) _state->End();
}

}  // namespace corvane
