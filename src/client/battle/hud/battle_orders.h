// The rules of a character's order that the battle screen applies while the player chooses and when it sends: his two
// skills with their rows, a skill's reach and buff, the summon limit, the targets a skill offers, and the order that
// one turn-order entry becomes.
#pragma once

#include <vector>

#include "client/net/model/battle_records.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Character;
class Creature;
class UIBattleCreature;
struct SkillInfo;

namespace BattleOrders {

// Skill 1 (n 0) or skill 2 (n 1) of a character: what he owns, its row and the row of his level.
struct Skill {
    Shared<SkillInfo> info;
    Shared<Table_Skill> row;
    Shared<Table_SkillLevel> level;
};
Skill SkillOf(const Character& character, int n);

// The client buff row of the level's first buff; none when the level has no buff or the row is missing.
Shared<Table_BuffEffect_Client> FirstBuff(const Table_SkillLevel& level);
// At least 1: the level's distance with the character's range bonuses.
int Reach(const Character& character, const Table_SkillLevel& level);
// A summon that deals no damage.
bool IsPureSummon(const Table_SkillLevel& level);
// Whether another summon of the level's kind fits: those on the field and those planned stay below the limit.
bool SummonFits(const Table_SkillLevel& level);

// Lights what a point-aimed skill can be aimed at: the own cells, own characters, enemy cells or enemies in reach.
void OfferTargets(TARGET_TYPE type, const Character& caster, const Table_SkillLevel& level, int reach,
                  const Shared<Table_BuffEffect_Client>& buff, const Ref<Creature>& ignore,
                  const std::vector<Ref<UIBattleCreature>>& round);

// The way to a skill's next level, 0 to 1. A level that needs nothing more (no requirement row) is full.
float ExperienceShare(uint32_t experience, int required);

// Milliseconds between two moments of real time in seconds, rounded to the nearest, halves to the even neighbour.
uint64_t ChoiceMilliseconds(float since, float now);

// The order that a character's entry sends: its skill, "Move" with the destination, "Wait", or nothing.
SkillSelectInfo MakeOrder(const UIBattleCreature& entry);

}  // namespace BattleOrders
}  // namespace corvane
