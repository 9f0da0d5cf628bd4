/*
 * Answers taps on the lodging's rooms and holds the zoom helpers they share. A zooming room opens
 * its screen, hands it the camera's present framing and then jumps the scene camera onto itself.
 * The captain's room opens a picker that reports back through a callback, and the story room
 * speaks up only when the store holds no stories. The rooms that open something remember it, so a
 * tap while it is there opens no second one.
 */
#include "client/lodging/lodging_rooms.h"

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_ui.h"
#include "client/lodging/panel_room_screens.h"
#include "client/rules/common.h"
#include "client/squad/panel_android_inventory.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/engine/navigation/nav_map.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(RoomArchives);
REGISTER_COMPONENT(RoomWarehouse);
REGISTER_COMPONENT(RoomCaptain);
REGISTER_COMPONENT(RoomPCStory);
REGISTER_COMPONENT(LodgingWall);
REGISTER_COMPONENT(PatrolWaypoint);

namespace {

// Asks for more than any limit allows: the zoom stops at its nearest.
constexpr float kZoomAllTheWayIn = -1000;

}  // namespace

namespace lodging {

Ref<PanAndZoom> ScenePanAndZoom() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->GetObject()->Get<PanAndZoom>() : nullptr;
}

// Returns the change in half height that was asked of the camera, which may be smaller than the
// amount. With a half height of 8 and a nearest limit of 3, an amount of -1000 gives -5.
float ZoomWithinLimits(PanAndZoom& panAndZoom, float amount) {
    const Ref<Camera2D> camera = panAndZoom.GetObject()->Get<Camera2D>();
    const float halfHeight = camera->HalfHeight();
    const float change = panAndZoom.ClampSize(halfHeight + amount) - halfHeight;
    camera->Zoom(change, 0);
    return change;
}

}  // namespace lodging

template <class Screen>
void ZoomRoom<Screen>::OnPick() {
    if (_screen) return;
    // Kept only once found, so a tap made while there is no main camera is simply tried again at
    // the next one.
    if (!_panAndZoom) _panAndZoom = lodging::ScenePanAndZoom();
    if (!_panAndZoom) return;
    _screen = lodging::OpenScript<Screen>();
    if (!_screen) return;
    const Ref<Camera2D> camera = _panAndZoom->GetObject()->Get<Camera2D>();
    // Must come before the camera moves: the half height passed here is the one from before the
    // zoom.
    _screen->SetWorldPos(_panAndZoom->PanTarget(), camera->HalfHeight());
    // The camera jumps onto the room: no smoothing, the closest zoom, the room in the middle.
    camera->FollowSmoothness = Vec2(0);
    lodging::ZoomWithinLimits(*_panAndZoom, kZoomAllTheWayIn);
    _panAndZoom->PanTarget()->SetPosition(GetObject()->Position());
}

// The body of the template is in this source file, so each screen type needs an instantiation here
// for other sources to link against.
template class ZoomRoom<Panel_RoomArchives>;
template class ZoomRoom<Panel_RoomWarehouse>;

void RoomCaptain::Describe(Binder<RoomCaptain>& b) {
    b.FIELD(_nav2D);
}

void RoomCaptain::OnPick() {
    if (_Panel_AndroidInventroy) return;
    // Clears the earlier selection before the picker opens.
    GameManager::Instance()->SelectPCID = 0;
    _Panel_AndroidInventroy = lodging::OpenOnFirstRoot(kPickerTemplate);
    if (!_Panel_AndroidInventroy) return;
    _Panel_AndroidInventroy->Get<Panel_AndroidInventory>()->SetCaptain(
        Bind([this](Shared<ClientPcInfo> picked) { callback(std::move(picked)); }));
    KeyListener::Instance()->AddPopupObj(_Panel_AndroidInventroy);
}

void RoomPCStory::Describe(Binder<RoomPCStory>& b) {
    b.FIELD(_boxCollider);
}

void RoomPCStory::OnPick() {
    if (!Common::Store().GetPcStoryDic().empty()) return;
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
        scene->ShowMessage(Localization::Get(kNoStoryText), "", MessageType::OK, nullptr, nullptr, true);
    }
}

void PatrolWaypoint::Describe(Binder<PatrolWaypoint>& b) {
    b.FIELD(StopProbability).FIELD(StopDuration).FIELD(StopDurationVariation);
}

}  // namespace corvane
