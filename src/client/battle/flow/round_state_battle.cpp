// The round machine's resting states and the Battle state, which plays the server's actions one entry at a time.
#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/round_states.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/ui_creature_sprite.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/net/network.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr std::string_view kMoveSkill = "Move";
constexpr std::string_view kWaitSkill = "Wait";
constexpr uint8_t kCounterAttack = 2;
// Matches none of the types that the turn states test for (throw landing 0, guard 1,
// counter-attack 2), so an entry that carries it plays as a plain attack.
constexpr uint8_t kAssistMark = 200;
constexpr uint8_t kUnshownResult = 2;
constexpr std::string_view kWaitEndCall = "WaitEnd";

void ShowOver(std::string_view templateName, const Ref<Creature>& creature) {
    const Ref<Object> mark = AddShellTemplate(templateName);
    if (!mark) return;
    if (const Ref<UICreatureSprite> sprite = mark->GetInChildren<UICreatureSprite>(Search::All)) {
        sprite->SetUI(creature->GetSpecialTransform(eCreatureSpecialPositionType::_Breast));
    }
}

void Log(std::string text) {
    Handler::Broadcast(Msg::BattleLogText{.logText = std::move(text)});
}

// Being listed is enough to count here; whether the monster is still alive is not looked at.
bool HasMonster(const std::vector<Ref<Creature>>& creatures) {
    return std::ranges::any_of(creatures, [](const Ref<Creature>& creature) {
        return creature && creature->CreatureType() == eCreatureType::MONSTER;
    });
}

}  // namespace

void BattleState_ReadyToGame::Exit() {
    RoundState::Exit();
    StopAllRoutines();
}

void BattleState_RoundStarting::Enter(FsmParam, FsmParam, FsmParam) {
    Network::Instance()->SendBattle(C2S_ROUND_CHANGE_ENDED{});
}

void BattleState_RoundStarting::Exit() {
    RoundState::Exit();
    StopAllRoutines();
    EventManager::StopListening(this);
}

void BattleState_Battle::Enter(FsmParam, FsmParam, FsmParam) {
    EventManager::BattleStartListening(this, &BattleState_Battle::HandlerPacketHP);
    EventManager::BattleStartListening(this, &BattleState_Battle::HandlerPacketAttackTarget);
    // This state is entered again after each turn, and the stored packet holds the entries not yet
    // played. With two entries, Dispatch takes out the first; the return here finds one left and
    // plays it, and the next return finds none and finishes the action.
    if (s2c_Attack_Target && !s2c_Attack_Target->AttackTargetList.empty()) return PlayFurtherEntry();
    FinishAction();
}

void BattleState_Battle::Exit() {
    RoundState::Exit();
    StopAllRoutines();
    EventManager::StopListening(this);
}

// Counter-attacks and assists follow the main entry of an action, each played like an action of its own.
void BattleState_Battle::PlayFurtherEntry() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    const Shared<AttackTargetInfo> entry = s2c_Attack_Target->AttackTargetList.front();
    const Ref<Creature> attacker = battle->GetCreature(entry->AttackerAid);
    // An aid of 0 names nobody. An entry with only zeros, or whose attacker is not found, ends the
    // whole action, because FinishAction also clears the entries behind it.
    const bool namesTarget = std::ranges::any_of(entry->TargetAidList, [](uint64_t aid) { return aid != 0; });
    if (!attacker || !namesTarget) return FinishAction();
    if (!entry->SsInfoList.empty() && entry->SsInfoList.front()->Type == kCounterAttack) {
        ShowOver("UIBattleCounter", attacker);
    } else {
        ShowOver("UIBattleAssist", attacker);
        Log(Localization::Format("643", attacker->GetName()));
        // Later code reads the first element of this list to tell the kinds of entry apart, so an
        // assist without one gets a mark. An existing list stays as it came.
        if (entry->SsInfoList.empty())
            entry->SsInfoList.push_back(MakeShared<SpecialSkillInfo>(SpecialSkillInfo{.Type = kAssistMark}));
    }
    StartRoutine(Dispatch(s2c_Attack_Target), "Dispatch");
}

void BattleState_Battle::FinishAction() {
    // Empties the list inside the shared packet rather than dropping the packet, so a Dispatch
    // still waiting with the same packet finds nothing to play.
    if (s2c_Attack_Target) s2c_Attack_Target->AttackTargetList.clear();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    // The creature and aid go out before they are reset, since the message is filled from these
    // fields.
    Handler::Broadcast(Msg::ActionDirectingFinish{.directingCreature = battle->ActionDirectingFinishCreature,
                                                  .Aid = battle->ActionDirectingFinishCreatureAid});
    battle->ActionDirectingFinishCreature = nullptr;
    battle->ActionDirectingFinishCreatureAid = 0;
}

// The server still waits for the acknowledgement of an action that cannot be played.
void BattleState_Battle::AbandonRound() {
    // Clearing the entries comes first, so that none of them is played when this state is next
    // entered.
    FinishAction();
    BattleManager::GetInstance()->RoundManager()->RequestRoundEnding({});
}

void BattleState_Battle::HandlerPacketHP(const Shared<S2C_HP>& packet) {
    if (packet->DamageType == kUnshownResult) return;
    BattleManager::GetInstance()->AddTargetResult(packet);
}

void BattleState_Battle::HandlerPacketAttackTarget(const Shared<S2C_ATTACK_TARGET>& packet) {
    if (packet->AttackTargetList.empty()) return;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    const uint64_t actorAid = packet->AttackTargetList.front()->AttackerAid;
    // Only the main entry sets the creature that ActionDirectingFinish reports; counter-attacks
    // and assists change turnCreature but not this one. The aid is kept beside it, so the message
    // still names the actor when no creature is found.
    turnCreature = battle->GetCreature(actorAid);
    battle->ActionDirectingFinishCreature = turnCreature;
    battle->ActionDirectingFinishCreatureAid = actorAid;
    StartRoutine(Dispatch(packet), "Dispatch");
}

// The packet is taken by value so that the routine keeps it alive across the wait, whatever
// happens to the member meanwhile.
Routine BattleState_Battle::Dispatch(Shared<S2C_ATTACK_TARGET> packet) {
    co_await Until([] {
        const Ref<MapCameraControl> camera = Object::FindComponent<MapCameraControl>();
        return !camera || camera->IsMapCameraEnd();
    });
    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = true});
    s2c_Attack_Target = packet;
    if (packet->AttackTargetList.empty()) co_return FinishAction();
    const Shared<AttackTargetInfo> entry = packet->AttackTargetList.front();
    // The entry leaves the list before it is played, otherwise the return to this state would play
    // it again. The local reference keeps it alive after the removal.
    packet->AttackTargetList.erase(packet->AttackTargetList.begin());
    // Must stay the last step, because PlayEntry can change the state and Exit then stops this
    // state's routines.
    PlayEntry(packet, entry);
}

void BattleState_Battle::PlayEntry(const Shared<S2C_ATTACK_TARGET>& packet, const Shared<AttackTargetInfo>& entry) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // Looked up anew for each entry, since a counter-attack or assist has another attacker than
    // the main entry, and either may have left the battle by now.
    turnCreature = battle->GetCreature(entry->AttackerAid);
    if (!HasMonster(battle->ListCreature())) return AbandonRound();
    const Ref<Creature> actor = turnCreature;
    if (!actor || actor->Live() == eCreatureState::DIE) return AbandonRound();

    actor->ReadySkill = actor->GetSkillAnim(entry->AttackerSkillKeyString, entry->TargetAidList);
    actor->ReadySkillTable = Common::Tables().GetTableSkill(entry->AttackerSkillKeyString);
    // Attack is the default that the Move key below overrides. The turn state reads this field on
    // entry to choose between skill and movement, so it must be set before the change of state.
    actor->ActionType = eActionType::TARGETATTACk;
    if (entry->AttackerSkillKeyString == kMoveSkill) {
        actor->ActionType = eActionType::TARGETMOVE;
        if (!entry->SsInfoList.empty()) {
            // The destination arrives as a number with a fraction, which is cut off: 5.9 gives 5.
            // A move without this info keeps the actor's former move target.
            const int index = static_cast<int>(std::trunc(entry->SsInfoList.front()->Value));
            if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
                if (actor->CreatureType() == eCreatureType::CHARACTER)
                    actor->MoveTarget = map->GetSwapnTransform(index);
                if (actor->CreatureType() == eCreatureType::MONSTER) {
                    actor->MoveTarget = map->GetMonsterSwapnTransform(index);
                }
            }
            Log(Localization::Format("648", actor->GetName(), index));
        }
    }
    actor->TargetAidList = entry->TargetAidList;
    // Waiting needs no turn state: the machine stays in Battle until WaitEnd closes the action.
    if (entry->AttackerSkillKeyString == kWaitSkill) {
        Handler::Broadcast(Msg::ShowCreatureWait{.creature = actor});
        // An actor without a wait clip gets a timed end after one second. Cancelling first leaves
        // at most one such call pending. An actor with the clip gets no timer here.
        if (!actor->Animator() || !actor->Animator()->HasClip(eAndroidAnimationType::wait)) {
            CancelCall(kWaitEndCall);
            CallAfter(kWaitEndCall, 1.0f, [this] { WaitEnd(); });
        }
        actor->CurrentTurnValue -= Const::MOVE_POINT;
        Log(Localization::Format("647", actor->GetName()));
        return;
    }
    // Anything that is not a monster, summons included, plays in the character turn. The three
    // arguments are read there by position: actor, entry, packet.
    const eFSM_BattleRound_State turn = actor->CreatureType() == eCreatureType::MONSTER
                                            ? eFSM_BattleRound_State::RoundEnemyTurn
                                            : eFSM_BattleRound_State::RoundCharacterTurn;
    Fsm()->ChangeState(turn, actor, entry, packet);
}

void BattleState_Battle::WaitEnd() {
    if (turnCreature) {
        BattleHook().SpawnBuffEffects(turnCreature->GetAid());
        if (turnCreature->IsChangeTransform) turnCreature->ChangeCharacter(nullptr, false);
    }
    Handler::Broadcast(
        Msg::RoundActionEndCreateure{.endCreature = turnCreature, .endActionType = EndActionType::Normal});
    // Comes after the action-end message and drops whatever entries the packet still holds.
    FinishAction();
}

}  // namespace corvane
