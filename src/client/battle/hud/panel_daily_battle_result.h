// The result of a daily stage, won or lost: the stage's name, the share of waves cleared, the experience and each kind
// of reward once with its count. The won resources join the player's totals at once. Leaving asks the world server
// for its time first, then logs out of the battle.
#pragma once

#include "client/battle/hud/battle_result_screen.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Table;
struct S2C_STAGE_CLEAR;

class Panel_DailyBattleResult : public BattleResultScreen {
public:
    static void Describe(Binder<Panel_DailyBattleResult>& b);
    static constexpr std::string_view kTemplate = "Panel_DailyBattleResult";
    static constexpr float kRepeatDelay = 1;

    Ref<Label> _lblDailyName;
    Ref<Label> _lblPerent;
    Ref<Label> _lblGetExp;
    Ref<Table> _tbReward;
    Ref<Object> _goNoneReward;

    void Start() override;
    void SetDailyBattleResult(const std::string& persent, const std::string& getexp, const S2C_STAGE_CLEAR& clearData);
    void OnBtnEscape() override;
    void HandlePakcetServerTime(const W2C_SERVER_TIME& reply);

protected:
    void LeaveBattle() override;

private:
    // A server-time request that gets no answer must not keep the player here.
    Routine LogOutWithoutTheServerTime();
    bool _loggingOut = false;
};

}  // namespace corvane
