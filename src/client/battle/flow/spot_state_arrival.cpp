// The spot states at a spot: the opening walk and mission banner, the halt where a wave's monsters appear, the ready
// call to the battle server and the fight, which acknowledges each action once nothing moves any more.
#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/spot_states.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_bg_title.h"
#include "client/battle/hud/ui_damage_spawner.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/net/network.h"
#include "client/resources/object_pools.h"
#include "client/tables/model/const.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/animator_ani.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr std::string_view kDismayBubble = "UISpeechbubbledismay";
constexpr std::string_view kBattleStartSound = "battle_start";

// A creature whose machine has not entered a state yet reports NONE, so one that was only just
// created does not count as idle.
eFSM_Creature_State StateOf(const Ref<Creature>& creature) {
    return creature->Fsm()->HasEntered() ? creature->Fsm()->GetCurrentStateID() : eFSM_Creature_State::NONE;
}

// Waits on these go frame by frame rather than through a condition holding the list, which the compiler's coroutine
// frames do not always destroy once.
bool AllIdle(const std::vector<Ref<Creature>>& creatures) {
    // A null entry counts as idle, so it cannot hold a wait for ever, and an empty list is idle at
    // once.
    return std::ranges::all_of(creatures, [](const Ref<Creature>& creature) {
        return !creature || StateOf(creature) == eFSM_Creature_State::IDLE;
    });
}

// Searches depth first: the object's own components, then each child's whole subtree in order. The
// first notifier found wins, and null means that the tree has none.
FinishNotifier* FindFinishNotifier(const Ref<Object>& object) {
    for (const auto& component : object->OwnedComponents()) {
        if (auto* notifier = dynamic_cast<FinishNotifier*>(component.get())) return notifier;
    }
    for (const Ref<Object>& child : object->Children()) {
        if (FinishNotifier* notifier = FindFinishNotifier(child)) return notifier;
    }
    return nullptr;
}

// The wave's cry as it sees the squad: a pooled bubble that the battle waits for, and the start call.
void ShoutAtTheSquad(Callback<> ended) {
    const Ref<UIRoot> root = UIRoot::First();
    // Content without the bubble plays on at once, as with any missing one-shot.
    const Ref<Object> bubble =
        Assets::Find<Template>(kDismayBubble)
            ? ObjectPoolsUI::Instance()->SpawnUIObject(kDismayBubble, root ? root->GetObject() : nullptr)
            : nullptr;
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(std::string(kBattleStartSound)));
    // The sound plays with or without the bubble. The callback runs immediately when there is no
    // bubble, or no UIAnimatorAni on it, and otherwise goes to the animator's end event, so the
    // caller moves on either way.
    const Ref<UIAnimatorAni> shout = bubble ? bubble->Get<UIAnimatorAni>() : nullptr;
    if (!shout) return ended();
    shout->SetEventEnd(std::move(ended));
}

}  // namespace

// Sets each walker's goal before broadcasting its order, because the message itself carries no
// goal. LineSpot counts from one and the map's cells from zero, so line spot 3 takes cell 2.
// Starts are staggered by place: the first walker leaves with no delay, the third after two
// DELAY_SPOT_MOVE. Only the last walker in the list carries lastArrived, so with an empty list it
// is never called.
void WalkToOwnCells(const std::vector<Ref<Creature>>& walkers, float speed, Callback<> lastArrived, bool pause) {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (size_t place = 0; place < walkers.size(); ++place) {
        const Ref<Creature>& walker = walkers[place];
        if (map) walker->SetMovePos(map->GetSwapnTransform(walker->LineSpot() - 1));
        Handler::Broadcast(Msg::NextSpotMove{.creature = walker,
                                             .pEndedDelegate = place + 1 == walkers.size() ? lastArrived : Callback<>(),
                                             .delay = static_cast<float>(place) * Const::DELAY_SPOT_MOVE,
                                             .moveSpeed = speed,
                                             .Pause = pause});
    }
}

// Without the template, or without a notifier anywhere in it, the callback runs before this
// function returns. Callers must therefore be ready to go on from inside the call.
void ShowUntilFinished(std::string_view templateName, Callback<> ended) {
    const Ref<Object> shown = AddShellTemplate(templateName);
    FinishNotifier* notifier = shown ? FindFinishNotifier(shown) : nullptr;
    if (!notifier) return ended();
    notifier->SetOnFinished(std::move(ended));
}

void StageBattleSpot_BattleStart::Start() {
    // Registered for the component's whole life and not just between Enter and Exit, which is why
    // HandleEvent has to check that this state is the current one.
    Handler::RegListner(this, eType::MissionStart);
}

void StageBattleSpot_BattleStart::OnDestroy() {
    SpotState::OnDestroy();
    Handler::RemoveListner(this);
}

void StageBattleSpot_BattleStart::Enter(FsmParam, FsmParam, FsmParam) {
    const Ref<GameManager> game = GameManager::Instance();
    // A normal stage shows its own name and its chapter's. Without a MapStage the name comes from
    // MapStageEW and the chapter text stays empty. Without a chapter no title is shown at all.
    if (game->MapChapter) {
        const Ref<Object> title = AddShellTemplate("UIBGtitle");
        const Ref<UIBGtitle> text = title ? title->GetInChildren<UIBGtitle>(Search::All) : nullptr;
        if (text && game->MapStage) text->SetLocationText(game->MapStage->StageName, game->MapChapter->ChapterName);
        if (text && !game->MapStage && game->MapStageEW) text->SetLocationText(game->MapStageEW->StageName, "");
    }
    BattleManager::GetInstance()->Round = 0;
    // The map steps on before the routine starts, because the walk orders take their cells from
    // it.
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->NextSpot();
    StartRoutine(OpeningWalk(), "OpeningWalk");
}

Routine StageBattleSpot_BattleStart::OpeningWalk() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const std::vector<Ref<Creature>> squad = battle->GetCharacter();
    WalkToOwnCells(squad, battle->StartMoveSpeed());
    do {
        // One frame passes before the first check: a squad that has not yet acted on its orders
        // could still read as idle, and the walk would count as finished before it began.
        co_await NextFrame();
    } while (!AllIdle(squad));
    // A tutorial battle's first row shows the mission banner itself, by its start action.
    if (TutorialManager::Instance()->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1)) co_return;
    // The banner follows as the cutscene's callback. On the tutorial path above, the routine ends
    // without it, and the MissionStart message calls ShowMissionStart through HandleEvent.
    GameManager::Instance()->FindCutScene(1, 0, Bind(&StageBattleSpot_BattleStart::ShowMissionStart));
}

void StageBattleSpot_BattleStart::HandleEvent(Msg::Base& msg) {
    // Outside this state the message is ignored. Otherwise the end of the banner would switch the
    // machine to STATEMOVE from whatever state it had reached.
    if (msg.Type == eType::MissionStart && Fsm()->GetCurrentState().Get() == this) ShowMissionStart();
}

void StageBattleSpot_BattleStart::ShowMissionStart() {
    ShowUntilFinished("UIMissionStart", Bind(&StageBattleSpot_BattleStart::OnMissionStartEnded));
}

void StageBattleSpot_BattleStart::OnMissionStartEnded() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (const Ref<MapCameraControl> camera = Object::FindComponent<MapCameraControl>()) camera->OnStartInit();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // This is a time, not a speed, although the message's field is called moveSpeed: a spot length
    // of 10 walked at speed 5 gives 2. Without a map it is 0.
    const float walk = map ? map->SpotLength() / battle->ChrWaveMoveSpeed() : 0;
    Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE);
    Handler::Broadcast(Msg::NextSpotWaveUIMove{.moveSpeed = walk});
    // Gives back the input that the scene's Start held for the length of the banner.
    KeyListener::Instance()->isPlaySequence = false;
}

void StageBattleSpot_BattleStart::Exit() {
    SpotState::Exit();
    // Ends an opening walk that is still waiting, so that it cannot bring up the cutscene or the
    // banner after the state has been left.
    StopAllRoutines();
}

void StageBattleSpot_Stop::Enter(FsmParam, FsmParam, FsmParam) {
    // The monsters are made first, because WaitForMonsters takes its list from the manager once
    // and does not look for later arrivals.
    BattleManager::GetInstance()->GenerateMonster();
    StartRoutine(WaitForMonsters(), "WaitForMonsters");
}

Routine StageBattleSpot_Stop::WaitForMonsters() {
    std::vector<Ref<Creature>> monsters;
    for (const Ref<Creature>& creature : BattleManager::GetInstance()->ListCreature()) {
        if (creature && creature->CreatureType() == eCreatureType::MONSTER) monsters.push_back(creature);
    }
    while (!AllIdle(monsters)) co_await NextFrame();
    // A wave without monsters gets here without waiting a frame. The change to STATEREADYTOPLAY
    // hangs on the end of the shout, not on the monsters alone.
    ShoutAtTheSquad(Bind([this] { Fsm()->ChangeState(eBATTLESPOTSTATE::STATEREADYTOPLAY); }));
}

void StageBattleSpot_Stop::Exit() {
    SpotState::Exit();
    StopAllRoutines();
}

void StageBattleSpot_ReadyToPlay::Enter(FsmParam, FsmParam, FsmParam) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // HandlerPacketStartNewTurn sets Waveing with the first skill-select turn. An entry before
    // that asks the server to start turn play and begins the connection check, while an entry with
    // the flag set reports that the wave change has been played.
    if (battle->Waveing) {
        Network::Instance()->SendBattle(C2S_WAVE_CHANGE_ENDED{});
    } else {
        Network::Instance()->SendBattle(C2S_REQUEST_START_TURN_PLAY{});
        battle->OnCheckConnect();
    }
    EventManager::BattleStartListening(this, &StageBattleSpot_ReadyToPlay::HandlerPacketStartNewTurn);
    EventManager::BattleStartListening(this, &StageBattleSpot_ReadyToPlay::HandlerPacketChangeRound);
    EventManager::BattleStartListening(this, &StageBattleSpot_ReadyToPlay::HandlerPakcetSyncEndNtf);
}

void StageBattleSpot_ReadyToPlay::HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet) {
    // Other turns are ignored, and the state goes on waiting for one in which skills are chosen.
    if (packet->IsSkillSelectTurn != 1) return;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->Waveing = true;
    battle->IsBattle = false;
    battle->Round = packet->CurrentRound;
    // TotalRound keeps counting from wave to wave, while Round is taken from the packet and goes
    // back to 0 on each walk. Both, and the turn order, are stored before the state change and the
    // two broadcasts, so that whoever reacts to those finds the new values in the manager.
    ++battle->TotalRound;
    battle->SetTurnInfo(packet->TurnList, packet->DisplayTurnList);
    Fsm()->ChangeState(eBATTLESPOTSTATE::STATEPLAY);
    Handler::Broadcast(Msg::BattleTurnPosView{.turnInfo = packet->DisplayTurnList});
    Handler::Broadcast(Msg::ReadyToGame{.turnInfo = packet->TurnList, .CurrentRound = packet->CurrentRound});
}

void StageBattleSpot_ReadyToPlay::HandlerPacketChangeRound(const S2C_CHANGE_ROUND&) {
    // Nothing is played for a round change in this state, so it is acknowledged at once.
    Network::Instance()->SendBattle(C2S_ROUND_CHANGE_ENDED{});
}

void StageBattleSpot_ReadyToPlay::HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF&) {
    // After a sync the wave report from Enter is sent again. The request to start turn play is not
    // repeated here.
    if (BattleManager::GetInstance()->Waveing) Network::Instance()->SendBattle(C2S_WAVE_CHANGE_ENDED{});
}

void StageBattleSpot_ReadyToPlay::Exit() {
    SpotState::Exit();
    StopAllRoutines();
    // Takes off the three packet handlers added in Enter. Left on, they would answer the server
    // during the fight as well.
    EventManager::StopListening(this);
}

void StageBattleSpot_Play::Enter(FsmParam, FsmParam, FsmParam) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->selectEvent = nullptr;
    // The panel outlives the state, since Exit only hides it. A later wave shows the manager's
    // panel again, and a new one is made only when the manager has none. Both ways end in
    // InitStageBattle, so an old panel starts the wave afresh.
    stageBattle = battle->PanelStageBattle;
    if (!stageBattle) {
        const Ref<Object> screen = AddShellTemplate("Panel_StageBattle");
        stageBattle = screen ? screen->GetInChildren<Panel_StageBattle>(Search::All) : nullptr;
    } else {
        stageBattle->GetObject()->SetActive(true);
    }
    if (stageBattle) stageBattle->InitStageBattle();
    Handler::RegListner(this, eType::ActionDirectingFinish);
    // The endless war's forced squad change ends in a held walk on to the next spot, which nobody releases: the
    // squad that came on rests where it stands instead, or its walkers would hold every action of the wave.
    if (battle->IsFailSquadChange) CallOffHeldWalk(battle->GetCharacter());
}

// Gives every walker a new order to its own cell on the current spot, with no delay, no arrival
// callback and no hold asked for.
void StageBattleSpot_Play::CallOffHeldWalk(const std::vector<Ref<Creature>>& squad) {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (const Ref<Creature>& walker : squad) {
        if (map) walker->SetMovePos(map->GetSwapnTransform(walker->LineSpot() - 1));
        Handler::Broadcast(
            Msg::NextSpotMove{.creature = walker, .moveSpeed = BattleManager::GetInstance()->ChrWaveMoveSpeed()});
    }
}

void StageBattleSpot_Play::HandleEvent(Msg::Base& msg) {
    if (msg.Type != eType::ActionDirectingFinish) return;
    const auto& finished = static_cast<Msg::ActionDirectingFinish&>(msg);
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // A result may be missing, and then no number is shown and the HP stays, but the action is
    // still acknowledged below. Without a spawner only the number is lost.
    if (const Shared<S2C_HP> result = battle->GetTargetDamage(finished.directingCreature)) {
        if (const Ref<UIDamageSpawner> numbers = Object::FindComponent<UIDamageSpawner>()) {
            numbers->Spawn(finished.directingCreature->GetSpecialTransform(eCreatureSpecialPositionType::_damage),
                           UIDamageSpawner::FontType::Enemy, result->Damage, result->IsCri != 0, false);
        }
        // The server's HP is taken as it stands and not worked out from Damage, so the bar cannot
        // drift away from the server's count.
        finished.directingCreature->SetHp(result->HP);
    }
    StartRoutine(AcknowledgeWhenStill(finished.Aid));
}

// Each finished action starts its own routine with its own copy of the aid, so two that end close
// together are both acknowledged under their own ids. An aid of 0 sends nothing.
Routine StageBattleSpot_Play::AcknowledgeWhenStill(uint64_t aid) {
    co_await Until([] { return !BattleManager::GetInstance()->IsDirecting(); });
    if (aid != 0) Network::Instance()->SendBattle(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = aid});
}

void StageBattleSpot_Play::Exit() {
    SpotState::Exit();
    // Acknowledgements still waiting for the field to come to rest end here with their routines.
    StopAllRoutines();
    if (stageBattle) stageBattle->GetObject()->SetActive(false);
    EventManager::StopListening(this);
}

}  // namespace corvane
