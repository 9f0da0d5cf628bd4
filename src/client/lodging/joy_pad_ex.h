// The on-screen joystick of the lodging: pressing its pad puts the base and the knob under the finger, dragging moves
// the knob (kept within the base's rim) and walks the character last touched towards the drag every frame, and
// letting go puts both back. A release gives the character no new destination: it finishes the step it was on.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Camera;
class Image;
class LodgingCharacter;

class JoyPadEx : public Component, public PointerHandler {
public:
    static void Describe(Binder<JoyPadEx>& b);
    // How fast the knob springs back, a share of the way per second.
    static constexpr float kReturnRate = 25;

    Ref<Image> m_sprBackMove;
    Ref<Image> m_sprBarMove;
    float m_alphaValueWhenMoving = 0.6f;
    // The interface camera; the one that draws the joystick when not set.
    Ref<Camera> m_uiCamera;
    bool m_bFreeze = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;

    // The pad's press and release.
    void OnPress(bool pressed) override;
    void OnClickStartMove();
    void OnClickEndMove();
    bool IsHeld() const { return m_bCheckMove; }
    float NowDirection() const { return m_fNowDirection; }

    // The steering angle of a drag by `delta`: counter-clockwise from +x, right 0, up 90, left 180, down 270.
    static float SteeringAngle(Vec3 delta);

private:
    static Ref<LodgingCharacter> Target();
    Vec3 TouchWorldPoint() const;
    void InitMove();
    void Steer();

    Vec3 m_vNowTouchPos{0};
    bool m_bCheckMove = false;
    Vec3 m_vInitialBackMovePos{0};
    Vec3 m_vInitialBarMovePos{0};
    float m_fNowDirection = 0;
    bool m_bInitData = false;
};

}  // namespace corvane
