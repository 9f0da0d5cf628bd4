/*
 * Ties a battle scene together: it fills the spot state machine, listens for server packets and
 * local messages, and hands the shell the functions by which it questions or leaves a battle.
 * OnCreate does this setup; afterwards packets go to their handlers and local messages to OnEvent,
 * where ReadyToGame starts the handling of turns. Update turns touches into changes of the time
 * scale. Stop ends both kinds of listening, and OnDestroy adds the cleanup of what outlives the
 * scene. The shell hooks stay installed, so those that need the manager look it up at each call.
 */
#include "client/battle/flow/battle_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/spot_states.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/battle/presentation/time_scaler.h"
#include "client/rules/common.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "platform/engine/core/input.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {

using namespace CVEventSystem;

void BattleManager::OnCreate() {
    // The scene's own manager is the one everything reaches, also before anyone has asked for it.
    SetInstance(this);
    IsBattle = false;
    GameSpeed = 0;
    TargetResult.clear();
    // The state machine is emptied before RegisterSpotStates fills it, so no earlier registration
    // remains beside the new ones.
    _fsm->RemoveAllState();
    RegisterSpotStates();
    // These are the types that OnEvent has cases for; a new case there also needs its type here,
    // or it is never reached.
    for (eType type : {eType::ProjectileMissCheck, eType::RemoveUIBuff, eType::GameMainUIShow, eType::ReadyToGame}) {
        Handler::RegListner(this, type);
    }
    _roundManager = GetObject()->Add<BattleRoundManager>();
    _projecttileManager = GetObject()->Add<ProjectileManager>();
    RegisterBattleHandlers();
    RegisterPresentationHandlers();
    InstallShellHooks();
    ApplyBuff.clear();
    ApplyBuffPassive.clear();
    BattleApplyBuff.clear();
    RemoveBattleApplyBuff.clear();
    const Ref<GameManager> game = GameManager::Instance();
    GameSpeed = GameOption::BattleSpeed;
    // MapStage wins if both are set; with neither, SquadShiftLimit keeps the value it had.
    if (game->MapStage) {
        SquadShiftLimit = game->MapStage->SquadShiftLimit;
    } else if (game->MapStageEW) {
        SquadShiftLimit = game->MapStageEW->SquadShiftLimit;
    }
    // The battle starts with the squad chosen outside it and then keeps its own index. The logout
    // flag is reset so that one sent in an earlier battle does not count for this one.
    game->CurrentBattleSquadIndex = game->CurrentSquadIndex;
    game->IsSendLogout = false;
}

// Only registers the states under their keys; none is entered here.
void BattleManager::RegisterSpotStates() {
    const Ref<Object>& object = GetObject();
    _fsm->AddState<StageBattleSpot_BattleStart>(object, eBATTLESPOTSTATE::STATEBATTLESTART);
    _fsm->AddState<StageBattleSpot_ReadyToPlay>(object, eBATTLESPOTSTATE::STATEREADYTOPLAY);
    _fsm->AddState<StageBattleSpot_Move>(object, eBATTLESPOTSTATE::STATEMOVE);
    _fsm->AddState<StageBattleSpot_Stop>(object, eBATTLESPOTSTATE::STATESTOP);
    _fsm->AddState<StageBattleSpot_Play>(object, eBATTLESPOTSTATE::STATEPLAY);
    _fsm->AddState<StageBattleSpot_PullBack>(object, eBATTLESPOTSTATE::STATEPULLBACK);
    _fsm->AddState<StageBattleSpot_ChangeSquad>(object, eBATTLESPOTSTATE::STATESQUADCHANGE);
}

// In the order in which the handlers of one packet must run: the manager's before those of the states and screens.
void BattleManager::RegisterBattleHandlers() {
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetChangeGridPos);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetChangeSquad);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketChangeRound);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetcheckConnection);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketChangeWaveBegin);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetActorInfoNtf);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetSyncEndNtf);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketBattleLogOut);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketAttackTarget);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPacketEternityStageSquadChange);
    EventManager::BattleStartListening(this, &BattleManager::HanderPacketPcLevelNotiy);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetSkillLevelUP);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetEnterSummonInfo);
    EventManager::BattleStartListening(this, &BattleManager::HandlerPakcetRemoveSummon);
}

// The back key asks the battle through the shell's hooks; they reach whichever manager the scene holds.
void BattleManager::InstallShellHooks() {
    ShellHooks& hooks = Hooks();
    hooks.IsBattlePlaying = [] {
        const Ref<BattleManager> battle = GetInstance();
        // With no manager in the scene the answer is simply that no battle is playing.
        return battle && battle->IsBattle;
    };
    // Needs no manager: it only wraps the shell's own message box as a yes or no question.
    hooks.AskInBattle = [](std::string text, Callback<> yes, Callback<> no) {
        Hooks().ShowMessageBox({.message = std::move(text),
                                .type = MessageType::YESNO,
                                .onYesOrOk = std::move(yes),
                                .onNoOrCancel = std::move(no)});
    };
    hooks.LogOutOfPlayingBattle = [] {
        if (const Ref<BattleManager> battle = GetInstance()) battle->LogOutDuringRound();
    };
    hooks.PullBackTo = [](std::string target) {
        if (const Ref<BattleManager> battle = GetInstance()) {
            // The scene to leave for travels as the state's parameter.
            battle->_fsm->ChangeState(eBATTLESPOTSTATE::STATEPULLBACK, std::move(target));
        }
    };
    hooks.StayInBattle = [] {
        if (const Ref<BattleManager> battle = GetInstance()) battle->RemoveBattleLogOut();
    };
    // The clamp keeps a setting outside 0 to 3 from indexing past the table: 7 reads entry 3 and
    // -1 reads entry 0.
    hooks.BattleSpeedFactor = [] { return Common::GameSpeedArray[std::clamp(GameOption::BattleSpeed, 0, 3)]; };
    // Multiplies the battle's own scale by the player's speed, so a scale of 0.5 at factor 2 gives
    // 1.0. Without a manager the scale counts as 1.
    hooks.BattleTimeScale = [] {
        const Ref<BattleManager> battle = GetInstance();
        return (battle ? battle->DefalutTimeScale : 1.0f) * Hooks().BattleSpeedFactor();
    };
}

void BattleManager::OnDestroy() {
    MonoSingleton<BattleManager>::OnDestroy();
    Stop();
    // The time scaler outlives the scene: a slow motion still running must not reach the next one.
    if (const Ref<TimeScaler> scaler = TimeScaler::GetInstance()) scaler->CancelTimedChange();
    // Nor may a preload cut short keep the effect sounds of the game paused.
    const Ref<GameSoundManager> sound = _preloadHoldsSounds ? GameSoundManager::GetInstance() : nullptr;
    // The reference is null unless this manager's preload holds the pause, so a pause set by
    // someone else is left alone.
    if (sound) sound->SoundSFXPause = false;
}

// Packets and local messages have separate registries, and this object must leave both, or they
// would go on calling it after its destruction.
void BattleManager::Stop() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
    _handlingTurns = false;
}

void BattleManager::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::ReadyToGame: StartHandlingTurns(); break;
        case eType::ProjectileMissCheck: {
            auto& check = static_cast<Msg::ProjectileMissCheck&>(msg);
            // The answer is written into the message, where the sender can read it after the
            // broadcast. If either creature is gone, miss keeps the value the sender gave it.
            if (check.Target && check.Attacker) check.miss = check.Target->MissCheckAfterMotion(check.Attacker);
            break;
        }
        // Removes every equal entry and does nothing if there is none.
        case eType::RemoveUIBuff: std::erase(_applyUIBuff, static_cast<Msg::RemoveUIBuff&>(msg).uiBuffEffect); break;
        case eType::GameMainUIShow:
            if (_mainRootUI) _mainRootUI->SetActive(static_cast<Msg::GameMainUIShow&>(msg).show);
            break;
        default: break;
    }
}

// A finger resting on the battlefield speeds the battle up a step each frame; lifting it restores the chosen speed.
void BattleManager::Update() {
    if (GameManager::Instance()->CurrentSceneType != eSceneType::BATTLESTAGE || IsTutorialRunning()) return;
    const std::optional<Touch>& touch = Input::GetTouch();
    if (!touch) return;
    switch (touch->phase) {
        // Both phases count, so the message goes out in the first frame and in each one the finger
        // rests. A dragging finger sends nothing, and neither does a touch that the UI camera has
        // taken.
        case TouchPhase::Began:
        case TouchPhase::Stationary:
            if (!UICamera::HasFocus()) Handler::Broadcast(Msg::ChangedNextTimeScale{});
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The scale comes from the same hook the shell uses, so the battle's own scale is kept
            // in it. The message carries the index of the speed, not the factor.
            Time::SetScale(Hooks().BattleTimeScale());
            Handler::Broadcast(Msg::ChangedTimeScale{.indexTimeScale = GameOption::BattleSpeed});
            break;
        case TouchPhase::Moved: break;
    }
}

// Null clears the selection. The event fires in either case, even for the same character again,
// and only after the field is set, so its listeners see the new choice.
void BattleManager::SetSelectCharacter(const Ref<Character>& character) {
    _selectCharacter = character;
    if (character) character->SelectAction = false;
    if (selectEvent) selectEvent();
}

std::string BattleManager::GetDailyAchievementRate() const {
    // The cast avoids integer division and the result is cut, not rounded: 3 of 8 waves give 37.5
    // and show as "37 %". A maximum of zero gives 0 instead of a division by zero.
    const int percent =
        _maxWaveCount > 0 ? static_cast<int>(static_cast<float>(_clearWaveCount) / _maxWaveCount * 100) : 0;
    return fmt::format("{} %", percent);
}

}  // namespace corvane
