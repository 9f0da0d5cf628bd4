#include "client/lodging/joy_pad_ex.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/object_utilities.h"
#include "client/lodging/lodging_character.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(JoyPadEx);

namespace {

constexpr Vec3 kUp{0, 1, 0};

void SetOpacity(const Ref<Image>& image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

}  // namespace

void JoyPadEx::Describe(Binder<JoyPadEx>& b) {
    b.FIELD(m_sprBackMove).FIELD(m_sprBarMove).FIELD(m_alphaValueWhenMoving).OPTIONAL(m_uiCamera).FIELD(m_bFreeze);
}

Ref<LodgingCharacter> JoyPadEx::Target() {
    return GameManager::Instance()->LodgingCharacter;
}

void JoyPadEx::Start() {
    if (!m_uiCamera) {
        if (const UIRoot* root = UIRoot::Of(*GetObject())) m_uiCamera = root->GetCamera();
    }
    InitMove();
}

// Home is kept within the pad, which follows the window's corner.
void JoyPadEx::InitMove() {
    m_vInitialBackMovePos = m_sprBackMove->GetObject()->LocalPosition();
    m_vInitialBarMovePos = m_sprBarMove->GetObject()->LocalPosition();
}

void JoyPadEx::OnEnable() {
    if (m_bCheckMove) OnClickEndMove();
}

void JoyPadEx::OnPress(bool pressed) {
    if (pressed) return OnClickStartMove();
    OnClickEndMove();
}

Vec3 JoyPadEx::TouchWorldPoint() const {
    const Vec2 screen = Input::PointerPosition();
    return m_uiCamera ? m_uiCamera->ScreenToWorldPoint({screen, 0}) : Vec3(0);
}

void JoyPadEx::OnClickStartMove() {
    if (m_bFreeze || !Target() || m_bCheckMove) return;
    m_bCheckMove = true;
    const Vec3 touched = TouchWorldPoint();
    m_sprBackMove->GetObject()->SetPosition(touched);
    m_sprBarMove->GetObject()->SetPosition(touched);
    SetOpacity(m_sprBackMove, m_alphaValueWhenMoving);
    SetOpacity(m_sprBarMove, m_alphaValueWhenMoving);
}

// Letting go puts the joystick back and leaves the character to finish its last step.
void JoyPadEx::OnClickEndMove() {
    if (!Target()) return;
    m_bCheckMove = false;
    m_sprBackMove->GetObject()->SetLocalPosition(m_vInitialBackMovePos);
    m_sprBarMove->GetObject()->SetLocalPosition(m_vInitialBarMovePos);
    SetOpacity(m_sprBackMove, 1);
    SetOpacity(m_sprBarMove, 1);
}

void JoyPadEx::Update() {
    if (m_bFreeze) return;
    if (!m_bInitData) {
        InitMove();
        m_bInitData = true;
    }
    if (!Target()) return;
    if (m_bCheckMove) return Steer();
    const Ref<Object> knob = m_sprBarMove->GetObject();
    const Vec3 home = m_sprBackMove->GetObject()->LocalPosition();
    knob->SetLocalPosition(Lerp(knob->LocalPosition(), Vec3(home.x, home.y, knob->LocalPosition().z),
                                std::min(Time::Delta() * kReturnRate, 1.0f)));
}

void JoyPadEx::Steer() {
    m_vNowTouchPos = {Input::PointerPosition(), 0};
    const Vec3 touched = TouchWorldPoint();
    const Vec3 delta = touched - m_sprBackMove->GetObject()->Position();
    const Ref<Object> knob = m_sprBarMove->GetObject();
    knob->SetPosition(touched);
    const Vec3 base = m_sprBackMove->GetObject()->LocalPosition();
    const float rim = m_sprBackMove->Size().x / 2;
    const Vec3 local = knob->LocalPosition();
    if (glm::distance(Vec2(base), Vec2(local)) >= rim && glm::length(Vec2(delta)) > 0) {
        const Vec2 onRim = Vec2(base) + rim * glm::normalize(Vec2(delta));
        knob->SetLocalPosition({onRim, local.z});
    }
    m_fNowDirection = 360 - UtilityEx::ContAngle(kUp, delta);
    Target()->SetDirection(SteeringAngle(delta));
}

float JoyPadEx::SteeringAngle(Vec3 delta) {
    const float direction = 360 - UtilityEx::ContAngle(kUp, delta);
    const float steering = 90 - direction;
    return steering < 0 ? steering + 360 : steering;
}

}  // namespace corvane
