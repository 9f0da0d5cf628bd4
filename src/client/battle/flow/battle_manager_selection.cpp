// The battle manager's selection marks and reach across the grids, for the battle screen, the stage map and the
// auto battle. Marks are touch markers that the touch overlay draws from the bus messages.
#include <algorithm>
#include <cstdlib>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// The message names no creature, so the clearing is not limited to one side of the field.
void ClearAllMarks() {
    Msg::CreatureTouch clear;
    clear.allRemove = true;
    Handler::Broadcast(clear);
}

// A creature's distance from the front line of its own grid. A summon on the monsters' grid counts its columns
// as the monsters do.
int FrontColumn(const Creature& creature, bool onMonsterGrid) {
    return onMonsterGrid ? grid::CellColumn(creature.LineSpot()) : creature.Cell();
}

}  // namespace

// The callback keeps its own copy of the reference, because it runs when the mark is touched, by
// which time the caller's argument may be gone.
void BattleManager::SetCharacterSelectPossible(const Ref<Character>& character) {
    Handler::Broadcast(Msg::CreatureTouch{.targetCreature = character,
                                          .create = true,
                                          .EventSelect = Bind([character] { character->OnSelectCreature(); })});
}

// A touch here leads to OnTargetCreature instead of OnSelectCreature, and IsAttackeSelect tells
// the two kinds of mark apart.
void BattleManager::SetCreatureTargetPossible(const std::vector<Ref<Creature>>& creatures) {
    for (const Ref<Creature>& target : creatures) {
        Handler::Broadcast(Msg::CreatureTouch{.targetCreature = target,
                                              .create = true,
                                              .EventSelect = Bind([target] { target->OnTargetCreature(); }),
                                              .IsAttackeSelect = true});
    }
}

// Withdraws the marks one character at a time, so that those on monsters are not addressed.
void BattleManager::AllCharacterNonSelect() {
    for (const Ref<Creature>& character : GetCharacter()) {
        Handler::Broadcast(Msg::CreatureTouch{.targetCreature = character, .create = false});
    }
}

void BattleManager::AllMonsertNonSelect() {
    ClearAllMarks();
}

void BattleManager::AllMonsertGridOff() {
    ClearAllMarks();
    Handler::Broadcast(Msg::CreatureGridOff{});
}

std::vector<Ref<Creature>> BattleManager::GetMonsterCellDist(int casterColumn, int reach) const {
    // Both columns count away from the front line, so they add up, plus one for the step across. A
    // target in column 1 and a caster in column 0 give 1 + 0 + 1 = 2, within reach 2 but not reach
    // 1.
    const auto inReach = [&](const Creature& target) {
        return std::abs(FrontColumn(target, true) + casterColumn + 1) <= reach;
    };
    std::vector<Ref<Creature>> targets;
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->CreatureType() == eCreatureType::MONSTER && inReach(*creature)) {
            targets.push_back(creature);
        }
    }
    // A second pass puts the summons after the monsters in the result. The table row is tested
    // first because its SummonType is read next.
    for (const Ref<Creature>& creature : _listCreature) {
        const Ref<Summon> summon = creature.As<Summon>();
        if (!summon || summon->SummonGroup != eSummonGroup::ENMEY_SUMMON || !summon->TableSummon) continue;
        if (summon->TableSummon->SummonType == static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT) && inReach(*summon)) {
            targets.push_back(creature);
        }
    }
    return targets;
}

// Columns and rows are tested separately, so the area is a square: with reach 1, a character one
// column and one row away is included. A caster among the characters is at distance 0 and counts
// too.
std::vector<Ref<Creature>> BattleManager::GetPcBuffDist(const Creature& caster, int reach) const {
    std::vector<Ref<Creature>> targets;
    for (const Ref<Creature>& creature : GetCharacter()) {
        if (std::abs(creature->Cell() - caster.Cell()) <= reach && std::abs(creature->Row() - caster.Row()) <= reach) {
            targets.push_back(creature);
        }
    }
    return targets;
}

}  // namespace corvane
