// Moves and zooms an orthographic camera on the same object: it follows a target smoothly and stays within limits.
#pragma once

#include <functional>

#include "platform/engine/graphics/camera.h"

namespace corvane {

// Whether an easing that has this many of the screen's pixels left to go is near enough to take the rest at once: the
// easing alone creeps on for a second or more over the last fraction of a pixel, drawing the whole view each frame.
bool IsWithinSettledPixels(float pixels);
// Takes at once the steps that an easing would take over the frames to come: `step` takes one and says whether it
// moved anything, and the easing has come to rest where a run of them move nothing.
void EaseToRest(const std::function<bool()>& step);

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
