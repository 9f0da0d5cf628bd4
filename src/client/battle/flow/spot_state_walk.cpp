// The walks along the stage map: from spot to spot between waves, with the camera following, held while a cutscene
// plays or the squad screen is open; and the retreat, which ends both machines, walks the squad off and logs out.
#include <glm/geometric.hpp>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/scene_stage_battle.h"
#include "client/battle/flow/spot_states.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_stage_battle_squad.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/network.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Closer to the goal than this, the camera is set onto it.
constexpr float kCameraArrival = 1.0f;
constexpr float kRetreatDistance = 1000;

// Null when the scene has no battle camera, and callers check for that.
Ref<Object> BattleCameraObject() {
    const Ref<BattleCamera> camera = BattleCamera::GetInstance();
    return camera ? camera->GetObject() : nullptr;
}

}  // namespace

void StageBattleSpot_Move::Enter(FsmParam param1, FsmParam param2, FsmParam param3) {
    _stateStop = false;
    _pause = false;
    // The first parameter says that a wave has just ended, the second whether the squad screen may
    // open (yes when left out), and the third is the server's wave packet, if there is one.
    _nextStage = ParamOr(param1, false);
    const bool openSquadScreen = ParamOr(param2, true);
    const Shared<S2C_CHANGE_WAVE_BEGIN> wave = ParamOr<Shared<S2C_CHANGE_WAVE_BEGIN>>(param3, nullptr);
    // Registered before the pause is broadcast below, since the state sets its own _pause through
    // this message. GiveWalkOrders and CameraWalk both read that flag.
    Handler::RegListner(this, eType::SpotMovePause);
    Handler::Broadcast(Msg::HideAllCreatureInfo{.hide = true});

    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->Round = 0;
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->NextSpot();
    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = false});
    battle->StopCheckConnect();
    Handler::Broadcast(Msg::SpotMovePause{.pause = true});

    const int wavesMade = battle->CurrentWaveNumber();
    const Ref<GameManager> game = GameManager::Instance();
    // With two waves made, an entry after a wave asks for cutscene (2, 1) and continues in
    // ContinueAfterWave, while any other entry asks for (3, 0) and then releases the walk. Before
    // the first wave there is no cutscene to wait for, and the walk is released at once.
    if (_nextStage) {
        // At the end of a squad change the cutscene after the wave has played already, and the walk stays held.
        if (openSquadScreen) {
            game->FindCutScene(wavesMade, 1,
                               Bind([this, openSquadScreen, wave] { ContinueAfterWave(openSquadScreen, wave); }));
        }
    } else if (wavesMade != 0) {
        game->FindCutScene(wavesMade + 1, 0, Bind(&StageBattleSpot_Move::ReleaseWalk));
    } else {
        ReleaseWalk();
    }
    // The orders come after the choice above, so they carry the _pause that it left: free if the
    // walk has been released already, held if a cutscene or the squad screen still has to release
    // it.
    GiveWalkOrders();
    StartRoutine(CameraWalk(), "CameraWalk");
}

void StageBattleSpot_Move::ReleaseWalk() {
    Handler::Broadcast(Msg::SpotMovePause{.pause = false});
}

// Auto battle walks on by itself; by hand the squad screen decides, and a squad change's own walk stays held.
void StageBattleSpot_Move::ContinueAfterWave(bool openSquadScreen, Shared<S2C_CHANGE_WAVE_BEGIN> wave) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (GameOption::BattleAuto) {
        // After a forced squad change the walk stays held even in auto battle.
        if (battle->IsFailSquadChange) return;
        // Auto battle goes straight to the cutscene before the next wave: after wave 2 that is (3,
        // 0). The walk is released only when it ends.
        GameManager::Instance()->FindCutScene(battle->CurrentWaveNumber() + 1, 0, Bind([this] {
                                                  _pause = false;
                                                  ReleaseWalk();
                                              }));
        return;
    }
    if (!openSquadScreen) return;
    const Ref<Object> screen = AddShellTemplate("Panel_StageBattleSquad");
    // The screen opens either way. The coming enemies and the actor's message are added only when
    // the packet asks for them.
    if (!wave || wave->IsApplyOpenUI != 1) return;
    if (const Ref<Panel_StageBattleSquad> squad = screen ? screen->Get<Panel_StageBattleSquad>() : nullptr) {
        squad->OnNextEnemy(battle->GetCurrentMonsterEnterInfo());
    }
    if (const Ref<Creature> actor = battle->GetCreature(wave->OpenUI_ActorID)) {
        Handler::Broadcast(Msg::SpecialAction{.targetCreature = actor, .Desc = Localization::Get("342")});
    }
}

// Orders the whole squad to the new spot, with the arrival of its last member as the end of the
// walk.
void StageBattleSpot_Move::GiveWalkOrders() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    WalkToOwnCells(battle->GetCharacter(), battle->ChrWaveMoveSpeed(), Bind(&StageBattleSpot_Move::OnLastArrived),
                   _pause);
}

void StageBattleSpot_Move::OnLastArrived() {
    // The flag lets one arrival through for each entry, and the state check drops an arrival that
    // comes in after the walk was left, for instance for a retreat.
    if (_stateStop || Fsm()->GetCurrentState().Get() != this) return;
    // Set before the change of state, because Exit reads it to tell a finished walk from a
    // broken-off one.
    _stateStop = true;
    Fsm()->ChangeState(eBATTLESPOTSTATE::STATESTOP);
    BattleManager::GetInstance()->OnCheckConnect();
}

void StageBattleSpot_Move::HandleEvent(Msg::Base& msg) {
    if (msg.Type == eType::SpotMovePause) _pause = static_cast<Msg::SpotMovePause&>(msg).pause;
}

// Moves the camera in a straight line at the squad's own walking speed. It runs beside the walk
// orders and does not decide when the state ends, which is left to OnLastArrived.
Routine StageBattleSpot_Move::CameraWalk() {
    const Ref<Object> camera = BattleCameraObject();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Ref<Object> target = map ? map->GetCamPositon() : nullptr;
    if (!camera || !target) co_return;
    const Vec3 start = camera->Position();
    const Vec3 goal = target->Position();
    // Besides saving a tiny move, this keeps normalize away from a zero vector when the camera
    // already stands on its goal, which would give no usable direction.
    if (glm::distance(start, goal) < kCameraArrival) co_return camera->SetPosition(goal);
    const Vec3 direction = glm::normalize(goal - start);
    const float speed = BattleManager::GetInstance()->ChrWaveMoveSpeed();
    for (;;) {
        // A pause skips only the step, and the loop keeps running, so the camera goes on from
        // where it stopped once the walk is released.
        if (!_pause) camera->SetPosition(camera->Position() + direction * speed * Time::Delta());
        const Vec3 at = camera->Position();
        // The first test catches a step past the goal: from 0 to 10 at speed 20, a frame of 0.6
        // seconds lands on 12, which is farther from the start than the goal is, and the camera is
        // put back to 10. The second ends the walk just short of it, at 9.5 for example.
        if (glm::distance(at, start) > glm::distance(goal, start) || glm::distance(at, goal) < kCameraArrival) {
            co_return camera->SetPosition(goal);
        }
        co_await NextFrame();
    }
}

void StageBattleSpot_Move::Exit() {
    SpotState::Exit();
    StopAllRoutines();
    const Ref<Object> camera = BattleCameraObject();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // The squad may arrive before the camera does, and stopping the routine would leave it short,
    // so a finished walk puts it on its goal. A walk broken off for another state leaves the
    // camera where it is.
    if (camera && map && _stateStop && map->GetCamPositon()) camera->SetPosition(map->GetCamPositon()->Position());
}

void StageBattleSpot_PullBack::Enter(FsmParam param1, FsmParam, FsmParam) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // The round machine goes first, so that no round state goes on playing during the retreat.
    if (const Ref<BattleRoundManager> rounds = battle->RoundManager()) {
        rounds->Fsm()->RemoveAllState();
        rounds->RemoveNow();
    }
    battle->Stop();
    // Every other spot state is taken out of the machine, so that a late arrival or packet has no
    // state left to switch to. The retreat itself is not in the list.
    for (eBATTLESPOTSTATE state :
         {eBATTLESPOTSTATE::STATEBATTLESTART, eBATTLESPOTSTATE::STATEREADYTOPLAY, eBATTLESPOTSTATE::STATEMOVE,
          eBATTLESPOTSTATE::STATESTOP, eBATTLESPOTSTATE::STATEPLAY, eBATTLESPOTSTATE::STATESQUADCHANGE}) {
        Fsm()->RemoveState(state);
    }
    Handler::Broadcast(Msg::PullBack{});
    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = false});
    // The map steps back before the walk starts, because RetreatWalk takes its cells from it.
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->PrevSpot();
    StartRoutine(RetreatWalk(), "RetreatWalk");
    // Kept for the logout handler, which loads this scene. Without a parameter the earlier name
    // stays.
    if (param1.has_value()) sceneName = ParamOr<std::string>(param1, "");
    EventManager::BattleStartListening(this, &StageBattleSpot_PullBack::HandlerPacketBattleLogOut);
    PlayLeaderRetreatVoice();
}

// The squad's leader calls the retreat as the squad turns back.
void StageBattleSpot_PullBack::PlayLeaderRetreatVoice() {
    // Without a store, a current squad or a leader the retreat goes on without the voice.
    if (!Common::HasStore()) return;
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = store.GetCurrentSquad();
    const Shared<ClientPcInfo> leader = squad ? Common::GetLeaderPcInfo(*squad) : nullptr;
    if (!leader) return;
    const Shared<Table_CharSkin> skin = leader->CurrentSkin();
    GameSoundManager::Instance()->PlayVoice(leader->Index, skin ? skin->PC2DModelID : std::string(),
                                            GlobalDefines::VOICETYPE::PULLBACK);
}

Routine StageBattleSpot_PullBack::RetreatWalk() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const std::vector<Ref<Creature>> squad = battle->GetCharacter();
    for (size_t place = 0; place < squad.size(); ++place) {
        const Ref<Creature>& character = squad[place];
        if (map) {
            const Ref<Object> cell = map->GetSwapnTransform(character->LineSpot() - 1);
            const Vec3 at = cell->Position();
            // The map's cell itself is moved, not just the goal: a cell at x 40 goes to -960, and
            // the character walks there. The cell is not put back, as the battle scene is left
            // afterwards.
            cell->SetPosition({at.x - kRetreatDistance, at.y, at.z});
            character->SetMovePos(cell);
        }
        Handler::BroadcastLast(Msg::NextSpotMove{.creature = character,
                                                 .delay = static_cast<float>(place) * Const::DELAY_SPOT_MOVE,
                                                 .moveSpeed = battle->PullBackSpeed()});
    }
    // The retreat lasts a fixed time and does not wait for arrivals, so members may still be
    // walking when the logout is sent. The wait message then stays up until the server answers.
    co_await Seconds(battle->PullBackTime());
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
    Network::Instance()->SendBattle(C2S_BATTLE_LOGOUT{});
    GameManager::Instance()->IsSendLogout = true;
    battle->StopCheckConnect();
}

void StageBattleSpot_PullBack::HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT&) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
    // The scene changes only on the server's answer, not when the walk ends.
    GameManager::Instance()->BattleLoadeScene(sceneName, eBattleLoadingType::BattleOutScreen, true);
}

void StageBattleSpot_PullBack::Exit() {
    SpotState::Exit();
    // If the state is left before the retreat time is over, the logout is not sent.
    StopAllRoutines();
    EventManager::StopListening(this);
}

}  // namespace corvane
