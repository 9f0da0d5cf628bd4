// Lets the player drag the view of the Camera2D on the same object, and zoom it with the wheel.
#pragma once

#include "platform/engine/graphics/camera_2d.h"

namespace corvane {

class PanAndZoom : public Component {
public:
    static void Describe(Binder<PanAndZoom>& b);

    // Set by the widget toolkit: whether the interface takes a touch at this screen position.
    static inline bool (*IsOverInterface)(Vec2 screenPosition) = nullptr;

    bool AllowPan = true;
    bool AllowZoom = true;
    // Also reacts to touches that begin on the interface.
    bool ThroughInterface = false;
    // At 1 the world keeps up with the finger.
    Vec2 DragSpeed{1};
    // The share of its size by which one notch of the wheel changes the view.
    float ZoomSpeed = 0.12f;
    // The half height stays from InitialSize / MaxZoomIn to InitialSize * MaxZoomOut.
    float MaxZoomIn = 2;
    float MaxZoomOut = 1;
    // A new touch stops the camera where it is.
    bool StopOnDragStart = true;
    // Runs when a touch that could pan has ended.
    Action PanEnded;

    // What the camera follows. Unless the camera has a target already, it is made when this component is first enabled.
    Ref<Object> PanTarget() const { return GetCamera2D()->Target; }
    float InitialSize() const { return _initialSize; }
    float ClampSize(float halfHeight) const;
    // Drops what is left of a wheel zoom.
    void CancelZoom() { _pendingNotches = 0; }
    // Gives the camera back the smoothness it had at first.
    void RestoreFollowSmoothness() { GetCamera2D()->FollowSmoothness = _initialSmoothness; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Ref<Camera2D> GetCamera2D() const;
    bool Accepts(Vec2 screenPosition) const;
    void Pan();
    void Zoom();
    void MoveTarget(Vec2 center);

    float _initialSize = 1;
    Vec2 _initialSmoothness{0};
    float _pendingNotches = 0;
    bool _panning = false;
};

}  // namespace corvane
