// The battle screen's turn-order bar: its order, the round separators, the scroll to the entry being chosen for, the
// characters offered for choosing, a second entry's moves, and the action-point effects of a round's start.
#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_turn_ap_effect.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/battle/model/turn_order.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/const.h"
#include "client/ui/extend_button.h"
#include "platform/base/log.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Shrink and flight both take this long and start together, so an effect reaches its entry at the
// moment it has shrunk to nothing.
constexpr float kFlySeconds = 0.25f;
constexpr float kSecondEntryRise = 140;
constexpr float kSecondEntrySlide = 0.2f;
constexpr float kApEffectLimit = 10;
// How hard the bar pulls the entry being chosen for into view.
constexpr float kScrollSpring = 8;

// An effect's shrink or flight, after its wait: a tween reads its delay as it starts, and a pooled effect's tween
// still holds the delay of its last round.
template <class Tween, class To>
Ref<Tween> BeginAfter(const Ref<Object>& object, float delay, To to) {
    object->GetOrAdd<Tween>()->Delay = delay;
    return Tween::Begin(object, kFlySeconds, to);
}

// The bar's order is the one the battle server plays the round by; an entry without a creature has no kind, column
// or slot.
TurnOrderKey KeyOf(double turnValue, double turnSpeed, const Creature* creature) {
    TurnOrderKey key{.turnValue = turnValue, .turnSpeed = turnSpeed};
    if (!creature) return key;
    key.kind = static_cast<int>(creature->CreatureType());
    key.column = creature->Cell();
    key.slot = creature->LineSpot();
    return key;
}

// A negative result puts a before b. Both turn values come first and then both speeds; passing one
// side's value and speed together would still compile and compare the wrong numbers.
int SortByTurn(double aTurn, double bTurn, double aSpeed, double bSpeed, const Creature* a, const Creature* b) {
    return CompareTurnOrder(KeyOf(aTurn, aSpeed, a), KeyOf(bTurn, bSpeed, b));
}

}  // namespace

int Panel_StageBattle::SortRoundValue(const UIBattleCreature& a, const UIBattleCreature& b) {
    return SortByTurn(a.TurnValue(), b.TurnValue(), a.TurnSpeed(), b.TurnSpeed(), a.GetCreature().Get(),
                      b.GetCreature().Get());
}

int Panel_StageBattle::SortRoundValue(const Ref<Object>& a, const Ref<Object>& b) {
    const Ref<UIBattleCreature> first = a ? a->Get<UIBattleCreature>() : nullptr;
    const Ref<UIBattleCreature> second = b ? b->Get<UIBattleCreature>() : nullptr;
    // An object without an entry goes behind one that has it: if only a lacks one this gives 1 - 0
    // = 1, if only b does 0 - 1 = -1, and two such objects count as equal.
    if (!first || !second) return static_cast<int>(!first) - static_cast<int>(!second);
    return SortRoundValue(*first, *second);
}

// Effects rank by their own currentTurnAp, with the speed read from the creature. If the creature
// is gone, the speed counts as 0.
int Panel_StageBattle::SortRoundValue(const UICreatureTurnApEffect& a, const UICreatureTurnApEffect& b) {
    const Creature* first = a.GetCreature().Get();
    const Creature* second = b.GetCreature().Get();
    return SortByTurn(a.currentTurnAp, b.currentTurnAp, first ? first->TurnSpeed() : 0,
                      second ? second->TurnSpeed() : 0, first, second);
}

Ref<UIBattleCreature> Panel_StageBattle::AddEntry(const Ref<Object>& parent) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(UIBattleCreature::kTemplate);
    Require(prefab, "The interface has no turn-order entry");
    const Ref<UIBattleCreature> entry = prefab->Instantiate(parent)->Get<UIBattleCreature>();
    entry->InitBattleCreature();
    return entry;
}

void Panel_StageBattle::CopyDelayTargets(UIBattleCreature& entry) {
    for (const Ref<UIBattleCreature>& delayed : _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
        if (delayed->GetCreature() == entry.GetCreature()) entry.MultiTarget = delayed->MultiTarget;
    }
}

// Gives null, after a warning, for an aid the battle does not know. The callers skip that turn and
// go on, so an unknown creature costs its own entry or effect and not the whole bar.
Ref<Creature> Panel_StageBattle::TurnCreature(const TurnInfo& info) const {
    const Ref<Creature> creature = BattleManager::GetInstance()->GetCreature(info.Aid);
    if (!creature) LogWarning("The turn list names the creature {}, which the battle does not know", info.Aid);
    return creature;
}

// Without playBack the bar is emptied and built anew. With it, entries are appended behind those
// in _listRound, their creatures join ListPcSequence in the same order, and the server's index is
// kept for LineReset to match by.
void Panel_StageBattle::BuildBar(const std::vector<Shared<TurnInfo>>& turns, bool playBack) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!playBack) {
        for (const Ref<UIBattleCreature>& entry : _tbWrapper->GetObject()->GetAllInChildren<UIBattleCreature>()) {
            entry->GetObject()->Destroy();
        }
        // Has to be emptied with the objects, because the place of the next entry is worked out
        // from the size of this list.
        _listRound.clear();
    }
    bool line1 = false;
    bool line2 = false;
    for (const Shared<TurnInfo>& info : turns) {
        const Ref<Creature> creature = TurnCreature(*info);
        if (!creature) continue;
        // Counts the listed entries and not the turns, so a skipped creature leaves no gap. With
        // two entries listed, the third stands at -2 * kEntryPitch - kEntryOffset.
        const float place = -kEntryPitch * static_cast<float>(_listRound.size()) - kEntryOffset;
        const Ref<UIBattleCreature> entry = AddEntry(_tbWrapper->GetObject());
        if (playBack) battle->ListPcSequence().push_back(creature);
        if (info->IsReserveSkill == 1) {
            entry->SetDelaySkillIcon(info->ReserveSkillKeyString, 1);
            CopyDelayTargets(*entry);
            entry->ActiveDelayButton();
        }
        entry->GetObject()->SetLocalPosition({place, 3, 0});
        entry->ReserveRound = info->ReserveRound;
        entry->ShowRoundsLeft(battle->Round);
        entry->SetBattleCreature(creature, info->ReserveRound == battle->Round);
        entry->SetTurnValue(info->TurnPos);
        if (playBack) entry->ServerIndex = info->Index;
        entry->Order = 1;
        _listRound.push_back(entry);
        resetLine(line1, line2, *info, *entry);
    }
    if (!playBack) _tbWrapper->SetRepositionNow();
}

// The turns must come round by round. A separator is moved behind each new entry until the first
// one of its round arrives; it is then put before that entry and left alone by later calls. In
// round 3, with A due in 3 and B in 4, the children go from A, first, second separator to A, first
// separator, B, second separator.
void Panel_StageBattle::resetLine(bool& line1, bool& line2, const TurnInfo& info, UIBattleCreature& entry) {
    const int round = BattleManager::GetInstance()->Round;
    const auto place = [&](const Ref<Object>& separator, int separatesRound, bool& placed) {
        if (placed) return;
        if (info.ReserveRound == separatesRound) {
            // The separator stands before the entry, which was added last: taken out of its place, it leaves the
            // entry one place nearer the front.
            separator->SetSiblingIndex(entry.GetObject()->SiblingIndex() - 1);
            placed = true;
        } else {
            separator->SetSiblingIndex(separator->Parent()->ChildCount() - 1);
        }
    };
    place(_transLineRound1_2, round + 1, line1);
    place(_transLineRound2_3, round + 2, line2);
}

// Brings the bar in line with TurnList without rebuilding it: matching entries take over the
// turn's round, value and place, then _listRound and the separators follow the new order.
void Panel_StageBattle::LineReset() {
    const int round = BattleManager::GetInstance()->Round;
    for (size_t i = 0; i < TurnList.size(); ++i) {
        const TurnInfo& info = *TurnList[i];
        for (const Ref<UIBattleCreature>& entry : _listRound) {
            if (!entry || !entry->GetCreature() || entry->GetCreature()->GetAid() != info.Aid) continue;
            // The server index tells apart several turns of one creature. An entry is moved to a
            // later round but not back: one at round 3 takes a turn of round 4, while one at round
            // 4 ignores a turn of round 3.
            if (entry->ServerIndex != info.Index || entry->ReserveRound > info.ReserveRound) continue;
            entry->ReserveRound = info.ReserveRound;
            entry->SetTurnValue(info.TurnPos);
            // As i rises, each match lands behind those already placed and pushes the rest back.
            // When every turn finds its entry, the entries fill the front and the separators end
            // up behind them, so the counts below can serve as indices.
            entry->GetObject()->SetSiblingIndex(static_cast<int>(i));
            break;
        }
    }
    std::ranges::stable_sort(_listRound, [](const Ref<UIBattleCreature>& a, const Ref<UIBattleCreature>& b) {
        return a->GetObject()->SiblingIndex() < b->GetObject()->SiblingIndex();
    });
    const auto count = [&](int of) {
        return static_cast<int>(std::ranges::count_if(
            _listRound, [of](const Ref<UIBattleCreature>& entry) { return entry->ReserveRound == of; }));
    };
    const int current = count(round);
    const int next = count(round + 1);
    _transLineRound1_2->SetSiblingIndex(current);
    // The extra 1 is the first separator, already in its place. With three entries in this round
    // and two in the next, the separators go to 3 and 3 + 2 + 1 = 6; with none in the next, the
    // second goes to index 0.
    _transLineRound2_3->SetSiblingIndex(next >= 1 ? current + next + 1 : 0);
}

// _CurrentSelectUI can still hold the entry of an earlier choice, so it counts only while
// _CurrentCreature is set. Otherwise the bar returns to its first entry; an empty bar is not
// scrolled.
void Panel_StageBattle::ResetScrollView() {
    const Ref<UIBattleCreature> target =
        _CurrentSelectUI && _CurrentCreature ? _CurrentSelectUI : (_listRound.empty() ? nullptr : _listRound.front());
    if (target && _ScrollView) _ScrollView->BringIntoView(*target->GetObject(), 0, kScrollSpring);
}

void Panel_StageBattle::SetOnCurrentActive() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        // Entries of later rounds are not up yet, and a delayed strike takes no order.
        if (!entry || entry->ReserveRound != battle->Round || entry->IsDelayActor()) continue;
        const Ref<Character> character = entry->GetCreature().As<Character>();
        if (!character) continue;
        entry->ShowSkillIcon(0);
        battle->SetCharacterSelectPossible(character);
    }
}

// The handle is taken by value, as the routine outlives the call that starts it. It is tested each
// frame, so an entry destroyed in mid-slide ends the wait.
Routine Panel_StageBattle::coColMove(Ref<UIBattleCreature> uiBattle) {
    const Ref<Object> entry = uiBattle->GetObject();
    const Vec3 from = entry->LocalPosition();
    const Ref<TweenPosition> tween =
        TweenPosition::Begin(entry, kSecondEntrySlide, {from.x, from.y + kSecondEntryRise, 0});
    while (uiBattle && tween->IsPlaying()) co_await NextFrame();
}

Routine Panel_StageBattle::coRowMove(int index, Ref<UIBattleCreature> uiBattle) {
    const Ref<Object> entry = uiBattle->GetObject();
    const float x = static_cast<float>(index) * -kEntryPitch - kEntryOffset - _tbWrapper->padding.x;
    const Ref<TweenPosition> tween = TweenPosition::Begin(entry, kSecondEntrySlide, {x, entry->LocalPosition().y, 0});
    while (uiBattle && tween->IsPlaying()) co_await NextFrame();
    if (!uiBattle) co_return;
    DefaultSetCreature();
    Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = BattleManager::GetInstance()->SelectCharacter()});
    _tbWrapper->SetRepositionNow();
    // The skill icon appears only once the table has laid itself out, and a second layout follows.
    // The handler takes itself off first so that the second layout does not run it again.
    _tbWrapper->SetOnComplete(Bind([this, uiBattle] {
        _tbWrapper->onComplete = nullptr;
        if (!uiBattle) return;
        uiBattle->ShowSkillIcon(-static_cast<float>(Const::ACTIONBUBBLE_MOVEX));
        _tbWrapper->SetRepositionNow();
    }));
}

// Works on the turns last stored by BattleTurnPosView. The check is started even when there is no
// effect to show, because its end opens the choice of characters.
void Panel_StageBattle::ShowTurnApEffects() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<ObjectPoolsUI> pool = ObjectPoolsUI::Instance();
    for (const Shared<TurnInfo>& info : _listViewTurnInfo) {
        const Ref<Creature> creature = TurnCreature(*info);
        if (!creature) continue;
        const Ref<Object> spawned = pool->SpawnUIObject(UICreatureTurnApEffect::kTemplate, FirstUIRootObject());
        const Ref<UICreatureTurnApEffect> effect = spawned ? spawned->Get<UICreatureTurnApEffect>() : nullptr;
        if (!effect) continue;
        effect->SetTurnApEffect(info->PreTurnPos, info->TurnPos, creature);
        _listTurnApEffect.push_back(effect);
    }
    // A check still running would work through the same list, so it is stopped before a new one
    // starts.
    StopRoutine("coTurnApEffectEndCheck");
    StartRoutine(coTurnApEffectEndCheck(), "coTurnApEffectEndCheck");
}

// The effects go when the round plays, or when the squad retreats before that.
void Panel_StageBattle::DespawnTurnApEffects() {
    for (const Ref<UICreatureTurnApEffect>& effect : _listTurnApEffect) {
        if (!effect) continue;
        // The flight shrinks an effect to scale 0 and the pool hands the object out again, so its
        // size is restored before it goes back.
        effect->GetObject()->SetLocalScale(Vec3(1));
        ObjectPoolsUI::Instance()->Despawn(effect->GetObject());
    }
    _listTurnApEffect.clear();
}

// Locks the skill buttons, starts the effects, waits for their end, flies them to their entries in
// turn order, returns them to the pool and then opens the choice. ShowTurnApEffects and OnPullBack
// stop it by its routine name.
Routine Panel_StageBattle::coTurnApEffectEndCheck() {
    for (const Ref<UIExtendButton>& button : bottomSkill) {
        button->triggerType = ButtonTrigger::OnClick;
        button->SetEnabled(false);
    }
    // Starts one effect per frame. While an effect's object is inactive, i stays put and the same
    // effect is looked at again in the next frame.
    for (size_t i = 0; i < _listTurnApEffect.size();) {
        const Ref<UICreatureTurnApEffect> effect = _listTurnApEffect[i];
        if (!effect || effect->GetObject()->IsActive()) {
            if (effect) effect->InitTurnApEffect();
            ++i;
        }
        co_await NextFrame();
    }
    // An effect that does not report its end holds the round up for about ten seconds at most.
    float waited = 0;
    while (waited <= kApEffectLimit &&
           std::ranges::any_of(_listTurnApEffect, [](const Ref<UICreatureTurnApEffect>& e) { return e && !e->End; })) {
        co_await NextFrame();
        waited += Time::Delta();
    }
    // Must come before the sort, whose comparison dereferences both sides.
    std::erase_if(_listTurnApEffect, [](const Ref<UICreatureTurnApEffect>& effect) { return !effect; });
    std::ranges::stable_sort(_listTurnApEffect,
                             [](const auto& a, const auto& b) { return SortRoundValue(*a, *b) < 0; });
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const float delay = battle->TurnApEffectDelay();
    for (size_t i = 0; i < _listTurnApEffect.size(); ++i) {
        const Ref<UICreatureTurnApEffect> effect = _listTurnApEffect[i];
        // The effects leave one after another: with a delay of d, the third starts at 2d and is
        // done 0.25 seconds later.
        const float start = static_cast<float>(i) * delay;
        BeginAfter<TweenScale>(effect->GetObject(), start, Vec3(0));
        const std::vector<Ref<UIBattleCreature>> entries = GetCurrentRoundCreature(effect->GetCreature());
        // Without an entry to fly to, the effect counts as arrived at once; otherwise the wait
        // below would not end.
        if (entries.empty()) {
            effect->MoveEnd = true;
            continue;
        }
        const Ref<UIBattleCreature> target = entries.front();
        const Ref<Object> flying = effect->GetObject();
        // The tween works in the space of the effect's parent, so the entry's world position is
        // converted. It is read once, and a bar that moves afterwards is not followed.
        const Vec3 to = flying->Parent()->ToLocal(target->GetObject()->Position());
        const Ref<TweenPosition> fly = BeginAfter<TweenPosition>(flying, start, to);
        // Either object may be gone when the flight ends. The effect is marked even if its entry
        // has vanished, since the wait below looks at MoveEnd alone.
        fly->Completed = Bind([effect, target] {
            if (target) target->TurnEffectShow(true);
            if (effect) effect->MoveEnd = true;
        });
    }
    // Unlike the wait for End, this one has no time limit: each live effect has to get its
    // MoveEnd, from the branch above or from its flight.
    while (
        std::ranges::any_of(_listTurnApEffect, [](const Ref<UICreatureTurnApEffect>& e) { return e && !e->MoveEnd; })) {
        co_await NextFrame();
    }
    for (const Ref<UICreatureTurnApEffect>& effect : _listTurnApEffect) {
        if (!effect) continue;
        effect->GetObject()->SetLocalScale(Vec3(1));
        ObjectPoolsUI::Instance()->Despawn(effect->GetObject());
    }
    _listTurnApEffect.clear();
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        if (creature && creature != battle->SelectCharacter()) {
            Handler::Broadcast(Msg::HideCreatureInfo{.creature = creature, .hide = false});
        }
    }
    DefaultSetCreature();
    Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = battle->SelectCharacter()});
    SetOnCurrentActive();
    SlideSkillPanel(true);
    for (const Ref<UIBattleCreature>& delayed : _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
        delayed->ActiveDelayButton();
    }
}

}  // namespace corvane
