/*
 * Takes the camera away from the player while a room screen is open and gives it back on closing.
 * SetWorldPos stores the earlier view, Start disables the camera's components, and OnBack, called
 * directly or through the LodginZoomOut event, enables them and restores that view. The archives
 * and the warehouse add only their buttons.
 */
#include "client/lodging/panel_room_screens.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/lodging/lodging_rooms.h"
#include "client/lodging/lodging_ui.h"
#include "platform/engine/graphics/pan_and_zoom.h"

namespace corvane {

REGISTER_COMPONENT(Panel_RoomZoom);
REGISTER_COMPONENT(Panel_RoomArchives);
REGISTER_COMPONENT(Panel_RoomWarehouse);

void Panel_RoomZoom::Describe(Binder<Panel_RoomZoom>&) {}

void Panel_RoomArchives::Describe(Binder<Panel_RoomArchives>& b) {
    b.METHOD(OnBtnViewStory).METHOD(OnBtnCharacterBook).METHOD(OnBtnHistory).METHOD(OnBtnGetConfirm);
}

void Panel_RoomWarehouse::Describe(Binder<Panel_RoomWarehouse>& b) {
    b.METHOD(OnBtnPc).METHOD(OnBtnEquip).METHOD(OnBtnMatrial);
}

void Panel_RoomZoom::SetWorldPos(const Ref<Object>& panTarget, float halfHeight) {
    // Without a pan target the stored position keeps its former value, at first the origin, while
    // the size is still taken.
    if (panTarget) _oldPanTarget = panTarget->Position();
    _oldCamSize = halfHeight;
}

// The camera stays on the room: the player can neither pan nor zoom while the screen is open.
void Panel_RoomZoom::Start() {
    _panAndZoom = lodging::ScenePanAndZoom();
    if (_panAndZoom) {
        _panAndZoom->GetObject()->Get<Camera2D>()->SetEnabled(false);
        _panAndZoom->SetEnabled(false);
    }
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::LodginZoomOut);
}

void Panel_RoomZoom::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_RoomZoom::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::LodginZoomOut) OnBack();
}

void Panel_RoomZoom::OnBack() {
    // Closing can be asked for twice, by the back button and by the event. A second pass would put
    // the old view back over whatever the player has done since.
    if (_closed) return;
    _closed = true;
    GetObject()->Destroy();
    CVEventSystem::Handler::RemoveListner(this);
    if (!_panAndZoom) return;
    const Ref<Camera2D> camera = _panAndZoom->GetObject()->Get<Camera2D>();
    camera->SetEnabled(true);
    _panAndZoom->SetEnabled(true);
    _panAndZoom->CancelZoom();
    _panAndZoom->RestoreFollowSmoothness();
    _panAndZoom->PanTarget()->SetPosition(_oldPanTarget);
    // Zoom takes a difference, not a size: from a half height of 2 back to 5.4 it is given 3.4.
    camera->Zoom(_oldCamSize - camera->HalfHeight(), 0);
}

void Panel_RoomZoom::OpenScreen(std::string_view name, bool registerPopup) {
    const Ref<Object> opened = lodging::OpenOnFirstRoot(name);
    if (opened && registerPopup) KeyListener::Instance()->AddPopupObj(opened);
}

}  // namespace corvane
