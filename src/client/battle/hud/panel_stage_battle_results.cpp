// The battle screen's end of a wave and of the stage: the wave result and the won characters after every wave that
// brought experience, and the result screen of the mode when the stage ends, with the bars slid out of view.
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/panel_battle_result.h"
#include "client/battle/hud/panel_daily_battle_result.h"
#include "client/battle/hud/panel_mission_complete.h"
#include "client/battle/hud/panel_mission_fail.h"
#include "client/battle/hud/panel_mission_report_ew.h"
#include "client/battle/hud/panel_reward_cha.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/character/panel_skill_level_up.h"
#include "client/resources/object_pools.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/stage_rows.h"
#include "platform/base/log.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

namespace {

constexpr float kBarsAway = 0.5f;
constexpr float kResultSeconds = 5;
constexpr float kSkillSeconds = 3;
constexpr float kHoldRealSeconds = 60;

bool IsDailyStage() {
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    return stage && stage->GameModeType == static_cast<int32_t>(GAME_MODE::DAILY);
}

bool IsEndlessWar() {
    return GameManager::Instance()->GameMode == static_cast<int32_t>(GAME_MODE::ENDLESSWAR);
}

// A result screen added from its template under the interface root; none when the template is missing.
template <class Screen>
Ref<Screen> AddScreen() {
    const Ref<Object> screen = AddShellTemplate(Screen::kTemplate);
    return screen ? screen->Get<Screen>() : nullptr;
}

void OpenDailyResult(const Shared<S2C_STAGE_CLEAR>& res) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (const Ref<Panel_DailyBattleResult> daily = AddScreen<Panel_DailyBattleResult>()) {
        daily->SetDailyBattleResult(battle ? battle->GetDailyAchievementRate() : "0 %",
                                    std::to_string(res->TotalExp) + " Exp", *res);
    }
}

}  // namespace

void Panel_StageBattle::HandlerPacketStageClear(const Shared<S2C_STAGE_CLEAR>& packet) {
    if (!packet) return;
    if (packet->IsSuccess == 1) {
        StartRoutine(coStageClear(packet), "coStageClear");
        // A won tutorial battle closes the tutorial's dialogues and counts the rest of its group as done.
        const Ref<TutorialManager> tutorial = TutorialManager::Instance();
        if (tutorial->IsTutorial()) {
            tutorial->UnLoadSceneTutorial();
            tutorial->SetSkip(false);
            tutorial->BattleOverwriteSave();
        }
        return;
    }
    if (IsDailyStage()) {
        OpenDailyResult(packet);
    } else {
        if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->EndRound();
        if (IsEndlessWar()) {
            if (const Ref<Panel_MissionReportEW> report = AddScreen<Panel_MissionReportEW>()) {
                report->SetStageFailData(packet);
            }
        } else if ((uiMissionFail = AddScreen<Panel_MissionFail>())) {
            uiMissionFail->SetStageFailData(*packet);
        }
    }
    SlideTheBarsAway();
}

void Panel_StageBattle::SlideTheBarsAway() {
    TweenPosition::Begin(_goTop, kBarsAway, {_goTop->LocalPosition().x, 100, 0});
    TweenPosition::Begin(_goRight, kBarsAway, {120, _goRight->LocalPosition().y, 0});
    TweenPosition::Begin(_goBottom, kBarsAway, {_goBottom->LocalPosition().x, -188, 0});
    if (uiSkillUP) uiSkillUP->OnBack();
}

Routine Panel_StageBattle::coStageClear(Shared<S2C_STAGE_CLEAR> res) {
    // The last wave's result and its won characters come first.
    co_await NextFrame();
    while (_coWaveClear.IsRunning()) co_await NextFrame();
    if (IsDailyStage()) {
        OpenDailyResult(res);
    } else if (IsEndlessWar()) {
        if (const Ref<Panel_MissionReportEW> report = AddScreen<Panel_MissionReportEW>()) {
            report->SetStageClearData(res, _AccountLevelUp);
        }
    } else if ((uiMissionComPlete = AddScreen<Panel_MissionComplete>())) {
        uiMissionComPlete->SetStageClearData(*res, _AccountLevelUp);
    }
    SlideTheBarsAway();
}

Routine Panel_StageBattle::coWaveClear(Records<PCExpAndLevelupInfo> pcExpAndLevelupList,
                                       Records<PCSkillExpAndLevelupInfo> pcSkillLevel,
                                       Shared<GiveRewardInfo> giveRewardInfoAction, Callback<> eventEnd) {
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->AllMonsterDie();
    // Without experience there is no wave result, but the won characters still come and the squad still walks on.
    if (!pcExpAndLevelupList.empty()) {
        try {
            co_await ShowWaveResult(pcExpAndLevelupList, pcSkillLevel);
        } catch (const std::exception& error) {
            // A result that cannot be shown must not keep the squad from walking on.
            LogWarning("The wave result ended early: {}", error.what());
            if (uiResult) uiResult->InvokeDestroy();
            uiResult = nullptr;
        }
    }
    if (giveRewardInfoAction) {
        for (const Shared<GiveRewardPCInfo>& won : giveRewardInfoAction->PCRewardList) {
            uiRewardCha = AddScreen<Panel_RewardCha>();
            if (!uiRewardCha) continue;
            uiRewardCha->GetPc(won);
            uiRewardCha->SetCallBack(Bind([this] { uiRewardCha = nullptr; }));
            // A screen destroyed some other way lets the next one come all the same.
            while (uiRewardCha) co_await NextFrame();
        }
    }
    const Callback<> end = std::exchange(eventEnd, nullptr);
    if (end) end();
}

Routine Panel_StageBattle::ShowWaveResult(Records<PCExpAndLevelupInfo> gains,
                                          Records<PCSkillExpAndLevelupInfo> skills) {
    const Ref<ObjectPoolsUI> pools = ObjectPoolsUI::Instance();
    const Ref<Object> screen =
        pools ? pools->SpawnUIObject(Panel_BattleResult::kTemplate, UIRoot::First()->GetObject()) : nullptr;
    uiResult = screen ? screen->Get<Panel_BattleResult>() : nullptr;
    if (!uiResult) co_return;
    try {
        uiResult->SetUser(gains, skills);
    } catch (const std::exception& error) {
        LogWarning("The wave result could not be filled: {}", error.what());
    }
    co_await Seconds(kResultSeconds);
    if (uiResult) uiResult->SkillAnim();
    co_await Seconds(kSkillSeconds);
    // The result holds for a minute, or until a finger touches the screen or auto battle is on.
    float left = kHoldRealSeconds;
    if (uiResult && !GameOption::BattleAuto) uiResult->ShowTouchPrompt(true);
    while (left > 0 && !GameOption::BattleAuto && !Input::GetTouch()) {
        co_await NextFrame();
        left -= Time::RealDelta();
    }
    const Shared<bool> closed = MakeShared<bool>(false);
    if (uiResult) {
        uiResult->Remove(Unowned([closed] { *closed = true; }));
        while (!*closed && uiResult) co_await NextFrame();
    }
    uiResult = nullptr;
}

}  // namespace corvane
