// The battle camera rig: while an action plays it frames the creatures that take part (and an exploding shot that asks
// for it), gliding the rig onto the centre of their box and widening or narrowing every camera's field of view until
// the box fits with a margin; with nothing to frame it glides home to where it stood when the battle started, with the
// view that the scene gave it fitted to the window's shape. The battle flow asks IsMapCameraEnd before it starts the
// next action.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/app/singleton.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Camera;
class Creature;
class ProjectileBase;

// The box around the creatures framed: the first one's (or, once a creature has been deleted, the last box, so that
// the framing only grows until the next initialisation), grown over every target still there when there are several.
Bounds FrameCreatures(const std::vector<Ref<Creature>>& targets, bool creatureDie, const Bounds& last);

// The battle scene is laid out for 16:9. On a narrower window the vertical field of view widens until the width seen
// is what 16:9 shows, so that both grids stay whole and the field sits under the interface as it does on 16:9 (the
// interface keeps its whole design in view the same way); a wider window keeps the height and shows more at the sides.
float FieldOfViewForAspect(float designFieldOfView, float aspect);

class MapCameraControl : public MonoSingleton<MapCameraControl>, public CVEventSystem::Listener {
public:
    static constexpr float kDefaultDampTime = 0.5f;
    static void Describe(Binder<MapCameraControl>& b);

    // Starts the controller for a battle, at the mission start.
    void OnStartInit();
    // Drops the creature targets and the offset.
    void InitMapCamera();
    void BattleStart(bool start) { _isBattleStart = start; }
    // The current camera move has ended.
    bool IsMapCameraEnd() const { return time <= 0; }
    Ref<Camera> GetMainCamera() const;
    Vec3 GetPosition() const;
    // The box that frames the current targets.
    Bounds GetMaxBound() const;
    void SetCal();
    // One framing step: glide the rig onto the box and fit each camera's field of view to it.
    void Zoom();

    Vec3 Offset{0};
    bool IsShake = false;
    bool Start = false;
    bool isBattleStart() const { return _isBattleStart; }

    float m_DampTime = kDefaultDampTime;
    float m_ScreenEdgeBuffer = 4;
    float m_OneTargetScreenEdgeBuffer = 6;
    std::vector<Ref<Creature>> m_Targets;
    std::vector<Ref<ProjectileBase>> m_TargetsProjectile;
    float time = 0;

    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void Begin(bool withoutCamera);
    // Collects the cameras below the rig and records where they stand; false without any.
    bool CollectCameras();
    void RegisterMessages();
    void GlideHome(float delta);
    // Before the battle starts the cameras show the scene's own view, fitted to the window.
    void HoldHomeView();
    bool HasTargets() const;
    Ref<ProjectileBase> FramedProjectile() const;

    std::vector<Ref<Camera>> m_Camera;
    float m_ZoomSpeed = 0;
    Vec3 m_MoveVelocity{0};
    Vec3 m_DefaultPos{0};
    bool _isBattleStart = false;
    Bounds bounds;
    bool _creatureDie = false;
    // As the scene set them, for 16:9.
    std::vector<float> _listDefalutView;
    bool bStartInit = false;
};

// A further camera of the battle scene that frames the acting creatures on its own, driven in the physics step: an
// orthographic one rises to the box and grows its size to hold it, a perspective one glides and zooms as the rig does.
// With nothing to frame it returns to where it stood when the battle camera started.
class MapCameraControlSub : public Component, public CVEventSystem::Listener {
public:
    static constexpr float kDefaultFieldOfView = 39.8f;
    static void Describe(Binder<MapCameraControlSub>& b);

    void BattleStart(bool start) { isBattleStart = start; }
    void InitMapCamera();
    bool IsMapCameraEnd() const { return time <= 0; }
    Bounds GetMaxBound() const;
    void SetCal();
    // One framing step of a perspective camera.
    void Zoom();
    // One sizing step of an orthographic camera.
    void FindRequiredSize();

    float m_DampTime = 0.2f;
    float m_ScreenEdgeBuffer = 4;
    float m_ScreenEdgeBufferPosY = 1;
    float m_OneTargetScreenEdgeBuffer = 6;
    std::vector<Ref<Creature>> m_Targets;
    bool Start = false;
    bool isBattleStart = false;
    float time = 0;

    void OnCreate() override;
    void PhysicsUpdate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void GlideHome(float delta);
    std::vector<Ref<Creature>> LiveTargets() const;

    Ref<Camera> m_Camera;
    float m_ZoomSpeed = 0;
    Vec3 m_MoveVelocity{0};
    Vec3 m_DefaultPos{0};
    Bounds bounds;
    bool updateCale = false;
    float _initCameraOrthSize = 0;
    bool _creatureDie = false;
};

}  // namespace corvane
