// The tuning of the tutorial's texts: how fast the dialogue and the guide write their lines and how long a touch
// is ignored after one that was taken. A scene may place one; otherwise the first use makes one with the defaults,
// and it is kept across scene loads from then on.
#pragma once

#include "client/app/singleton.h"
#include "client/tables/model/enums.h"

namespace corvane {

class SettingTutorial : public MonoSingleton<SettingTutorial> {
public:
    static void Describe(Binder<SettingTutorial>& b);

    bool ConnnectLive = false;
    bool TutorialSkip = false;
    bool Move_Wait_Disable = false;
    TUTORIAL_GUIDE_TYPE _guideType = TUTORIAL_GUIDE_TYPE::NONE;
    int32_t DialogCharPerSecond = 26;
    float DialogTouchSpeed = 1;
    int32_t GuideCharPerSecond = 26;
    float GuideTouchSpeed = 1;

    void OnCreate() override { GetObject()->KeepAcrossScenes(); }
};

}  // namespace corvane
