// Two small panels around entering a battle: the bar of the battle's preloading, and the panel that the sortie screen
// shows while it asks for a battle server.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class ProgressBar;

class Panel_ProgressLoading : public Panel_Base {
public:
    static void Describe(Binder<Panel_ProgressLoading>& b);
    static constexpr std::string_view kTemplate = "Panel_ProgressLoading";

    Ref<ProgressBar> _sprLoadingBar;

    void Start() override;
    // 0 to 1.
    void SetProgressValue(float value);
};

class Panel_BattleEnterWait : public Panel_Base {
public:
    static void Describe(Binder<Panel_BattleEnterWait>& b);
    static constexpr std::string_view kTemplate = "Panel_BattleEnterWait";

    void OnCreate() override;
    void Start() override;
};

}  // namespace corvane
