// An interface element that stays over a point of a creature, for the short marks over a creature's breast (favour
// down, protect, shield, counter, assist, broken). Its template decides when it goes.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class UICreatureSprite : public Component {
public:
    static void Describe(Binder<UICreatureSprite>& b);

    Ref<Object> target;
    Vec3 targetPos{};
    bool following = false;

    void Start() override;
    void PhysicsUpdate() override;
    // From now on the element follows that point on screen.
    virtual void SetUI(const Ref<Object>& point);
    void UpdateUI();
    // Over the target while it lives, else over where it was last seen.
    void UpdatePosition();
    void SelfDestroy();
};

}  // namespace corvane
