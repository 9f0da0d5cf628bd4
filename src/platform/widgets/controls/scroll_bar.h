// Shows where a scroll view's window lies on its content, and lets the player drag it there: a thumb that takes the
// window's share of the track.
//
//     <ScrollBar thumb="#5" direction="TopToBottom"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class ScrollBar : public Component, public PointerHandler {
public:
    static void Describe(Binder<ScrollBar>& b);

    // A child of the track, which is the widget on the bar's own object.
    Ref<Widget> Thumb;
    BarDirection Direction = BarDirection::TopToBottom;
    Callback<void(float)> Moved;
    Action Change;

    // Where the thumb is, 0 at the start of the track and 1 at its end.
    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    // The thumb's share of the track, 0 to 1.
    float BarSize() const { return _barSize; }
    void SetBarSize(float size);
    // Fades the track and the thumb together.
    void SetAlpha(float alpha);

    bool TakesTouches() const override { return IsRunning(); }
    bool TakesDrags() const override { return IsRunning(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnCreate() override { Show(); }

private:
    void SetValueProperty(float value) { SetValue(value, false); }
    void Show();
    // The track's extent along the bar, in the track's space, from its start.
    float TrackLength() const;

    float _value = 0;
    float _barSize = 1;
};

}  // namespace corvane
