/*
 * Turns the frame's single touch into camera movement, by two separate routes. LobbyPanCamera
 * reads the touch itself and slides a flat view. For a scene in depth, CustomInputController keeps
 * a record of the finger, and CameraControl reads that record in its own update and rotates.
 * CameraControl stays idle until CameraInit has run, which the intro's EventCameraControl brings
 * about through CameraControl::Init. Both cameras move a clamped target first and then ease the
 * object towards it, so input and visible motion are separate steps.
 */
#include "client/lobby/lobby_cameras.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "client/app/event_messages.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {

REGISTER_COMPONENT(LobbyPanCamera);
REGISTER_COMPONENT(CameraAnimator);
REGISTER_COMPONENT(CustomInputController);
REGISTER_COMPONENT(CameraControl);

namespace {

constexpr std::string_view kEndTrigger = "End";

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the threshold treats rotations within about
// a twentieth of a degree as equal and lets the easing come to rest.
bool SameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-7f;
}

}  // namespace

void LobbyPanCamera::Describe(Binder<LobbyPanCamera>& b) {
    b.OPTIONAL(Limit).OPTIONAL(Smoothness).OPTIONAL(ReportTouchEnd);
}

void LobbyPanCamera::Start() {
    // The pan limits are measured from this position, so the camera must already stand in its
    // resting place when the component starts.
    _start = GetObject()->LocalPosition();
    _target = _start;
}

void LobbyPanCamera::Update() {
    const std::optional<Touch>& touch = Input::GetTouch();
    Pan(touch, touch && UICamera::IsOverInterface(touch->position), Time::Delta());
}

void LobbyPanCamera::Pan(const std::optional<Touch>& touch, bool overInterface, float deltaTime) {
    // The choice is made once, when the finger lands: a touch that began on the interface pans
    // nothing until the next Began, even if it slides onto the scene.
    if (touch && touch->phase == TouchPhase::Began) _panning = !overInterface;
    if (touch && _panning && (touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary)) {
        // A drag moves the view against the finger, so the scene follows it, at the camera's own scale.
        const Ref<Camera> camera = GetObject()->Get<Camera>();
        // OrthographicSize is half the height of the view, so a size of 5 on a screen 1000 pixels
        // high gives 0.01 units per pixel. The lower bound of 1 keeps a height of zero from
        // dividing by zero.
        const float unitsPerPixel =
            camera ? 2 * camera->OrthographicSize / static_cast<float>(std::max(1, Screen::Height())) : 0.01f;
        // The target itself is clamped, so movement past the limit is not stored up: when the
        // finger turns round, the target comes back at once.
        _target.x = std::clamp(_target.x - touch->delta.x * unitsPerPixel, _start.x - Limit.x, _start.x + Limit.x);
        _target.y = std::clamp(_target.y - touch->delta.y * unitsPerPixel, _start.y - Limit.y, _start.y + Limit.y);
    }
    // A touch that vanishes without an Ended phase also finishes the drag.
    const bool ended =
        _panning && (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
    const Vec3 at = GetObject()->LocalPosition();
    // Runs with or without a finger, so the view glides on to the target after release. At 60
    // frames a second a Smoothness of 12 covers a fifth of the remaining way per frame; the cap of
    // 1 stops a long frame from overshooting.
    GetObject()->SetLocalPosition(at + (_target - at) * std::min(1.0f, Smoothness * deltaTime));
    if (!ended) return;
    _panning = false;
    if (ReportTouchEnd) CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::Lobby2dCameraInit{});
}

void CameraAnimator::Describe(Binder<CameraAnimator>& b) {
    b.FIELD(_animator).METHOD(EventLobbyShow).METHOD(EventCameraControl);
}

void CameraAnimator::EventLobbyShow() {
    if (callBackLobby) callBackLobby();
}

void CameraAnimator::EventCameraControl() {
    CameraControl::Init();
}

void CameraAnimator::OnEnd() {
    _animator->SetTrigger(kEndTrigger);
    _isEnd = true;
}

void CameraAnimator::OnReset() {
    _animator->Rebind();
}

const CustomInputController::CustomeTouch* CustomInputController::GetTouchInfo(int fingerId) const {
    const auto found = std::ranges::find(m_listTouch, fingerId, &CustomeTouch::fingerId);
    return found == m_listTouch.end() ? nullptr : &*found;
}

void CustomInputController::RemoveTouchInfo(int fingerId) {
    std::erase_if(m_listTouch, [fingerId](const CustomeTouch& record) { return record.fingerId == fingerId; });
    m_bTouchActive = false;
}

// The records go on resuming as well as on pausing. A finger held down throughout has none
// afterwards, so it must be lifted and put down again before it can turn the camera.
void CustomInputController::SetPause(bool pause) {
    m_bPause = pause;
    m_listTouch.clear();
}

void CustomInputController::Update() {
    if (m_bPause) return;
    const std::optional<Touch>& touch = Input::GetTouch();
    Track(touch, touch && UICamera::IsOverInterface(touch->position));
}

void CustomInputController::Track(const std::optional<Touch>& touch, bool overInterface) {
    if (!touch) {
        m_listTouch.clear();
        m_bTouchActive = false;
        return;
    }
    constexpr int kFinger = 0;
    switch (touch->phase) {
        case TouchPhase::Began:
            // A finger that lands on a button never turns the camera, wherever it slides afterwards.
            if (overInterface) return;
            // Dropping the old record first keeps the list at one entry even if a Began arrives
            // with no end before it; CameraRotation turns the camera back for any other count.
            RemoveTouchInfo(kFinger);
            m_listTouch.push_back({.fingerId = kFinger, .touch = *touch, .startPos = touch->position});
            m_bTouchActive = true;
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            const auto found = std::ranges::find(m_listTouch, kFinger, &CustomeTouch::fingerId);
            if (found == m_listTouch.end()) return;
            // Squared lengths are compared, which saves a root: a move of (30, 30) gives 1800,
            // beyond 1600, and starts a drag, while (24, 32) gives exactly 1600 and does not.
            const Vec2 away = touch->position - found->startPos;
            // Only a finger outside the circle refreshes its copy; inside it, the last movement stays.
            if (glm::dot(away, away) <= kDragPixels * kDragPixels) return;
            found->drag = true;
            found->touch = *touch;
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: RemoveTouchInfo(kFinger); return;
    }
}

void CameraControl::Describe(Binder<CameraControl>& b) {
    b.FIELD(MainCamera).OPTIONAL(mobileRotationDelay).OPTIONAL(RotationSpeed).OPTIONAL(touchSensitivity);
}

void CameraControl::Init() {
    if (const Ref<CameraControl> control = Instance()) control->CameraInit();
}

// Makes an angle comparable with limits on both sides of zero: 350 becomes -10. One turn is the
// most it corrects, so 725 would still be 365.
Vec2 CameraControl::ClampAngle(Vec2 angles) {
    for (float* angle : {&angles.x, &angles.y}) {
        if (*angle < -180) *angle += 360;
        if (*angle > 180) *angle -= 360;
    }
    return angles;
}

// The pose at the moment of the call becomes the rest pose that TurnBack returns to, and its
// angles the starting point of the next drag.
void CameraControl::CameraInit() {
    _initQ = MainCamera->Rotation();
    const Vec3 euler = ToEuler(_initQ);
    _gap = ClampAngle({euler.x, euler.y});
    isCameraControl = true;
}

void CameraControl::Start() {
    _initQ = MainCamera->Rotation();
}

void CameraControl::Update() {
    if (isCameraControl && IsEnabled()) CameraRotation(Time::Delta());
}

void CameraControl::TurnBack(float deltaTime) {
    const Ref<Object> self = GetObject();
    // On release the camera may already stand at the last target; then this step is skipped for
    // one frame, and the turn begins once the block below has made the rest pose the target.
    if (!SameRotation(self->Rotation(), _targetRotation)) {
        self->SetRotation(glm::slerp(self->Rotation(), _initQ, std::min(1.0f, RotationSpeed * deltaTime)));
    }
    if (!SameRotation(_targetRotation, _initQ)) {
        _targetRotation = _initQ;
        const Vec3 euler = ToEuler(_initQ);
        // The drag angles go back with the target, otherwise the next drag would jump to where the
        // last one ended.
        _gap = ClampAngle({euler.x, euler.y});
    }
}

void CameraControl::CameraRotation(float deltaTime) {
    const std::vector<CustomInputController::CustomeTouch>& touches = CustomInputController::Instance()->Touches();
    // Without exactly one finger on the scene the camera turns back to where it started.
    if (touches.size() != 1) return TurnBack(deltaTime);
    const CustomInputController::CustomeTouch& finger = touches.front();
    Vec2 input{0};
    if (finger.touch.phase == TouchPhase::Began) {
        // The record keeps its Began phase until the finger first leaves the circle, so the delay
        // counts from the start of the drag and not from the touch.
        _touchTimer = 0;
    } else if (finger.drag) {
        if (_touchTimer >= mobileRotationDelay) {
            input = finger.touch.delta * touchSensitivity;
        } else {
            _touchTimer += deltaTime;
        }
    }
    input = glm::clamp(input, Vec2(-1), Vec2(1));
    // With the default sensitivity, 20 pixels in one frame reach the cap of 1, which is 3.3
    // degrees. The delta is already one frame's movement, so deltaTime has no part here and enters
    // only in the easing below.
    _gap.x = std::clamp(_gap.x - input.y * RotationSpeed, kPitchMin, kPitchMax);
    _gap.y = std::clamp(_gap.y + input.x * RotationSpeed, -kYawLimit, kYawLimit);
    _targetRotation = FromEuler({_gap.x, _gap.y, 0});
    const Ref<Object> self = GetObject();
    if (!SameRotation(self->Rotation(), _targetRotation)) {
        self->SetRotation(glm::slerp(self->Rotation(), _targetRotation, std::min(1.0f, RotationSpeed * deltaTime)));
    }
}

}  // namespace corvane
