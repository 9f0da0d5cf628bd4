// The on-screen joystick of the lodging: pressing its pad puts the base and the knob under the finger, dragging moves
// the knob (kept within the base's rim) and walks the character last touched towards the drag every frame, and
// letting go puts both back. A release gives the character no new destination: it finishes the step it was on.
// While a crew member stands behind it the joystick fades, so that it hides nobody: the crew roam the whole floor,
// and at some zoom, pan or window shape the floor's front passes under the joystick's corner.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Camera;
class Image;
class LodgingCharacter;
class Scene_Lodging;

class JoyPadEx : public Component, public PointerHandler {
public:
    static void Describe(Binder<JoyPadEx>& b);
    // How fast the knob springs back, a share of the way per second.
    static constexpr float kReturnRate = 25;
    // How faint the idle joystick gets over a crew member, and how fast it fades, in opacity per second.
    static constexpr float kAlphaOverCrew = 0.3f;
    static constexpr float kFadeRate = 4;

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
    float Opacity() const { return m_fAlpha; }

    // The steering angle of a drag by `delta`: counter-clockwise from +x, right 0, up 90, left 180, down 270.
    static float SteeringAngle(Vec3 delta);

private:
    static Ref<LodgingCharacter> Target();
    Vec3 TouchWorldPoint() const;
    void InitMove();
    void Steer();
    bool HidesCrew() const;
    void FadeOverCrew();
    void SetAlpha(float alpha);

    Vec3 m_vNowTouchPos{0};
    bool m_bCheckMove = false;
    Vec3 m_vInitialBackMovePos{0};
    Vec3 m_vInitialBarMovePos{0};
    float m_fNowDirection = 0;
    bool m_bInitData = false;
    float m_fAlpha = 1;
    // Whose crew the joystick keeps clear of.
    Ref<Scene_Lodging> m_lodging;
};

}  // namespace corvane
