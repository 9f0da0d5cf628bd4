// Keeps one child of its object in the middle: a wheel of stacked children that jumps or glides until the chosen one
// sits at the object's origin along the axis. The chosen child is named at once, mid-glide too, so that code reading
// the wheel reads where it is going.
//
//     <Object name="wheel"> <with.CenterOnChild axis="Vertical" glideSeconds="0.15"/> ...children... </Object>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

class CenterOnChild : public Component {
public:
    static void Describe(Binder<CenterOnChild>& b);

    // The axis along which the children are stacked.
    Arrangement Axis = Arrangement::Vertical;
    // About how long a glide takes; it eases out.
    float GlideSeconds = 0.15f;

    // Centres on a child of the object; `instant` jumps there.
    void CenterOn(const Ref<Object>& child, bool instant);
    const Ref<Object>& Centered() const { return _centered; }
    bool IsGliding() const { return _gliding; }

    void Update() override;

private:
    // Where the object stands when the child is centred.
    Vec3 PlaceFor(const Object& child) const;

    Ref<Object> _centered;
    bool _gliding = false;
};

}  // namespace corvane
