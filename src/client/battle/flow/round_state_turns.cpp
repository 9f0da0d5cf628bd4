// The character and enemy turns: one entry of a server action played by its actor, with its guards and throws.
#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/round_states.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/enums.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr uint8_t kThrowLanding = 0;
constexpr uint8_t kGuard = 1;
constexpr uint8_t kCounterAttack = 2;

// Creatures whose idle pose is neither of these two keep the state they are in.
void RestInIdlePose(const std::vector<Ref<Creature>>& creatures) {
    for (const Ref<Creature>& creature : creatures) {
        if (!creature) continue;
        if (creature->CurIdle == eAndroidAnimationType::idle01) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::IDLE);
        } else if (creature->CurIdle == eAndroidAnimationType::skill2_loop) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::CHARGEIDLE);
        }
    }
}

// An idle that is queued next counts as well, so a guard blending out of its jump is already at
// rest. A creature without an animator counts as idle, so it cannot hold up the turn.
bool PlaysIdle(const Ref<Creature>& creature) {
    const Ref<CreatureAnimator>& animator = creature->Animator();
    if (!animator) return true;
    for (eAndroidAnimationType idle : {eAndroidAnimationType::idle01, eAndroidAnimationType::idle02}) {
        if (animator->IsCurrentPlay(idle) || animator->IsNextPlay(idle)) return true;
    }
    return false;
}

std::string NameOf(const Ref<Creature>& creature) {
    return creature ? creature->GetName() : std::string();
}

// A crew member who jumps in front of a monster's blow shows its guard cut-in, when it has one.
void GuardCutIn(const Ref<Creature>& guard) {
    const Ref<Character> character = guard.As<Character>();
    if (character && character->GetPcInfo()) character->GetPcInfo()->OnBattleCutin(CUT_IN_CONDITION::ON_GUARD, "0");
}

}  // namespace

void BattleState_RoundTurn::Enter(FsmParam param1, FsmParam param2, FsmParam param3) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    RestInIdlePose(battle->ListCreature());
    Handler::FirstRegListner(this, eType::GrabThrow);
    Handler::RegListner(this, eType::JumpMoveEnd);

    // The guard list and the started flag belong to one turn. A flag left over from the turn
    // before would make StartSkill return at once, and the turn would never end.
    listDefenceCreature.clear();
    _skillStarted = false;
    _actor = ParamOr<Ref<Creature>>(param1, nullptr);
    attackTargetInfo = ParamOr<Shared<AttackTargetInfo>>(param2, nullptr);
    res = ParamOr<Shared<S2C_ATTACK_TARGET>>(param3, nullptr);
    // Without an actor the turn goes straight back to Battle, which carries on with the next entry
    // or finishes the action.
    if (!_actor) return ReturnToBattle();
    actionType = _actor->ActionType;

    if (actionType == eActionType::TARGETATTACk) {
        Target = battle->GetTarget(_actor->TargetAidList);
        // -1 stands for no centre cell; the packet's grid position replaces it only when the entry
        // lists target cells.
        _actor->CenterTargetGrid = -1;
        if (attackTargetInfo && !attackTargetInfo->TargetGridList.empty() && res) {
            _actor->CenterTargetGrid = res->TargetGridPos;
        }
        _actor->MultiTargetEnemy.clear();
        if (!Target.empty()) {
            _actor->MultiTargetEnemy = Target;
            Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = _actor});
            for (const Ref<Creature>& target : Target) {
                if (!target || target == _actor) continue;
                Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = target});
                Handler::Broadcast(Msg::BattleCreatureInfo{.IsShow = true, .creature = target});
            }
        }
        // Targets and centre cell must be set by now, because the skill may start inside this call
        // and StartSkill passes the centre cell on.
        StartSkillOrGuards();
    } else {
        // Every action type other than an attack is played as a movement and ends through
        // MoveCheck instead of TurnCheck.
        _actor->Fsm()->ChangeState(eFSM_Creature_State::MOVE);
        StartRoutine(MoveCheck(), "MoveCheck");
    }
    if (attackTargetInfo && !attackTargetInfo->SsInfoList.empty() &&
        attackTargetInfo->SsInfoList.front()->Type == kCounterAttack && !_actor->MultiTargetEnemy.empty()) {
        Handler::Broadcast(Msg::BattleLogText{
            .logText = Localization::Format("644", _actor->GetName(), NameOf(_actor->MultiTargetEnemy.front()))});
    }
    Handler::Broadcast(Msg::HideCreatureInfo{.creature = _actor, .hide = true});
}

void BattleState_RoundTurn::Exit() {
    RoundState::Exit();
    StopAllRoutines();
}

// A turn whose guards are all gone, or whose guard entries name nobody, plays at once instead of waiting for a
// guard that never arrives.
void BattleState_RoundTurn::StartSkillOrGuards() {
    StartGuards();
    if (listDefenceCreature.empty()) StartSkill();
}

void BattleState_RoundTurn::StartSkill() {
    // Several paths lead here: both StartGuards, the fallback for an empty guard list and each
    // landing guard. The flag lets the first one through, so the skill plays once.
    if (_skillStarted) return;
    _skillStarted = true;
    FsmParam notRemove = res ? FsmParam(res->IsNotRemove) : FsmParam();
    _actor->Fsm()->ChangeState(eFSM_Creature_State::SKILLATTACK, _actor->CenterTargetGrid, std::move(notRemove),
                               attackTargetInfo);
    // TurnCheck is started nowhere else, so an attack turn cannot end while its guards are still
    // on their way.
    StartRoutine(TurnCheck(), "TurnCheck");
}

void BattleState_RoundTurn::Guard(const Ref<Creature>& guard, uint64_t protectedAid) {
    // The shielded creature may not be found; the log line then shows an empty name.
    const Ref<Creature> shielded = BattleManager::GetInstance()->GetCreature(protectedAid);
    guard->Fsm()->ChangeState(eFSM_Creature_State::JUMPMOVE, shielded, FsmParam(), attackTargetInfo);
    // HandleEvent holds the skill back until all creatures in this list have come to rest.
    listDefenceCreature.push_back(guard);
    Handler::Broadcast(Msg::BattleLogText{.logText = Localization::Format("642", guard->GetName(), NameOf(shielded))});
}

void BattleState_RoundCharacterTurn::StartGuards() {
    const Shared<AttackTargetInfo>& entry = Entry();
    // On this side the first info decides: unless it is a guard, the skill starts and later guard
    // infos are ignored. The enemy turn accepts a guard at any place in the list.
    if (!entry || entry->SsInfoList.empty() || entry->SsInfoList.front()->Type != kGuard) return StartSkill();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    for (size_t i = 0; i < entry->SsInfoList.size(); ++i) {
        const Shared<SpecialSkillInfo>& special = entry->SsInfoList[i];
        // Infos and targets are paired by index: info 1 belongs to target 1. With three infos and
        // two targets, the info at index 2 has no partner and is skipped.
        if (special->Type != kGuard || i >= entry->TargetAidList.size()) continue;
        const Ref<Creature> guard = battle->GetCreature(entry->TargetAidList[i]);
        if (!guard) continue;
        // A guard from the actor's own side does not jump, and the skill starts without waiting.
        // The loop goes on, so later guards of the other side still jump.
        if (guard->CreatureType() == Actor()->CreatureType()) {
            StartSkill();
            continue;
        }
        Guard(guard, special->TargetAID);
    }
}

void BattleState_RoundEnemyTurn::StartGuards() {
    const Shared<AttackTargetInfo>& entry = Entry();
    const auto isGuard = [](const Shared<SpecialSkillInfo>& special) { return special->Type == kGuard; };
    if (!entry || std::ranges::none_of(entry->SsInfoList, isGuard)) return StartSkill();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    bool qualified = false;
    for (size_t i = 0; i < entry->SsInfoList.size(); ++i) {
        const Shared<SpecialSkillInfo>& special = entry->SsInfoList[i];
        if (special->Type != kGuard || i >= entry->TargetAidList.size()) continue;
        // Set as soon as a guard info has a target at its index, even if that creature is gone.
        // The fallback below then stays out, and an empty guard list makes StartSkillOrGuards play
        // the skill.
        qualified = true;
        if (const Ref<Creature> guard = battle->GetCreature(entry->TargetAidList[i])) {
            Guard(guard, special->TargetAID);
            GuardCutIn(guard);
        }
    }
    // Reached when the guard infos all lie beyond the target list. With one target and the only
    // guard info at index 1, target 0 jumps in and protects the creature which that info names.
    if (qualified || entry->TargetAidList.empty()) return;
    // The search cannot come up empty, because the function has already returned when no info is a
    // guard.
    const Shared<SpecialSkillInfo> first = *std::ranges::find_if(entry->SsInfoList, isGuard);
    if (const Ref<Creature> guard = battle->GetCreature(entry->TargetAidList.front())) {
        Guard(guard, first->TargetAID);
        GuardCutIn(guard);
    }
}

void BattleState_RoundTurn::HandleEvent(Msg::Base& msg) {
    if (msg.Type == eType::JumpMoveEnd) {
        // Sent for a single jump, so the whole list is checked each time: with two guards, the
        // first landing starts nothing while the other is still in the air. A missing guard counts
        // as resting.
        const bool allResting = std::ranges::all_of(
            listDefenceCreature, [](const Ref<Creature>& guard) { return !guard || PlaysIdle(guard); });
        if (allResting) StartSkill();
        return;
    }
    if (msg.Type != eType::GrabThrow || !attackTargetInfo) return;
    auto& grab = static_cast<Msg::GrabThrow&>(msg);
    // Without a target the search runs for aid 0.
    const uint64_t thrown = grab.target ? grab.target->GetAid() : 0;
    const auto landing =
        std::ranges::find_if(attackTargetInfo->SsInfoList,
                             [&](const Shared<SpecialSkillInfo>& special) { return special->TargetAID == thrown; });
    // Only the first info with the thrown creature's aid is considered; if it is of another type,
    // the message keeps its grid index. The answer is written into the message itself, where the
    // sender can read it.
    if (landing != attackTargetInfo->SsInfoList.end() && (*landing)->Type == kThrowLanding) {
        grab.gridIndex = static_cast<int32_t>(std::trunc((*landing)->Value));
    }
}

void BattleState_RoundTurn::TurnBack() {
    if (_actor && _actor->IsChangeTransform) _actor->ChangeCharacter(nullptr, false);
}

Routine BattleState_RoundTurn::MoveCheck() {
    // The idle clip may still be playing in the frame of the state change, and the wait below
    // would then take the move as finished before it began.
    co_await NextFrame();
    co_await Until([this] {
        if (!_actor) return true;
        const Ref<CreatureAnimator>& animator = _actor->Animator();
        // Without an animator there is no clip to watch, so leaving the MOVE state marks the
        // arrival.
        if (!animator) return _actor->Fsm()->GetCurrentStateID() != eFSM_Creature_State::MOVE;
        const eAndroidAnimationType playing = animator->GetCurrentAnimType();
        return playing == eAndroidAnimationType::idle01 || playing == eAndroidAnimationType::idle02;
    });
    if (_actor) {
        TurnBack();
        if (ClearsTargetAfterMove()) _actor->SetTarget(nullptr);
        _actor->ActionType = eActionType::NONE;
    }
    ReturnToBattle();
}

Routine BattleState_RoundTurn::TurnCheck() {
    co_await Until([] { return !BattleManager::GetInstance()->IsDirecting(); });
    // All the clean-up has to come before ReturnToBattle, since leaving this state stops its
    // routines, this one included.
    TurnBack();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->GenerateSummon();
    battle->TurnInfoCheck();
    ReturnToBattle();
}

void BattleState_RoundTurn::ReturnToBattle() {
    // Held locally because the change of state runs other states' code, after which the member may
    // no longer name this turn's actor. The last message undoes the hiding that Enter asked for.
    const Ref<Creature> actor = _actor;
    Handler::Broadcast(Msg::BattleCreatureInfo{.IsShow = false});
    Fsm()->ChangeState(eFSM_BattleRound_State::Battle);
    if (actor) Handler::Broadcast(Msg::HideCreatureInfo{.creature = actor, .hide = false});
}

}  // namespace corvane
