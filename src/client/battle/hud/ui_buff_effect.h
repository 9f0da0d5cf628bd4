// The floating notice of a buff shown on a creature: an icon and a line of text over the creature's buff point, shown
// after a delay so that several notices on one creature appear one after another; it follows the creature while it
// lives and goes back to the interface pool when its animation has played.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Creature;
class Image;
class Label;

class UIBuffEffect : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<UIBuffEffect>& b);

    void SetBuffEffect(const std::string& icon, const std::string& text, uint64_t aid, uint64_t buffId);
    // The end of the notice's animation: the battle forgets it and it returns to the interface pool.
    void EffectEnd();

    uint64_t Aid = 0;
    uint64_t BuffID = 0;
    float Delay = 0;
    Ref<Creature> creature;
    bool follow = true;
    float PosY = 0;

    void OnEnable() override;
    void OnDisable() override;
    void PhysicsUpdate() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void PlaceOver(Vec3 world);

    Ref<Image> _sprIcon;
    Ref<Label> _lblEffect;
    Vec3 _followPos{0};
    bool _filled = false;
};

}  // namespace corvane
