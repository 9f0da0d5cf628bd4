// One crew member's story file as a chart: a line of episode steps for each StoryFileLinePos, each step in a slot
// of its line, connectors to every episode's successors, the share completed, and for the selected episode its
// start conditions and the buttons that start its cutscene or enter the stage it opens. Selecting an episode whose
// conditions all hold asks the server to grant it; one in progress whose end condition holds is reported completed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/ordered_map.h"
#include "platform/base/shared.h"

namespace corvane {

class Grid;
class Image;
class Label;
class ScrollView;
class Table;
class Toggle;
class UIPCStoryList;
struct Table_PCStory;

class UIPCStoryFileListStep : public Component {
public:
    static constexpr std::string_view kTemplate = "UIPCStoryFileListStep";
    static void Describe(Binder<UIPCStoryFileListStep>& b);

    Ref<Image> _sprBg;
    Ref<Object> _goClear;
    Ref<Object> _goLock;
    Ref<Label> _lblState;
    Ref<Toggle> _toggle;

    Shared<Table_PCStory> TablePCStory;
    int32_t StoryNo = 0;

    void OnCreate() override;
    void SetCallBack(Shared<Table_PCStory> story, Callback<void(const Shared<Table_PCStory>&)> callback);
    void StoryState();
    void SetSelectActive();
    void OnBtnStoryFile();
    const Ref<Image>& GetBg() const { return _sprBg; }

private:
    Callback<void(const Shared<Table_PCStory>&)> _callback;
};

class UIPCStoryFlieList : public Component {
public:
    static constexpr std::string_view kTemplate = "UIPCStoryFlieList";
    static void Describe(Binder<UIPCStoryFlieList>& b);

    Refs<Object> _goStepPos;
    Ref<Image> _texIcon;

    std::vector<Ref<UIPCStoryFileListStep>> FileListStep;

    Ref<UIPCStoryFileListStep> AddStory(const Shared<Table_PCStory>& story,
                                        Callback<void(const Shared<Table_PCStory>&)> callback);
    Ref<UIPCStoryFileListStep> GetFindStep(std::string_view key) const;

private:
    Shared<Table_PCStory> _tablePcStory;
};

class Panel_PcStoryListDatail : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_PcStoryListDatail";
    static void Describe(Binder<Panel_PcStoryListDatail>& b);

    Ref<Label> _lblStoryTitle;
    Ref<Label> _lblStory;
    Ref<Label> _lblStroyNo;
    Ref<Label> _lblFileNo;
    Ref<Label> _lblFileName;
    Ref<Label> _lblCompeletPersent;
    Refs<Label> _lblBtnStart;
    Ref<ScrollView> _scrollView;
    Ref<Object> _goScrollView;
    Ref<Table> _tableStoryList;
    Ref<Table> _tableCondition;
    Ref<Grid> _gridStory;
    Ref<Object> _goEnterDungeon;
    Ref<Object> _goStory;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void SetStory(Records<Table_PCStory> file, Shared<Table_PCStory> story);
    void OnBtnStoryStart();
    void OnBtnStoryBattleEnter();
    void OnBtnStoryView();
    void OnEscBack(Callback<> closed) override;
    void OnBtnScrollUp();
    void OnBtnScrollDown();
    void OnBtnScrollFirst();
    void OnBtnScrollLast();
    void OnBtnDetailStory(const Ref<UIPCStoryList>& cell);
    void RefreshStory();
    void HandlePacketStoryGet(W2C_STORY_GET& reply);
    void HandlePacketStoryComplete(W2C_STORY_COMPLETE& reply);

    const Shared<Table_PCStory>& SelectedStep() const { return _selectStepStory; }
    Ref<UIPCStoryFileListStep> StepOf(std::string_view key) const;
    const std::vector<Ref<Object>>& Connectors() const { return _listArrow; }

private:
    void BuildChart(const Shared<Table_PCStory>& select);
    void DrawConnector(const Ref<UIPCStoryFileListStep>& from, const Ref<UIPCStoryFileListStep>& to);
    void SelectStep(const Shared<Table_PCStory>& story);
    void Condition(const Shared<Table_PCStory>& story);
    void ShowCompletion();
    // Back to the list, opened on the episode this screen was opened on.
    void OpenList();

    Shared<Table_PCStory> _mainPcStory;
    Records<Table_PCStory> _selectStoryFile;
    Shared<Table_PCStory> _selectStepStory;
    OrderedMap<int32_t, Ref<UIPCStoryFlieList>> _dicStoryFilePos;
    OrderedMap<std::string, Ref<UIPCStoryFileListStep>> _dicStoryFile;
    std::vector<Ref<Object>> _listArrow;
    std::array<bool, 3> _listStoryPossible{false, false, false};
    // A selection asks the server at most once, whatever the replies leave unchanged.
    bool _askedForSelection = false;
    bool _closing = false;
};

// The share of the file's episodes completed, truncated: 33 for one of three, 66 for two.
int StoryFileCompletion(const Records<Table_PCStory>& file);

}  // namespace corvane
