/*
 * Keeps a value from 0 to 1 and shows it on a foreground widget and a thumb. OnCreate measures the
 * foreground at full size, and Show derives each later size and position from that measurement,
 * not from the current state. SetValue is the one way to change the value: it clamps, snaps, shows
 * and then reports. The slider turns presses, drags and keys into SetValue calls, using ValueAt,
 * the reverse of the thumb's placement in Show.
 */
#include "platform/widgets/controls/progress_bar.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {
namespace {

constexpr float kKeyStep = 0.1f;

int AxisOf(BarDirection direction) {
    return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft ? 0 : 1;
}

// Y runs up, so a bar from top to bottom runs against its axis, as one from right to left does.
bool RunsBackwards(BarDirection direction) {
    return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom;
}

}  // namespace

REGISTER_COMPONENT(ProgressBar);
REGISTER_COMPONENT(Slider);

void ProgressBar::Describe(Binder<ProgressBar>& b) {
    b.Optional("foreground", &ProgressBar::Foreground).Optional("thumb", &ProgressBar::Thumb);
    b.Field("direction", &ProgressBar::Direction).Field("steps", &ProgressBar::Steps);
    b.Property("value", &ProgressBar::SetValueProperty).Field("change", &ProgressBar::Change);
}

void Slider::Describe(Binder<Slider>& b) {
    b.Field("interactable", &Slider::Interactable);
}

void ProgressBar::OnCreate() {
    if (!Foreground) Foreground = GetObject()->Get<Widget>();
    if (Foreground) {
        // Show overwrites the size and position, so the full extent is taken once, before the
        // first Show. A value set earlier is stored and appears only now.
        _fullSize = Foreground->Size();
        _fullPosition = Foreground->GetObject()->LocalPosition();
        _measured = true;
    }
    Show();
}

void ProgressBar::SetValue(float value, bool notify) {
    value = Clamp01(value);
    // With 5 steps, 0.4 becomes round(1.6) / 4 = 0.5. Requiring more than one step also keeps the
    // divisor above zero.
    if (Steps > 1) value = std::round(value * (Steps - 1)) / (Steps - 1);
    // Compared after snapping, so a drag within one step reports nothing.
    if (value == _value) return;
    _value = value;
    Show();
    if (!notify) return;
    // A handler of Changed may destroy the bar, so the reference is tested before Change is
    // touched.
    const Ref<ProgressBar> self(this);
    Changed(_value);
    if (self) Change();
}

// When the foreground is the bar's own widget and not a filled image, its size is left alone and
// only the thumb moves.
void ProgressBar::Show() {
    if (!_measured || !Foreground) return;
    const int axis = AxisOf(Direction);
    const bool backwards = RunsBackwards(Direction);
    if (const Ref<Image> image = Foreground.As<Image>(); image && image->Type == ImageType::Filled) {
        image->Direction = axis == 0 ? FillDirection::Horizontal : FillDirection::Vertical;
        image->FillInvert = backwards;
        image->FillAmount = _value;
    } else if (Foreground != GetObject()->Get<Widget>()) {
        // Stretched from its start edge, which stays where it was.
        const Vec2 pivot = Foreground->PivotPoint();
        const Vec2 start = Vec2(_fullPosition) - pivot * _fullSize;
        Vec2 size = _fullSize;
        size[axis] *= _value;
        Vec3 position = _fullPosition;
        // Places the pivot so that the start edge stays put. For a width of 200 centred on 0 and a
        // value of 0.25, the size is 50 and the position -75, covering -100 to -50; backwards it
        // is 75, covering 50 to 100.
        position[axis] = backwards ? start[axis] + _fullSize[axis] - (1 - pivot[axis]) * size[axis]
                                   : start[axis] + pivot[axis] * size[axis];
        Foreground->SetSize(size);
        Foreground->GetObject()->SetLocalPosition(position);
    }
    if (!Thumb) return;
    const Ref<Object> parent = Foreground->GetObject()->Parent();
    const Vec2 start = Vec2(_fullPosition) - Foreground->PivotPoint() * _fullSize;
    Vec2 point = start + _fullSize * 0.5f;
    point[axis] = start[axis] + _fullSize[axis] * (backwards ? 1 - _value : _value);
    // The point lies in the space of the foreground's parent; going through the world lets the
    // thumb have another parent.
    const Vec3 world = parent ? parent->ToWorld(Vec3(point, _fullPosition.z)) : Vec3(point, 0);
    Thumb->SetPosition(world);
}

float ProgressBar::ValueAt(Vec3 world) const {
    if (!_measured || !Foreground) return _value;
    const Ref<Object> parent = Foreground->GetObject()->Parent();
    const Vec2 local(parent ? parent->ToLocal(world) : world);
    const int axis = AxisOf(Direction);
    const float start = _fullPosition[axis] - Foreground->PivotPoint()[axis] * _fullSize[axis];
    // May fall outside 0 to 1 when the pointer is beyond the bar, which SetValue clamps. The lower
    // limit on the extent avoids dividing by zero.
    const float fraction = (local[axis] - start) / std::max(_fullSize[axis], 1e-6f);
    return RunsBackwards(Direction) ? 1 - fraction : fraction;
}

namespace {

Vec3 PointerInWorld(const Object& object) {
    const UIRoot* root = UIRoot::Of(object);
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    return camera ? camera->ScreenToWorldPoint(Vec3(UICamera::CurrentPosition(), 0)) : Vec3(0);
}

}  // namespace

void Slider::OnPress(bool pressed) {
    if (pressed && Interactable) SetValue(ValueAt(PointerInWorld(*GetObject())));
}

void Slider::OnDrag(Vec2) {
    // Follows the pointer's position and not the drag's delta: with steps, small deltas would be
    // lost in rounding each time.
    if (Interactable) SetValue(ValueAt(PointerInWorld(*GetObject())));
}

void Slider::OnKey(Key key) {
    const float step = Steps > 1 ? 1.0f / (Steps - 1) : kKeyStep;
    const int axis = AxisOf(Direction);
    const bool raises = axis == 0 ? key == Key::Right : key == Key::Up;
    const bool lowers = axis == 0 ? key == Key::Left : key == Key::Down;
    if (!Interactable || (!raises && !lowers)) return;
    // The key moves the bar in the direction it points, so on a bar from right to left the Left
    // key raises the value.
    SetValue(Value() + (raises != RunsBackwards(Direction) ? step : -step));
}

}  // namespace corvane
