/*
 * Holds the decisions behind the leaf nodes: each takes its owner, reads or writes it directly and
 * answers with a status that steers the enclosing composite. For the battle widget the leaves hand
 * work on through its fields: a draw fills ActionSkillTable and ActionSkillLevel, the point check
 * and the reach step read them, the reach step fills ListTarget or ListLineData, and the commit
 * turns the first entry into MultiTarget. The order in the tree therefore matters, as a later leaf
 * fails when those fields are empty. The remaining leaves drive an animator, a walker or a timer.
 */
#include "client/battle/creatures/behaviour_leaves.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/random.h"
#include "platform/engine/core/engine.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// Gives null for a null owner and for an owner of another kind. The callers test for that before
// they touch the widget.
UIBattleCreature* EntryOf(BehaviourState* owner) {
    return dynamic_cast<UIBattleCreature*>(owner);
}

// The widget may hold no character, so each caller checks the result before using it.
Ref<Character> CharacterOf(const UIBattleCreature& widget) {
    return widget.GetCreature().As<Character>();
}

// TargetType is a plain number in the table row, hence the cast of each enum value. The skill is
// dereferenced untested and must not be null.
bool Targets(const Shared<Table_Skill>& skill, std::initializer_list<TARGET_TYPE> types) {
    return std::ranges::any_of(types,
                               [&](TARGET_TYPE type) { return skill->TargetType == static_cast<int32_t>(type); });
}

// The buff row of the level row's first buff, or none.
Shared<Table_BuffEffect_Client> BuffOf(const Shared<Table_SkillLevel>& level) {
    // Only the first buff index counts; a level without any buff yields null, which callers read
    // as "no buff to check".
    if (!level || level->BuffEffectIndex.empty()) return nullptr;
    return Common::Tables().GetTableBuffEffect(level->BuffEffectIndex.front());
}

// There is no lower bound here: with 5 points and a cost of 3 it leaves 2, and with 2 points it
// would leave -1. BTApCheck has to come before it in the tree.
void Pay(Character& character, const Table_SkillLevel& level) {
    character.CurrentTurnValue -= level.NeedActionPoint;
}

// Shared by BTSkillWait and BTWait. The icon is set last, when the finished flag and the action
// type already describe the stand.
void CommitStand(UIBattleCreature& widget) {
    widget.Actionfinish = true;
    widget.ActionType = eActionType::STAND;
    widget.SetSkillIcon();
}

}  // namespace

// Pattern positions count from 1, cell indexes from 0, as the battle screen's own preview counts them.
void BTDistance::MarkFixedPattern(const Shared<Table_Grid>& area) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!battle || !map) return;
    // The selected character's own targets are dropped first, so that they do not stand beside the
    // fixed area.
    if (const Ref<Character> selected = battle->SelectCharacter()) selected->MultiTarget.clear();
    for (const TargetGridData& cell : GameTables::GetTargetGridData(area)) {
        // Position 5 reads index 4. A position without line data is left out, so the marked area
        // can be smaller than the pattern.
        if (const Ref<LineData> slot = map->GetMonsterLineData(cell.pos - 1)) battle->GridTarget().push_back(slot);
    }
    map->SetGridViewSplashTarget(battle->GridTarget());
}

// Only the skill tables are chosen here. They may still be null after SUCCESS, when the character
// has no such skill; BTApCheck turns that case down.
NodeStatus BTSkillAttack::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget) return NodeStatus::SUCCESS;
    // The upper bound is not drawn, so the values are 0 to 99. With skillPersent at 30, the draws
    // 0 to 29 pass and 30 to 99 fail: 30 in 100. At 100 no draw fails, at 0 every draw does.
    const int draw = Random::Global().Range(0, 100);
    if (draw >= skillPersent) {
        // A lost draw clears what an earlier draw chose, so that later leaves cannot act on a
        // stale skill.
        widget->ActionSkillTable = nullptr;
        widget->ActionSkillLevel = nullptr;
        return NodeStatus::FAILURE;
    }
    const Ref<Character> character = CharacterOf(*widget);
    if (!character) return NodeStatus::FAILURE;
    widget->ActionSkillTable = character->GetSkillTable(skillType);
    widget->ActionSkillLevel = character->GetSkillLevelTable(skillType);
    return NodeStatus::SUCCESS;
}

// Compares only and takes nothing off; the points are paid in BTDistance. Having exactly the
// needed amount is enough.
NodeStatus BTApCheck::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget) return NodeStatus::SUCCESS;
    if (!widget->ActionSkillTable || !widget->ActionSkillLevel || !CharacterOf(*widget)) return NodeStatus::FAILURE;
    return widget->TurnValue() >= widget->ActionSkillLevel->NeedActionPoint ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
}

// Branches on the skill's target type: own side, enemy side, or the rest, which need no search.
// The lists it fills on the widget are what BTSkillCondition and BTAttack read afterwards, so it
// must run before both.
NodeStatus BTDistance::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget) return NodeStatus::SUCCESS;
    const Shared<Table_Skill> skill = widget->ActionSkillTable;
    const Shared<Table_SkillLevel> level = widget->ActionSkillLevel;
    const Ref<Character> character = CharacterOf(*widget);
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!skill || !level || !character || !battle || !map) return NodeStatus::FAILURE;
    const Shared<Table_BuffEffect_Client> buff = BuffOf(level);
    const Ref<UICreatureInfo>& info = character->GetUICreatureInfo();
    // The bonus can be negative, but the reach never falls below 1: a distance of 3 with a bonus
    // of -4 gives -1 and is raised to 1. Without an info object the bonus counts as 0.
    const int reach = std::max(1, level->Distance + (info ? info->AddSkillDist() : 0));
    const Shared<Table_Grid> area = Common::Tables().GetTableGrid(level->GridIndex);
    // A skill without a grid row is not fixed; it goes on to the search by reach.
    const bool fixed = area && area->UsePoint != 1;

    if (Targets(skill, {TARGET_TYPE::OUR, TARGET_TYPE::OUR_GRID})) {
        if (fixed) {
            MarkFixedPattern(area);
            return NodeStatus::FAILURE;
        }
        if (skill->TargetType == static_cast<int32_t>(TARGET_TYPE::OUR_GRID)) {
            if (level->IsSummonSkill == 1) {
                // Asked before the points are paid, so a refused summon costs nothing. Without a
                // stage panel the question is skipped.
                if (battle->PanelStageBattle && !battle->PanelStageBattle->IsSummonCreateAuto(level)) {
                    return NodeStatus::FAILURE;
                }
                const Shared<Table_Summon> summon = Common::Tables().GetTableSummon(level->SummonKeyString);
                // An unknown summon key searches with type 0. When the search gives no answer the
                // list becomes empty, which also removes the cells of an earlier choice.
                widget->ListLineData =
                    map->CellIsSummonAuto(summon ? summon->SummonType : 0, *character, reach, buff).value_or(Cells{});
            } else {
                widget->ListLineData = map->CellPcDistAuto(*character, reach, buff).value_or(Cells{});
            }
            Pay(*character, *level);
            return NodeStatus::SUCCESS;
        }
        std::vector<Ref<Creature>> friends = battle->GetPcBuffDist(*character, reach);
        // The caster is taken out, as are allies the buff does not fit. A level without a buff
        // keeps every other ally.
        std::erase_if(friends, [&](const Ref<Creature>& other) {
            return !other || other == character || (buff && !other->IsBuffPossible(*buff));
        });
        if (friends.empty()) {
            // Clearing the table makes BTApCheck, BTSkillCondition and BTAttack fail until a skill
            // is drawn again.
            widget->ActionSkillTable = nullptr;
            return NodeStatus::FAILURE;
        }
        widget->ListTarget = std::move(friends);
        Pay(*character, *level);
        return NodeStatus::SUCCESS;
    }
    if (Targets(skill, {TARGET_TYPE::ENEMY, TARGET_TYPE::ENEMY_GRID})) {
        if (fixed) {
            MarkFixedPattern(area);
            return NodeStatus::SUCCESS;
        }
        // Grid skills collect cells and the others collect creatures. Only the list that belongs
        // to the type is written, and BTAttack makes the same split when it reads them.
        bool found = false;
        if (skill->TargetType == static_cast<int32_t>(TARGET_TYPE::ENEMY_GRID)) {
            widget->ListLineData = map->CellEnemyDistAuto(character->Cell(), reach).value_or(Cells{});
            found = !widget->ListLineData.empty();
        } else {
            widget->ListTarget = battle->GetMonsterCellDist(character->Cell(), reach);
            found = !widget->ListTarget.empty();
        }
        // Leaves before the payment, so an enemy skill with nothing in reach costs no points.
        if (!found) return NodeStatus::FAILURE;
        Pay(*character, *level);
        return NodeStatus::SUCCESS;
    }
    // A skill aimed at the caster needs no list; BTAttack takes the caster's own Aid. Other target
    // types pass through without paying.
    if (Targets(skill, {TARGET_TYPE::SELF})) Pay(*character, *level);
    return NodeStatus::SUCCESS;
}

// Passes only for skills of type OUR whose buff has an effect of buffeffectType. It reads the
// targets that BTDistance left on the widget, so that leaf has to run first.
NodeStatus BTSkillCondition::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget || !widget->ActionSkillTable) return NodeStatus::FAILURE;
    const Shared<Table_BuffEffect_Client> buff = BuffOf(widget->ActionSkillLevel);
    if (!Targets(widget->ActionSkillTable, {TARGET_TYPE::OUR}) || !buff) return NodeStatus::FAILURE;
    const Records<Table_BuffEffect_Client::BuffDesc> descriptions = buff->GetListBuffDesc();
    const auto ofType = [&](const auto& desc) { return desc && desc->BuffEffectType == buffeffectType; };
    if (std::ranges::none_of(descriptions, ofType)) return NodeStatus::FAILURE;
    // Any effect of the buff may be the missing one, not just the type searched for above. With
    // effects A and B and a target that has only A, the loop passes at B.
    for (const auto& desc : descriptions) {
        if (!desc || widget->ListTarget.empty() || !widget->ListTarget.front()) continue;
        const Ref<UICreatureInfo>& info = widget->ListTarget.front()->GetUICreatureInfo();
        if (info && !info->IsBuffeffectType(desc->BuffEffectType)) return NodeStatus::SUCCESS;
    }
    return NodeStatus::FAILURE;
}

// SUCCESS means there is nothing to do and lets a sequence go on: no wait skill, ChangeSkill()
// true, no buff, or one of its effects already present.
NodeStatus BTSkillWait::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    const Ref<Character> character = widget ? CharacterOf(*widget) : nullptr;
    if (!character || !character->TableWaitSkill || character->ChangeSkill()) return NodeStatus::SUCCESS;
    const Shared<Table_BuffEffect_Client> buff = BuffOf(character->TableWaitSkillLevel());
    if (!buff) return NodeStatus::SUCCESS;
    const Ref<UICreatureInfo>& info = character->GetUICreatureInfo();
    for (const auto& desc : buff->GetListBuffDesc()) {
        // One present effect is enough to count the buff as active. Without an info object none is
        // found, and the stand is committed.
        if (desc && info && info->IsBuffeffectType(desc->BuffEffectType)) return NodeStatus::SUCCESS;
    }
    CommitStand(*widget);
    // FAILURE although the order stands: in a sequence it keeps the following leaves from
    // replacing the stand with an attack.
    return NodeStatus::FAILURE;
}

// Every refusal returns before Actionfinish is set, so a failed leaf leaves the action uncommitted
// and the tree can try another branch.
NodeStatus BTAttack::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget) return NodeStatus::SUCCESS;
    const Ref<Character> character = CharacterOf(*widget);
    const Shared<Table_Skill> skill = widget->ActionSkillTable;
    if (!character || !skill) return NodeStatus::FAILURE;
    if (Targets(skill, {TARGET_TYPE::SELF})) {
        widget->TargetAid = character->GetAid();
    } else if (Targets(skill, {TARGET_TYPE::OUR_GRID, TARGET_TYPE::ENEMY_GRID})) {
        if (widget->ListLineData.empty() || !widget->ListLineData.front()) return NodeStatus::FAILURE;
        const Ref<LineData> first = widget->ListLineData.front();
        widget->LineAttack = true;
        // Only the first cell found becomes the target; the rest of the list is not used.
        widget->MultiTarget = {first};
        const Shared<Table_SkillLevel>& level = widget->ActionSkillLevel;
        // The rate is kept as text, so it is compared with "0". Only a summon that deals no damage
        // is placed here, ahead of the attack.
        if (level && level->IsSummonSkill == 1 && level->SkillAttackRate == "0") {
            const Shared<Table_Summon> summon = Common::Tables().GetTableSummon(level->SummonKeyString);
            const Ref<StageMapData> map = StageMapData::GetInstance();
            // LineSlot counts from 1 and the lookup from 0: slot 1 is index 0. The broadcast below
            // uses the same shift.
            if (const Ref<LineData> own = map ? map->GetCharacterLineData(first->LineSlot() - 1) : nullptr) {
                own->CreateSummon = summon;
            }
            Handler::Broadcast(
                Msg::GridSummonCreate{.gridIndex = first->LineSlot() - 1, .create = true, .tSummon = summon});
        }
    } else if (Targets(skill, {TARGET_TYPE::OUR, TARGET_TYPE::ENEMY})) {
        if (widget->ListTarget.empty() || !widget->ListTarget.front()) return NodeStatus::FAILURE;
        // The order stores the cell the creature stands on, not the creature itself.
        widget->MultiTarget = {widget->ListTarget.front()->LineData()};
    }
    widget->Actionfinish = true;
    widget->ActionType = eActionType::TARGETATTACk;
    widget->SetSkillIcon();
    return NodeStatus::SUCCESS;
}

// Needs no chosen skill, which makes it usable as the last resort of a selector.
NodeStatus BTWait::OnBehave(BehaviourState* creature) {
    UIBattleCreature* widget = EntryOf(creature);
    if (!widget) return NodeStatus::SUCCESS;
    if (!CharacterOf(*widget)) return NodeStatus::FAILURE;
    CommitStand(*widget);
    return NodeStatus::SUCCESS;
}

NodeStatus BTActionCheck::OnBehave(BehaviourState* creature) {
    const auto* owner = dynamic_cast<AnimatedOwner*>(creature);
    const Ref<CreatureAnimator> animator = owner ? owner->Animator() : nullptr;
    if (!animator) return NodeStatus::FAILURE;
    if (!animator->IsCurrentPlay(eAndroidAnimationType::skill1) &&
        !animator->IsCurrentPlay(eAndroidAnimationType::skill2)) {
        return NodeStatus::SUCCESS;
    }
    // Answers FAILURE rather than RUNNING while the clip plays: an enclosing sequence ends and
    // starts from its first child on the next tick.
    if (!animator->EndAnimationDone()) return NodeStatus::FAILURE;
    animator->PlayAnimation(eAndroidAnimationType::idle01, true);
    return NodeStatus::SUCCESS;
}

NodeStatus BTEnemyAttack::OnBehave(BehaviourState* creature) {
    const auto* owner = dynamic_cast<AnimatedOwner*>(creature);
    const Ref<CreatureAnimator> animator = owner ? owner->Animator() : nullptr;
    // An owner of another kind is passed over with SUCCESS; an owner whose animator is missing
    // still fails, just without a clip.
    if (!owner) return NodeStatus::SUCCESS;
    if (animator) animator->PlayAnimation(skillType, true);
    return NodeStatus::FAILURE;
}

NodeStatus BTRandomPointMove::OnBehave(BehaviourState* creature) {
    if (!creature) return NodeStatus::FAILURE;
    auto* walker = dynamic_cast<WalkingOwner*>(creature);
    // Already walking, or not at rest, counts as done: no new way is asked for.
    if (!walker || walker->IsMove() || !walker->IsAction()) return NodeStatus::SUCCESS;
    Random& random = Random::Global();
    const float distance = random.Range(0.0f, 20.0f);
    const float height = random.Range(-3.7f, 3.7f);
    // The draw gives 0 or 1, so both sides are equally likely. A distance of 12.5 to the left
    // becomes an x offset of -12.5.
    const bool left = random.Range(0, 2) == 0;
    // A refused way answers RUNNING, so a composite stays on this leaf and the next tick tries a
    // newly drawn point.
    return walker->Move({left ? -distance : distance, height, 0}) ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
}

NodeStatus BTVictoryMotion::OnBehave(BehaviourState* creature) {
    auto* walker = dynamic_cast<WalkingOwner*>(creature);
    const Ref<CreatureAnimator> animator = walker ? walker->Animator() : nullptr;
    if (!walker || !animator) return NodeStatus::SUCCESS;
    // Starting the clip ends the rest state, so the following ticks go on to the timer below. The
    // starting tick itself adds no time.
    if (walker->IsAction() && !walker->IsMove()) {
        animator->PlayAnimation(eAndroidAnimationType::victory, true);
        return NodeStatus::RUNNING;
    }
    time += Time::Delta();
    // The clip is checked as well, because the end of some other animation must not count as the
    // end of the cheer.
    const bool cheered = animator->IsCurrentPlay(eAndroidAnimationType::victory) && animator->EndAnimationDone();
    if (!cheered && time < limitTime) return NodeStatus::RUNNING;
    animator->PlayAnimation(eAndroidAnimationType::idle01, true);
    return NodeStatus::SUCCESS;
}

// Draws the limit for the next run. A run with no reset before it uses the 0.1 seconds of the
// declaration.
void BTVictoryMotion::OnReset(BehaviourState*) {
    time = 0;
    limitTime = Random::Global().Range(1.0f, 10.0f);
}

// Time is added before the test, so a limit shorter than one frame ends on the first tick.
NodeStatus BTDelay::OnBehave(BehaviourState*) {
    time += Time::Delta();
    return time < limitTime ? NodeStatus::RUNNING : NodeStatus::SUCCESS;
}

void BTDelay::OnReset(BehaviourState*) {
    time = 0;
    limitTime = Random::Global().Range(1.0f, 10.0f);
}

// The first wait is drawn here, since a new node is ticked without a reset.
BTStay::BTStay(float min, float max)
    : m_fStayTimeMIn(min), m_fStayTimeMax(max), m_fStayCurrentTime(Random::Global().Range(min, max)) {}

NodeStatus BTStay::OnBehave(BehaviourState*) {
    // Counts down and stops at 0: with 0.01 seconds left and a frame of 0.016 it lands on 0 and
    // succeeds.
    m_fStayCurrentTime = std::max(0.0f, m_fStayCurrentTime - Time::Delta());
    return m_fStayCurrentTime <= 0 ? NodeStatus::SUCCESS : NodeStatus::RUNNING;
}

void BTStay::OnReset(BehaviourState*) {
    m_fStayCurrentTime = Random::Global().Range(m_fStayTimeMIn, m_fStayTimeMax);
}

// Counts down from 10. The reset after success refills it, so each rest has its full length.
NodeStatus BTBedMotion::OnBehave(BehaviourState* creature) {
    if (!creature) return NodeStatus::SUCCESS;
    time -= Time::Delta();
    return time > 0 ? NodeStatus::RUNNING : NodeStatus::SUCCESS;
}

NodeStatus BTRandomValue::OnBehave(BehaviourState*) {
    // There are 101 possible draws and the percentage itself passes: 30 succeeds on 0 to 30, which
    // is 31 of 101.
    return Random::Global().Range(0, 101) <= _persent ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
}

}  // namespace corvane
