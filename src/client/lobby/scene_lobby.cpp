#include "client/lobby/scene_lobby.h"

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/object_picker.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Lobby);

namespace {

// The named point of every model over which its balloon floats.
constexpr std::string_view kBalloonAnchor = "_bubble";
constexpr std::string_view kMenuTemplate = "Panel_Lobby";
// The full-body zone covers the model from its feet up, in the model's own units.
constexpr Vec3 kBodyZoneCenter{0, 1.0f, 0};
constexpr Vec3 kBodyZoneSize{1.2f, 2.1f, 1};

// The skin's lobby model when the bundles hold one, else the model that it wears in battle.
Shared<Template> LobbyModelOf(const Table_CharSkin& skin, bool wounded) {
    const std::string& illustration =
        wounded && !skin.PC2DModelID_Damage.empty() ? skin.PC2DModelID_Damage : skin.PC2DModelID;
    if (Shared<Template> model = Assets::Find<Template>(illustration)) return model;
    return Assets::Find<Template>(skin.PCModelID);
}

}  // namespace

void Scene_Lobby::Describe(Binder<Scene_Lobby>& b) {
    b.FIELD(_modelObj).FIELD(_go2dLobbyBgParent);
}

void Scene_Lobby::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::LOBBY;
    GetObject()->GetOrAdd<ObjectPicker>();
    SceneBase::Start();
    // Before a login and the bundle pass (the shell on its own) there is no one to show and no menu to show.
    if (!Common::HasStore() || !Assets::Find<Template>(kMenuTemplate)) return;
    LoadMasterModel();
    SetLobbyBg();
    LoadLobbyUI();
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::LobbyBgType);
}

void Scene_Lobby::OnEvent(CVEventSystem::Msg::Base& msg) {
    SceneBase::OnEvent(msg);
    if (msg.Type == CVEventSystem::eType::LobbyBgType) StartRoutine(CoLobbyBgType());
}

void Scene_Lobby::ChooseLobbyCharacter() {
    _lobbyPcInfo = Common::Store().GetMater();
    _lobbySkin = _lobbyPcInfo ? _lobbyPcInfo->CurrentSkin() : nullptr;
}

void Scene_Lobby::LoadMasterModel() {
    ChooseLobbyCharacter();
    if (_goMasterModel) _goMasterModel->DestroyNow();
    _lobbyActor = nullptr;
    if (!_lobbySkin) return;
    const Shared<Template> model = LobbyModelOf(*_lobbySkin, GameOption::MasterWound);
    if (!model) return;
    _goMasterModel = ResourceManager::LoadObject(model, _modelObj, true);
    _modelName = model->Name();
    AttachTouchZones();
}

void Scene_Lobby::AttachTouchZones() {
    if (!_goMasterModel->Get<BoxCollider>()) {
        const Ref<BoxCollider> zone = _goMasterModel->Add<BoxCollider>();
        zone->Center = kBodyZoneCenter;
        zone->Size = kBodyZoneSize;
    }
    _lobbyActor = _goMasterModel->Add<LobbyActor>();
    // The balloon is interface, so it lives on the interface root, placed over the model's anchor.
    if (_goBalloon) _goBalloon->DestroyNow();
    _goBalloon = ResourceManager::LoadUIPrefab(Panel_Textbaloon::kTemplate)->Instantiate(UIRoot::First()->GetObject());
    const Ref<Panel_Textbaloon> panel = _goBalloon->Get<Panel_Textbaloon>();
    if (const Ref<Object> anchor = _goMasterModel->FindDescendant(kBalloonAnchor)) panel->SetPos(anchor);
    _lobbyActor->SetLobbyActorUI(panel->GoTalkWrapper());
    _lobbyActor->SetLobbyOwnerPc(_lobbyPcInfo, _lobbySkin);
}

Shared<Table_LobbyBG> Scene_Lobby::CurrentBackground() const {
    const DataManager& store = Common::Store();
    const std::vector<std::string>& owned = store.HaveBgList();
    const auto place = static_cast<size_t>(GameOption::LobbyBgType);
    if (place < owned.size()) {
        if (Shared<Table_LobbyBG> row = store.GetTableLobbyBg(owned[place])) return row;
    }
    return store.GetTableLobbyBgDefault();
}

void Scene_Lobby::SetLobbyBg() {
    const Shared<Table_LobbyBG> row = CurrentBackground();
    if (!row) return;
    if (row->BG_BGM.empty()) {
        GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
    } else {
        GameSoundManager::Instance()->PlayMusic(row->BG_BGM);
    }
    if (_go2dLobbyBg) _go2dLobbyBg->DestroyNow();
    _go2dLobbyBg =
        ResourceManager::LoadInstance(BundleNames::LobbyBackground, row->BG_Prefab, _go2dLobbyBgParent, false);
    // Only the camera behind the character draws the background's layer.
    if (_go2dLobbyBg) ResourceManager::SetLayer(_go2dLobbyBg, _go2dLobbyBgParent->Layer());
}

void Scene_Lobby::LoadLobbyUI() {
    if (_goPanelLobby) return;
    _goPanelLobby = ResourceManager::LoadUIPrefab(kMenuTemplate)->Instantiate(UIRoot::First()->GetObject());
}

Routine Scene_Lobby::CoLobbyBgType() {
    if (_offAnim) {
        _offAnim->SetTrigger("off");
        co_await Seconds(Const::FADE_TIME);
        _offAnim->SetTrigger("on");
    }
    SetLobbyBg();
}

}  // namespace corvane
