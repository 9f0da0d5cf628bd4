/*
 * Turns touches and wheel notches into moves of the camera's follow target and changes of its half
 * height. Positions are written to the target, confined by the camera, and not to the camera's own
 * object. OnCreate has to record the initial size before ClampSize can give useful limits.
 */
#include "platform/engine/graphics/pan_and_zoom.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"

namespace corvane {
namespace {

// Per second: a wheel's jumps are spread over a few frames.
constexpr float kZoomEasing = 14;
constexpr float kNegligibleNotches = 0.001f;

}  // namespace

REGISTER_COMPONENT(PanAndZoom);

void PanAndZoom::Describe(Binder<PanAndZoom>& b) {
    b.Field("pan", &PanAndZoom::AllowPan).Field("zoom", &PanAndZoom::AllowZoom);
    b.Field("throughInterface", &PanAndZoom::ThroughInterface).Field("dragSpeed", &PanAndZoom::DragSpeed);
    b.Field("zoomSpeed", &PanAndZoom::ZoomSpeed).Field("maxZoomIn", &PanAndZoom::MaxZoomIn);
    b.Field("maxZoomOut", &PanAndZoom::MaxZoomOut).Field("panEnded", &PanAndZoom::PanEnded);
}

Ref<Camera2D> PanAndZoom::GetCamera2D() const {
    return GetObject()->Get<Camera2D>();
}

void PanAndZoom::OnCreate() {
    _initialSize = GetCamera2D()->HalfHeight();
    _initialSmoothness = GetCamera2D()->FollowSmoothness;
}

void PanAndZoom::OnEnable() {
    _panning = false;
    // A target that is already there is kept, also on enabling again. A new one starts where the
    // camera's object is, so the view does not jump.
    if (PanTarget()) return;
    GetCamera2D()->Target = Object::Create("PanTarget", GetObject()->Parent());
    PanTarget()->SetLocalPosition(GetObject()->LocalPosition());
}

float PanAndZoom::ClampSize(float halfHeight) const {
    // With an initial half height of 5, MaxZoomIn 2 and MaxZoomOut 1, the result stays from 2.5 to
    // 5.
    return std::min(std::max(halfHeight, _initialSize / MaxZoomIn), _initialSize * MaxZoomOut);
}

void PanAndZoom::Update() {
    if (AllowPan) Pan();
    if (AllowZoom) Zoom();
}

bool PanAndZoom::Accepts(Vec2 screenPosition) const {
    return ThroughInterface || !IsOverInterface || !IsOverInterface(screenPosition);
}

void PanAndZoom::Pan() {
    const std::optional<Touch>& touch = Input::GetTouch();
    if (touch && touch->phase == TouchPhase::Began) {
        _panning = Accepts(touch->position);
        if (!_panning || !StopOnDragStart) return;
        MoveTarget(GetObject()->Position());
        GetCamera2D()->ResetMovement();
        return;
    }
    if (!_panning) return;

    if (touch && touch->delta != Vec2(0)) {
        const Ref<Camera> camera = GetCamera2D()->GetCamera();
        // The difference of two converted points cancels the camera's own position and leaves the
        // drag as a world distance. It is subtracted because the view moves against the finger.
        const Vec3 dragged =
            camera->ScreenToWorldPoint({touch->delta * DragSpeed, 0}) - camera->ScreenToWorldPoint(Vec3(0));
        MoveTarget(PanTarget()->Position() - dragged);
    }
    // Comes after the move, so a last delta still counts. A touch that has vanished ends the pan
    // as well.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        _panning = false;
        PanEnded();
    }
}

void PanAndZoom::Zoom() {
    if (Input::Wheel() != 0 && Accepts(Input::PointerPosition())) _pendingNotches += Input::Wheel();
    if (std::abs(_pendingNotches) < kNegligibleNotches) return;

    // At 0.01 s a frame, 0.14 of what is pending is applied: of 2 notches, 0.28 now and 1.72
    // later. The clamp keeps a long frame from overshooting.
    const float notches = _pendingNotches * Clamp01(kZoomEasing * Time::RealDelta());
    _pendingNotches -= notches;
    const Ref<Camera2D> view = GetCamera2D();
    // As a power, the zoom comes out the same however the notches are split over frames, short of
    // the limits.
    view->SetHalfHeight(ClampSize(view->HalfHeight() * std::pow(1 + ZoomSpeed, -notches)));
    MoveTarget(PanTarget()->Position());
}

void PanAndZoom::MoveTarget(Vec2 center) {
    PanTarget()->SetPosition({GetCamera2D()->Confine(center), PanTarget()->Position().z});
}

}  // namespace corvane
