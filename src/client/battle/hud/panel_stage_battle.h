// The battle screen: turn bar, orders, battle log and bottom bar. It registers itself as the battle manager's
// PanelStageBattle when it starts. This header holds what the battle flow asks of it; the HUD's owner implements it.
#pragma once

#include "platform/engine/core/component.h"

namespace corvane {

class Panel_StageBattle : public Component {
public:
    // Resets the screen for a wave: turn bar, battle log with the wave line, delayed skills, bottom bar.
    virtual void InitStageBattle() = 0;
};

}  // namespace corvane
