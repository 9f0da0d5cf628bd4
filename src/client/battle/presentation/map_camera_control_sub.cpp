/*
 * Runs a further battle camera in the physics step, with its own targets, damping time and home
 * position. Once the start message has set isBattleStart, PhysicsUpdate measures the box of the
 * live targets once, then lets Zoom approach it with a perspective camera or FindRequiredSize with
 * an orthographic one. When no target is left GlideHome undoes the move, counts time down and has
 * the next box measured afresh.
 */
#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/presentation/map_camera_control.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(MapCameraControlSub);

namespace {

constexpr float kHalfAngleToFov = 114.59156f;

}  // namespace

void MapCameraControlSub::Describe(Binder<MapCameraControlSub>& b) {
    b.OPTIONAL(m_DampTime).OPTIONAL(m_ScreenEdgeBuffer).OPTIONAL(m_ScreenEdgeBufferPosY);
    b.OPTIONAL(m_OneTargetScreenEdgeBuffer);
}

void MapCameraControlSub::OnCreate() {
    m_Camera = GetObject()->Get<Camera>();
    m_DefaultPos = GetObject()->Position();
    // The size to return to is read once, before any step can change it; a perspective camera
    // returns to kDefaultFieldOfView instead.
    if (m_Camera) _initCameraOrthSize = m_Camera->OrthographicSize;
    Start = false;
    isBattleStart = false;
    time = 0;
    for (eType type : {eType::DeleteCreature, eType::BattleMapCameraAddCreature, eType::BattleMapCameraInit,
                       eType::BattleMapCameraStart}) {
        Handler::RegListner(this, type);
    }
}

void MapCameraControlSub::OnDestroy() {
    Handler::RemoveListner(this);
}

void MapCameraControlSub::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::DeleteCreature: _creatureDie = true; break;
        // The sub keeps its own smoothing time.
        case eType::BattleMapCameraInit: InitMapCamera(); break;
        case eType::BattleMapCameraAddCreature:
            m_Targets.push_back(static_cast<Msg::BattleMapCameraAddCreature&>(msg).CamcontrolCreature);
            break;
        case eType::BattleMapCameraStart:
            isBattleStart = static_cast<Msg::BattleMapCameraStart&>(msg).battleMapCamStart;
            // Home becomes the place where the camera stands when this message comes, whichever
            // flag it carries, and replaces the one noted in OnCreate.
            m_DefaultPos = GetObject()->Position();
            break;
        default: break;
    }
}

void MapCameraControlSub::InitMapCamera() {
    m_Targets.clear();
    Start = false;
    _creatureDie = false;
}

// FrameCreatures dereferences each target, so the places of creatures that are gone are dropped
// here.
std::vector<Ref<Creature>> MapCameraControlSub::LiveTargets() const {
    std::vector<Ref<Creature>> live;
    std::ranges::copy_if(m_Targets, std::back_inserter(live), [](const Ref<Creature>& c) { return bool(c); });
    return live;
}

Bounds MapCameraControlSub::GetMaxBound() const {
    return FrameCreatures(LiveTargets(), _creatureDie, bounds);
}

void MapCameraControlSub::SetCal() {
    bounds = GetMaxBound();
    Start = true;
}

void MapCameraControlSub::PhysicsUpdate() {
    if (!isBattleStart || !m_Camera) return;
    const float delta = Time::Delta();
    if (delta <= 0) return;
    if (LiveTargets().empty()) return GlideHome(delta);
    // Keeps the move unfinished while a target is left; with 0.2 it ends after 0.2 seconds of
    // GlideHome.
    time = m_DampTime;
    // The box is taken once when the targets appear and kept while they stay.
    if (!updateCale) {
        updateCale = true;
        SetCal();
    }
    if (m_Camera->Orthographic) return FindRequiredSize();
    Zoom();
}

void MapCameraControlSub::GlideHome(float delta) {
    if (m_Camera->Orthographic) {
        m_Camera->OrthographicSize =
            SmoothDamp(m_Camera->OrthographicSize, _initCameraOrthSize, m_ZoomSpeed, m_DampTime, delta);
    } else {
        m_Camera->FieldOfView = SmoothDamp(m_Camera->FieldOfView, kDefaultFieldOfView, m_ZoomSpeed, m_DampTime, delta);
    }
    const Vec3 here = GetObject()->Position();
    const Vec3 glided = SmoothDamp(here, {m_DefaultPos.x, m_DefaultPos.y, here.z}, m_MoveVelocity, m_DampTime, delta);
    GetObject()->SetPosition({glided.x, glided.y, here.z});
    time = std::max(0.0f, time - delta);
    // Only a step without live targets arms the measuring again; targets swapped between two steps
    // keep the box already taken.
    updateCale = false;
}

void MapCameraControlSub::Zoom() {
    const float delta = Time::Delta();
    const Vec3 focus = bounds.Center();
    const Vec3 here = GetObject()->Position();
    const Vec3 glided = SmoothDamp(here, {focus.x, focus.y, here.z}, m_MoveVelocity, m_DampTime, delta);
    GetObject()->SetPosition({glided.x, glided.y, here.z});
    // With half 2, distance 8 and aspect 1.6 the ratio is 0.156, the full angle 17.8 degrees, and
    // a margin of 4 makes the goal 21.8.
    const float half = glm::distance(bounds.min, bounds.max) / 2;
    const float distance = glm::distance(GetObject()->Position(), focus);
    const float margin = m_Targets.size() == 1 ? m_OneTargetScreenEdgeBuffer : m_ScreenEdgeBuffer;
    const float aspect = m_Camera->Aspect();
    const float wanted =
        distance > 0 && aspect > 0 ? std::atan(half / (distance * aspect)) * kHalfAngleToFov + margin : margin;
    m_Camera->FieldOfView = SmoothDamp(m_Camera->FieldOfView, wanted, m_ZoomSpeed, m_DampTime, delta);
}

void MapCameraControlSub::FindRequiredSize() {
    const float delta = Time::Delta();
    const Vec3 here = GetObject()->Position();
    // Only y moves, towards the box's centre raised by m_ScreenEdgeBufferPosY. The size below is
    // measured from this new height, so the two steps must keep their order.
    const float y = SmoothDamp(here.y, bounds.Center().y + m_ScreenEdgeBufferPosY, m_MoveVelocity.y, m_DampTime, delta);
    GetObject()->SetPosition({here.x, y, here.z});
    const Ref<MapCameraControl> rig = MapCameraControl::GetInstance();
    // Widths are measured from the rig's x, or from the camera's own when there is no rig.
    const Vec3 reference{rig ? rig->GetPosition().x : here.x, y, here.z};
    const float aspect = m_Camera->Aspect();
    // The size is half the height seen, so it must reach the farther corner in y, and in x after
    // division by the aspect. From a reference at (0, 2) with aspect 1.5, corners (6, 5) and (-3,
    // 0) need 3 and 2 in y, 4 and 2 in x; the largest, 4, plus a buffer of 4 gives 8.
    float required = 0;
    for (const Vec3 corner : {bounds.max, bounds.min}) {
        const Vec3 apart = corner - reference;
        required = std::max({required, std::abs(apart.y), aspect > 0 ? std::abs(apart.x) / aspect : 0.0f});
    }
    m_Camera->OrthographicSize =
        SmoothDamp(m_Camera->OrthographicSize, required + m_ScreenEdgeBuffer, m_ZoomSpeed, m_DampTime, delta);
}

}  // namespace corvane
