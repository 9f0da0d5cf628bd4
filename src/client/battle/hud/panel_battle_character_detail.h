// The long-press detail popup of a battle creature. This header holds what the creatures ask of it; the HUD's owner
// implements it.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;

class Panel_BattleCharacterDetail : public Component {
public:
    // Fills the popup for the creature.
    virtual void SetCharacterDetail(const Ref<Creature>& creature) = 0;
};

}  // namespace corvane
