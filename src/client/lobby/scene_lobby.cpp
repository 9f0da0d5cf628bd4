#include "client/lobby/scene_lobby.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/object_picker.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/actor_parts_view.h"
#include "client/lobby/lobby_cameras.h"
#include "client/lobby/lobby_store.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/general_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Lobby);

namespace {

constexpr float kPresetFadeSeconds = 0.3f;

Ref<Object> OpenUnderFirstRoot(std::string_view name) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    return prefab ? prefab->Instantiate(FirstUIRootObject()) : nullptr;
}

}  // namespace

void Scene_Lobby::Describe(Binder<Scene_Lobby>& b) {
    b.FIELD(_modelObj)
        .OPTIONAL(_modelRoby)
        .OPTIONAL(_cameraAnimator)
        .FIELD(_go2dLobbyBgParent)
        .OPTIONAL(_3dCam)
        .OPTIONAL(_2dCam);
}

void Scene_Lobby::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::LOBBY;
    GetObject()->GetOrAdd<ObjectPicker>();
    // Before a login and the bundle pass (the shell on its own) there is no one to show and no menu to show.
    if (!Common::HasStore() || !Assets::Find<Template>(kMenuTemplate)) return SceneBase::Start();
    DataManager& store = LobbyStore();
    OpenUnderFirstRoot(kTickerTemplate);
    KeyListener::Instance()->isPlaySequence = true;
    store.SetPresetRandom();
    store.SetLobbyBgRandom();
    // The popups the player left open in the scene before come back over the lobby, as in every scene.
    SceneBase::Start();
    StartRoutine(CoMasterModelLoad());
    if (_2dCam) {
        _2dCamStartPos = _2dCam->GetObject()->LocalPosition();
        _2dCam->ReportTouchEnd = true;
    }
    SetLobbyBg();
    SendEntryRequests();
    GameManager::Instance()->GameLogin = true;
    RegisterReplies();
    GameManager::Instance()->CurrentPCStory = nullptr;
}

void Scene_Lobby::RegisterReplies() {
    EventManager::StartListening(this, &Scene_Lobby::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Scene_Lobby::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Scene_Lobby::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &Scene_Lobby::PacketHandlerSetMasterPc);
    EventManager::StartListening(this, &Scene_Lobby::PacketHandlerAttendanceCheck);
    EventManager::StartListening(this, &Scene_Lobby::HandlePakcetExplorationIngInfo);
    using CVEventSystem::eType;
    for (const eType type : {eType::LobbyActorShow, eType::PresetUpdate, eType::LobbyBgType, eType::Lobby2dCameraInit,
                             eType::LobbyModelPartsView}) {
        CVEventSystem::Handler::RegListner(this, type);
    }
}

void Scene_Lobby::OnDestroy() {
    SceneBase::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

void Scene_Lobby::OnEvent(CVEventSystem::Msg::Base& msg) {
    SceneBase::OnEvent(msg);
    switch (msg.Type) {
        case CVEventSystem::eType::PresetUpdate: StartRoutine(CoPresetUpdate()); return;
        case CVEventSystem::eType::LobbyBgType: StartRoutine(CoLobbyBgType()); return;
        case CVEventSystem::eType::Lobby2dCameraInit: Init2dCamPos(); return;
        case CVEventSystem::eType::LobbyModelPartsView:
            StartRoutine(
                CoConvertCamByPartsType(static_cast<CVEventSystem::Msg::LobbyModelPartsView&>(msg).isPartsView));
            return;
        case CVEventSystem::eType::LobbyActorShow:
            // The tutorial hands the lobby back: what a first entry would have asked for, and the character.
            ShowWaitMessage(true);
            C2WPacket::Send_C2W_ATTENDANCE_CHECK(Common::Store().AccessToken, Common::Store().WID);
            SendQuestAndResearch();
            StartRoutine(CoMasterModelLoad());
            TutorialManager::Instance()->JustCompleteted = false;
            return;
        default: return;
    }
}

void Scene_Lobby::SetLobbyBg() {
    DataManager& store = LobbyStore();
    const Shared<Table_LobbyBG> row =
        store.GetTableLobbyBgCurrent(store.GetLobbyBgChoice(GameOption::MasterViewType, GameOption::LobbyBgType));
    if (!row) return;
    if (row->BG_BGM.empty()) {
        GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
    } else {
        GameSoundManager::Instance()->PlayMusic(row->BG_BGM);
    }
    if (ShowsDepth(*row)) {
        ShowBackgroundInDepth(*row);
    } else {
        ShowFlatBackground(*row);
    }
    if (_actorPartsView) ConvertCamByPartsType(_actorPartsView->IsPartsActive());
    // The intro plays only at the first entry after login, outside the tutorial, before a background in depth.
    if (IsTutorialRunning() || GameManager::Instance()->GameLogin || !_isShowing3d) EndCameraIntro();
}

bool Scene_Lobby::ShowsDepth(const Table_LobbyBG& row) const {
    return row.is_3D == 1 && _3dCam && _cameraAnimator && _modelRoby;
}

void Scene_Lobby::ShowBackgroundInDepth(const Table_LobbyBG& row) {
    _isShowing3d = true;
    Show2dCamera(false);
    _go2dLobbyBgParent->SetActive(false);
    _3dCam->SetEnabled(true);
    // A background in depth brings the menu when its intro says so.
    _cameraAnimator->callBackLobby = Bind([this] {
        if (!_goPanelLobby && !_lobbyUILoading) StartRoutine(CoLobbyUI());
    });
    if (_go3dLobbyBg && _go3dLobbyBg->Name() == row.BG_Prefab) {
        _go3dLobbyBg->SetActive(true);
        return;
    }
    if (_go3dLobbyBg) _go3dLobbyBg->DestroyNow();
    _go3dLobbyBg = ResourceManager::LoadInstance(BundleNames::LobbyBackground, row.BG_Prefab, _modelRoby, false);
    if (!_go3dLobbyBg) return;
    _go3dLobbyBg->SetName(row.BG_Prefab);
    // Only the camera in depth draws the background's layer.
    ResourceManager::SetLayer(_go3dLobbyBg, _modelRoby->Layer());
    _go3dLobbyBg->SetActive(true);
}

void Scene_Lobby::ShowFlatBackground(const Table_LobbyBG& row) {
    _isShowing3d = false;
    Show2dCamera(true);
    if (_3dCam) _3dCam->SetEnabled(false);
    // The background in depth is not kept hidden: its art would stay in memory. It is made again when chosen.
    if (_go3dLobbyBg) _go3dLobbyBg->DestroyNow();
    _go2dLobbyBgParent->SetActive(true);
    if (_go2dLobbyBg) _go2dLobbyBg->DestroyNow();
    _go2dLobbyBg =
        ResourceManager::LoadInstance(BundleNames::LobbyBackground, row.BG_Prefab, _go2dLobbyBgParent, false);
    // Only the camera behind the character draws the background's layer.
    if (_go2dLobbyBg) ResourceManager::SetLayer(_go2dLobbyBg, _go2dLobbyBgParent->Layer());
    if (!_goPanelLobby && !_lobbyUILoading) StartRoutine(CoLobbyUI());
}

// Parts that bring a flat backdrop of their own are looked at with the flat camera, whatever the background.
void Scene_Lobby::ConvertCamByPartsType(bool isOn) {
    if (!_3dCam) return;
    if (Common::IsBgPartsAuto2DCam(_actorPartsView) && isOn) {
        Show2dCamera(true);
        _3dCam->SetEnabled(false);
        if (_cameraAnimator) {
            _cameraAnimator->OnReset();
            EndCameraIntro();
        }
        return;
    }
    _3dCam->SetEnabled(_isShowing3d);
    Show2dCamera(!_isShowing3d);
}

// After every drag the flat view goes back to its framing.
void Scene_Lobby::Init2dCamPos() {
    if (!_2dCam) return;
    _2dCam->SetTarget(_2dCamStartPos);
    _2dCam->GetObject()->SetLocalPosition(_2dCamStartPos);
}

void Scene_Lobby::Show2dCamera(bool shown) {
    if (_2dCam) _2dCam->SetEnabled(shown);
}

void Scene_Lobby::EndCameraIntro() {
    if (_cameraAnimator) _cameraAnimator->OnEnd();
}

void Scene_Lobby::CheckLobbyBgMsg() {
    CVEventSystem::Msg::LobbyModelSkinBgMsg message{.isActive = Common::IsBgPartsOn(_actorPartsView)};
    CVEventSystem::Handler::Broadcast(message);
}

Routine Scene_Lobby::CoLobbyUI() {
    _lobbyUILoading = true;
    // Like every asynchronous load, the menu arrives on a later frame.
    co_await NextFrame();
    _goPanelLobby = OpenUnderFirstRoot(kMenuTemplate);
    _lobbyUILoading = false;
    // The popups left open when the player went into a battle come back over the menu, not under it.
    co_await NextFrame();
    ReopenStoredPopups();
    StartRoutine(CoLobbyFinishCheck());
}

Routine Scene_Lobby::CoFade(float seconds) {
    _offAnim->SetTrigger("off");
    co_await Seconds(seconds);
    _offAnim->SetTrigger("on");
}

Routine Scene_Lobby::CoPresetUpdate() {
    if (!_offAnim) co_return;
    co_await CoFade(kPresetFadeSeconds);
    DestroyMasterModel();
    StartRoutine(CoMasterModelLoad());
    Init2dCamPos();
    SetLobbyBg();
    CheckLobbyBgMsg();
}

Routine Scene_Lobby::CoConvertCamByPartsType(bool isOn) {
    if (!Common::IsBgPartsAuto2DCam(_actorPartsView)) {
        ConvertCamByPartsType(isOn);
        co_return;
    }
    if (!_offAnim) co_return;
    co_await CoFade(Const::FADE_TIME);
    ConvertCamByPartsType(isOn);
}

Routine Scene_Lobby::CoLobbyBgType() {
    if (!_offAnim) co_return;
    co_await CoFade(Const::FADE_TIME);
    Init2dCamPos();
    SetLobbyBg();
    CheckLobbyBgMsg();
}

void Scene_Lobby::PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply) {
    if (reply.result->ErrorCode != 0) return;
    GameOption::MasterViewType = 0;
    GameOption::SaveSetting();
    SetMaster();
    StartRoutine(CoLobbyBgType());
}

}  // namespace corvane
