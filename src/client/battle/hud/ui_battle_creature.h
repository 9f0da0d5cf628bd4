// A creature's order entry on the battle screen: the skill chosen for it this round and the cells it aims at. This
// header holds what the battle flow uses of it; the HUD's owner completes the class.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class LineData;

class UIBattleCreature : public Component {
public:
    eActionType ActionType = eActionType::NONE;
    std::vector<Ref<LineData>> MultiTarget;
    bool LineAttack = false;
    // The selected character's skill is chosen and waits for its target.
    bool IsReadySkill = false;

    // Shows the icon of the order now chosen.
    virtual void SetSkillIcon() = 0;
};

}  // namespace corvane
