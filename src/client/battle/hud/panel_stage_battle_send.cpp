// Sending the round's orders and the battle switches: auto confirm, auto battle with its cool-down, repeat battle, and
// the server's refusal of an order list.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/battle_orders.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_turn_ap_effect.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/net/network.h"
#include "client/net/network_shell.h"
#include "client/resources/object_pools.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/format.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Gathers the round's choices into one order message, sends it and takes the choice back if the
// server refuses it. SetPlay closes the choice, builds the orders and starts coPlay, which sends
// them after the icons have gone. HandlerPacketSkillSelectFail undoes this and reopens the choice.
// _choosing and the battle manager's IsBattle must change together, as SetPlay tests both. Delayed
// strikes are listed in their own table, and the option toggles are saved as soon as they change.
constexpr float kDelayEntryScale = 0.5f;

}  // namespace

// Does more than build the message: each confirmed delayed skill also gets an entry in the delay
// table. Calling it twice for one round would list those strikes twice.
C2S_SKILL_SELECT_COMPLETE Panel_StageBattle::MakeOrders() {
    C2S_SKILL_SELECT_COMPLETE orders;
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (!entry || !IsChoosable(*entry)) continue;
        orders.SkillSelectList.push_back(MakeShared<SkillSelectInfo>(BattleOrders::MakeOrder(*entry)));
        const Shared<Table_Skill>& skill = entry->ActionSkillTable;
        // The action type check leaves out an entry that stands, whose skill row is the
        // character's wait skill.
        if (skill && skill->IsDelaySkill == 1 && skill->DelaySkillType == 0 &&
            entry->ActionType == eActionType::TARGETATTACk) {
            AddDelayEntry(*entry);
        }
    }
    return orders;
}

// The strike's round is the present one plus the skill's delay: ordered in round 3 with a delay of
// 2, it is listed for round 5. The skill row must be set, which MakeOrders tests first; a missing
// level row counts as level 1.
void Panel_StageBattle::AddDelayEntry(const UIBattleCreature& ordering) {
    const Ref<UIBattleCreature> entry =
        AddDelayEntry(ordering.GetCreature(), ordering.ActionSkillTable->Key,
                      ordering.ActionSkillLevel ? ordering.ActionSkillLevel->SkillLevel : 1,
                      BattleManager::GetInstance()->Round + ordering.ActionSkillTable->DelaySkillRound);
    // Sharing the target list lets a tap on the entry show where the skill will land.
    if (!ordering.MultiTarget.empty() && ordering.LineAttack) entry->MultiTarget = ordering.MultiTarget;
}

// Builds an entry for the delay table alone: unlike NewSecondEntry, it does not put the entry in
// _listRound, where MakeOrders looks for the round's choices.
Ref<UIBattleCreature> Panel_StageBattle::AddDelayEntry(const Ref<Creature>& creature, std::string_view skillKey,
                                                       int skillLevel, int reserveRound) {
    const Ref<UIBattleCreature> entry = AddEntry(_tableDelaySkill->GetObject());
    entry->SetDelaySkillIcon(skillKey, skillLevel);
    entry->SetBattleCreature(creature, false);
    entry->ReserveRound = reserveRound;
    entry->ShowRoundsLeft(BattleManager::GetInstance()->Round);
    _tableDelaySkill->Reposition();
    entry->GetObject()->SetLocalScale({kDelayEntryScale, kDelayEntryScale, 1});
    return entry;
}

// A strike due more than two rounds ahead is listed at two until it comes nearer: the entry keeps the latest round.
void Panel_StageBattle::TakeDelayedStrikes(const std::vector<Shared<TurnInfo>>& turns) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    for (const Shared<TurnInfo>& info : turns) {
        if (info->IsReserveSkill != 1) continue;
        const Ref<Creature> creature = battle->GetCreature(info->Aid);
        if (!creature) continue;
        // The children are read anew for each turn, so an entry added for an earlier turn in the
        // same list is found and not doubled.
        const std::vector<Ref<UIBattleCreature>> shown =
            _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>();
        const auto known = std::ranges::find_if(shown, [&](const Ref<UIBattleCreature>& entry) {
            // An entry awaiting destruction is still a child; matching it would update something
            // about to vanish and leave the strike unlisted.
            if (entry->GetObject()->IsDoomed() || entry->GetCreature() != creature) return false;
            // A skill without a row is told apart by its round alone.
            return entry->tSkillDelaySkill ? entry->tSkillDelaySkill->Key == info->ReserveSkillKeyString
                                           : entry->ReserveRound == info->ReserveRound;
        });
        if (known == shown.end()) {
            AddDelayEntry(creature, info->ReserveSkillKeyString, 1, info->ReserveRound);
            continue;
        }
        (*known)->ReserveRound = std::max((*known)->ReserveRound, info->ReserveRound);
        (*known)->ShowRoundsLeft(battle->Round);
    }
}

// Orders go out at most once a round, and only while the round is being chosen: a round the server plays by
// itself selects no one, and must send nothing.
void Panel_StageBattle::SetPlay() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || battle->IsBattle || !_choosing) return;
    // Cleared before the broadcasts and the rest, so a second call during them returns at the
    // check above.
    _choosing = false;
    Handler::Broadcast(Msg::HideAllCreatureInfo{.hide = true});
    battle->AllCreatureFadeIn();
    DespawnTurnApEffects();
    battle->AllMonsertGridOff();
    StopRoutine("coTurnApEffectEndCheck");
    const Vec2 tap = Input::PointerPosition();
    TutorialManager::Instance()->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
    battle->IsBattle = true;
    Handler::Broadcast(Msg::SetPlay{.setPlay = true});
    // Built while the entries still hold the choices; coPlay gets the finished message by move and
    // does not read the entries' orders again.
    C2S_SKILL_SELECT_COMPLETE orders = MakeOrders();
    const float now = static_cast<float>(Time::RealNow());
    const Ref<GameManager> game = GameManager::Instance();
    orders.UserActionInfo->PosX = static_cast<int32_t>(tap.x);
    orders.UserActionInfo->PosY = static_cast<int32_t>(tap.y);
    // The span runs from the stored stamp to now, and the stamp is then moved up, so the next span
    // does not include this one.
    orders.UserActionInfo->TimeSpan = BattleOrders::ChoiceMilliseconds(game->SkillSelectTimeSpan, now);
    game->SkillSelectTimeSpan = now;
    FreezeChoice();
    ShowWaitMessage(true, false);
    StartRoutine(coPlay(std::move(orders)), "coPlay");
}

// The orders leave once every action icon has slid out of the bar.
Routine Panel_StageBattle::coPlay(C2S_SKILL_SELECT_COMPLETE req) {
    const auto sliding = [this] {
        const int round = BattleManager::GetInstance()->Round;
        return std::ranges::any_of(_listRound, [round](const Ref<UIBattleCreature>& entry) {
            return entry && entry->ReserveRound == round && entry->GetActiveSkillIcon()->IsActiveSelf();
        });
    };
    while (sliding()) co_await NextFrame();
    Network::Instance()->SendBattle(req);
    SetSkillBuffIcon(nullptr);
    SlideSkillPanel(false);
    AddBattleLog("\n\n" + Format(Localization::Get(650), BattleManager::GetInstance()->Round));
}

Routine Panel_StageBattle::coAutoTurnFinish() {
    while (!_listTurnApEffect.empty()) co_await NextFrame();
    // SetPlay removes the remaining effects itself, so going there earlier would cut them off; if
    // the orders have gone out meanwhile, its checks end the call.
    SetPlay();
}

// The server took none of the orders: the player hears why, when the server's code has words, and chooses the round
// again. A turn that arrives later takes over.
void Panel_StageBattle::HandlerPacketSkillSelectFail(const S2C_SKILL_SELECT_FAIL& packet) {
    // If the routine is still waiting for icons, stopping it also keeps those orders from being
    // sent.
    StopRoutine("coPlay");
    ShowWaitMessage(false, false);
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    // Both flags go back, since SetPlay returns early while IsBattle is set or _choosing is clear,
    // and the new choice could not be sent.
    battle->IsBattle = false;
    _choosing = true;
    const std::optional<std::string> reason = Shell().ServerErrorText(packet.nErrCode);
    ShowMessage(reason ? *reason + "\n" + Localization::Get(339) : Localization::Get(339), MessageType::OK);
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (!entry || !IsChoosable(*entry)) continue;
        if (const Ref<Character> character = entry->GetCreature().As<Character>()) {
            // Confirmed skills and stands have lowered CurrentTurnValue, so it goes back to
            // NetTurnValue; without this a repeated choice would be paid for twice.
            character->CurrentTurnValue = character->NetTurnValue;
        }
    }
    // One entry per character again, none of them ordered: the first choice of the round starts over.
    for (size_t i = _listRound.size(); i-- > 0;) {
        // Walking from the end keeps the erase from disturbing the indices still to come: removing
        // index 3 of 5 shifts only index 4, which has been visited.
        const Ref<UIBattleCreature> entry = _listRound[i];
        if (entry && IsChoosable(*entry) && entry->Order == 2) {
            entry->GetObject()->Destroy();
            _listRound.erase(_listRound.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (!entry || !IsChoosable(*entry)) continue;
        entry->Init();
        entry->HideSkillIcon();
        entry->SetTurnValue(entry->GetCreature()->NetTurnValue);
    }
    _tbWrapper->SetRepositionNow();
    SetOnCurrentActive();
    SlideSkillPanel(true);
    DefaultSetCreature();
    Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = battle->SelectCharacter()});
}

void Panel_StageBattle::OnBtnBattleAutoStart() {
    GameOption::BattleConfirm = !GameOption::BattleConfirm;
    GameOption::SaveSetting();
    _toggleBattleConfirm->Set(GameOption::BattleConfirm, false);
}

void Panel_StageBattle::OnBtnBattleAutoStart2() {
    GameOption::BattleAuto = !GameOption::BattleAuto;
    GameOption::SaveSetting();
    _toggleBattleAuto->Set(GameOption::BattleAuto, false);
    // The option flips at once without waiting for the server; an S2C_SET_AUTO that arrives later
    // overwrites it with the server's value.
    Network::Instance()->SendBattle(C2S_SET_AUTO{.AutoStratus = static_cast<uint8_t>(GameOption::BattleAuto ? 1 : 0)});
    _boxAutoCooltime->GetObject()->SetActive(true);
    _sprAutoCooltime->FillAmount = 1;
    _sprAutoCooltime->MarkChanged();
}

void Panel_StageBattle::OnBtnBattleRepeat() {
    GameOption::BattleRepeatAuto = !GameOption::BattleRepeatAuto;
    GameOption::SaveSetting();
    _toggleBattleRepeat->Set(GameOption::BattleRepeatAuto, false);
}

void Panel_StageBattle::HandlerPacketSetAuto(const S2C_SET_AUTO& packet) {
    GameOption::BattleAuto = packet.AutoStatus != 0;
    _toggleBattleAuto->Set(GameOption::BattleAuto, true);
    GameOption::SaveSetting();
}

void Panel_StageBattle::PlayButtonHide() {
    _goHighlightPlay->SetActive(false);
}

// Stops the send routine too: if coPlay is still waiting for icons, its orders do not leave.
void Panel_StageBattle::OnStopCoroutines() {
    StopAllRoutines();
}

}  // namespace corvane
