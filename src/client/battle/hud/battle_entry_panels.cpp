/*
 * Registers two small panels with the component system and lets each show itself as it starts; the
 * loading panel also hands its progress on to a bar.
 */
#include "client/battle/hud/battle_entry_panels.h"

#include <algorithm>

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ProgressLoading);
REGISTER_COMPONENT(Panel_BattleEnterWait);

void Panel_ProgressLoading::Describe(Binder<Panel_ProgressLoading>& b) {
    b.FIELD(_sprLoadingBar);
}

void Panel_ProgressLoading::Start() {
    Show(true, false, false);
}

void Panel_ProgressLoading::SetProgressValue(float value) {
    // Out-of-range progress is cut to the ends: 1.2 shows as 1, -0.1 as 0.
    _sprLoadingBar->SetValue(std::clamp(value, 0.0f, 1.0f), false);
}

void Panel_BattleEnterWait::Describe(Binder<Panel_BattleEnterWait>&) {}

// The panel pops in as it opens.
void Panel_BattleEnterWait::OnCreate() {
    showPopupAnimaiton = true;
}

void Panel_BattleEnterWait::Start() {
    Show(true, false, true);
}

}  // namespace corvane
