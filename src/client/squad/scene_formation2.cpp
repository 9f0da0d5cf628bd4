#include "client/squad/scene_formation2.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/object_picker.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/panel_squad_info.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/exploration_popups.h"
#include "client/world/world_ui.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Formation2);

namespace {

constexpr std::string_view kDummyModel = "Model_TrainingDummy";
// As the squad's figures on the deck.
constexpr float kModelScale = 0.8f;
// An exploration still running by the server's word is asked about again after this pause, without the overlay.
constexpr float kStatusPauseSeconds = 5;
// Lower rows of the stage draw in front of higher ones.
constexpr Vec3 kSortAxis{0.01f, 5, 0};
// The stage of a returned squad no longer takes explorers.
constexpr int kNoLongerExplorable = 1037;

}  // namespace

void Scene_Formation2::Describe(Binder<Scene_Formation2>& b) {
    b.FIELD(BattleObj);
}

void Scene_Formation2::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::SQUADFORM;
    GetObject()->GetOrAdd<ObjectPicker>();
    // The base start is left out: the popups the player left the map with (the sortie) wait for the map to come
    // back, rather than covering the squad editor.
    // The notices that the chat server announces run across the top here too.
    AddShellTemplate("Panel_GameNotice");
    if (!Common::HasStore()) return;
    const Ref<FormationSet> stage = BattleObj->GetInChildren<FormationSet>(Search::All);
    Require(stage != nullptr, "the squad editor's battle holds no formation stage");
    _listCharacterLine = stage->characterlines;
    _transMonsterLine = stage->monsterlines;
    const Ref<Object> panel = ResourceManager::LoadUIPrefab("Panel_SquadInfo")->Instantiate(FirstUIRootObject());
    _panel = panel->Get<Panel_SquadInfo>();
    _panel->SetCharacterLine(_listCharacterLine);
    PlaceDummies();
    stage->PanelSquadInfo = _panel;
    if (const Ref<Camera> camera = Camera::Main()) camera->SortAxis = kSortAxis;
    GameSoundManager::Instance()->PlayMusicExist(GameMusic::bgm_lobby);
    SendExplorationReward();
    EventManager::StartListening(this, &Scene_Formation2::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Scene_Formation2::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Scene_Formation2::HandlePakcetExplorationIngInfo);
}

void Scene_Formation2::OnDestroy() {
    SceneBase::OnDestroy();
    EventManager::StopListening(this);
}

void Scene_Formation2::OnEvent(CVEventSystem::Msg::Base& msg) {
    SceneBase::OnEvent(msg);
}

// One dummy on each of the nine cells of the far grid, so that every cell that a splash covers has one to hit.
void Scene_Formation2::PlaceDummies() {
    const Ref<FormationSet> stage = BattleObj->GetInChildren<FormationSet>(Search::All);
    for (size_t i = 0; i < _transMonsterLine.size(); ++i) {
        const Ref<Object> place = _transMonsterLine[i];
        const Ref<Object> dummy = Object::Create("dummy_" + std::to_string(i + 1), place->Parent());
        dummy->SetPosition(place->Position() + Vec3(0, 0, -0.5f));
        dummy->SetLocalScale(Vec3(kModelScale));
        const Ref<FormationCharacter> character = dummy->Add<FormationCharacter>();
        character->SetFormationLineSpot(static_cast<int>(i));
        character->LoadModel(kDummyModel, true);
        _dummies.push_back(character);
        if (stage) stage->ListEnemy.push_back(character);
    }
}

void Scene_Formation2::SendExplorationReward() {
    KeyListener::GetClass()->isPlaySequence = false;
    const DataManager& store = Common::Store();
    const Records<ExplorationInfo> finished = store.GetExplorationFinish();
    if (!finished.empty()) {
        ShowWaitMessage(true);
        C2WPacket::Send_C2W_EXPLORATION_REWARD(store.AccessToken, store.WID, finished.front()->StageKeyString);
        return;
    }
    if (store.GetExplorationFinishClientCheck().empty()) return;
    ShowWaitMessage(true);
    C2WPacket::Send_C2W_EXPLORATION_INGINFO(store.AccessToken, store.WID);
}

void Scene_Formation2::OnSendExplorationReward() {
    const DataManager& store = Common::Store();
    const Records<ExplorationInfo> finished = store.GetExplorationFinish();
    if (finished.empty()) return;
    C2WPacket::Send_C2W_EXPLORATION_REWARD(store.AccessToken, store.WID, finished.front()->StageKeyString);
}

// The haul of a returned squad, on the result screen: the squad goes out to the same stage again, or stays home;
// either way the next returned squad is collected after it.
void Scene_Formation2::HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply) {
    ShowWaitMessage(false);
    if (reply.result->ErrorCode != 0) return;
    const Ref<Panel_ExplorationResult> screen = WorldUi::OpenScreen<Panel_ExplorationResult>();
    if (!screen) return OnSendExplorationReward();
    const std::string stageKey = reply.result->StageKeyString;
    const uint32_t squad = reply.result->SquadIndex;
    screen->SetExplorationResult(*reply.result, Bind([this, stageKey, squad] { ExploreAgain(stageKey, squad); }),
                                 Bind([this] { OnSendExplorationReward(); }));
}

void Scene_Formation2::ExploreAgain(const std::string& stageKey, uint32_t squadIndex) {
    const DataManager& store = Common::Store();
    const Shared<Table_MapStage> stage = store.GetTableChapterStage(stageKey);
    if (!stage || stage->Search_Enable != 1) {
        ShowMessage(Localization::Get(kNoLongerExplorable), {}, MessageType::OK,
                    Bind([this] { OnSendExplorationReward(); }));
        return;
    }
    ShowWaitMessage(true);
    C2WPacket::Send_C2W_EXPLORATION_ENTER(store.AccessToken, store.WID, stageKey,
                                          static_cast<uint8_t>(squadIndex & 0xff));
    OnSendExplorationReward();
}

void Scene_Formation2::HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER&) {
    ShowWaitMessage(false);
}

// The statuses are in: collect what the server has finished. One that it still runs is asked about again later,
// while the editor stays usable.
void Scene_Formation2::HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply) {
    ShowWaitMessage(false);
    if (reply.result->ErrorCode != 0) return;
    const DataManager& store = Common::Store();
    if (!store.GetExplorationFinish().empty()) return SendExplorationReward();
    if (store.GetExplorationFinishClientCheck().empty()) return;
    CancelCall("ExplorationStatus");
    CallAfter("ExplorationStatus", kStatusPauseSeconds, [this] {
        const DataManager& current = Common::Store();
        C2WPacket::Send_C2W_EXPLORATION_INGINFO(current.AccessToken, current.WID);
    });
}

}  // namespace corvane
