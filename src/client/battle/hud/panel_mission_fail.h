// The result screen of a lost stage outside the daily and endless-war modes: the squad's portraits and the way out,
// which takes the app's way back from the battle.
#pragma once

#include <vector>

#include "client/battle/hud/battle_result_screen.h"

namespace corvane {

class Picture;
class Table;
struct S2C_STAGE_CLEAR;

class Panel_MissionFail : public BattleResultScreen {
public:
    static void Describe(Binder<Panel_MissionFail>& b);
    static constexpr std::string_view kTemplate = "Panel_MissionFail";

    Ref<Table> _table;
    std::vector<Ref<Picture>> _listIcon;

    void Start() override;
    void SetStageFailData(const S2C_STAGE_CLEAR& failData);
    // The repeat option never leaves this screen by itself.
    void ShowBtnEscape() override;
    void OnBtnEscape() override;

protected:
    void LeaveBattle() override;
};

}  // namespace corvane
