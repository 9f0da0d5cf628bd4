// The lobby's character: which one the master view option shows, its model, its touch zones, balloon and parts.
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/actor_parts_view.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/lobby_cameras.h"
#include "client/lobby/lobby_store.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/lobby/scene_lobby.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/story/actor.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "platform/base/random.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/physics/collider.h"

namespace corvane {
namespace {

// The full-body zone of a model that brings none covers it from its feet up, in the model's own units.
constexpr Vec3 kBodyZoneCenter{0, 1.0f, 0};
// With the centre at height 1, a height of 2.1 spans -0.05 to 2.05, so the zone dips just under
// the feet.
constexpr Vec3 kBodyZoneSize{1.2f, 2.1f, 1};
// The hearts over a master who was given favour while the player was away.
constexpr float kHeartsSeconds = 3.0f;

enum class ViewKind { Master, Preset, RandomCharacter, RandomSkin };

// Two option values share each random kind, and a value without a case, such as 0 or 6, falls back
// to the master.
ViewKind KindOf(int masterViewType) {
    switch (masterViewType) {
        case 1: return ViewKind::Preset;
        case 2:
        case 4: return ViewKind::RandomCharacter;
        case 3:
        case 5: return ViewKind::RandomSkin;
        default: return ViewKind::Master;
    }
}

// A skin without a damaged model shows its usual one even when wounded.
std::string ModelOf(const Table_CharSkin& skin, bool wounded) {
    return wounded && !skin.PC2DModelID_Damage.empty() ? skin.PC2DModelID_Damage : skin.PC2DModelID;
}

// No character gives an empty choice. A character without a skin keeps its pc but gets an empty
// model name, and LobbyModelTemplate then has no battle model to fall back on.
LobbyModelChoice Worn(Shared<ClientPcInfo> pc, bool wounded) {
    if (!pc) return {};
    Shared<Table_CharSkin> skin = pc->CurrentSkin();
    std::string model = skin ? ModelOf(*skin, wounded) : std::string();
    return {std::move(pc), std::move(skin), std::move(model)};
}

// One of the candidate skins, never the one shown last while there is another.
LobbyModelChoice DrawSkin(Shared<ClientPcInfo> pc, Records<Table_CharSkin> skins) {
    const Shared<Table_CharSkin>& last = GameManager::Instance()->CurrentLobbySkin;
    // With skins A and B and A shown last, only B is left to draw. A single candidate stays even
    // if it was shown last, since dropping it would leave nothing to pick from.
    if (skins.size() >= 2 && std::ranges::find(skins, last) != skins.end()) std::erase(skins, last);
    if (skins.empty()) return Worn(std::move(pc), false);
    Shared<Table_CharSkin> skin = Random::Global().Pick(skins);
    // A drawn skin shows its unharmed model; the wound option has no say in the random views.
    std::string model = skin->PC2DModelID;
    return {std::move(pc), std::move(skin), std::move(model)};
}

// The skin's lobby model when the bundles hold one, else the model that it wears in battle.
Shared<Template> LobbyModelTemplate(const LobbyModelChoice& choice) {
    if (Shared<Template> model = Assets::Find<Template>(choice.modelName)) return model;
    return choice.skin ? Assets::Find<Template>(choice.skin->PCModelID) : nullptr;
}

}  // namespace

// Only returns the choice; recording it is left to the caller. When a random view finds no
// eligible character, the master stands in, unwounded whatever the option says.
LobbyModelChoice ChooseLobbyModel(int masterViewType, bool masterWound) {
    DataManager& store = LobbyStore();
    switch (KindOf(masterViewType)) {
        case ViewKind::Master: return Worn(store.GetMater(), masterWound);
        case ViewKind::Preset: return Worn(store.GetPcPresetCurrent(), masterWound);
        case ViewKind::RandomCharacter: {
            const Records<ClientPcInfo> pcs = Common::GetLobbyModelEnablePcList();
            if (pcs.empty()) return Worn(store.GetMater(), false);
            Shared<ClientPcInfo> pc = Random::Global().Pick(pcs);
            Records<Table_CharSkin> skins = Common::GetTableSkinEnableEquipContainsDefault(*pc);
            return DrawSkin(std::move(pc), std::move(skins));
        }
        case ViewKind::RandomSkin: {
            Records<ClientPcInfo> pcs = Common::GetLobbyModelEnablePcList();
            // Characters with no skin to equip are dropped before the draw, so that the pick falls
            // on one with something to change into. RandomCharacter skips this step and lets
            // DrawSkin fall back to the worn skin.
            std::erase_if(pcs,
                          [](const Shared<ClientPcInfo>& pc) { return Common::GetTableSkinEnableEquip(*pc).empty(); });
            if (pcs.empty()) return Worn(store.GetMater(), false);
            Shared<ClientPcInfo> pc = Random::Global().Pick(pcs);
            Records<Table_CharSkin> skins = Common::GetTableSkinEnableEquip(*pc);
            return DrawSkin(std::move(pc), std::move(skins));
        }
    }
    return {};
}

// Works in two halves around a one-frame wait: the choice is made and stored first, the object is
// built after. The old model is destroyed only once the new template is found, so a failed lookup
// leaves it standing.
Routine Scene_Lobby::CoMasterModelLoad() {
    if (IsTutorialRunning()) co_return;
    // If load 1 is waiting when load 2 begins, load 1 resumes, finds the serial at 2 and leaves
    // before it touches the scene. SetMaster raises the number too.
    const uint32_t serial = ++_modelLoadSerial;
    LobbyModelChoice choice = ChooseLobbyModel(GameOption::MasterViewType, GameOption::MasterWound);
    _lobbyPcInfo = choice.pc;
    _lobbySkin = choice.skin;
    // DrawSkin compares against this on the next load, so it must be set after ChooseLobbyModel
    // has run.
    GameManager::Instance()->CurrentLobbySkin = choice.skin;
    // Like every asynchronous load, the model arrives on a later frame; by then a newer load may have begun.
    co_await NextFrame();
    if (serial != _modelLoadSerial) co_return;
    const Shared<Template> prefab = LobbyModelTemplate(choice);
    if (!prefab) co_return;
    DestroyMasterModel();
    _modelName = choice.modelName;
    // The model has to be in place first: the touch zones and the hearts take _goMasterModel as
    // given.
    PlaceMasterModel(ResourceManager::LoadObject(prefab, _modelObj, true));
    AttachTouchZones(true);
    SetModelParts();
    ShowFavorHearts();
    if (callbackJoin) {
        // The callback is taken out before it runs, so one that sets a new callbackJoin does not
        // have it wiped afterwards.
        Callback<> join = std::move(callbackJoin);
        callbackJoin = nullptr;
        join();
    }
}

void Scene_Lobby::PlaceMasterModel(const Ref<Object>& model) {
    _goMasterModel = model;
}

// The actor and the parts view sit on the model, so their references go with it. The balloon hangs
// on the interface root and stays until AttachTouchZones replaces it.
void Scene_Lobby::DestroyMasterModel() {
    if (_goMasterModel) _goMasterModel->DestroyNow();
    _goMasterModel = nullptr;
    _lobbyActor = nullptr;
    _actorPartsView = nullptr;
}

void Scene_Lobby::AttachTouchZones(bool bindOwner) {
    if (!_goMasterModel->Get<BoxCollider>()) {
        const Ref<BoxCollider> zone = _goMasterModel->Add<BoxCollider>();
        zone->Center = kBodyZoneCenter;
        zone->Size = kBodyZoneSize;
    }
    _lobbyActor = _goMasterModel->Add<LobbyActor>();
    // The balloon is interface, so it lives on the interface root, placed over the model's anchor.
    if (_goBalloon) _goBalloon->DestroyNow();
    _goBalloon = ResourceManager::LoadUIPrefab(Panel_Textbaloon::kTemplate)->Instantiate(FirstUIRootObject());
    const Ref<Panel_Textbaloon> balloon = _goBalloon->Get<Panel_Textbaloon>();
    const Ref<corvane::Actor> marker = _goMasterModel->Get<corvane::Actor>();
    balloon->SetPos(marker ? marker->GetTextBalloonPos() : _goMasterModel);
    // The special zone below gets this same wrapper, so both zones speak through one balloon.
    _lobbyActor->SetLobbyActorUI(balloon->GoTalkWrapper());
    if (bindOwner) _lobbyActor->SetLobbyOwnerPc(_lobbyPcInfo, _lobbySkin);
    if (!marker || !marker->GetSpecialTouch()) return;
    const Ref<LobbyActorSpecialTouch> special = marker->GetSpecialTouch()->Add<LobbyActorSpecialTouch>();
    special->SetLobbyActorUI(balloon->GoTalkWrapper());
    special->SetParentActor(_lobbyActor);
    if (bindOwner) special->SetLobbyOwnerPc(_lobbyPcInfo, _lobbySkin);
    _lobbyActor->SetChildActor(special);
}

void Scene_Lobby::SetModelParts() {
    _actorPartsView = _goMasterModel ? _goMasterModel->Get<ActorPartsView>() : nullptr;
    // Without parts or a known character, listeners still get a message, built from its defaults,
    // so that they hear of the model change.
    if (!_actorPartsView || !_lobbyPcInfo) {
        ConvertCamByPartsType(false);
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyModelPartsToggle{});
        return;
    }
    _actorPartsView->SetPcInfo(_lobbyPcInfo, _modelName);
    const bool on = Common::IsModelPartsView(*_lobbyPcInfo, _modelName, *_actorPartsView);
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::LobbyModelPartsToggle{.isToggleActive = true, .isToggleState = on});
    // Parts with a backdrop of their own cut a running intro short.
    if (_cameraAnimator && !_cameraAnimator->IsEnd() && on && _actorPartsView->partsType != ActorPartsType::Normal) {
        _cameraAnimator->OnReset();
        _cameraAnimator->OnEnd();
    }
    ConvertCamByPartsType(on);
}

void Scene_Lobby::ShowFavorHearts() {
    DataManager& store = LobbyStore();
    if (store.IsMasterPCGiveToFavorPoint == 0) return;
    // Cleared before the effect is looked up, so a missing template does not leave the hearts
    // waiting for a later model.
    store.IsMasterPCGiveToFavorPoint = 0;
    if (const Shared<Template> hearts = Assets::Find<Template>("FavorpointHearts")) {
        const Ref<Object> effect = ResourceManager::LoadObject(hearts, _goMasterModel, false);
        effect->SetLocalScale(Vec3(0.1f));
        // The model stands on its origin, which the lobby's framing leaves below the screen: the hearts rise where
        // the character's balloon speaks.
        if (const Ref<corvane::Actor> marker = _goMasterModel->Get<corvane::Actor>()) {
            effect->SetPosition(marker->GetTextBalloonPos()->Position());
        }
        effect->DestroyAfter(kHeartsSeconds);
    }
}

// Until a model has been chosen, this falls back to the master and the skin it wears. The voice
// goes by the skin's unharmed model name even while the damaged one is shown; a missing skin gives
// an empty name.
std::optional<std::pair<std::string, std::string>> Scene_Lobby::GreeterVoice() const {
    const Shared<ClientPcInfo> pc = _lobbyPcInfo ? _lobbyPcInfo : Common::Store().GetMater();
    if (!pc) return std::nullopt;
    const Shared<Table_CharSkin> skin = _lobbySkin ? _lobbySkin : pc->CurrentSkin();
    return std::pair(pc->Index, skin ? skin->PC2DModelID : std::string());
}

void Scene_Lobby::ReadyConnectVoice() {
    if (const auto voice = GreeterVoice())
        _connectVoice = GameSoundManager::ReadyVoice(voice->first, voice->second, GlobalDefines::VOICETYPE::CONNECT);
}

// Works out the greeter again, so a character changed since ReadyConnectVoice speaks with its own
// voice. The prepared handle is held until playing has been asked for.
void Scene_Lobby::PlayConnectVoice() {
    if (const auto voice = GreeterVoice())
        GameSoundManager::Instance()->PlayVoice(voice->first, voice->second, GlobalDefines::VOICETYPE::CONNECT);
    _connectVoice = nullptr;
}

// Puts the master up within the call, with no wait for a frame. The old model goes first, so a
// missing skin or template leaves the lobby without one. The last shown skin, the hearts flag and
// callbackJoin stay untouched.
void Scene_Lobby::SetMaster() {
    // A load still under way is outrun: only this model stays.
    ++_modelLoadSerial;
    DestroyMasterModel();
    _lobbyPcInfo = Common::Store().GetMater();
    _lobbySkin = _lobbyPcInfo ? _lobbyPcInfo->CurrentSkin() : nullptr;
    if (!_lobbySkin) return;
    LobbyModelChoice choice{_lobbyPcInfo, _lobbySkin, ModelOf(*_lobbySkin, GameOption::MasterWound)};
    const Shared<Template> prefab = LobbyModelTemplate(choice);
    if (!prefab) return;
    _modelName = choice.modelName;
    PlaceMasterModel(ResourceManager::LoadObject(prefab, _modelObj, true));
    AttachTouchZones(false);
    SetModelParts();
}

}  // namespace corvane
