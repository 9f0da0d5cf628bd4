// The previews of a selected skill on the formation stage: the columns an attack reaches, its splash on the dummies'
// grid (whose dummies the skill preview then attacks), and the player's cells that a buff covers, with their labels.
#include <algorithm>

#include "client/battle/flow/grid_rules.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/panel_squad_info.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/model/records.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

// Turns a selected skill into lit cells on the stage, in routines that run over several frames.
// The Show methods start them as steps, and most first stop the steps still running. An attack
// lights its columns and then a splash, whose dummies SetShowSplash gathers in ListTarget; a buff
// goes through CoBuffSplash, which lights the player's cells and adds labels. Slots count from 1
// and cells from 0, so cell = slot - 1, and a cell's column is cell % 3. The routines rely on Init
// having hidden the old markers first.
constexpr float kColumnStepSeconds = 0.2f;
constexpr float kTargetMarkSeconds = 0.1f;
// A buff's labels stand on its cell from the last description down: sort index 5 highest, 1 on the cell.
constexpr std::pair<uint8_t, int> kAreaLabelOrders[] = {{5, -4}, {4, -3}, {3, -2}, {2, -1}, {1, 0}};

bool Contains(const std::vector<int32_t>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

// The entry whose pos equals standardPoint lands on the centre, so with centreSlot 5 it gives cell
// 4, and the others keep their distance from it. StampArea returns no value for an entry off the
// grid, so the result can be shorter than the pattern.
std::vector<int> PlacePattern(const std::vector<TargetGridData>& pattern, int centreSlot, int standardPoint) {
    std::vector<int> cells;
    for (const TargetGridData& entry : pattern) {
        if (const std::optional<int> cell =
                grid::StampArea(grid::Row(centreSlot), grid::CellColumn(centreSlot), entry.pos, standardPoint))
            cells.push_back(*cell);
    }
    return cells;
}

// All three lists must contain the character's value. An empty list contains nothing, so a buff
// with one applies to nobody.
bool IsBuffPossible(const Table_PC& pc, const Table_BuffEffect_Client& buff) {
    return Contains(buff.ApplyActorBodyType, pc.ActorBodyType) &&
           Contains(buff.ApplyActorClassType, pc.ActorClassType) && Contains(buff.ApplyActorRoleType, pc.RoleType);
}

void FormationSet::ShowAttackRange(int pos, int range) {
    StopPreviewSteps();
    // Set again for each new attack: CoAttackRange reads it only after its last column, and a tap
    // through ShowSplashClick may have cleared it by then.
    _defalutSplash = true;
    StartStep(CoAttackRange(pos, range));
}

// Running steps are not stopped, so the columns of an attack go on lighting; the cleared flag
// keeps their default splash from replacing the tapped one.
void FormationSet::ShowSplashClick(int slot) {
    _defalutSplash = false;
    StartStep(CoSplashClick(slot));
}

void FormationSet::ShowSplash(int slot) {
    StartStep(CoDefaultSplash(slot));
}

void FormationSet::ShowBuffSplash(int cell, Shared<Table_SkillLevel> level) {
    StopPreviewSteps();
    // Callers count cells from 0 while CoBuffSplash takes a slot: cell 4 goes in as slot 5.
    StartStep(CoBuffSplash(cell + 1, std::move(level), BuffShape::Area));
}

void FormationSet::ShowBuffColSplash(int cell, Shared<Table_SkillLevel> level) {
    StopPreviewSteps();
    StartStep(CoBuffSplash(cell + 1, std::move(level), BuffShape::Column));
}

void FormationSet::ShowBuffRowSplash(int cell, Shared<Table_SkillLevel> level) {
    StopPreviewSteps();
    StartStep(CoBuffSplash(cell + 1, std::move(level), BuffShape::Row));
}

void FormationSet::ShowSystem() {
    StopPreviewSteps();
    StartStep(Init());
}

// A label may already be gone by itself, so each is tested before it is destroyed.
void FormationSet::ClearBuffeffect() {
    for (const Ref<UIFormationBuffEffect>& label : _listBuffeffect) {
        if (label) label->SelfDestroy();
    }
    _listBuffeffect.clear();
}

// Column by column from the member's own, a fifth of a second apart; a reach onto the dummies' side ends with the
// splash on the middle row of the furthest column reached, unless a tap on a dummy's cell chose another meanwhile.
Routine FormationSet::CoAttackRange(int pos, int range) {
    ListTarget.clear();
    co_await Init();
    co_await NextFrame();
    // The bound keeps the reach on the six columns collected at the start; operator[] would add an
    // empty entry for a column beyond them. With pos 1 and range 3, columns 2, 3 and 4 light 0.2
    // seconds apart.
    for (int column = pos + 1; column <= pos + range && column < kColumns; ++column) {
        co_await Seconds(kColumnStepSeconds);
        for (const AttackRange& marker : _dicAttackRange[column]) marker.Range->SetActive(true);
    }
    // Columns from 3 up are the dummies' side. Pos 1 with range 2 gives 3 and slot 4; range 3
    // gives 4 and slot 5. The limit of 4 holds longer reaches at slot 5, and a reach that ends on
    // the player's side shows no splash.
    const int furthest = std::min(pos + range, 4);
    if (furthest >= 3 && _defalutSplash) co_await CoDefaultSplash(furthest + 1);
}

Routine FormationSet::CoDefaultSplash(int slot) {
    co_await EndOfFrame();
    // The splash runs under a name, so a newer one replaces an older one still in progress. This
    // routine ends once the splash has started and does not wait for it.
    StopRoutine("SetShowSplash");
    StartRoutine(SetShowSplash(slot), "SetShowSplash");
}

Routine FormationSet::CoSplashClick(int slot) {
    // The previous splash must finish closing before the new one lights, because the hiding would
    // otherwise switch off cells that both share. After an attack's columns Init has already done
    // this.
    co_await HideMarkers(_listAttackSplashRange, _listAttackSplashRangeTab);
    StopRoutine("SetShowSplash");
    StartRoutine(SetShowSplash(slot), "SetShowSplash");
}

Routine FormationSet::SetShowSplash(int slot) {
    ListTarget.clear();
    const Shared<SkillInfo> skill = PanelSquadInfo ? PanelSquadInfo->SelectSkillInfo() : nullptr;
    // With no skill selected the stage is reset instead of keeping the last markers.
    if (!skill) {
        co_await Init();
        co_return;
    }
    const DataManager& store = Common::Store();
    const Shared<Table_SkillLevel> level = store.GetTableSkillLevel(skill->SkillKeyString, skill->SkillLevel);
    const Shared<Table_Grid> grid = level ? store.GetTableGrid(level->GridIndex) : nullptr;
    if (!grid) co_return;
    bool centreCovered = false;
    // The centre's dummy is held back here and put first after the pause. With slot 5 and cells 3,
    // 4 and 5, and a dummy on each, ListTarget is first 3, 5 and then 4, 3, 5.
    for (const int cell : PlacePattern(GameTables::GetTargetGridData(grid), slot, grid->StandardPoint)) {
        if (static_cast<size_t>(cell) < _listAttackSplashRange.size()) _listAttackSplashRange[cell]->SetActive(true);
        if (cell == slot - 1) {
            centreCovered = true;
        } else if (static_cast<size_t>(cell) < ListEnemy.size() && ListEnemy[cell]) {
            ListTarget.push_back(ListEnemy[cell]);
        }
    }
    co_await Seconds(kTargetMarkSeconds);
    // A pattern may leave its own centre out; then the centre gets no mark and its dummy is no
    // target.
    if (!centreCovered) co_return;
    const size_t centre = static_cast<size_t>(slot - 1);
    if (centre < _listAttackSplashRangeTab.size()) _listAttackSplashRangeTab[centre]->SetActive(true);
    if (centre < ListEnemy.size() && ListEnemy[centre]) ListTarget.insert(ListTarget.begin(), ListEnemy[centre]);
}

bool FormationSet::PassesCreatureTest(int cell, const Table_BuffEffect_Client& buff) const {
    const Ref<FormationCharacterPick>& pick = _listFormationChr.at(cell);
    if (!pick || !pick->GetClientPc()) return true;
    const Shared<Table_PC> pc = Common::Store().GetTablePC(pick->GetClientPc()->Index);
    // A member whose template is not found is not held against the buff, so its cell passes like
    // an empty one.
    return !pc || IsBuffPossible(*pc, buff);
}

void FormationSet::AddBuffLabel(int cell, const std::string& icon, const std::string& text, int order) {
    const Ref<UIFormationBuffEffect> label = UIFormationBuffEffect::Create();
    if (!label) return;
    label->SetBuffEffect(icon, text, characterlines.at(cell), order);
    // Kept so that ClearBuffeffect can destroy it later.
    _listBuffeffect.push_back(label);
}

// The level is taken by value because the routine outlives the call that started it. Only the
// first buff of the level is shown.
Routine FormationSet::CoBuffSplash(int slot, Shared<Table_SkillLevel> level, BuffShape shape) {
    co_await Init();
    co_await EndOfFrame();
    if (!level || level->BuffEffectIndex.empty()) co_return;
    const DataManager& store = Common::Store();
    const Shared<Table_BuffEffect_Client> buff = store.GetTableBuffEffect(level->BuffEffectIndex.front());
    const Shared<Table_Grid> grid = store.GetTableGrid(level->GridIndex);
    if (!buff) co_return;
    const Shared<ClientPcInfo> member = PanelSquadInfo ? PanelSquadInfo->SelectPcInfo() : nullptr;
    const int own = slot - 1;
    const auto describe = [&](const Table_BuffEffect_Client::BuffDesc& desc) {
        // With a selected member the text is worked out for that member and level; otherwise the
        // description's own text is used.
        return member ? Common::GetBuffDesc(*member, *level, desc, {}) : desc.BuffEffectType_Desc;
    };
    // Tells whether the cell was lit, so the area case adds no labels to a member the buff does
    // not fit.
    const auto mark = [&](int cell) {
        if (!PassesCreatureTest(cell, *buff)) return false;
        _listBuffSplashRange.at(cell)->SetActive(true);
        return true;
    };
    switch (shape) {
        case BuffShape::Area: {
            std::vector<int> cells;
            const std::vector<TargetGridData> pattern = GameTables::GetTargetGridData(grid);
            // With UsePoint 1 the pattern moves with the member's slot. Otherwise its positions
            // are fixed cells counted from 1, wherever the member stands: pos 5 is cell 4.
            if (grid && grid->UsePoint == 1) {
                cells = PlacePattern(pattern, slot, grid->StandardPoint);
            } else {
                for (const TargetGridData& entry : pattern) cells.push_back(entry.pos - 1);
            }
            for (const int cell : cells) {
                if (!mark(cell)) continue;
                for (const auto& [sortIndex, order] : kAreaLabelOrders) {
                    if (const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(sortIndex))
                        AddBuffLabel(cell, desc->BuffIcon, describe(*desc), order);
                }
            }
            break;
        }
        case BuffShape::Column: {
            for (int cell = 0; cell < grid::kSlots; ++cell) {
                // The other cells of the member's column, without its own: own 4 lights 1 and 7,
                // where the buff applies.
                if (cell % 3 == own % 3 && cell != own) mark(cell);
            }
            if (const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(1)) {
                for (int cell = 0; cell < grid::kSlots; ++cell) {
                    // Init hid the markers earlier, so an active one was lit by this pass and
                    // failed cells get no label.
                    if (_listBuffSplashRange.at(cell)->IsActiveSelf())
                        AddBuffLabel(cell, desc->BuffIcon, desc->BuffEffectType_Desc, 0);
                }
            }
            break;
        }
        case BuffShape::Row: {
            ClearBuffeffect();
            // From the row's first cell up to the member, not beyond: own 5 lights 3, 4 and 5, own
            // 4 only 3 and 4. The cells before the member carry description 1, and the member's
            // own cell carries 2 and 3. A member in the first column has no cell before it, so
            // description 1 does not appear.
            for (int cell = own - own % 3; cell <= own; ++cell) mark(cell);
            if (const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(1)) {
                for (int cell = own - own % 3; cell < own; ++cell) {
                    if (_listBuffSplashRange.at(cell)->IsActiveSelf())
                        AddBuffLabel(cell, desc->BuffIcon, desc->BuffEffectType_Desc, 0);
                }
            }
            if (const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(2))
                AddBuffLabel(own, desc->BuffIcon, describe(*desc), -1);
            if (const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(3))
                AddBuffLabel(own, desc->BuffIcon, describe(*desc), 0);
            break;
        }
    }
}

}  // namespace corvane
