/*
 * Draws a beam that grows point by point through a line renderer. Enqueue collects points, and
 * each Update moves the end of the line towards the current one, then picks a texture cell.
 * ResetAfterSeconds closes the queue, fades the line out and clears the state, after which points
 * are accepted again. _index is the vertex being moved, and -1 means that no point has been taken
 * yet.
 */
#include "client/ui/beam_line.h"

#include "client/app/event_messages.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(BeamLine);

void BeamLine::Describe(Binder<BeamLine>& b) {
    b.OPTIONAL(MinimumDistance).OPTIONAL(SecondsPerLine).OPTIONAL(StartColor).OPTIONAL(EndColor);
    b.OPTIONAL(StartWidth).OPTIONAL(EndWidth).OPTIONAL(animationMode).OPTIONAL(animationCurve);
    b.OPTIONAL(Rows).OPTIONAL(Columns).OPTIONAL(OrderInSortLayer);
}

void BeamLine::OnEnable() {
    _line = GetObject()->GetOrAdd<LineRenderer>();
    _line->Positions.clear();
    UpdateFromMaterialChange();
}

// Cuts the texture into Rows by Columns cells and lists their offsets row by row. With 2 rows and
// 4 columns a cell measures 0.25 by 0.5, and entry 5 (row 1, column 1) starts at (0.25, 0.5). A
// grid without rows or columns leaves the list empty, and ChooseCell then does nothing.
void BeamLine::UpdateFromMaterialChange() {
    _offsets.clear();
    if (Rows <= 0 || Columns <= 0) return;
    const Vec2 size{1.0f / static_cast<float>(Columns), 1.0f / static_cast<float>(Rows)};
    if (_line) _line->TextureScale = size;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            _offsets.emplace_back(static_cast<float>(column) * size.x, static_cast<float>(row) * size.y);
        }
    }
}

// The distance is measured from the last accepted point, not from the drawn end, so many small
// moves add up until one is far enough. False means that the point was dropped.
bool BeamLine::Enqueue(Vec3 point, float seconds) {
    if (_resetting) return false;
    if (MinimumDistance > 0 && _lastQueued && glm::distance(*_lastQueued, point) < MinimumDistance) return false;
    _queue.push_back({point, 0, std::max(0.0f, seconds)});
    _lastQueued = point;
    return true;
}

void BeamLine::Update() {
    Advance();
    ChooseCell();
    // During a reset FadeOut sets the colours; writing the configured ones here would undo the
    // fade.
    if (_resetting || !_line) return;
    _line->StartColor = StartColor;
    _line->EndColor = EndColor;
    _line->StartWidth = StartWidth;
    _line->EndWidth = EndWidth;
    _line->SortingOrder = OrderInSortLayer;
}

void BeamLine::Advance() {
    if (_current.Finished()) {
        if (_queue.empty()) return;
        _prev = _current;
        _current = _queue.front();
        _queue.pop_front();
        ++_index;
        // The first point has nothing to be drawn from: it becomes the only vertex and takes no
        // time.
        if (_index == 0) {
            _startPoint = _endPoint = _current.position;
            _current.elapsed = _current.total = 0;
            _line->Positions = {_current.position};
            return;
        }
        // Adds one vertex for the new segment and keeps the finished ones; at index 2 the line has
        // 3 positions.
        _line->Positions.resize(static_cast<size_t>(_index) + 1);
    }
    float elapsed = _current.elapsed + Time::Delta() + _remainder;
    _remainder = 0;
    // Time left over from a finished segment goes to the next one. With a total of 0.10, 0.08
    // elapsed and a frame of 0.03, the sum is 0.11: the segment ends at 0.10 and 0.01 is carried
    // on.
    if (elapsed > _current.total) {
        _remainder = elapsed - _current.total;
        elapsed = _current.total;
    }
    // The frame's time counts twice, so a segment is drawn in about half its time, as the effects were timed for.
    _current.elapsed = std::min(_current.total, elapsed + Time::Delta());
    // A segment of no time is already at its end: it jumps there.
    const float fraction = _current.total > 0 ? animationCurve.Evaluate(_current.elapsed / _current.total) : 1.0f;
    _endPoint = _prev.position + (_current.position - _prev.position) * fraction;
    _line->Positions.at(static_cast<size_t>(_index)) = _endPoint;
}

void BeamLine::ChooseCell() {
    if (!_line || _offsets.empty()) return;
    const int count = static_cast<int>(_offsets.size());
    int cell = 0;
    switch (animationMode) {
        case BeamAnimation::PingPong:
            cell = _cell;
            _cell += _direction;
            // Turning back skips the end cell, so it is not shown twice: three cells run 0, 1, 2,
            // 1, 0, 1. The max and min keep a single cell at 0.
            if (_cell >= count) {
                _cell = std::max(0, count - 2);
                _direction = -1;
            } else if (_cell < 0) {
                _cell = std::min(1, count - 1);
                _direction = 1;
            }
            break;
        case BeamAnimation::Loop:
            cell = _cell;
            _cell = (_cell + 1) % count;
            break;
        case BeamAnimation::Random: cell = std::uniform_int_distribution<int>(0, count - 1)(_random); break;
        case BeamAnimation::None: break;
    }
    // _cell is not reset when the grid is rebuilt, so after a change to fewer cells it can lie
    // past the end; the first cell is shown then.
    _line->TextureOffset = _offsets.at(cell >= 0 && cell < count ? cell : 0);
}

// From here until Reset, Enqueue refuses points. A given end point replaces the current target and
// moves the last vertex there at once.
void BeamLine::ResetAfterSeconds(float seconds, std::optional<Vec3> endPoint, Callback<> done) {
    _resetting = true;
    if (endPoint) {
        _current.position = *endPoint;
        if (_index > 0 && _line) _line->Positions.at(static_cast<size_t>(_index)) = *endPoint;
    }
    StartRoutine(FadeOut(seconds, std::move(done)), "FadeOut");
}

Routine BeamLine::FadeOut(float seconds, Callback<> done) {
    // Cleared at once, the line is only emptied: whoever asked for no fade forgets the beam itself.
    if (seconds <= 0) {
        Reset();
        done();
        co_return;
    }
    Color start = StartColor, end = EndColor;
    // The fade starts from full opacity, whatever alpha the configured colours have. With 0.5
    // seconds, the opacity at 0.25 elapsed is 0.5.
    start.a = end.a = 1;
    for (float elapsed = 0; elapsed < seconds;) {
        const float opacity = 1 - elapsed / seconds;
        elapsed += Time::Delta();
        _line->StartColor = {start.r, start.g, start.b, opacity};
        _line->EndColor = {end.r, end.g, end.b, opacity};
        co_await Seconds(0.01f);
    }
    // Reset comes before the callback because it lifts the refusal in Enqueue, so the callback can
    // already start a new beam.
    Reset();
    done();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::RazerDelete{.Razer = GetObject()});
}

void BeamLine::Reset() {
    _index = -1;
    _prev = _current = {};
    // Without this, the first point of the next beam would be measured against the old beam and
    // could be dropped as too near.
    _lastQueued.reset();
    if (_line) _line->Positions.clear();
    _remainder = 0;
    _queue.clear();
    _resetting = false;
    _startPoint = _endPoint = Vec3(0);
}

}  // namespace corvane
