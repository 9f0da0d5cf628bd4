// Lets a touch through where a widget's picture is transparent: the widget counts as hit only where some widget on it
// or below it (labels aside) shows a pixel more opaque than the threshold.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Widget;

class UIHitAlphaTest : public Component {
public:
    static void Describe(Binder<UIHitAlphaTest>& b);

    float threshold = 0.5f;

    // A point of the world. Outside every quad, outside the texture, or where no pixels can be read, it is not solid.
    bool HitCheck(Vec3 world);
    void Start() override;

private:
    static bool IsSolidAt(Widget& widget, Vec3 world, float threshold);

    Refs<Widget> _childs;
};

}  // namespace corvane
