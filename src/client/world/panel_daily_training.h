// Daily training: the training stages open on the server's weekday as tabs, four levels of each with their own stage,
// ticket cost, recommended power, description and reward preview, each level unlocked by its research. Starting
// hands the level's stage to the sortie screen. UIDailyTrainingTab is one stage's tab, UIDailyBattleReward one
// reward of the preview (and of the daily result screen).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Image;
class Label;
class Picture;
class Table;
class Toggle;
struct ItemRow;
struct Table_DailyStage;
struct Table_MapStage;
struct Table_PC;

class UIDailyTrainingTab : public Component {
public:
    static void Describe(Binder<UIDailyTrainingTab>& b);
    static constexpr std::string_view kTemplate = "UIDailyTrainingTab";

    Ref<Toggle> _toggle;
    Ref<Picture> _texIcon;
    std::vector<Ref<Label>> _lblName;
    std::vector<Ref<Label>> _lblWeekDay;
    Shared<Table_DailyStage> _tDailyStage;
    // Public because the panel also calls it directly, to choose the starting tab before any tap.
    Callback<> callbackSelect;

    void SetDailyTabe(Shared<Table_DailyStage> stage, Callback<> select);
    void SetFirst();
    void OnBtnSelect();
};

class UIDailyBattleReward : public Component {
public:
    static void Describe(Binder<UIDailyBattleReward>& b);
    static constexpr std::string_view kTemplate = "UIDailyBattleReward";

    Ref<Image> _sprIcon;
    Ref<Label> _lblCount;

    void SetDailyBattleRewardResource(const std::string& sprite, uint32_t count);
    void SetDailyBattleRewardItem(const ItemRow& item, uint32_t count);
    void SetDailyBattleRewardPc(const Table_PC& pc, uint32_t count);

private:
    void ShowCount(uint32_t count);
};

class Panel_DailyTraining : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_DailyTraining>& b);
    static constexpr std::string_view kTemplate = "Panel_DailyTraining";
    // The value is also the index into _Tabs, _toogleTabLevel and _goLevelLock. TAB_MAX is an end
    // mark, not a level, and kLevels must stay equal to it.
    enum class TABTYPE : uint8_t { TAB_LEVEL1, TAB_LEVEL2, TAB_LEVEL3, TAB_LEVEL4, TAB_MAX };
    static constexpr size_t kLevels = 4;

    Ref<Table> _tbDailyTab;
    Ref<Label> _lblDailyName;
    Ref<Label> _lblTicket;
    Ref<Table> _tbReward;
    Ref<Label> _lblDesc;
    Ref<Picture> _bg;
    // Kept in level order: a tapped tab's place here is its level, so reordering the list changes
    // which columns are shown.
    std::vector<Ref<Object>> _Tabs;
    std::vector<Ref<Toggle>> _toogleTabLevel;
    Ref<Label> _lblRequirePower;
    // Active while the level at the same index still lacks its research.
    std::vector<Ref<Object>> _goLevelLock;
    Ref<Button> _btnStart;
    Ref<Label> _lblCurTicket;
    TABTYPE _eLevelTab = TABTYPE::TAB_LEVEL1;
    Callback<> callbackOnBack;
    // Today's stages, sorted by DailyMainUiPos in Start. When it is empty, _btnStart stays off
    // whatever has been researched.
    Records<Table_DailyStage> _listDailyStage;
    // The stage whose tab was chosen last; ChangeTabLevel goes by the one in GameManager instead.
    Shared<Table_DailyStage> _tSelectDailyStage;
    // Looked up from _Daily_StageKey with each preview; null when no stage has that key.
    Shared<Table_MapStage> _tSelectMapStage;
    // Key of the chosen stage at the chosen level. ChangeTabLevel is the one place that sets it.
    std::string _Daily_StageKey;

    // To be called before the panel can be left, since OnBack and OnEscBack both run the callback.
    void SetOnback(Callback<> back) { callbackOnBack = std::move(back); }
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;

    void OnBtnClickTab(const Ref<Object>& tab);
    void ChangeTabLevel(int level);
    void RefreshReward();
    void OnBtnStart();
    void OnBtnDailyLock();
    void OnBtnIntermediateDailyLock();
    void OnBtnAdvancedDailyLock();
    void OnBtnExpertDailyLock();
    void HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply);
    void HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply);

private:
    // Takes a level from 0 to 3, not a RESEARCH_RESULT value.
    void AskResearch(int result);
    void ApplyLocks();
    void ShowEmpty();
};

}  // namespace corvane
