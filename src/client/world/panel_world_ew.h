// The endless-war map: every stage of the ladder, locked, completed or in play, scrolled to the one to play now; the
// player's stock of the endless war's reward item, the days left in the period, the best area reached and what it
// pays. A stage opens the endless-war sortie screen; the reward button lists the current stage's wave rewards.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/color_database.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class Label;
class Picture;
class UIReuseGrid;
struct EternityStageClearInfoResult;
struct Table_ItemConsumable;
struct Table_MapStageEW;
// Declared with its underlying type, so a record can hold a value of it here while the enumerators
// stay out of this header.
enum class WolrdEWState : int32_t;

// What one ladder cell needs to draw itself and to answer a press. Panel_WorldEW makes one per
// stage whenever it fills the grid.
class ItemCellWorldEWData : public IReuseCellData {
public:
    Shared<Table_MapStageEW> stageEW;
    // Set by the panel and called by the cell with stageEW. The cell clears it when it is
    // destroyed.
    Callback<void(Shared<Table_MapStageEW>)> callback;
    WolrdEWState state{};
};

// One cell of the ladder. It owns no stage of its own: UpdateData swaps in another record as the
// grid reuses it, so everything it shows must be set again each time.
class UIWorldEW : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIWorldEW>& b);
    static constexpr std::string_view kTemplate = "UIWorldEW";

    Ref<Picture> _txBoss, _txBg;
    Ref<Label> _lblStageName, _lblStageBattlePower;
    Ref<Image> _sprFirstReward;
    Ref<Label> _lblFirstRewardCount;
    Ref<Label> _lblLockNeedStage;
    // One object per WolrdEWState value, indexed by that value; at most one is active.
    std::vector<Ref<Object>> _goState;

    void SetStageEW();
    void OnBtnSelect();
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    // The record now shown; null until the first one arrives or when a record has the wrong type.
    Shared<ItemCellWorldEWData> _cell;
};

// One wave's reward, fully worked out by Panel_EWReward, so that the cell needs neither the stage
// nor the clear info.
class ItemCellEWRewardData : public IReuseCellData {
public:
    Shared<Table_ItemConsumable> tableConsumeable;
    std::string itemTitle;
    int32_t itemCount = 0;
    bool isComplete = false;
};

class UIEWReward : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIEWReward>& b);
    static constexpr std::string_view kTemplate = "UIEWReward";

    // Both tints are bound as optional, so these defaults stand where the template gives none.
    Color _colorClear = Color::White();
    Color _colorNotClear{0.5f, 0.57f, 0.64f, 1};
    Ref<Object> _goClear;
    Ref<Image> _sprIcon;
    Ref<Label> _lblRewardTitle, _lblRewardCount;

    void SetRewardInfo();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Shared<ItemCellEWRewardData> _cell;
};

// The wave rewards of one stage. SetEWInfo has to come before Start; with either value missing the
// list stays empty.
class Panel_EWReward : public Panel_Base {
public:
    static void Describe(Binder<Panel_EWReward>& b);
    static constexpr std::string_view kTemplate = "Panel_EWReward";

    Ref<UIReuseGrid> _reGridReward;
    // Shared with the map panel that opened this one, as is the clear info below.
    Shared<Table_MapStageEW> _stageEW;
    Shared<EternityStageClearInfoResult> _clearInfo;

    void SetEWInfo(Shared<Table_MapStageEW> stage, Shared<EternityStageClearInfoResult> info);
    void Start() override;
    void RefreshReward();
    std::string GetRewardTitleMsg(int index) const;
};

class Panel_WorldEW : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_WorldEW>& b);
    static constexpr std::string_view kTemplate = "Panel_WorldEW";

    Ref<UIReuseGrid> _reGridStageEW;
    Ref<Object> _goFlowText;
    Ref<Image> _sprMyEWReward;
    Ref<Label> _lblMyEWRewardCount;
    Ref<Label> _lblEWRemainTime;
    Ref<Label> _lblEWCurrentArea;
    Ref<Object> _goReward;
    Ref<Object> _goEmptyReward;
    Ref<Label> _lblEWCurrentReward;
    Ref<Image> _sprEWCurrentReward;
    // Never null once Start has got past its check; the methods that fill the map rely on that.
    Shared<Table_MapStageEW> _currentStageEW;
    // May be null, and then the remaining time is empty and the best result shows its fallback.
    Shared<EternityStageClearInfoResult> _clearInfo;
    Ref<Object> worldBg;
    // Kept after its first creation, so that refreshing the texts does not create the flow text
    // twice.
    Ref<Label> _lblFlowText;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base&) override {}
    void SetMapStage();
    void SetCurrentEWInfo();
    int GetCurrentStageIdx() const;
    // Both arguments are zero-based; the result also depends on the store's all-clear state.
    WolrdEWState GetStageState(int current, int index) const;
    std::string GetEWRemainTimeMsg() const;
    std::string GetMaxClearAreaName() const;
    void SetMaxClearReward();
    void OnBtnRewardView();
    void OnBtnBack();

private:
    void OpenSortie(Shared<Table_MapStageEW> stage);
};

}  // namespace corvane
