// The result screen of a won stage outside the daily and endless-war modes: the characters and items won, the cash,
// the stage's missions with a star for each one met, and the account level-up when there was one. Its escape button
// ends the battle.
#pragma once

#include <vector>

#include "client/battle/hud/battle_result_screen.h"

namespace corvane {

class Table;
struct S2C_STAGE_CLEAR;

class Panel_MissionComplete : public BattleResultScreen {
public:
    static void Describe(Binder<Panel_MissionComplete>& b);
    static constexpr std::string_view kTemplate = "Panel_MissionComplete";

    Ref<Table> _tableIcon;
    std::vector<Ref<Image>> _listItemIcon;
    std::vector<Ref<Object>> _listStar;
    std::vector<Ref<Object>> _listMission;
    std::vector<Ref<Label>> _listlblMission;
    std::vector<Ref<Object>> _listGo;
    Ref<Object> _goPcNone;

    void OnCreate() override;
    void Start() override;
    void SetStageClearData(const S2C_STAGE_CLEAR& clearData, Shared<CVEventSystem::Msg::AccountLevelUp> levelUp);

protected:
    void LeaveBattle() override;
};

}  // namespace corvane
