// The cameras of a lobby with a background in depth: the intro that flies the camera in and hands it over, the touch
// tracker that tells a drag on the scene from a tap on the interface, and the camera that one finger turns within
// fixed angles and that turns back to where it started when the finger lets go.
#pragma once

#include <optional>
#include <vector>

#include "client/app/singleton.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Animator;
class Camera;

// The flat lobby's camera, which one finger drags across the scene within a few units of where it stands; with its
// report switched on it says on the bus (Lobby2dCameraInit) whenever a drag ends, and the lobby puts it back.
class LobbyPanCamera : public Component {
public:
    static void Describe(Binder<LobbyPanCamera>& b);

    // How far the view may be dragged from its start, in world units, and how quickly it follows the finger.
    Vec2 Limit{1.5f, 0.8f};
    float Smoothness = 12;
    bool ReportTouchEnd = false;

    // Where the camera heads; the lobby sets it back with the camera itself.
    Vec3 Target() const { return _target; }
    void SetTarget(Vec3 target) { _target = target; }

    void Start() override;
    void Update() override;
    // One frame of panning, with the platform's touch of this frame.
    void Pan(const std::optional<Touch>& touch, bool overInterface, float deltaTime);

private:
    Vec3 _start{0};
    Vec3 _target{0};
    bool _panning = false;
};

// The intro of the camera. Its clip calls EventLobbyShow (the menu may come) and EventCameraControl (the player
// takes over); its end state, reached by the trigger "End", calls both as well.
class CameraAnimator : public Component {
public:
    static void Describe(Binder<CameraAnimator>& b);

    Ref<Animator> _animator;
    Callback<> callBackLobby;

    void EventLobbyShow();
    void EventCameraControl();
    void OnEnd();
    void OnReset();
    bool IsEnd() const { return _isEnd; }

private:
    bool _isEnd = false;
};

// Touches that went down outside the interface, each marked as a drag once it has left a circle of 40 pixels.
class CustomInputController : public MonoSingleton<CustomInputController> {
public:
    static void Describe(Binder<CustomInputController>&) {}
    static constexpr float kDragPixels = 40;

    struct CustomeTouch {
        int fingerId = 0;
        Touch touch;
        bool drag = false;
        bool pressed = true;
        Vec2 startPos{0};
    };

    const std::vector<CustomeTouch>& Touches() const { return m_listTouch; }
    const CustomeTouch* GetTouchInfo(int fingerId) const;
    void RemoveTouchInfo(int fingerId);
    bool CheckActiveInputProgess() const { return m_bTouchActive; }
    void SetPause(bool pause);

    void Update() override;
    // One frame of tracking, with the platform's touch of this frame (the mouse is finger 0).
    void Track(const std::optional<Touch>& touch, bool overInterface);

private:
    std::vector<CustomeTouch> m_listTouch;
    bool m_bTouchActive = false;
    bool m_bPause = false;
};

// The camera that a drag turns: the pitch between -45 and 5 degrees, the yaw between -45 and 45.
class CameraControl : public MonoSingleton<CameraControl> {
public:
    static void Describe(Binder<CameraControl>& b);
    static constexpr float kPitchMin = -45, kPitchMax = 5, kYawLimit = 45;

    Ref<Object> MainCamera;
    float mobileRotationDelay = 0.5f;
    // The float just above 3.3, as the rotation has always used.
    float RotationSpeed = 3.3000002f;
    float touchSensitivity = 0.05f;
    bool isCameraControl = false;

    static void Init();
    void CameraInit();
    // Brings each angle once into -180 to 180.
    static Vec2 ClampAngle(Vec2 angles);

    void Start() override;
    void Update() override;
    // One frame of rotation from the tracked touches.
    void CameraRotation(float deltaTime);

    Vec2 Gap() const { return _gap; }
    const Quat& TargetRotation() const { return _targetRotation; }

private:
    void TurnBack(float deltaTime);

    Quat _targetRotation{kNoRotation};
    Quat _initQ{kNoRotation};
    Vec2 _gap{0};
    float _touchTimer = 0;
};

}  // namespace corvane
