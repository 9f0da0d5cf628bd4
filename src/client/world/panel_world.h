// The world map: one area per chapter of the mode, open or locked; the chapter's drawn map, whose animator looks at
// the selected stage; the chapter panel with its stages; the selected stage's summary and rewards with a detail panel
// over it; the account's explorations; and the way into the sortie screen. The selected stage and chapter live in the
// app state, so a map opened again (after a battle) shows the same place.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Animator;
class Image;
class Label;
class Panel_Chapter;
class Toggle;

// One chapter area of the world map.
struct AreaState {
    Ref<Image> _sprBg;
    Ref<Label> _lblAreaName;
    Ref<Object> _goDiscovery;
    Ref<Object> _goLock;

    void Init();
    void SetunLock();
    void Hide();
};

class Panel_World : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_World>& b);
    static constexpr std::string_view kTemplate = "Panel_World";
    enum class TABTYPE : uint8_t {
        Chapter_01N,
        Chapter_02N,
        Chapter_03N,
        Chapter_04N,
        Chapter_05N,
        Chapter_06N,
        Chapter_07N,
        Chapter_08N,
        TAB_CHAPTERMAX
    };

    // The areas by their parts, which the template binds one list each, in chapter order.
    std::vector<Ref<Image>> _areaBg;
    std::vector<Ref<Label>> _areaName;
    std::vector<Ref<Object>> _areaDiscovery;
    std::vector<Ref<Object>> _areaLock;
    std::vector<AreaState> _AreaState;
    std::vector<Ref<Toggle>> _Toggles;
    std::vector<Ref<Image>> _sprRank;
    Ref<Label> _lblAttack;
    Ref<Label> _lblStageIndex;
    Ref<Label> _lblStageTitle;
    Ref<Object> _goExpOn, _goExpOff;
    Ref<Object> _goSpeaker;
    std::vector<Ref<Object>> _goExploration;
    std::vector<Ref<Object>> _goExplorationComplete;
    // Stage details and rewards.
    std::vector<Ref<Image>> _sprStageReward;
    Ref<Object> _goStateDetailInfo;
    Ref<Label> _lblWinCondition;
    Ref<Label> _lblLostCondition;
    std::vector<Ref<Label>> _lblMissionClearCondition;
    std::vector<Ref<Object>> _goMissionClearText;
    std::vector<Ref<Image>> _sprStageRewardDetailPc;
    std::vector<Ref<Image>> _sprStageRewardDetailItem;
    Ref<Image> _spr4StarReward;
    Ref<Image> _sprClearReward;
    Ref<Label> _lbl4StartCashCount;
    Ref<Object> _goIsClearRewardCheck;
    Ref<Object> _goIs4StarRewardCheck;
    Ref<Animator> _animator;
    Ref<Label> _lblSpeaker;
    TABTYPE _tabType = TABTYPE::TAB_CHAPTERMAX;
    Ref<Panel_Chapter> _panel_chapter;
    std::map<uint8_t, std::string> _animNameList;
    Ref<Object> worldBg;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    Panel_World& SetTabType(TABTYPE tab);
    void Init();
    void ExplorationState();
    void InitAnimNameList();
    std::string GetAnimName(uint8_t index) const;
    bool IsCurrentPlay(uint8_t index) const;
    void PlayAniamtion(uint8_t index);
    void SetTrigger(const std::string& trigger, bool reset);

    void OnBtnArea(int chapterNumber);
    void OnBtnLock(int chapterNumber);
    void OnBtnEnter();
    void OnBtnResourceView();
    void OnBtnBack();
    void OnBtnShowDetailInfo();
    void OnBtnHideDetailInfo();

    // Stage details and rewards
    void SetStageRewardState();
    void StageClearReward(const std::string& rewardKey, const Ref<Image>& icon, bool showCount);

    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply);

private:
    void ShowChapterBackground(uint8_t chapterNumber, bool eventMap);
};

}  // namespace corvane
