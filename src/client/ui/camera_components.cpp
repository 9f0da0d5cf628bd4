/*
 * These components write camera, transform, texture or clip values that follow the window, the
 * main camera, the object's height, the clock or the enclosing panel. Targets looked up at start
 * or on enabling are kept, and a missing camera or sprite leaves the component idle.
 */
#include "client/ui/camera_components.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/ribbon.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(CamfieldOfView);
REGISTER_COMPONENT(CamfieldOfViewAnim);
REGISTER_COMPONENT(BillBoard);
REGISTER_COMPONENT(RendererLayer);
REGISTER_COMPONENT(UVScrollHelper);
REGISTER_COMPONENT(ClippedModel);

namespace {

float ScreenAspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

}  // namespace

void CamfieldOfView::Start() {
    _camera = GetObject()->Get<Camera>();
    if (!_camera) return;
    if (_camera->Orthographic) {
        _designHalfHeight = _camera->OrthographicSize;
        // The design height has to be stored before this call, because LateUpdate does nothing
        // while it is zero.
        return LateUpdate();
    }
    fieldOfView = _camera->FieldOfView;
    // An authored 60 on a 4:3 window becomes 60 * 1.7778 / 1.3333 = 80. LateUpdate skips this kind
    // of camera, so a later change of window shape needs ReFresh.
    _camera->FieldOfView = fieldOfView * kDesignAspect / ScreenAspect();
}

void CamfieldOfView::LateUpdate() {
    if (!_camera || !_camera->Orthographic || _designHalfHeight <= 0) return;
    // At size 5 a 4:3 window gives 6.67, while a 21:9 window would give a factor of 0.76 and is
    // held at 1.
    _camera->OrthographicSize = _designHalfHeight * std::max(1.0f, kDesignAspect / ScreenAspect());
}

void CamfieldOfView::ReFresh() {
    if (!_camera || _camera->Orthographic) return;
    _camera->FieldOfView = fieldOfView * 1.77f / ScreenAspect();
}

void CamfieldOfViewAnim::Describe(Binder<CamfieldOfViewAnim>& b) {
    b.OPTIONAL(fieldOfView);
}

void CamfieldOfViewAnim::OnEnable() {
    _camera = GetObject()->Get<Camera>();
    LateUpdate();
}

void CamfieldOfViewAnim::LateUpdate() {
    if (_camera) _camera->FieldOfView = fieldOfView * (CamfieldOfView::kDesignAspect / ScreenAspect());
}

void BillBoard::LateUpdate() {
    if (!_camera) {
        _camera = Camera::Main();
        // The frame that looks for the camera does not turn the object; turning starts a frame
        // later.
        return;
    }
    GetObject()->SetRotation(_camera->GetObject()->Rotation());
    if (GetObject()->LocalEulerAngles().x != 0) Remove();
}

void RendererLayer::Update() {
    const Vec3 at = GetObject()->Position();
    GetObject()->SetPosition({at.x, at.y, -at.y});
}

void UVScrollHelper::Describe(Binder<UVScrollHelper>& b) {
    b.OPTIONAL(scrollSpeed);
}

void UVScrollHelper::Start() {
    _sprite = GetObject()->Get<SpriteRenderer>();
    if (_sprite) _savedOffset = _sprite->TextureOffset;
}

void UVScrollHelper::Update() {
    if (!_sprite) return;
    // The game clock, not the component's own age: sprites that share the texture scroll in step.
    const float u = static_cast<float>(Time::Now()) * scrollSpeed;
    // Dropping the whole part keeps the offset within one width: 1.2 becomes 0.2, and with a
    // negative speed -0.25 becomes 0.75.
    _sprite->TextureOffset = {u - std::floor(u), _savedOffset.y};
}

void UVScrollHelper::OnDisable() {
    if (_sprite) _sprite->TextureOffset = _savedOffset;
}

void ClippedModel::Describe(Binder<ClippedModel>& b) {
    b.FIELD(_lineR);
}

void ClippedModel::Update() {
    const Ref<Panel> panel = GetObject()->GetInParent<Panel>();
    _lineR->Clip = panel ? panel->FinalClip() : std::nullopt;
}

}  // namespace corvane
