// The reach, move and summon-placement queries of the stage map, over the current spot's cells.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// An empty cell passes even without a buff, while an occupied one needs a buff that its occupant
// can take. With a null buff only empty cells are left.
bool TakesBuff(const Ref<LineData>& cell, const Shared<Table_BuffEffect_Client>& buff) {
    const Ref<Creature>& occupant = cell->LineCreature();
    return !occupant || (buff && occupant->IsBuffPossible(*buff));
}

bool HoldsAutopilotSummon(const Ref<LineData>& cell) {
    // A cell can hold several summons and one autopilot among them is enough. Null entries and
    // summons without a table row do not count.
    return std::ranges::any_of(cell->ListLineSummon(), [](const Ref<Summon>& summon) {
        return summon && summon->TableSummon &&
               summon->TableSummon->SummonType == static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT);
    });
}

void ClearTouchMarks() {
    Msg::CreatureTouch clear{.gridTarget = true};
    clear.allRemove = true;
    Handler::Broadcast(clear);
}

}  // namespace

Cells StageMapData::GetMonsterLine(int col) const {
    Cells line;
    for (const Ref<LineData>& cell : _enemyLineData) {
        if (cell->Cell() == col) line.push_back(cell);
    }
    return line;
}

Cells StageMapData::GetPCLine(int col) const {
    Cells line;
    for (const Ref<LineData>& cell : _myLineData) {
        if (cell->Cell() == col) line.push_back(cell);
    }
    return line;
}

// The cells lie row by row, three to a row, so column 1 is indices 1, 4 and 7. Pass only 0 to 2: a
// 3 would look at indices 3 and 6, which belong to column 0.
bool StageMapData::isMonsterColData(int col) const {
    for (int index : {col, col + 3, col + 6}) {
        const Ref<LineData> cell = GetMonsterLineData(index);
        if (cell && cell->LineCreature()) return true;
    }
    return false;
}

Cells StageMapData::GetMonsterLineDistance(int cell, int skillDist) const {
    Cells inReach;
    for (const Ref<LineData>& target : _enemyLineData) {
        // Columns on both sides count away from the middle, and the 1 is the step across. From
        // column 1 to monster column 0 is 0 + 1 + 1 = 2, so a reach of 2 hits only the front
        // column.
        if (std::abs(target->Cell() + cell + 1) <= skillDist) inReach.push_back(target);
    }
    return inReach;
}

std::optional<Cells> StageMapData::CellEnemyDistAuto(int cell, int skillDist) const {
    // A difference of exactly 0 goes on and gives an empty list; nullopt is kept for a caster
    // standing deeper than the whole reach.
    if (skillDist - cell < 0) return std::nullopt;
    Cells inReach;
    // From column 1 with a reach of 3, columns 0 and 1 are taken, the same cells that
    // GetMonsterLineDistance finds. A longer reach runs past the grid, where GetMonsterLine
    // returns nothing.
    for (int column = 0; column < skillDist - cell; ++column) {
        const Cells line = GetMonsterLine(column);
        inReach.insert(inReach.end(), line.begin(), line.end());
    }
    return inReach;
}

std::optional<Cells> StageMapData::CellEnemyDist(int cell, int skillDist) {
    std::optional<Cells> inReach = CellEnemyDistAuto(cell, skillDist);
    // Only nullopt ends here, with the marks left as they are. An empty list goes on, clears the
    // marks and highlights no cell.
    if (!inReach) {
        Handler::Broadcast(Msg::CreatureGridViewOn{.creatureType = eCreatureType::MONSTER});
        return std::nullopt;
    }
    ClearTouchMarks();
    Handler::Broadcast(Msg::CreatureGridOn{.gridIndex = *inReach, .creatureType = eCreatureType::MONSTER});
    return inReach;
}

Cells StageMapData::FriendlyCellsInReach(const Creature& caster, int skillDist,
                                         const Shared<Table_BuffEffect_Client>& buff) const {
    Cells inReach;
    for (const Ref<LineData>& cell : _myLineData) {
        // The rule takes the cell's slot, counted from 1, not its index. A cell must pass both the
        // distance and the buff test.
        if (grid::WithinFriendlyReach(caster.Cell(), caster.Row(), cell->LineSlot(), skillDist) &&
            TakesBuff(cell, buff)) {
            inReach.push_back(cell);
        }
    }
    return inReach;
}

void StageMapData::HighlightFriendlyCells(const Cells& cells) {
    ClearTouchMarks();
    Handler::Broadcast(Msg::CreatureGridOff{});
    Handler::Broadcast(Msg::CreatureGridOn{.gridIndex = cells, .creatureType = eCreatureType::CHARACTER});
}

// Unlike CellPcDistAuto this does not compare the reach with the caster's column first; when
// nothing qualifies, the old highlights are replaced by an empty set.
void StageMapData::CellPcDist(const Creature& caster, int skillDist, const Shared<Table_BuffEffect_Client>& buff) {
    HighlightFriendlyCells(FriendlyCellsInReach(caster, skillDist, buff));
}

std::optional<Cells> StageMapData::CellPcDistAuto(const Creature& caster, int skillDist,
                                                  const Shared<Table_BuffEffect_Client>& buff) const {
    // A reach equal to the column passes: 2 from column 2 gives a list, 1 gives nullopt. Callers
    // can thus tell "cannot reach" from a list that came out empty.
    if (skillDist < caster.Cell()) return std::nullopt;
    return FriendlyCellsInReach(caster, skillDist, buff);
}

Cells StageMapData::SummonCellsInReach(int summonType, const Creature& caster, int skillDist,
                                       const Shared<Table_BuffEffect_Client>& buff) const {
    Cells places;
    for (const Ref<LineData>& cell : FriendlyCellsInReach(caster, skillDist, buff)) {
        // A place must be free of planned moves, planned summons and summons already there, so
        // that two plans never share a cell.
        if (cell->MoveCreature || cell->CreateSummon || !cell->ListLineSummon().empty()) continue;
        // An autopilot summon also needs a cell that no creature stands on. Other types may share
        // one with an occupant that passed the buff test.
        if (summonType == static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT) && cell->LineCreature()) continue;
        places.push_back(cell);
    }
    return places;
}

void StageMapData::CellIsSummon(int summonType, const Creature& caster, int skillDist,
                                const Shared<Table_BuffEffect_Client>& buff) {
    HighlightFriendlyCells(SummonCellsInReach(summonType, caster, skillDist, buff));
}

std::optional<Cells> StageMapData::CellIsSummonAuto(int summonType, const Creature& caster, int skillDist,
                                                    const Shared<Table_BuffEffect_Client>& buff) const {
    // The same limit as in CellPcDistAuto, but here the failure is also broadcast before nullopt
    // is returned.
    if (skillDist < caster.Cell()) {
        Handler::Broadcast(Msg::CreatureGridViewOn{.creatureType = eCreatureType::CHARACTER});
        return std::nullopt;
    }
    return SummonCellsInReach(summonType, caster, skillDist, buff);
}

// Who stands where is taken from the battle's creature list, not from the cells' occupants.
// Without a battle nobody counts as standing, and only planned moves and summons rule a cell out.
std::vector<int> StageMapData::CellsNoCharacterStandsOn() const {
    std::vector<bool> standing(_myLineData.size(), false);
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) {
        for (const Ref<Creature>& creature : battle->ListCreature()) {
            // Slot 5 becomes index 4. A null creature gets -1 and slot 0 gives -1 as well, so
            // neither marks a cell.
            const int index = creature ? creature->LineSpot() - 1 : -1;
            if (creature && creature->CreatureType() == eCreatureType::CHARACTER && index >= 0 &&
                index < static_cast<int>(standing.size())) {
                standing[index] = true;
            }
        }
    }
    std::vector<int> free;
    for (const Ref<LineData>& cell : _myLineData) {
        // `standing` has one entry per cell of the current spot, so each cell's Index() must lie
        // below the number of cells.
        if (!standing[cell->Index()] && !cell->MoveCreature && !cell->CreateSummon) free.push_back(cell->Index());
    }
    return free;
}

std::vector<int> StageMapData::GetMovePossible() const {
    return CellsNoCharacterStandsOn();
}

std::vector<int> StageMapData::SetMovePossible() {
    Handler::Broadcast(Msg::CreatureGridOff{});
    std::vector<int> free = CellsNoCharacterStandsOn();
    // The values are indices into `_myLineData`, so the cell can be looked up directly. Filtering
    // comes before the broadcast, so the highlighted cells are exactly those returned.
    std::erase_if(free, [this](int index) { return HoldsAutopilotSummon(_myLineData[index]); });
    Handler::Broadcast(Msg::CreatureGridMove{.gridIndex = free});
    return free;
}

}  // namespace corvane
