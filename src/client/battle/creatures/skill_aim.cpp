/*
 * Turns a tapped creature into a skill aim in three steps: Start checks the battle and fills the
 * fixed parts, Add takes the pattern's cells one by one, and Confirm publishes the result. The
 * splash is private to the aim until Confirm, but the targets go straight into the selected bar
 * entry, which is shared. Without an entry only the splash is collected.
 */
#include "client/battle/creatures/skill_aim.h"

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"

namespace corvane {

using namespace CVEventSystem;

std::optional<SkillAim> SkillAim::Start(Creature& target, bool preparedLevel) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!battle || !map) return std::nullopt;
    const Ref<Character> caster = battle->SelectCharacter();
    if (!caster) return std::nullopt;
    // Set before the skill check, so the caster keeps this target even when no aim results.
    caster->SetTarget(&target);
    if (!caster->ReadyTableSkill) return std::nullopt;

    SkillAim aim;
    aim._target = &target;
    aim._map = map;
    aim._skill = caster->ReadyTableSkill;
    const GameTables& tables = Common::Tables();
    Shared<Table_SkillLevel> level = preparedLevel ? caster->ReadyTableSkillLevel : nullptr;
    if (!level) level = tables.GetTableSkillLevel(aim._skill->Key, 1);
    aim._area = level ? tables.GetTableGrid(level->GridIndex) : nullptr;
    aim._entry = battle->SelectUICreature;
    if (aim._entry) {
        // Reached only after the checks above, so a failed Start leaves the entry's earlier
        // targets alone.
        aim._entry->MultiTarget.clear();
        aim._entry->LineAttack = false;
    }
    // Spots count from 1 and the map's cells from 0: spot 3 is index 2.
    const int own = target.LineSpot() - 1;
    if (const Ref<LineData> cell =
            target.OnMonsterGrid() ? map->GetMonsterLineData(own) : map->GetCharacterLineData(own)) {
        if (aim._entry) aim._entry->MultiTarget.push_back(cell);
        aim._splash.push_back(cell);
    }
    return aim;
}

void SkillAim::Add(const Ref<LineData>& cell, bool emptyJoinsSplash) {
    // Start has already entered the target's cell; taking it again would list it twice.
    if (!cell || cell->LineCreature() == _target) return;
    const bool held = static_cast<bool>(cell->LineCreature());
    if (held && _entry) _entry->MultiTarget.push_back(cell);
    if (held || emptyJoinsSplash) _splash.push_back(cell);
}

void SkillAim::Confirm(const Ref<LineData>& line) const {
    _map->SetGridViewSplashTarget(_splash);
    Handler::Broadcast(Msg::SKillConfirm{.targetCreature = _target, .targetLine = line});
}

}  // namespace corvane
