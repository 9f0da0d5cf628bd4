// The story camera: it moves and zooms the story scene's orthographic camera to frame a set of points on a wide
// background (a background effect names them), and rests at the origin without any.
#pragma once

#include <vector>

#include "client/app/singleton.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Camera;

class DialogNovelCameraControl : public MonoSingleton<DialogNovelCameraControl> {
public:
    static void Describe(Binder<DialogNovelCameraControl>& b);
    static constexpr float kRestSize = 5.2f;
    static constexpr float kUnzoomedSize = 1.0f;

    float m_DampTime = 0.2f;
    float m_ScreenEdgeBuffer = 4;
    float m_MinSize = 6.5f;
    bool ZoomCan = false;
    std::vector<Ref<Object>> m_Targets;
    Ref<Camera> m_Camera;
    float m_ZoomSpeed = 0;
    Vec3 m_MoveVelocity{0};
    Vec3 m_DesiredPosition{0};

    void OnCreate() override;
    void Update() override;

    void AddTarget(const Ref<Object>& target, bool zoom, float dampTime);
    void ClearTarget();
    // The camera stands over the targets' middle, its height aside.
    bool GetDesiredPosition() const;
    void SetStartPositionAndSize();
    // The size that frames every target, with the margin.
    float FindRequiredSize() const;

private:
    void FindAveragePosition();
    // One frame's step of the move and the zoom; whether it changed either.
    bool Ease(float delta);
    // How far the view has yet to go, in the screen's pixels, at the most (without a screen, endlessly far).
    float PixelsLeft() const;

    float m_SizeGoal = 0;
};

}  // namespace corvane
