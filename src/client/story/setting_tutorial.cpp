/*
 * Registers the tuning component and binds its settings as optional; `_guideType` is not bound, so
 * it starts as NONE.
 */
#include "client/story/setting_tutorial.h"

namespace corvane {

REGISTER_COMPONENT(SettingTutorial);

void SettingTutorial::Describe(Binder<SettingTutorial>& b) {
    b.OPTIONAL(ConnnectLive).OPTIONAL(TutorialSkip).OPTIONAL(Move_Wait_Disable).OPTIONAL(DialogCharPerSecond);
    b.OPTIONAL(DialogTouchSpeed).OPTIONAL(GuideCharPerSecond).OPTIONAL(GuideTouchSpeed);
}

}  // namespace corvane
