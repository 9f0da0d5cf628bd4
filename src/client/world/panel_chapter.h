// The stage panel of one chapter on the world map: the chapter's stages on fixed cells, one per stage position, each
// open or locked, with its stars, clear count, the lines to the stage that opens it and its exploration block. A tap
// selects an open stage, or names the stage to clear first, and the world map hears of every selection on the bus.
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
class UIExplorationInfo;
struct ExplorationInfo;
struct ExplorationRewardResult;
struct Table_MapChapter;
struct Table_MapStage;

// One stage cell of the chapter panel. A cell is open exactly when its locked face is hidden.
struct ChapterInfo {
    std::vector<Ref<Image>> _sprStageRank;
    Ref<Label> _lblEnemyPower;
    std::vector<Ref<Label>> _lblChapterNumber;
    Ref<Object> _goExploration;
    Ref<Object> _goSelf;
    int _Chapther = 0;
    std::string _StageIndex;
    Ref<UIExplorationInfo> _uiChapterStageFind;
    Shared<ExplorationInfo> _explorationInfo;
    Ref<Object> _goLock;
    Ref<Object> _goActivation;
    Ref<Object> _goSelect;
    Ref<Animator> _animator;
    Shared<Table_MapStage> _mapStage;
    std::map<uint8_t, Ref<Object>> _dicUnLockLine;
    std::map<uint8_t, Ref<Object>> _dicLockLine;

    void SetLock();
    void SetunLock();
    void SetActive() { SetunLock(); }
    void SetSelect(bool select);
    bool isUnlock() const;
    void SetRank(int count);
    void ShowExploration();
    void HideExploration();
};

class Panel_Chapter : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Chapter>& b);
    static constexpr std::string_view kTemplate = "Panel_Chapter";
    using ChapterInfo = corvane::ChapterInfo;

    std::vector<Ref<Object>> _goChapters;
    Shared<Table_MapChapter> _tMapChapter;
    Ref<Label> _lblMapTitleName;
    Ref<Label> _lblMapName;
    std::vector<Shared<ChapterInfo>> _uiChapterInfo;
    std::vector<Shared<Table_MapStage>> _listMapStageInfo;
    Shared<ChapterInfo> _uiCurrentStage;

    void SetChapterNumber(Shared<Table_MapChapter> chapter) { _tMapChapter = std::move(chapter); }
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void RefreshChapter(uint8_t chapterNumber);
    void OnBtnStage(int position);

    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply);

private:
    Shared<ChapterInfo> BuildCell(const Ref<Object>& cell, int position);
    // Gives a cell that holds a stage its exploration block when it has none yet.
    void MakeExplorationWidget(ChapterInfo& cell);
    void ShowStageLines(ChapterInfo& cell);
    void ApplyExplorationView();
    Shared<ChapterInfo> CellOf(std::string_view stageKey) const;
    Shared<ChapterInfo> CellAt(int position) const;
    void ContinueExploration(const std::string& stageKey, uint32_t squadIndex);
};

}  // namespace corvane
