// The battle screen's end of a wave and of the stage. Until the result screens take over, a wave lets the squad walk
// on at once, and the stage's end takes the squad home through the battle logout.
#include "client/app/game_manager.h"
#include "client/app/scene_base.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/net/network.h"
#include "platform/widgets/animation/ui_tween.h"

namespace corvane {

namespace {

constexpr float kBarsAway = 0.5f;

}  // namespace

void Panel_StageBattle::HandlerPacketStageClear(const Shared<S2C_STAGE_CLEAR>& packet) {
    StartRoutine(coStageClear(packet), "coStageClear");
}

Routine Panel_StageBattle::coStageClear(Shared<S2C_STAGE_CLEAR> res) {
    (void)res;
    while (_coWaveClear.IsRunning()) co_await NextFrame();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->EndRound();
    TweenPosition::Begin(_goTop, kBarsAway, {_goTop->LocalPosition().x, 100, 0});
    TweenPosition::Begin(_goRight, kBarsAway, {120, _goRight->LocalPosition().y, 0});
    TweenPosition::Begin(_goBottom, kBarsAway, {_goBottom->LocalPosition().x, -188, 0});
    co_await Seconds(kBarsAway);
    battle->AddBattleLogOut();
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
    GameManager::Instance()->IsSendLogout = true;
    battle->StopCheckConnect();
    Network::Instance()->SendBattle(C2S_BATTLE_LOGOUT{});
}

Routine Panel_StageBattle::coWaveClear(Records<PCExpAndLevelupInfo> pcExpAndLevelupList,
                                       Records<PCSkillExpAndLevelupInfo> pcSkillLevel,
                                       Shared<GiveRewardInfo> giveRewardInfoAction, Callback<> eventEnd) {
    (void)pcExpAndLevelupList;
    (void)pcSkillLevel;
    (void)giveRewardInfoAction;
    co_await NextFrame();
    eventEnd();
}

}  // namespace corvane
