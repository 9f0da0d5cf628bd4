// The crew stories' list: a cell for each story file finished, each episode in progress and each file whose next
// episode is not begun yet. Selecting a cell shows its file's title, its tale and the conditions of its opening
// episode; the story button opens the file's chart (Panel_PcStoryListDatail) and closes the list.
// Panel_PcStoryList is a reduced list that a scene may place: finished files and episodes in progress only, and no
// way on.
#pragma once

#include <string_view>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class Label;
class ScrollView;
class Table;
class Toggle;
struct Table_PCStory;

class UIPCStoryList : public Component {
public:
    static constexpr std::string_view kTemplate = "UIPCStoryList";
    static void Describe(Binder<UIPCStoryList>& b);

    Ref<Image> _texIcon;
    Ref<Label> _lblStep;  // optional
    Ref<Label> _lblName;  // optional
    Ref<Label> _lblState;
    Ref<Object> _goClear;
    Ref<Toggle> _toggle;

    int32_t StoryNo = 0;
    Shared<Table_PCStory> PCStory;
    int32_t STEP = 0;
    bool Complete = false;

    void Start() override;
    void SetCallback(Callback<> callback) { callbackSelect = std::move(callback); }
    void OnBtnStory();
    void SetToggle();
    const Records<Table_PCStory>& GetStoryFile();
    Shared<Table_PCStory> GetStartStory();
    bool ContainStory(int32_t storyNo);

private:
    Records<Table_PCStory> PCStoryList;
    Callback<> callbackSelect;
};

// What both lists have: the cells, the chosen file's title and tale, and its opening conditions.
class StoryListScreen : public Panel_Base {
public:
    Ref<ScrollView> _scrollView;
    Ref<Label> _lblStoryTitle;
    Ref<Label> _lblStory;
    Ref<Table> _tableCondition;
    Ref<Table> _tableStoryList;

    void OnBtnScrollUp();
    void OnBtnScrollDown();
    void OnBtnScrollFirst();
    void OnBtnScrollLast();

protected:
    template <class Screen>
    static void DescribeList(Binder<Screen>& b) {
        b.FIELD(_scrollView).FIELD(_lblStoryTitle).FIELD(_lblStory).FIELD(_tableCondition).FIELD(_tableStoryList);
        b.METHOD(OnBtnScrollUp).METHOD(OnBtnScrollDown).METHOD(OnBtnScrollFirst).METHOD(OnBtnScrollLast);
    }
    // A cell under the list, which calls `select` with itself when pressed.
    Ref<UIPCStoryList> AddCell(const Shared<Table_PCStory>& row, int32_t storyNo, bool complete,
                               Callback<void(const Ref<UIPCStoryList>&)> select);
    // The finished files, in the order the server listed their last episodes, then the episodes under way.
    void AddFinishedAndUnderWay(const Callback<void(const Ref<UIPCStoryList>&)>& select,
                                std::vector<Ref<UIPCStoryList>>* underWay = nullptr);
};

class Panel_EachStory : public StoryListScreen {
public:
    static constexpr std::string_view kTemplate = "Panel_EachStory";
    static void Describe(Binder<Panel_EachStory>& b);

    Ref<Object> _goEmpty;  // optional: shown while the list has no cell

    void Start() override;
    void SetPcSelectStory(Shared<Table_PCStory> story) { _selectedPc = std::move(story); }
    void OnBtnStoryListView();
    void OnBtnDetailStory(const Ref<UIPCStoryList>& cell);
    void Condition(const Table_PCStory& story);
    void OnBtnStory();

    const Ref<UIPCStoryList>& SelectedCell() const { return _selectStoryList; }
    const std::vector<Ref<UIPCStoryList>>& Cells() const { return _listPcStory; }

private:
    void Choose(const Ref<UIPCStoryList>& cell);

    Ref<UIPCStoryList> _selectStoryList;
    Records<Table_PCStory> _selectStoryFile;
    std::vector<Ref<UIPCStoryList>> _listPcStory;
    Shared<Table_PCStory> _selectedPc;
};

class Panel_PcStoryList : public StoryListScreen {
public:
    static constexpr std::string_view kTemplate = "Panel_PcStoryList";
    static void Describe(Binder<Panel_PcStoryList>& b);

    void Start() override;
    void OnBtnStoryListView();
    void OnBtnDetailStory(const Ref<UIPCStoryList>& cell);
    void OnBtnStory() {}
};

// Moves a story list by a step, or to its top or bottom.
void ScrollStoryList(const Ref<ScrollView>& view, float step);
void ScrollStoryListToEnd(const Ref<ScrollView>& view, bool bottom);

}  // namespace corvane
