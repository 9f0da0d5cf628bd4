/*
 * Sets up the lodging scene, its inhabitants and its camera. Start opens the panel, fills the
 * waiting rooms from the first squads and restores the view that KeepView left in GameManager
 * before a story scene. The captain's room calls back into SetCaptain, which replaces the seated
 * captain, and a story-complete reply removes the story characters it concerns. Squad members and
 * captain alike are built by MakeCharacter.
 */
#include "client/lodging/scene_lodging.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/object_picker.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_store.h"
#include "client/lodging/lodging_character.h"
#include "client/lodging/lodging_rooms.h"
#include "client/lodging/lodging_ui.h"
#include "client/lodging/panel_lodgin.h"
#include "client/lodging/panel_room_screens.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "platform/base/random.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/camera_2d.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/engine/navigation/nav_map.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Lodging);

namespace {

// The first two squads of the list walk the halls.
const std::vector<int32_t> kSquadPositions{0, 1};
// The captain stands in the middle of the cabin, give or take a step.
constexpr int kCaptainSpread = 1;
constexpr int kCaptainDepth = 1;
// Things higher on the screen are drawn behind those lower on it.
constexpr Vec3 kDepthAxis{0, 1, 0};
constexpr std::string_view kStoryScene = "Scene_DialogNovel";

}  // namespace

void Scene_Lodging::Describe(Binder<Scene_Lodging>& b) {
    b.FIELD(_goRoom).FIELD(_goWaitRoom).FIELD(_roomCaptain);
}

void Scene_Lodging::Start() {
    SceneBase::Start();
    GetObject()->GetOrAdd<ObjectPicker>();
    ObjectPools::Instance()->Init();
    pLodgin = lodging::OpenScript<Panel_Lodgin>();
    // Without a data store the halls stay empty, but the rest of the scene is still set up.
    if (Common::HasStore()) PlaceSquads();
    // The callback runs later, when the player has picked. By then pLodgin is set, from which
    // SetCaptain reads a gift on offer.
    _roomCaptain->SetCallback(Bind([this](Shared<ClientPcInfo> picked) { SetCaptain(std::move(picked)); }));
    GameManager::Instance()->CurrentSceneType = eSceneType::LODGING;
    EventManager::StartListening(this, &Scene_Lodging::HandlePacketStoryComplete);
    if (const Ref<Camera> camera = Camera::Main()) camera->SortAxis = kDepthAxis;
    RestoreView();
    GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
    if (Common::HasStore()) LobbyStore().SetAlram(REDDOT::PC_STORY_NEW, false);
}

void Scene_Lodging::OnDestroy() {
    SceneBase::OnDestroy();
    EventManager::StopListening(this);
}

void Scene_Lodging::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::SceneChange) {
        const auto& change = static_cast<const CVEventSystem::Msg::SceneChange&>(msg);
        // The view is read before the base class handles the change, while the lodging's camera is
        // still there to ask. Changes to other scenes keep no view.
        if (change.sceneName == kStoryScene) KeepView();
    }
    SceneBase::OnEvent(msg);
}

// A room screen that holds the camera keeps the view from before its zoom: that is the player's.
void Scene_Lodging::KeepView() const {
    const Ref<PanAndZoom> panAndZoom = lodging::ScenePanAndZoom();
    // With no camera or pan target to read, a view stored earlier is left untouched.
    if (!panAndZoom || !panAndZoom->PanTarget()) return;
    GameManager::LodgingView view{panAndZoom->PanTarget()->Position(),
                                  panAndZoom->GetObject()->Get<Camera2D>()->HalfHeight()};
    if (const Ref<Panel_RoomZoom> room = Object::FindComponent<Panel_RoomZoom>()) {
        view = {room->OldPanTarget(), room->OldCamSize()};
    }
    GameManager::Instance()->LodgingViewBeforeStory = view;
}

void Scene_Lodging::RestoreView() const {
    std::optional<GameManager::LodgingView>& kept = GameManager::Instance()->LodgingViewBeforeStory;
    // The exchange empties the store even if the view cannot be applied below, so a kept view
    // serves one return only and never turns up on a later visit.
    const std::optional<GameManager::LodgingView> view = std::exchange(kept, std::nullopt);
    const Ref<PanAndZoom> panAndZoom = lodging::ScenePanAndZoom();
    if (!view || !panAndZoom || !panAndZoom->PanTarget()) return;
    const Ref<Camera2D> camera = panAndZoom->GetObject()->Get<Camera2D>();
    camera->SetHalfHeight(panAndZoom->ClampSize(view->halfHeight));
    // The camera stands there at once, as it did when the story began, rather than gliding over from the start.
    const Vec2 at = camera->Confine(view->panTarget);
    // Target and camera get the same x and y, so no distance is left to cover. Each has its own z:
    // the target takes the kept one, the camera retains its present one.
    panAndZoom->PanTarget()->SetPosition({at, view->panTarget.z});
    camera->GetObject()->SetPosition({at, camera->GetObject()->Position().z});
    camera->ResetMovement();
}

void Scene_Lodging::PlaceSquads() {
    const Records<SquadInfo> squads = Common::Store().GetSquadInfo(kSquadPositions);
    // Squads and rooms are paired by index and the shorter list sets the limit: with two squads
    // and one room, only the first squad is placed.
    for (size_t i = 0; i < squads.size() && i < _goWaitRoom.size(); ++i) {
        const Ref<Object>& room = _goWaitRoom[i];
        // One map per room, shared by all characters of its squad.
        const Ref<NavMap> map = room->GetInChildren<NavMap>(Search::All);
        for (const Shared<ClientPcInfo>& pc : Common::GetSquadClientPcsInfo(*squads[i])) {
            _listLodgingCharacter.push_back(MakeCharacter(room, kSquadSpread, pc, map));
        }
    }
}

// Creates a character at the room's position and shifts it sideways by a random whole number of
// units, so that those of one room need not stand on one spot. With a spread of 1 and a room at x
// 4 it stands between 3 and 5; y and z stay the room's.
Ref<LodgingCharacter> Scene_Lodging::MakeCharacter(const Ref<Object>& room, int spread, const Shared<ClientPcInfo>& pc,
                                                   const Ref<NavMap>& map) {
    const Ref<Object> holder = Object::Create("LodgingCharacter_" + pc->Index, nullptr);
    holder->SetPosition(room->Position());
    const Ref<LodgingCharacter> character = holder->Add<LodgingCharacter>();
    character->TablePC = pc->PCTable();
    const Vec3 at = holder->Position();
    holder->SetPosition({at.x + static_cast<float>(Random::Global().Range(-spread, spread)), at.y, at.z});
    holder->SetLocalScale(Vec3(kCharacterScale));
    character->SetClientPc(pc);
    character->SetNavMap(map);
    return character;
}

// Seats the picked character in place of the present captain. A null pick changes nothing, and
// neither does picking the one already seated, who is recognised by PCId and so is not rebuilt.
void Scene_Lodging::SetCaptain(Shared<ClientPcInfo> picked) {
    if (!picked) return;
    const bool seated = std::ranges::any_of(_listLodgingCaptain, [&](const Ref<LodgingCharacter>& captain) {
        return captain && captain->GetClient() && captain->GetClient()->PCId == picked->PCId;
    });
    if (seated) return;
    for (const Ref<LodgingCharacter>& captain : _listLodgingCaptain) {
        if (!captain) continue;
        // Called while the character's object still exists; the list is cleared only after the
        // loop, as erasing inside it would upset the iteration.
        captain->DestroyUi();
        captain->GetObject()->Destroy();
    }
    _listLodgingCaptain.clear();
    const Ref<LodgingCharacter> captain =
        MakeCharacter(_roomCaptain->GetObject(), kCaptainSpread, picked, _roomCaptain->GetNav2D());
    captain->Depth = kCaptainDepth;
    _listLodgingCaptain.push_back(captain);
    // This captain did not exist when the gift on offer was broadcast, so the item is handed over
    // directly.
    if (pLodgin && pLodgin->ItemInfoGift) captain->ItemGift = pLodgin->ItemInfoGift;
}

void Scene_Lodging::HandlePacketStoryComplete(W2C_STORY_COMPLETE& reply) {
    const StoryCompleteResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    // Runs from the back so that erasing shifts only entries already checked. Of three entries,
    // erasing index 1 moves the last one to 1, and the loop goes on at 0.
    for (size_t i = _listStoryLodgingCharacter.size(); i-- > 0;) {
        const Ref<LodgingCharacter>& character = _listStoryLodgingCharacter[i];
        if (!character || !character->IsDelete(result.StoryIdxList)) continue;
        // Destroyed before the erase, because the reference into the list no longer names this
        // character afterwards.
        character->GetObject()->Destroy();
        _listStoryLodgingCharacter.erase(_listStoryLodgingCharacter.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace corvane
