// The quest screen: the player's daily, weekly, monthly, achievement and research quests a tab at a time, each row
// with its progress and rewards, a category filter and a switch that lists received ones too; a complete quest's
// reward is claimed alone or with every complete quest of the tab, and the reward popup then shows what came.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/inventory/item_view_info.h"
#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class DropDown;
class Grid;
class Image;
class Label;
class Panel;
class ProgressBar;
class Toggle;
class TweenPosition;
class UIQuestReward;
class UIReuseGrid;
class UIReuseScrollView;
struct ClientQuestInfo;
struct QuestRewardResult;
struct Table_Quest;

// The row's numbers: the quest's progress against its target as a bar's share, empty for a target of 0.
float QuestProgressShare(uint32_t count, int32_t target);
// "7 / 10", uncapped.
std::string QuestProgressText(uint32_t count, int32_t target);

// One row of the list.
class ItemCellQuest : public IReuseCellData {
public:
    Shared<Table_Quest> tQuest;
    Shared<ClientQuestInfo> QuestInfo;
    Callback<> callbackfunc;  // claims this quest
};

// One quest's row: number, title, text, progress, the reward icons (which glide when they overflow their strip) and
// the state: in progress, complete with its claim button, or received.
class UIQuest : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIQuest>& b);
    static constexpr std::string_view kTemplate = "UIQuest";

    Ref<Image> _sprQuestMark;
    Ref<Label> _lblQuestNo, _lblQuestTitle, _lblQuestContents, _lblIng, _lblLockContents;
    Ref<Grid> _tbReward;
    Ref<ProgressBar> _barIng;
    Ref<Object> _goLock, _goQuestProgress, _goQuestComplete, _goQuestCompleteReward, _goLblReward;
    Ref<Panel> _rewardPanel;

    const Refs<UIQuestReward>& Rewards() const { return _listQuestReward; }
    bool IsRewardMoving() const { return static_cast<bool>(tween); }

    void OnCreate() override;
    void Start() override;
    void OnBtnComplete();
    void RewardMove();
    void ResetScrollView();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void AddRewards(const Table_Quest& quest);
    Ref<UIQuestReward> AddReward();
    void InvokeMoveRewardWait();
    void InvokeMoveReward();

    Refs<UIQuestReward> _listQuestReward;
    Vec3 _resetLocalPos{0};
    Vec2 _resetOffSet{0};
    Callback<> callbackGet;
    Ref<TweenPosition> tween;
    float lastx = 0;
    float max = 0;
};

class Panel_Quest : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Quest>& b);
    static constexpr std::string_view kTemplate = "Panel_Quest";

    enum class TABTYPE : uint8_t {
        TAB_TODAY = 0,
        TAB_WEEKLY = 1,
        TAB_MONTHLY = 2,
        TAB_ACHIEVEMENT = 3,
        TAB_RESEARCH = 4,
        TAB_MAX = 5
    };

    Refs<Object> _goNotice;
    Ref<UIReuseGrid> _grid;
    Ref<UIReuseScrollView> _scrollView;
    Refs<Toggle> _toggelTab;
    Refs<Object> _Tabs;
    Ref<Label> _lblQuestState;
    Ref<ProgressBar> _bar;
    Ref<Toggle> toggleQuestView;
    Ref<Object> _goRewardGetAll;
    Ref<Object> _goEmpty;
    Ref<DropDown> _popupMenu;

    TABTYPE TabType() const { return _eTabType; }
    size_t RowCount() const { return _rows.size(); }

    Panel_Quest();
    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnClickTab(const Ref<Object>& tab);
    void OnBtnQuestAllView();
    void OnBtnMenu();
    void OnBtnAllRewardGet();
    void SwitchMenu(int index);
    void ReplaceQuest(Records<ClientQuestInfo> list);

private:
    void ChangeTab(TABTYPE tab);
    void ChangeTabToday() { ChangeTab(TABTYPE::TAB_TODAY); }
    void ChangeTabWeekly() { ChangeTab(TABTYPE::TAB_WEEKLY); }
    void ChangeTabMonthly() { ChangeTab(TABTYPE::TAB_MONTHLY); }
    void ChageTabAchievement() { ChangeTab(TABTYPE::TAB_ACHIEVEMENT); }
    void ChageTabResearch() { ChangeTab(TABTYPE::TAB_RESEARCH); }
    bool MayClaim();
    void Claim(uint64_t uid);
    void HandlePakcetQuestReward(W2C_QUEST_REWARD& reply);
    void HandlePakcetQuestRewardAll(W2C_QUEST_REWARD_ALL& reply);
    void ShowReward(const QuestRewardResult& reply);

    std::vector<Callback<>> _changeTabs;
    bool _allQuestView = false;
    TABTYPE _eTabType = TABTYPE::TAB_TODAY;
    QUEST_TYPE _eCurQuestType = QUEST_TYPE::DAY;
    Records<ClientQuestInfo> _listCurQuestInfo;
    int32_t _Menu = 0;
    bool _isReward = false;
    std::vector<ItemViewInfo> _itemList;
    std::vector<std::shared_ptr<ItemCellQuest>> _rows;
};

}  // namespace corvane
