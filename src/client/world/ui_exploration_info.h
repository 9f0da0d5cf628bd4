// The exploration block of one stage on the chapter panel: what an exploration of the stage brings home and how long
// it takes, its ticket items, and the whole cycle of that stage: send (the dispatch screen), the countdown, recall
// and collection. UIExplorationReward is one ticket item of its list.
#pragma once

#include <string>

#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Animator;
class Image;
class Label;
class Panel_Base;
class Picture;
class Table;
struct ExplorationInfo;
struct Table_ItemConsumable;
struct Table_MapStage;

class UIExplorationReward : public Component {
public:
    static void Describe(Binder<UIExplorationReward>& b);
    static constexpr std::string_view kTemplate = "UIExplorationReward";

    Ref<Image> _sprRewardIcon;
    Ref<Label> _lblRewardCount;

    void SetExplorationReward(const Table_ItemConsumable& item, int count);
};

class UIExplorationInfo : public Component {
public:
    static void Describe(Binder<UIExplorationInfo>& b);
    static constexpr std::string_view kTemplate = "UIExplorationInfo";

    Ref<Label> _lblMetal, _lblNutrient, _lblPower;
    Ref<Label> _lblExplorationTime;
    Ref<Object> _goComplete;
    Ref<Object> _goExploring;
    Ref<Object> _goGoExploration;
    Ref<Label> _lblExpSquadIndex;
    Ref<Image> _texExpIcon;
    Ref<Animator> _animator;
    Ref<Object> _goNoneTicket;
    Ref<Table> _tbReward;
    std::string _stageIndex;
    Shared<Table_MapStage> _mapStage;
    Shared<ExplorationInfo> _explorationInfo;
    bool _bSendPacket = false;
    Ref<Panel_Base> _panelBase;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetStage(const std::string& stageKey);
    UIExplorationInfo& SetResources(int metal, int nutrient, int power);
    void SetTicket();
    void SetExplorationInfo(Shared<ExplorationInfo> info);
    void SetPanelBase(Ref<Panel_Base> panel) { _panelBase = std::move(panel); }
    const Ref<Animator>& GetAnimator() const { return _animator; }
    void SetFinish();
    // Restarts the countdown from the store's record of the stage.
    void Show();

    void OnBtnExpeditionEnter();
    void OnBtnExpeditionCancel();
    void OnBtnExpeditionFinish();

    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply);
    void HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply);

private:
    Routine Countdown(Shared<ExplorationInfo> info);
    void ShowIdle();
    void ShowExploring();
    bool _started = false;
};

}  // namespace corvane
