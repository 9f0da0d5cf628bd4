// A line that grows point by point: each queued point is reached over its own time along an easing curve, the line's
// texture can step through the cells of a sheet, and a timed fade clears the line and tells the bus that the beam has
// gone (RazerDelete), after which the battle forgets it.
#pragma once

#include <deque>
#include <optional>
#include <random>

#include "platform/engine/animation/easing.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/graphics/ribbon.h"

namespace corvane {

NAMED_ENUM(BeamAnimation, uint8_t, None, Random, Loop, PingPong);

class BeamLine : public Component {
public:
    static void Describe(Binder<BeamLine>& b);

    float MinimumDistance = 0;
    float SecondsPerLine = 0.1f;
    Color StartColor = Color::White(), EndColor = Color::White();
    float StartWidth = 2, EndWidth = 2;
    // Where the line draws among the renderers of the scene.
    int OrderInSortLayer = 1;
    BeamAnimation animationMode = BeamAnimation::None;
    // Two keys, (0, 0) leaving at slope 1 and (1, 1) arriving at slope 1: the end keeps an even pace.
    Curve animationCurve{{{.time = 0, .value = 0, .inSlope = 0.0f, .outSlope = 1.0f},
                          {.time = 1, .value = 1, .inSlope = 1.0f, .outSlope = 0.0f}}};
    int Rows = 1, Columns = 1;

    bool Enqueue(Vec3 point) { return Enqueue(point, SecondsPerLine); }
    bool Enqueue(Vec3 point, float seconds);
    // Fades the line out over `seconds`, then clears it; with an end point the line's end moves there first.
    void ResetAfterSeconds(float seconds, std::optional<Vec3> endPoint = {}, Callback<> done = nullptr);
    void Reset();
    void UpdateFromMaterialChange();

    const Ref<LineRenderer>& GetLineRenderer() const { return _line; }
    Vec3 StartPoint() const { return _startPoint; }
    Vec3 EndPoint() const { return _endPoint; }
    bool Resetting() const { return _resetting; }

    void OnEnable() override;
    void Update() override;

private:
    struct QueueItem {
        Vec3 position{0};
        float elapsed = 0;
        float total = 0;
        bool Finished() const { return elapsed >= total; }
    };

    void Advance();
    void ChooseCell();
    Routine FadeOut(float seconds, Callback<> done);

    Ref<LineRenderer> _line;
    std::deque<QueueItem> _queue;
    QueueItem _prev, _current;
    std::optional<Vec3> _lastQueued;
    int _index = -1;
    float _remainder = 0;
    std::vector<Vec2> _offsets;
    int _cell = 0;
    int _direction = 1;
    std::minstd_rand _random{std::random_device{}()};
    Vec3 _startPoint{0}, _endPoint{0};
    bool _resetting = false;
};

}  // namespace corvane
