// The action-point effect: at the start of a round of choosing it stands over a creature, fills the pips from the
// points the creature had before the round to those it has now, says "ready" once it reaches a turn, and then flies
// onto the creature's entry of the bar.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class Label;

class UICreatureTurnApEffect : public Component {
public:
    static void Describe(Binder<UICreatureTurnApEffect>& b);
    static constexpr std::string_view kTemplate = "UICreatureTurnApEffect";

    std::vector<Ref<Object>> _goTurnAps;
    Ref<Label> _lblEffect;
    eCreatureSpecialPositionType _posType = eCreatureSpecialPositionType::_turnAp;
    float _waitTime = 0.3f;
    double beforeTurnAp = 0;
    double currentTurnAp = 0;
    bool End = false;
    bool MoveEnd = false;
    // The seconds over which the gained pips fill.
    float _filledSpeed = 0.3f;
    float _posY = 40;

    const Ref<Creature>& GetCreature() const { return _creature; }
    void SetTurnApEffect(double before, double current, const Ref<Creature>& creature);
    void InitTurnApEffect();

private:
    Routine FillPips();

    Ref<Creature> _creature;
};

}  // namespace corvane
