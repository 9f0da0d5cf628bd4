// A creature's info widget on the battle screen: its bars, name and buff icons. This header holds what the creatures
// ask of it; the HUD's owner implements it.
#pragma once

#include "platform/engine/core/component.h"

namespace corvane {

class UICreatureInfo : public Component {
public:
    virtual void UpdateInfo() = 0;
    // The extra skill reach of the range buffs it shows (0 when none).
    virtual int AddSkillDist() const = 0;
    // Whether it shows a buff icon of that BUFFEFFECT_TYPE.
    virtual bool IsBuffeffectType(int buffEffectType) const = 0;
};

}  // namespace corvane
