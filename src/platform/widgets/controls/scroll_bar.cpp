/*
 * Keeps a position and a thumb size, both from 0 to 1, and places the thumb on its track from
 * them. Show turns the two into geometry; OnPress and OnDrag go the other way, from the pointer to
 * a value, and end in SetValue, which clamps, shows and reports. The scroll view sets both numbers
 * as its content moves and listens to Moved for the player's input.
 */
#include "platform/widgets/controls/scroll_bar.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {
namespace {

bool IsAcross(BarDirection direction) {
    return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft;
}

// Tracks that run down or to the left count from their top or right end.
bool RunsBackwards(BarDirection direction) {
    return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom;
}

}  // namespace

REGISTER_COMPONENT(ScrollBar);

void ScrollBar::Describe(Binder<ScrollBar>& b) {
    b.Field("thumb", &ScrollBar::Thumb).Field("direction", &ScrollBar::Direction);
    b.Property("value", &ScrollBar::SetValueProperty).Field("change", &ScrollBar::Change);
}

void ScrollBar::SetValue(float value, bool notify) {
    value = Clamp01(value);
    if (value == _value) return;
    _value = value;
    Show();
    // The scroll view passes false when it updates the bar, or its own movement would come back to
    // it through Moved.
    if (!notify) return;
    // Moved may lead to the bar's destruction, so the reference is tested before Change is used.
    const Ref<ScrollBar> self(this);
    Moved(_value);
    if (self) Change();
}

void ScrollBar::SetBarSize(float size) {
    size = Clamp01(size);
    if (size == _barSize) return;
    _barSize = size;
    Show();
}

void ScrollBar::SetAlpha(float alpha) {
    if (const Ref<Widget> track = GetObject()->Get<Widget>()) track->SetAlpha(alpha);
    if (Thumb) Thumb->SetAlpha(alpha);
}

float ScrollBar::TrackLength() const {
    const Ref<Widget> track = GetObject()->Get<Widget>();
    // Zero without a track, which makes OnDrag do nothing.
    return track ? track->Size()[IsAcross(Direction) ? 0 : 1] : 0;
}

void ScrollBar::Show() {
    const Ref<Widget> track = GetObject()->Get<Widget>();
    if (!Thumb || !track) return;
    const int axis = IsAcross(Direction) ? 0 : 1;
    const Rect area = track->LocalRect();
    const float length = area.Size()[axis];
    Vec2 size = area.Size();
    size[axis] = length * _barSize;
    // The thumb travels only the length it does not cover. On a track of 200 with a bar size of
    // 0.25 the thumb is 50 long and travels 150; a value of 0.5 puts its middle at 100.
    const float travel = (length - size[axis]) * (RunsBackwards(Direction) ? 1 - _value : _value);
    Vec2 center = area.Center();
    center[axis] = area.min[axis] + travel + size[axis] / 2;
    // With a central pivot the position set below is the thumb's middle. It is worked out in the
    // track's space, which is why the thumb must be a child of the track.
    Thumb->SetPivot(Pivot::Center);
    Thumb->SetSize(size);
    const Vec3 position(center, Thumb->GetObject()->LocalPosition().z);
    if (position != Thumb->GetObject()->LocalPosition()) Thumb->GetObject()->SetLocalPosition(position);
}

void ScrollBar::OnPress(bool pressed) {
    const UIRoot* root = UIRoot::Of(*GetObject());
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    const Ref<Widget> track = GetObject()->Get<Widget>();
    if (!pressed || !camera || !track) return;
    // A press on the track beside the thumb brings the thumb's middle there.
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(UICamera::CurrentPosition(), 0));
    // A press on the thumb leaves the value alone, so that it does not jump when a drag begins.
    if (Thumb && Thumb->Hits(world)) return;
    const Vec2 local(GetObject()->ToLocal(world));
    const int axis = IsAcross(Direction) ? 0 : 1;
    const Rect area = track->LocalRect();
    const float thumb = area.Size()[axis] * _barSize;
    // A thumb that fills the track leaves no room; the lower limit avoids dividing by zero.
    const float room = std::max(area.Size()[axis] - thumb, 1e-6f);
    const float fraction = (local[axis] - area.min[axis] - thumb / 2) / room;
    SetValue(RunsBackwards(Direction) ? 1 - fraction : fraction);
}

void ScrollBar::OnDrag(Vec2 delta) {
    const int axis = IsAcross(Direction) ? 0 : 1;
    const float room = TrackLength() * (1 - _barSize);
    if (room <= 0) return;
    // Divided by the thumb's travel, not the track's length, so that the thumb keeps pace with the
    // pointer: with 150 of travel, a drag of 15 changes the value by 0.1.
    const float step = delta[axis] / room;
    SetValue(_value + (RunsBackwards(Direction) ? -step : step));
}

}  // namespace corvane
