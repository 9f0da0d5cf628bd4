// The selected character's prepared skill aimed at a creature of the field, as a tap on that creature makes it: the
// pattern of the skill's level, the targets it fills into the bar entry being chosen for, and the splash that the
// grids show. A tap on a crew member aims a support skill, a tap on a monster an attack; both build on this.
#pragma once

#include <optional>

#include "client/battle/flow/stage_map_data.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Character;
class Creature;
class UIBattleCreature;

class SkillAim {
public:
    // Nothing when the battle has no selected character or he has no skill prepared. The pattern is the one of the
    // level prepared for him when `preparedLevel` is set and he has one, else of level 1. The target's own cell is the
    // first target and the first cell of the splash; the entry's earlier targets are dropped.
    static std::optional<SkillAim> Start(Creature& target, bool preparedLevel);

    const Shared<Table_Skill>& Skill() const { return _skill; }
    const Shared<Table_Grid>& Area() const { return _area; }
    StageMapData& Map() const { return *_map; }
    const Cells& Splash() const { return _splash; }

    // A cell of the pattern: a creature on it, other than the target, becomes a target too; an empty cell joins the
    // splash only when `emptyJoinsSplash` is set.
    void Add(const Ref<LineData>& cell, bool emptyJoinsSplash);
    // The grids show the splash and the confirm marker opens over the target, or over `line` when it is given.
    void Confirm(const Ref<LineData>& line) const;

private:
    Ref<Creature> _target;
    Ref<StageMapData> _map;
    Ref<UIBattleCreature> _entry;
    Shared<Table_Skill> _skill;
    Shared<Table_Grid> _area;
    Cells _splash;
};

}  // namespace corvane
