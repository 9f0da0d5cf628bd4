// Components that lay out or shape a template's widgets without code in the screen: children swung out along an arc
// (or stacked upwards), a marquee of two copies of one label, and a widget anchored once to its enclosing one.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Label;
class Widget;

class CurveLayout : public Component {
public:
    static void Describe(Binder<CurveLayout>& b);

    float mCurveRadius = 0;
    float mCurveAngle = 0;
    float _limitTime = 0.3f;
    float _StartAnlge = -45;
    float height = 0;
    bool isHeightSlider = false;

    // Moves every plain container below it from the common start point to its own slot.
    void Reposition();
    void Start() override { Reposition(); }

private:
    Routine MoveOnArc(Ref<Object> child, float target);
    Routine MoveUp(Ref<Object> child, float offset);
    Vec3 OnArc(float radians) const;
};

class LabelFlow : public Component {
public:
    static void Describe(Binder<LabelFlow>& b);

    float ScrollSpeed = 30;
    float WGap = 5;
    // Exactly two objects with a label each: the first leads.
    Refs<Object> Text;

    void ResetPosition();
    void ChangeText(std::string_view text);
    void OnDisable() override { _isActive = false; }
    void Update() override;

private:
    Ref<Label> LabelOf(int entry) const;

    float _width = 0;
    float _time = 0;
    bool _isActive = true;
};

class FitWidthToWidget : public Component {
public:
    static void Describe(Binder<FitWidthToWidget>& b);

    bool scrollview = false;
    Ref<Object> mParentWidget;
    int mLeftAnchor = 0;
    int mRightAnchor = 0;
    bool _allAnchor = false;

    void SetAnchor();
    void SetParent(const Ref<Object>& parent, bool directReset);
    void SetAllAnchor() { _allAnchor = true; }
    void Start() override { SetAnchor(); }

private:
    bool _destroyAfter = false;
};

}  // namespace corvane
