/*
 * Ties a grid cell to its slot and answers when the cell is aimed at. Both forms of
 * OnGridSelectTarget stamp the skill level's area onto the cell, look the resulting indices up in
 * the stage map and hand the found cells back to the map for its splash view. The form with
 * parameters previews on the monsters' side, while the other also records the choice in the battle
 * manager and the selected UI entry before it confirms the skill. SetLineSlot must run first,
 * because the index, row and column all come from the slot.
 */
#include "client/battle/flow/line_data.h"

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

void LineData::OnCreate() {
    const Ref<Object>& marker = GetObject();
    marker->SetLocalEulerAngles({90, 0, 0});
    const Ref<BoxCollider> collider = marker->GetOrAdd<BoxCollider>();
    // After the quarter turn about x, the local x and y axes span the ground and z is the
    // thickness, so only x and y grow. The factor applies to the current size, so a second run
    // would enlarge it again.
    collider->Size = {collider->Size.x * 4, collider->Size.y * 4, collider->Size.z};
}

void LineData::SetLineSlot(int slot) {
    _lineSpot = slot;
    // The column counts from the left edge on both sides, as StampArea expects; it is not the
    // mirrored creature column. Slot 6 gives column 2, row 2 and index 5.
    _Cell = grid::CellColumn(slot);
    _Row = grid::Row(slot);
}

namespace {

constexpr int32_t kAimsAtPlayers = 2;
constexpr int32_t kAimsAtMonsters = 4;

// The cell indices that the level's area covers when its anchor lies on `cell`.
std::vector<int> AreaOn(const LineData& cell, const Shared<Table_SkillLevel>& level) {
    std::vector<int> covered;
    if (!level) return covered;
    const Shared<Table_Grid> area = Common::Tables().GetTableGrid(level->GridIndex);
    if (!area) return covered;
    for (const TargetGridData& position : GameTables::GetTargetGridData(area)) {
        // Positions count from 1 but the anchor from 0. On slot 5 (row 2, column 1) with anchor 4,
        // position 1 gives index 0; on slot 9, position 9 falls off the grid and is skipped.
        if (const std::optional<int> index =
                grid::StampArea(cell.Row(), cell.Cell(), position.pos, area->StandardPoint)) {
            covered.push_back(*index);
        }
    }
    return covered;
}

}  // namespace

void LineData::OnGridSelectTarget(const Shared<Table_Skill>& skill, const Shared<Table_SkillLevel>& level) {
    using namespace CVEventSystem;
    Handler::Broadcast(Msg::BattleSelectCreature{});
    Msg::CreatureTouch clear{.gridTarget = true};
    clear.allRemove = true;
    Handler::Broadcast(clear);
    Handler::Broadcast(Msg::CreatureGridOff{});
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!map) return;
    Cells landing{map->GetMonsterLineData(Index())};
    if (skill && skill->TargetType == kAimsAtMonsters) {
        for (int index : AreaOn(*this, level)) {
            if (const Ref<LineData> cell = map->GetMonsterLineData(index)) landing.push_back(cell);
        }
    }
    // The map may have no cell for this index, so empty references are dropped before the list is
    // sent out.
    std::erase_if(landing, [](const Ref<LineData>& cell) { return !cell; });
    Handler::Broadcast(Msg::CreatureGridOn{.gridIndex = landing, .creatureType = eCreatureType::MONSTER, .hit = true});
    map->SetGridViewSplashTarget(landing);
}

void LineData::OnGridSelectTarget() {
    using namespace CVEventSystem;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!battle || !map) return;
    battle->GridTarget().push_back(this);
    const Ref<Character> character = battle->SelectCharacter();
    if (!character || !character->ReadyTableSkill) return;
    const Shared<Table_Skill>& skill = character->ReadyTableSkill;
    // Without a readied level, the area is that of the skill's level 1.
    const Shared<Table_SkillLevel> level = character->ReadyTableSkillLevel
                                               ? character->ReadyTableSkillLevel
                                               : Common::Tables().GetTableSkillLevel(skill->Key, 1);
    const Ref<UIBattleCreature> entry = battle->SelectUICreature;
    if (entry) {
        entry->MultiTarget = {this};
        entry->LineAttack = true;
    }
    Cells area;
    if (const Ref<LineData> own = map->GetMonsterLineData(Index())) area.push_back(own);
    for (int index : AreaOn(*this, level)) {
        const Ref<LineData> cell =
            skill->TargetType == kAimsAtPlayers ? map->GetCharacterLineData(index) : map->GetMonsterLineData(index);
        if (!cell || cell.Get() == this) continue;
        // Only occupied cells become targets of the entry, but empty ones still join the
        // highlighted area.
        if (entry && cell->LineCreature()) entry->MultiTarget.push_back(cell);
        area.push_back(cell);
    }
    if (_eCreatureType == eCreatureType::MONSTER) {
        map->SetGridViewSplashTarget(area);
    } else {
        map->SetGridViewSplashTargetCharacter(area);
    }
    // Sent last, so that its receivers find the grid target, the entry's targets and the splash
    // cells already filled.
    Handler::Broadcast(Msg::SKillConfirm{.targetLine = this});
}

}  // namespace corvane
