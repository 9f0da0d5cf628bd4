/*
 * Turns table rows and the state of the battle into what the screen may offer and send. While the
 * player chooses, a skill is looked up, its reach worked out, and OfferTargets marks cells or
 * creatures through the stage map. Once a choice stands in a turn-order entry, MakeOrder reads it
 * back as the record to send. Nothing is kept here between calls: battle, map and tables are
 * fetched anew, so a result holds for that moment.
 */
#include "client/battle/hud/battle_orders.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"

namespace corvane::BattleOrders {

using namespace CVEventSystem;

namespace {

constexpr std::string_view kMoveOrder = "Move";
constexpr std::string_view kWaitOrder = "Wait";

// Orders carry the slot counted from 0, one below LineSlot: 1 goes out as 0, 9 as 8. Without a
// cell the result is 0 as well.
uint8_t SlotOf(const Ref<LineData>& cell) {
    return cell ? static_cast<uint8_t>(cell->LineSlot() - 1) : 0;
}

}  // namespace

Skill SkillOf(const Character& character, int n) {
    Skill skill;
    if (!character.PC() || n < 0 || n >= static_cast<int>(character.PC()->HaveSkillList.size())) return skill;
    // Filled step by step: an unknown key leaves info set but row and level empty, so test the
    // member you need, not info alone.
    skill.info = character.PC()->HaveSkillList[n];
    if (!skill.info) return skill;
    const GameTables& tables = Common::Tables();
    skill.row = tables.GetTableSkill(skill.info->SkillKeyString);
    if (skill.row) skill.level = tables.GetTableSkillLevel(skill.row->Key, skill.info->SkillLevel);
    return skill;
}

Shared<Table_BuffEffect_Client> FirstBuff(const Table_SkillLevel& level) {
    if (level.BuffEffectIndex.empty()) return nullptr;
    return Common::Tables().GetTableBuffEffect(level.BuffEffectIndex.front());
}

int Reach(const Character& character, const Table_SkillLevel& level) {
    // Without a record for the character the bare table distance counts.
    const int distance = character.PC() ? Common::GetSkillDistance(level, *character.PC(), "") : level.Distance;
    // Range buffs that the character wears reach further.
    const int buffed = character.GetUICreatureInfo() ? character.GetUICreatureInfo()->AddSkillDist() : 0;
    // A distance of 2 with a bonus of -3 would give -1; the floor makes it 1.
    return std::max(1, distance + buffed);
}

bool IsPureSummon(const Table_SkillLevel& level) {
    // The rate is text and must be exactly "0"; "0.0" would count as a damaging skill.
    return level.IsSummonSkill == 1 && level.SkillAttackRate == "0";
}

bool SummonFits(const Table_SkillLevel& level) {
    if (!IsPureSummon(level)) return true;
    const Shared<Table_Summon> summon = Common::Tables().GetTableSummon(level.SummonKeyString);
    // Without a summon row there is no limit to test against, so the summon is refused.
    if (!summon) return false;
    int count = 0;
    if (const Ref<BattleManager> battle = BattleManager::GetInstance())
        count += battle->GetCreatureSameIndex(summon->Key);
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
        // Summons still planned on cells count too: with a limit of 2, one on the field and one
        // planned give 2 < 2, and a third is refused.
        count += static_cast<int>(std::ranges::count_if(map->MyLineData(), [&](const Ref<LineData>& cell) {
            return cell && cell->CreateSummon && cell->CreateSummon->Key == summon->Key;
        }));
    }
    return count < summon->SummonOverlapCnt;
}

void OfferTargets(TARGET_TYPE type, const Character& caster, const Table_SkillLevel& level, int reach,
                  const Shared<Table_BuffEffect_Client>& buff, const Ref<Creature>& ignore,
                  const std::vector<Ref<UIBattleCreature>>& round) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    switch (type) {
        case TARGET_TYPE::OUR_GRID: {
            // The player picks a cell: the characters' own selection marks go.
            for (const Ref<UIBattleCreature>& entry : round) {
                const Ref<Character> character = entry ? entry->GetCreature().As<Character>() : nullptr;
                // Entries reserved for another round keep their marks.
                if (!character || entry->ReserveRound != battle->Round) continue;
                Handler::Broadcast(Msg::CreatureTouch{
                    .targetCreature = character, .create = false, .EventSelect = character->Bind([character] {
                        character->OnSelectCreature();
                    })});
            }
            if (level.IsSummonSkill == 1) {
                const Shared<Table_Summon> summon = Common::Tables().GetTableSummon(level.SummonKeyString);
                map->CellIsSummon(summon ? summon->SummonType : 0, caster, reach, buff);
            } else {
                map->CellPcDist(caster, reach, buff);
            }
            return;
        }
        case TARGET_TYPE::OUR: {
            std::vector<Ref<Creature>> targets;
            for (const Ref<Creature>& friendly : battle->GetPcBuffDist(caster, reach)) {
                if (friendly.Get() == &caster) continue;
                // Without a buff row there is nothing to rule a friend out, so reach alone
                // decides.
                if (buff && !friendly->IsBuffPossible(*buff)) continue;
                targets.push_back(friendly);
            }
            map->SetTarget(targets);
            return;
        }
        case TARGET_TYPE::ENEMY_GRID: map->CellEnemyDist(caster.Cell(), reach); return;
        case TARGET_TYPE::ENEMY: {
            std::vector<Ref<Creature>> targets = battle->GetMonsterCellDist(caster.Cell(), reach);
            // The ignored creature drops out even when it stands in reach.
            std::erase(targets, ignore);
            map->SetTarget(targets);
            return;
        }
        default: return;
    }
}

float ExperienceShare(uint32_t experience, int required) {
    // 50 of 200 gives 0.25, and 250 of 200 stays at 1.
    return required > 0 ? std::min(1.0f, static_cast<float>(experience) / static_cast<float>(required)) : 1.0f;
}

uint64_t ChoiceMilliseconds(float since, float now) {
    const float milliseconds = (now - since) * 1000.0f;
    // A clock that stood still or ran back gives 0; a negative number must not reach the unsigned
    // cast.
    return milliseconds <= 0 ? 0 : static_cast<uint64_t>(std::nearbyint(milliseconds));
}

SkillSelectInfo MakeOrder(const UIBattleCreature& entry) {
    SkillSelectInfo order;
    order.Aid = entry.GetCreature() ? entry.GetCreature()->GetAid() : 0;
    // Only a first value: a move or a wait below writes its own word over it.
    if (entry.ActionSkillTable) order.SkillKeyString = entry.ActionSkillTable->Key;
    switch (entry.ActionType) {
        case eActionType::TARGETMOVE: {
            // A move carries its destination alone, whatever an earlier choice of the entry aimed at.
            order.SkillKeyString = kMoveOrder;
            const Ref<Creature>& mover = entry.GetCreature();
            const Ref<LineData> cell = mover && mover->MoveTarget ? mover->MoveTarget->Get<LineData>() : nullptr;
            order.TargetGridPos = SlotOf(cell);
            return order;
        }
        case eActionType::STAND: order.SkillKeyString = kWaitOrder; break;
        default: break;
    }
    // Without marked cells the entry's own target goes out. With them the first cell speaks for
    // the rest: a line attack sends its slot, another skill the id of the creature standing there,
    // and an empty cell leaves the target unset.
    if (entry.MultiTarget.empty()) {
        order.TargetAid = entry.TargetAid;
    } else if (entry.LineAttack) {
        order.TargetGridPos = SlotOf(entry.MultiTarget.front());
    } else if (const Ref<LineData>& cell = entry.MultiTarget.front(); cell && cell->LineCreature()) {
        order.TargetAid = cell->LineCreature()->GetAid();
    }
    return order;
}

}  // namespace corvane::BattleOrders
