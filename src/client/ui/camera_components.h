// Components that scenes and templates carry to fit cameras to the screen's shape, to keep flat objects facing the
// camera or sorted by height, to scroll a sprite without end, and to clip a line in the world by the interface panel
// that shows it.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Camera;
class LineRenderer;
class SpriteRenderer;

// A scene designed for 16:9 shows the same width on any screen: the vertical field of view grows on taller screens.
// A flat camera keeps the whole of its design in view instead, as the interface does: its height grows on a taller
// window, and a wider one shows more at the sides.
class CamfieldOfView : public Component {
public:
    static constexpr float kDesignAspect = 1.7777778f;
    float fieldOfView = 0;
    void Start() override;
    void LateUpdate() override;
    // Applies the authored field of view again, with the factor 1.77 the scenes were tuned with.
    void ReFresh();

private:
    Ref<Camera> _camera;
    float _designHalfHeight = 0;
};

// The same every frame, from a design field of view that animations may drive.
class CamfieldOfViewAnim : public Component {
public:
    static void Describe(Binder<CamfieldOfViewAnim>& b);
    float fieldOfView = 60;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
};

// Turns to the main camera's rotation while that leaves it unpitched against its parent; else keeps that rotation.
class BillBoard : public Component {
public:
    void OnEnable() override { _camera = nullptr; }
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
};

// Higher objects stand further back.
class RendererLayer : public Component {
public:
    void Update() override;
};

// Scrolls the sprite across its frame without end, `scrollSpeed` widths a second.
class UVScrollHelper : public Component {
public:
    static void Describe(Binder<UVScrollHelper>& b);
    float scrollSpeed = 0.1f;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<SpriteRenderer> _sprite;
    Vec2 _savedOffset{0};
};

// Cuts a line in the world off outside the clip of the interface panel that shows it.
class ClippedModel : public Component {
public:
    static void Describe(Binder<ClippedModel>& b);
    Ref<LineRenderer> _lineR;
    void Update() override;
};

}  // namespace corvane
