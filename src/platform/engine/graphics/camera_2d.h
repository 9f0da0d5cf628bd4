// Moves and zooms an orthographic camera on the same object: it follows a target smoothly and stays within limits.
#pragma once

#include "platform/engine/graphics/camera.h"

namespace corvane {

class Camera2D : public Component {
public:
    static void Describe(Binder<Camera2D>& b);

    Ref<Object> Target;
    // Seconds that it takes to catch up, across and up; 0 follows at once.
    Vec2 FollowSmoothness{0.15f};
    // The part of the world that the view never leaves; an empty one sets no limit.
    Rect Limits;

    Ref<Camera> GetCamera() const;
    // Half the height of the view in world units.
    float HalfHeight() const { return GetCamera()->OrthographicSize; }
    // Ends a zoom under way.
    void SetHalfHeight(float halfHeight);
    // Changes the half height by `amount`, easing in and out.
    void Zoom(float amount, float seconds = 0);
    // Forgets the speed it has built up, for after the camera and its target were put somewhere else.
    void ResetMovement() { _velocity = Vec2(0); }
    // The nearest centre from which the view is within the limits.
    Vec2 Confine(Vec2 center) const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    // Left, bottom, right and top.
    void SetLimits(Vec4 edges) { Limits = {{edges.x, edges.y}, {edges.z, edges.w}}; }
    Routine RunZoom(float from, float to, float seconds);
    void Follow(float seconds);
    // One frame's step of the follow from `position`, within the limits.
    Vec2 StepTowards(Vec2 position, Vec2 goal, float seconds);

    Vec2 _velocity{0};
};

}  // namespace corvane
