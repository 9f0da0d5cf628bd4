// Shows a value from 0 to 1 by filling or stretching a foreground widget and moving a thumb; a slider also lets the
// player drag it.
//
//     <ProgressBar value="0.4" foreground="#3"/>
//     <Slider steps="5" foreground="#3" thumb="#4" change="#0:Panel_Option.OnVolume"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

NAMED_ENUM(BarDirection, uint8_t, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class ProgressBar : public Component {
public:
    static void Describe(Binder<ProgressBar>& b);

    // A filled image takes the value as its fill amount; any other widget is stretched from its start edge.
    Ref<Widget> Foreground;
    Ref<Object> Thumb;
    BarDirection Direction = BarDirection::LeftToRight;
    // 0 or 1 for any value; n snaps it to n evenly spaced values, 0 and 1 among them.
    int Steps = 0;
    Action Change;
    Callback<void(float)> Changed;

    float Value() const { return _value; }
    // Clamps and snaps the value; reports a change unless told not to.
    void SetValue(float value, bool notify = true);

    void OnCreate() override;

protected:
    // The value at a point of the world, from where it falls along the foreground's full extent.
    float ValueAt(Vec3 world) const;

private:
    void SetValueProperty(float value) { SetValue(value, false); }
    void Show();

    float _value = 0;
    Vec2 _fullSize{0};
    Vec3 _fullPosition{0};
    bool _measured = false;
};

class Slider : public ProgressBar, public PointerHandler {
public:
    static void Describe(Binder<Slider>& b);

    bool Interactable = true;

    bool TakesTouches() const override { return Interactable && IsRunning(); }
    bool TakesDrags() const override { return TakesTouches(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnKey(Key key) override;
};

}  // namespace corvane
