// One cell of a battle grid: a marker of the stage map on the player's or the monsters' side, with the creature that
// stands on it, the summons placed on it, and the move and summon that the player has planned onto it this round.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class Summon;

class LineData : public Component {
public:
    // Turns the marker to lie flat and gives it a collider four times its size, so that taps find it.
    void OnCreate() override;

    int LineSlot() const { return _lineSpot; }
    void SetLineSlot(int slot);
    int Cell() const { return _Cell; }
    int Row() const { return _Row; }
    eCreatureType CreatureType() const { return _eCreatureType; }
    void SetCreatureType(eCreatureType side) { _eCreatureType = side; }
    int Index() const { return _lineSpot - 1; }

    const Ref<Creature>& LineCreature() const { return _lineCreature; }
    void SetLineCreature(const Ref<Creature>& creature) { _lineCreature = creature; }
    std::vector<Ref<Summon>>& ListLineSummon() { return _listLineSummon; }
    const std::vector<Ref<Summon>>& ListLineSummon() const { return _listLineSummon; }

    Ref<Creature> MoveCreature;
    Shared<Table_Summon> CreateSummon;

    // Shows where a waiting delayed skill will land when aimed at this cell.
    void OnGridSelectTarget(const Shared<Table_Skill>& skill, const Shared<Table_SkillLevel>& level);
    // Chooses this cell as the target of the selected character's skill, with the cells its area covers.
    void OnGridSelectTarget();

private:
    int _lineSpot = 0;
    int _Cell = 0;
    int _Row = 0;
    eCreatureType _eCreatureType = eCreatureType::NONE;
    Ref<Creature> _lineCreature;
    std::vector<Ref<Summon>> _listLineSummon;
};

}  // namespace corvane
