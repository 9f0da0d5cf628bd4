/*
 * Builds the lists of character stories and shows the chosen one's title, text and conditions.
 * StoryListScreen makes the cells for finished files and for episodes under way; Panel_EachStory
 * adds files not yet begun, picks one cell by itself and can open the detail panel, while
 * Panel_PcStoryList only shows the first two groups. A cell gets its story number and state from
 * AddCell, and its Start fills the widgets from them. The chosen cell is kept in _selectStoryList,
 * which OnBtnStory reads.
 */
#include "client/story/panel_each_story.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/story/panel_pc_story_list_datail.h"
#include "client/story/story_screens.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIPCStoryList);
REGISTER_COMPONENT(Panel_EachStory);
REGISTER_COMPONENT(Panel_PcStoryList);

namespace {

constexpr int kStepText = 324;
constexpr int kNothingChosenText = 756;
// One press of a scroll button moves the list by this share of a screen's height.
constexpr float kScrollStep = 120;

bool IsCompleted(int32_t storyNo) {
    return StoryScreens::Store().IsSuccessStory(storyNo);
}

}  // namespace

void ScrollStoryList(const Ref<ScrollView>& view, float step) {
    if (!view || !view->CanMoveVertically()) return;
    view->MoveRelative({0, step});
    // The move itself may overshoot the end of the list, so the content is brought back within its
    // bounds afterwards.
    view->RestrictWithinBounds(true, false, true);
}

void ScrollStoryListToEnd(const Ref<ScrollView>& view, bool bottom) {
    if (!view) return;
    if (bottom) {
        view->ResetPositionBottom();
    } else {
        view->ResetPosition();
    }
}

// The cell

void UIPCStoryList::Describe(Binder<UIPCStoryList>& b) {
    b.FIELD(_texIcon).OPTIONAL(_lblStep).OPTIONAL(_lblName).FIELD(_lblState).FIELD(_goClear).FIELD(_toggle);
    b.METHOD(OnBtnStory);
}

// Needs StoryNo and Complete, which AddCell sets on the new cell. The row is looked up again by
// StoryNo, and when the table has none, the widgets stay as the template made them.
void UIPCStoryList::Start() {
    DataManager& store = StoryScreens::Store();
    PCStoryList = StoryScreens::FileOf(StoryNo);
    PCStory = store.GetTablePcStory(StoryNo);
    if (!PCStory) return;
    STEP = PCStory->StoryFileNo;
    const Shared<Table_PC> pc = store.GetTablePC(PCStory->DialogPCKeyString);
    if (_lblStep) _lblStep->SetText(Format("No. {0}", PCStory->StoryFileNo));
    if (_lblName) _lblName->SetText(pc ? pc->Name : std::string());
    // The state label and the clear mark exclude each other: a finished cell shows the mark, any
    // other shows its step.
    _lblState->GetObject()->SetActive(!Complete);
    _goClear->SetActive(Complete);
    if (!Complete) _lblState->SetText(Localization::Format(kStepText, STEP));
    if (pc) WorldUi::SetSprite(_texIcon, pc->PCInvenIconID);
}

void UIPCStoryList::OnBtnStory() {
    if (callbackSelect) callbackSelect();
}

void UIPCStoryList::SetToggle() {
    _toggle->Set(true, true);
}

const Records<Table_PCStory>& UIPCStoryList::GetStoryFile() {
    // Loads the file on first use, because a list may ask a new cell for it before the cell's
    // Start has run; Choose does so right after AddCell. An empty result is not remembered and is
    // looked up again at the next call.
    if (PCStoryList.empty()) PCStoryList = StoryScreens::FileOf(StoryNo);
    return PCStoryList;
}

// The opening episode is the file's first row, whichever episode the cell itself stands for. An
// empty file gives null.
Shared<Table_PCStory> UIPCStoryList::GetStartStory() {
    const Records<Table_PCStory>& file = GetStoryFile();
    return file.empty() ? nullptr : file.front();
}

// Looks through the whole file, not just the cell's own number: in a file of 11, 12 and 13, the
// cell for 12 also answers yes to 13.
bool UIPCStoryList::ContainStory(int32_t storyNo) {
    return std::ranges::any_of(GetStoryFile(), [&](const auto& row) { return row->StoryNo == storyNo; });
}

// What both lists share

Ref<UIPCStoryList> StoryListScreen::AddCell(const Shared<Table_PCStory>& row, int32_t storyNo, bool complete,
                                            Callback<void(const Ref<UIPCStoryList>&)> select) {
    const Ref<Object> made = Hooks().AddTemplate(UIPCStoryList::kTemplate, _tableStoryList->GetObject());
    // Callers get null when the template could not be made, and have to test for it before they
    // use the cell.
    if (!made) return nullptr;
    const Ref<UIPCStoryList> cell = made->Get<UIPCStoryList>();
    cell->PCStory = row;
    cell->StoryNo = storyNo;
    cell->Complete = complete;
    cell->SetCallback(Unowned([select, cell] { select(cell); }));
    return cell;
}

void StoryListScreen::AddFinishedAndUnderWay(const Callback<void(const Ref<UIPCStoryList>&)>& select,
                                             std::vector<Ref<UIPCStoryList>>* underWay) {
    DataManager& store = StoryScreens::Store();
    for (const int32_t number : store.GetPcStoryComplete()) {
        const Records<Table_PCStory>& file = StoryScreens::FileOf(number);
        // Only the last episode of a file makes a cell, so a finished file is listed once. In a
        // file of 11, 12 and 13, completing 11 and 12 adds nothing here, and completing 13 adds
        // one cell.
        if (file.empty() || file.back()->StoryNo != number) continue;
        AddCell(store.GetTablePcStory(number), number, true, select);
    }
    for (const auto& [number, row] : store.GetPcStoryIng()) {
        // An episode can be in both records; the completed one counts, so it gets no cell as under
        // way.
        if (IsCompleted(number)) continue;
        const Ref<UIPCStoryList> cell = AddCell(row, number, false, select);
        // The output list is optional: the reduced list leaves it out, as it chooses no cell by
        // itself.
        if (cell && underWay) underWay->push_back(cell);
    }
}

void StoryListScreen::OnBtnScrollUp() {
    ScrollStoryList(_scrollView, -kScrollStep);
}

void StoryListScreen::OnBtnScrollDown() {
    ScrollStoryList(_scrollView, kScrollStep);
}

void StoryListScreen::OnBtnScrollFirst() {
    ScrollStoryListToEnd(_scrollView, false);
}

void StoryListScreen::OnBtnScrollLast() {
    ScrollStoryListToEnd(_scrollView, true);
}

// The list

void Panel_EachStory::Describe(Binder<Panel_EachStory>& b) {
    DescribeList(b);
    b.OPTIONAL(_goEmpty).METHOD(OnBtnStory).METHOD(OnBack);
}

void Panel_EachStory::Start() {
    Show(true, false, false);
    OnBtnStoryListView();
}

void Panel_EachStory::Choose(const Ref<UIPCStoryList>& cell) {
    // Remembered for the next rebuild of the list, which compares it with the episodes under way.
    _selectedPc = cell->PCStory;
    OnBtnDetailStory(cell);
    cell->SetToggle();
}

void Panel_EachStory::OnBtnStoryListView() {
    DataManager& store = StoryScreens::Store();
    // The old selection and cells are dropped first, since the cells they came from are about to
    // be destroyed.
    _selectStoryFile.clear();
    _tableStoryList->GetObject()->DestroyChildren();
    _listPcStory.clear();
    // A click shows the details without going through Choose, so _selectedPc keeps its value.
    const Callback<void(const Ref<UIPCStoryList>&)> select =
        Bind([this](const Ref<UIPCStoryList>& cell) { OnBtnDetailStory(cell); });
    std::vector<Ref<UIPCStoryList>> underWay;
    AddFinishedAndUnderWay(select, &underWay);
    // The episode asked for when it is under way, else the first under way, else the first file not begun.
    bool chosen = false;
    for (const Ref<UIPCStoryList>& cell : underWay) {
        if (chosen || (_selectedPc && _selectedPc != cell->PCStory)) continue;
        Choose(cell);
        chosen = true;
    }
    // These rows already have cells from the step above. They are collected so that a file whose
    // opening episode is under way does not appear a second time as not begun. The comparison is
    // by pointer, so it finds the same row object, not an equal copy.
    std::vector<Shared<Table_PCStory>> inProgress;
    for (const auto& [number, row] : store.GetPcStoryIng()) inProgress.push_back(row);
    for (const Shared<Table_PCStory>& row : store.GetTablePcStartStory(store.GetPcStoryComplete())) {
        if (IsCompleted(row->StoryNo) || std::ranges::find(inProgress, row) != inProgress.end()) continue;
        const Ref<UIPCStoryList> cell = AddCell(row, row->StoryNo, false, select);
        // The cell is listed in any case; only the automatic choice is skipped once one has been
        // made.
        if (!cell || chosen) continue;
        Choose(cell);
        chosen = true;
    }
    for (const Ref<UIPCStoryList>& cell : _tableStoryList->GetObject()->GetAllInChildren<UIPCStoryList>(Search::All)) {
        // Children destroyed at the start of this method may still be found here, marked as
        // doomed. Taking them in would let the search below pick a dead cell and would keep the
        // empty notice hidden.
        if (!cell->GetObject()->IsDoomed()) _listPcStory.push_back(cell);
    }
    _tableStoryList->Reposition();
    _tableStoryList->RepositionNow = true;
    if (_goEmpty) _goEmpty->SetActive(_listPcStory.empty());

    GameManager& game = *GameManager::Instance();
    // Takes the request and clears it in one step, so a later rebuild of the list does not open
    // the same story again.
    const Shared<Table_PCStory> replayed = std::exchange(game.ReplayPCStory, nullptr);
    if (!replayed) return;
    // Each cell is asked about its whole file, so the right one is found even when it stands for
    // another episode than the replayed one.
    const auto holder = std::ranges::find_if(
        _listPcStory, [&](const Ref<UIPCStoryList>& cell) { return cell->ContainStory(replayed->StoryNo); });
    if (holder == _listPcStory.end()) return;
    // OnBtnStory works on this field, so it has to point at the found cell before the call.
    _selectStoryList = *holder;
    OnBtnStory();
}

void Panel_EachStory::OnBtnDetailStory(const Ref<UIPCStoryList>& cell) {
    _selectStoryList = cell;
    _selectStoryFile = cell->GetStoryFile();
    _lblStoryTitle->SetText(cell->PCStory ? cell->PCStory->StoryName : std::string());
    _lblStory->SetText(cell->PCStory ? cell->PCStory->StoryDesc : std::string());
    // The conditions come from the file's opening episode, while title and text come from the
    // cell's own one.
    if (const Shared<Table_PCStory> opening = cell->GetStartStory()) Condition(*opening);
}

void Panel_EachStory::Condition(const Table_PCStory& story) {
    StoryScreens::FillConditions(_tableCondition, story, true);
}

void Panel_EachStory::OnBtnStory() {
    if (!_selectStoryList) {
        ShowMessage(Localization::Get(kNothingChosenText), MessageType::OK);
        return;
    }
    const Ref<Object> made = Hooks().AddTemplate(Panel_PcStoryListDatail::kTemplate, FirstUIRootObject());
    // Without a detail panel the method returns before OnBack, so the list stays on screen.
    if (!made) return;
    // The file and the episode are read from the selected cell before OnBack leaves the list that
    // holds it.
    made->Get<Panel_PcStoryListDatail>()->SetStory(_selectStoryList->GetStoryFile(), _selectStoryList->PCStory);
    OnBack();
}

// The reduced list

void Panel_PcStoryList::Describe(Binder<Panel_PcStoryList>& b) {
    DescribeList(b);
    b.METHOD(OnBtnStory);
}

void Panel_PcStoryList::Start() {
    Show(true, false, false);
    AddResources(false);
    OnBtnStoryListView();
}

void Panel_PcStoryList::OnBtnStoryListView() {
    _tableStoryList->GetObject()->DestroyChildren();
    // No output list is passed, so no cell is chosen, and the text fields change only once a cell
    // is pressed.
    AddFinishedAndUnderWay(Bind([this](const Ref<UIPCStoryList>& cell) { OnBtnDetailStory(cell); }));
    _tableStoryList->Reposition();
    _tableStoryList->RepositionNow = true;
}

void Panel_PcStoryList::OnBtnDetailStory(const Ref<UIPCStoryList>& cell) {
    // Shows the name and description of the file, where Panel_EachStory shows those of the
    // episode.
    _lblStoryTitle->SetText(cell->PCStory ? cell->PCStory->StoryFileName : std::string());
    _lblStory->SetText(cell->PCStory ? cell->PCStory->StoryFileDesc : std::string());
    if (const Shared<Table_PCStory> opening = cell->GetStartStory()) {
        StoryScreens::FillConditions(_tableCondition, *opening, false);
    }
}

}  // namespace corvane
