/*
 * Keeps an interface element over a world point by projecting that point through the main camera
 * on every physics update. SetUI and Start both reset the local scale and position first, so a
 * target set before the element has a parent still gets placed.
 */
#include "client/battle/hud/ui_creature_sprite.h"

#include "client/rules/common.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {

REGISTER_COMPONENT(UICreatureSprite);

void UICreatureSprite::Describe(Binder<UICreatureSprite>& b) {
    b.OPTIONAL(following);
}

void UICreatureSprite::Start() {
    UpdateUI();
}

void UICreatureSprite::PhysicsUpdate() {
    UpdatePosition();
}

void UICreatureSprite::SetUI(const Ref<Object>& point) {
    target = point;
    UpdateUI();
}

void UICreatureSprite::UpdateUI() {
    if (!target) return;
    GetObject()->SetLocalScale(Vec3(1));
    GetObject()->SetLocalPosition(Vec3(0));
    UpdatePosition();
}

void UICreatureSprite::UpdatePosition() {
    if (!Camera::Main() || !GetObject()->Parent()) return;
    // The cached point is projected again even without a target, so the mark keeps its place in
    // the world as the camera moves.
    if (target) targetPos = target->Position();
    Common::SetViewPointMainCam(targetPos, *GetObject());
}

void UICreatureSprite::SelfDestroy() {
    GetObject()->Destroy();
}

}  // namespace corvane
