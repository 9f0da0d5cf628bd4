// A scene for looking at the battle's result screens and overlays without fighting: each button opens one of them,
// filled from the game tables and the signed-in account as a battle would fill it. Nothing of the game loads it.
#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace corvane {

class ResultShowcase : public Component {
public:
    static void Describe(Binder<ResultShowcase>& b);

    void Start() override;
    void OnBtnWaveResult();
    void OnBtnRewardCha();
    void OnBtnStageClear();
    void OnBtnStageFail();
    void OnBtnDaily();
    void OnBtnEndlessWar();
    void OnBtnDetail();
    void OnBtnSquad();
    void OnBtnTooltip();
};

}  // namespace corvane
