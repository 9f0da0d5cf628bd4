/*
 * Moves the battle camera rig in LateUpdate. Messages fill m_Targets and set the flags, and
 * OnStartInit switches the rig from holding the scene's view to framing. In a frame with a target
 * SetCal measures the box and Zoom glides towards it; otherwise GlideHome leads back and lets time
 * run down, which ends the move for IsMapCameraEnd. The box is carried over in bounds, and framing
 * and return share m_MoveVelocity and m_ZoomSpeed.
 */
#include "client/battle/presentation/map_camera_control.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/presentation/projectile_base.h"
#include "client/tables/model/const.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(MapCameraControl);

namespace {

// Twice the degrees in a radian: turns a half angle in radians into a full angle in degrees, so
// 0.5 becomes about 57.3.
constexpr float kHalfAngleToFov = 114.59156f;
constexpr Vec3 kSpriteSortAxis{0.01f, 5, 0};
constexpr float kDesignAspect = 16.0f / 9.0f;

}  // namespace

float FieldOfViewForAspect(float designFieldOfView, float aspect) {
    // An aspect of zero or less cannot be divided by and keeps the design view. For 60 degrees in
    // a 4:3 window, tan 30 is 0.577, times 1.333 is 0.770, and its arctangent of 37.6 degrees
    // doubles to about 75.2.
    if (aspect <= 0 || aspect >= kDesignAspect) return designFieldOfView;
    const float halfTangent = std::tan(glm::radians(designFieldOfView) / 2) * kDesignAspect / aspect;
    return glm::degrees(2 * std::atan(halfTangent));
}

void MapCameraControl::Describe(Binder<MapCameraControl>& b) {
    b.OPTIONAL(m_DampTime).OPTIONAL(m_ScreenEdgeBuffer);
}

void MapCameraControl::OnEnable() {
    Begin(false);
}

void MapCameraControl::OnStartInit() {
    bStartInit = true;
    Begin(true);
}

// The set-up that the battle's start and every enabling share; an enabling without a camera stops once it has
// looked for one.
void MapCameraControl::Begin(bool withoutCamera) {
    m_OneTargetScreenEdgeBuffer = Const::MapCameraControlOneTargetScreenEdgeBuffer;
    if (!CollectCameras() && !withoutCamera) return;
    Start = false;
    _isBattleStart = false;
    time = 0;
    RegisterMessages();
}

bool MapCameraControl::CollectCameras() {
    m_Camera = GetObject()->GetAllInChildren<Camera>(Search::All);
    if (m_Camera.empty()) return false;
    m_DefaultPos = m_Camera.front()->GetObject()->LocalPosition();
    return true;
}

// Needs CollectCameras to have run, since it reads the cameras found. Without any it still
// registers for the messages but records no views.
void MapCameraControl::RegisterMessages() {
    for (eType type : {eType::DeleteCreature, eType::BattleMapCameraAddCreature, eType::BattleMapCameraInit,
                       eType::BattleMapCameraStart}) {
        Handler::RegListner(this, type);
    }
    if (m_Camera.empty()) return;
    m_Camera.front()->SortAxis = kSpriteSortAxis;
    Offset = Vec3(0);
    // The views are the scene's own, kept from the first time they are seen: until the battle starts they are already
    // fitted to the window.
    if (_listDefalutView.size() == m_Camera.size()) return;
    _listDefalutView.clear();
    for (const Ref<Camera>& camera : m_Camera) _listDefalutView.push_back(camera->FieldOfView);
}

void MapCameraControl::OnDestroy() {
    MonoSingleton<MapCameraControl>::OnDestroy();
    Handler::RemoveListner(this);
}

void MapCameraControl::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        // Set when any creature is deleted, framed or not, and held until InitMapCamera.
        case eType::DeleteCreature: _creatureDie = true; break;
        case eType::BattleMapCameraInit:
            m_DampTime = static_cast<Msg::BattleMapCameraInit&>(msg).DampTime;
            InitMapCamera();
            break;
        case eType::BattleMapCameraAddCreature:
            m_Targets.push_back(static_cast<Msg::BattleMapCameraAddCreature&>(msg).CamcontrolCreature);
            break;
        case eType::BattleMapCameraStart:
            _isBattleStart = static_cast<Msg::BattleMapCameraStart&>(msg).battleMapCamStart;
            break;
        default: break;
    }
}

// Clearing _creatureDie lets the next box start from the targets alone instead of the last box.
// Framed projectiles stay in their list.
void MapCameraControl::InitMapCamera() {
    m_Targets.clear();
    Start = false;
    _creatureDie = false;
    m_OneTargetScreenEdgeBuffer = Const::MapCameraControlOneTargetScreenEdgeBuffer;
    Offset = Vec3(0);
}

Ref<Camera> MapCameraControl::GetMainCamera() const {
    return m_Camera.empty() ? nullptr : m_Camera.front();
}

Vec3 MapCameraControl::GetPosition() const {
    return GetObject()->Position();
}

// The targets must not be null, so callers filter them first. After a deletion with a last box of
// 0 to 4 in x, targets at 1 to 2 and 3 to 6 give 0 to 6, while a single target at 3 to 6 leaves 0
// to 4.
Bounds FrameCreatures(const std::vector<Ref<Creature>>& targets, bool creatureDie, const Bounds& last) {
    if (targets.empty()) return creatureDie ? last : Bounds{};
    Bounds box = creatureDie ? last : targets.front()->GetColliderBound();
    if (targets.size() > 1) {
        for (const Ref<Creature>& creature : targets) box.Encapsulate(creature->GetColliderBound());
    }
    return box;
}

Ref<ProjectileBase> MapCameraControl::FramedProjectile() const {
    return m_TargetsProjectile.empty() ? nullptr : m_TargetsProjectile.front();
}

bool MapCameraControl::HasTargets() const {
    return std::ranges::any_of(m_Targets, [](const Ref<Creature>& c) { return bool(c); }) || FramedProjectile();
}

Bounds MapCameraControl::GetMaxBound() const {
    std::vector<Ref<Creature>> creatures;
    std::ranges::copy_if(m_Targets, std::back_inserter(creatures), [](const Ref<Creature>& c) { return bool(c); });
    const Ref<ProjectileBase> projectile = FramedProjectile();
    // With a collider the shot's box joins the creatures' box; without one its position counts
    // only when no creature is left to frame.
    std::optional<Bounds> shot;
    if (projectile) {
        if (projectile->BoxCollider) {
            shot = projectile->BoxCollider->GetBounds();
        } else if (creatures.empty()) {
            // A shot without a collider is framed at where it flies, not at the world's origin.
            const Vec3 at = projectile->GetObject()->Position();
            shot = Bounds{at, at};
        }
    }
    if (creatures.empty()) return shot.value_or(Bounds{});
    Bounds box = FrameCreatures(creatures, _creatureDie, bounds);
    if (shot && projectile->BoxCollider) box.Encapsulate(*shot);
    return box;
}

void MapCameraControl::SetCal() {
    // GetMaxBound still reads the old bounds before they are replaced here, so growth after a
    // deletion adds up from frame to frame.
    bounds = GetMaxBound();
    Start = true;
}

void MapCameraControl::LateUpdate() {
    if (!bStartInit) return HoldHomeView();
    // During a shake neither the rig nor time moves, so IsMapCameraEnd keeps its last answer.
    if (IsShake) return;
    const float delta = Time::Delta();
    if (delta <= 0) return;
    if (HasTargets()) {
        // Refilled in every framing step and counted down only in GlideHome: with 0.5 the move
        // ends after half a second of gliding.
        time = m_DampTime;
        SetCal();
        Zoom();
        return;
    }
    GlideHome(delta);
}

// Runs every frame until OnStartInit, so a resized window is followed at once.
void MapCameraControl::HoldHomeView() {
    for (size_t i = 0; i < m_Camera.size() && i < _listDefalutView.size(); ++i) {
        if (!m_Camera[i]->Orthographic) {
            m_Camera[i]->FieldOfView = FieldOfViewForAspect(_listDefalutView[i], m_Camera[i]->Aspect());
        }
    }
}

void MapCameraControl::GlideHome(float delta) {
    for (size_t i = 0; i < m_Camera.size() && i < _listDefalutView.size(); ++i) {
        Camera& camera = *m_Camera[i];
        const float home = FieldOfViewForAspect(_listDefalutView[i], camera.Aspect());
        camera.FieldOfView = SmoothDamp(camera.FieldOfView, home, m_ZoomSpeed, m_DampTime, delta);
    }
    // Home is a local position, unlike the world position that Zoom steers to; z is kept in both.
    const Vec3 local = GetObject()->LocalPosition();
    const Vec3 glided = SmoothDamp(local, {m_DefaultPos.x, m_DefaultPos.y, local.z}, m_MoveVelocity, m_DampTime, delta);
    GetObject()->SetLocalPosition({glided.x, glided.y, local.z});
    time = std::max(0.0f, time - delta);
}

void MapCameraControl::Zoom() {
    const float delta = Time::Delta();
    const Vec3 focus = bounds.Center() + Offset;
    const Vec3 here = GetObject()->Position();
    const Vec3 glided = SmoothDamp(here, {focus.x, focus.y, here.z}, m_MoveVelocity, m_DampTime, delta);
    GetObject()->SetPosition({glided.x, glided.y, here.z});
    // Half the box's diagonal stands for its size. With half 3, distance 10 and aspect 1.5 the
    // ratio is 0.2, the full angle 22.6 degrees, and a margin of 4 makes the goal 26.6. At
    // distance or aspect 0 the margin alone is the goal, which avoids a division by zero.
    const float half = glm::distance(bounds.min, bounds.max) / 2;
    const float distance = glm::distance(GetObject()->Position(), focus);
    const bool oneTarget = m_Targets.size() == 1;
    const float margin = oneTarget ? m_OneTargetScreenEdgeBuffer : m_ScreenEdgeBuffer;
    for (const Ref<Camera>& camera : m_Camera) {
        const float aspect = camera->Aspect();
        const float wanted =
            distance > 0 && aspect > 0 ? std::atan(half / (distance * aspect)) * kHalfAngleToFov + margin : margin;
        camera->FieldOfView = SmoothDamp(camera->FieldOfView, wanted, m_ZoomSpeed, m_DampTime, delta);
    }
}

}  // namespace corvane
