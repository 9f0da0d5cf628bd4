/*
 * Builds a chart of one story file, with episodes as steps on lines joined by connectors, and
 * starts the chosen episode or its stage. SetStory hands the rows to BuildChart; a step reports
 * its selection through a callback to SelectStep, which fills the texts and calls Condition.
 * Condition sets the buttons and may ask the server to begin or complete the episode. The replies
 * update the steps in place or rebuild the chart through RefreshStory. _askedForSelection limits
 * the requests for a selection, and _closing keeps the story list from being opened twice.
 */
#include "client/story/panel_pc_story_list_datail.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_bus.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/story/panel_each_story.h"
#include "client/story/story_file_arrows.h"
#include "client/story/story_screens.h"
#include "client/tables/model/story_rows.h"
#include "client/webapi/replies.h"
#include "client/world/panel_squad_select.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIPCStoryFileListStep);
REGISTER_COMPONENT(UIPCStoryFlieList);
REGISTER_COMPONENT(Panel_PcStoryListDatail);

namespace {

constexpr int kEpisodeText = 950;
constexpr int kWatchAgainText = 667;
constexpr int kWatchText = 668;
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
constexpr std::string_view kLodgingScene = "Scene_Lodging";
constexpr float kScrollStep = 120;

bool OpensStage(const Table_PCStory& story) {
    return !story.DgStageOpen.empty() && story.DgStageOpen != "0";
}

}  // namespace

// The share of finished episodes in whole percent, cut and not rounded: 2 of 3 gives 66. An empty
// file gives 0 and so avoids dividing by zero.
int StoryFileCompletion(const Records<Table_PCStory>& file) {
    if (file.empty()) return 0;
    const DataManager& store = StoryScreens::Store();
    const auto done = std::ranges::count_if(file, [&](const auto& row) { return store.IsSuccessStory(row->StoryNo); });
    return static_cast<int>(static_cast<float>(done) / static_cast<float>(file.size()) * 100.0f);
}

// A step

void UIPCStoryFileListStep::Describe(Binder<UIPCStoryFileListStep>& b) {
    b.FIELD(_sprBg).FIELD(_goClear).FIELD(_goLock).FIELD(_lblState).OPTIONAL(_toggle).METHOD(OnBtnStoryFile);
}

// The toggle sits on the background, which takes the touches, when the template names none apart.
void UIPCStoryFileListStep::OnCreate() {
    if (!_toggle) _toggle = _sprBg->GetObject()->Get<Toggle>();
}

// The story must not be null. The row and StoryNo are stored before StoryState, which reads both.
void UIPCStoryFileListStep::SetCallBack(Shared<Table_PCStory> story,
                                        Callback<void(const Shared<Table_PCStory>&)> callback) {
    TablePCStory = std::move(story);
    _callback = std::move(callback);
    StoryNo = TablePCStory->StoryNo;
    StoryState();
}

// A finished episode shows only the clear mark, one in progress only its number, and one not begun
// its number and the lock. It reads the store afresh, so a step can be updated without being
// rebuilt.
void UIPCStoryFileListStep::StoryState() {
    const DataManager& store = StoryScreens::Store();
    const bool completed = store.IsSuccessStory(StoryNo);
    _goLock->SetActive(!completed && !store.IsStoryIng(StoryNo));
    _lblState->GetObject()->SetActive(!completed);
    _goClear->SetActive(completed);
    if (!completed) _lblState->SetText(Localization::Format(kEpisodeText, TablePCStory->StoryFileNo));
}

// Runs the callback directly after setting the toggle, so the screen's texts and buttons follow
// the selection at once.
void UIPCStoryFileListStep::SetSelectActive() {
    _toggle->Set(true, true);
    OnBtnStoryFile();
}

void UIPCStoryFileListStep::OnBtnStoryFile() {
    if (_callback) _callback(TablePCStory);
}

// A line

void UIPCStoryFlieList::Describe(Binder<UIPCStoryFlieList>& b) {
    b.FIELD(_goStepPos).FIELD(_texIcon);
}

Ref<UIPCStoryFileListStep> UIPCStoryFlieList::AddStory(const Shared<Table_PCStory>& story,
                                                       Callback<void(const Shared<Table_PCStory>&)> callback) {
    // The first episode added gives the line its icon; later ones leave it alone.
    if (!_tablePcStory) {
        _tablePcStory = story;
        WorldUi::SetSprite(_texIcon, story->StoryFileCharIcon);
    }
    // A column the line has no slot for goes into the nearest one.
    const int slot = std::clamp(story->StoryFileRowPos, 1, static_cast<int>(_goStepPos.size())) - 1;
    const Ref<Object> made = Hooks().AddTemplate(UIPCStoryFileListStep::kTemplate, _goStepPos.at(slot));
    // The caller skips an episode whose step could not be made.
    if (!made) return nullptr;
    const Ref<UIPCStoryFileListStep> step = made->Get<UIPCStoryFileListStep>();
    step->SetCallBack(story, std::move(callback));
    FileListStep.push_back(step);
    return step;
}

// Gives null when no step on this line has the key.
Ref<UIPCStoryFileListStep> UIPCStoryFlieList::GetFindStep(std::string_view key) const {
    const auto found = std::ranges::find_if(
        FileListStep, [&](const Ref<UIPCStoryFileListStep>& step) { return step->TablePCStory->Key == key; });
    return found == FileListStep.end() ? nullptr : *found;
}

// The chart

void Panel_PcStoryListDatail::Describe(Binder<Panel_PcStoryListDatail>& b) {
    b.FIELD(_lblStoryTitle).FIELD(_lblStory).FIELD(_lblStroyNo).FIELD(_lblFileNo).FIELD(_lblFileName);
    b.FIELD(_lblCompeletPersent).OPTIONAL(_lblBtnStart).FIELD(_scrollView).FIELD(_goScrollView).FIELD(_tableStoryList);
    b.FIELD(_tableCondition).FIELD(_gridStory).FIELD(_goEnterDungeon).FIELD(_goStory);
    b.METHOD(OnBtnStoryStart).METHOD(OnBtnStoryBattleEnter).METHOD(OnBtnStoryView).METHOD(OnBtnScrollUp);
    b.METHOD(OnBtnScrollDown).METHOD(OnBtnScrollFirst).METHOD(OnBtnScrollLast).METHOD(OnBack);
}

void Panel_PcStoryListDatail::OnCreate() {
    // The start button's caption, when the template names no other.
    if (_lblBtnStart.empty()) _lblBtnStart = _goStory->GetAllInChildren<Label>(Search::All);
    // Listening starts with the screen's creation and ends in OnDestroy, because the handlers use
    // this object's members.
    EventManager::StartListening(this, &Panel_PcStoryListDatail::HandlePacketStoryComplete);
    EventManager::StartListening(this, &Panel_PcStoryListDatail::HandlePacketStoryGet);
}

void Panel_PcStoryListDatail::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_PcStoryListDatail::OnDestroy() {
    EventManager::StopListening(this);
    Panel_Base::OnDestroy();
}

// `file` holds the rows to draw; `story` gives the headings and is the step selected first.
// Without a story the headings keep their text, and with an empty file no chart is built.
void Panel_PcStoryListDatail::SetStory(Records<Table_PCStory> file, Shared<Table_PCStory> story) {
    _mainPcStory = std::move(story);
    _selectStoryFile = std::move(file);
    if (_mainPcStory) {
        _lblStoryTitle->SetText(_mainPcStory->StoryName);
        _lblStory->SetText(_mainPcStory->StoryDesc);
        _lblStroyNo->SetText(Format("Story {0:00}", _mainPcStory->StoryFileCategoryNo));
    }
    if (_selectStoryFile.empty()) return;
    ShowCompletion();
    _tableStoryList->GetObject()->DestroyChildren();
    BuildChart(_mainPcStory);
}

void Panel_PcStoryListDatail::ShowCompletion() {
    _lblCompeletPersent->SetText(Format("{0}%", StoryFileCompletion(_selectStoryFile)));
}

// Works in two passes, because an episode may lead to one that comes later in the file and has no
// step yet in the first pass. A null `select` leaves every step unselected.
void Panel_PcStoryListDatail::BuildChart(const Shared<Table_PCStory>& select) {
    const Callback<void(const Shared<Table_PCStory>&)> onStep =
        Bind([this](const Shared<Table_PCStory>& story) { SelectStep(story); });
    for (const Shared<Table_PCStory>& row : _selectStoryFile) {
        // Rows that share a line position share one line: positions 1, 1 and 2 make two lines. If
        // a line cannot be made, its row is skipped and the next row at that position tries again.
        if (!_dicStoryFilePos.contains(row->StoryFileLinePos)) {
            const Ref<Object> made = Hooks().AddTemplate(UIPCStoryFlieList::kTemplate, _tableStoryList->GetObject());
            if (!made) continue;
            _dicStoryFilePos.try_emplace(row->StoryFileLinePos, made->Get<UIPCStoryFlieList>());
        }
        const Ref<UIPCStoryFileListStep> step = _dicStoryFilePos.at(row->StoryFileLinePos)->AddStory(row, onStep);
        if (!step) continue;
        // Runs SelectStep and Condition right here, while the rows after this one still have no
        // steps.
        if (row == select) step->SetSelectActive();
        _dicStoryFile.try_emplace(row->Key, step);
    }
    // The lines take their places first: each connector is placed from its steps as soon as it is made, and the
    // chart's first drawn frame would otherwise show them where the steps stood before the table laid them out.
    _tableStoryList->RepositionNow = true;
    _tableStoryList->Reposition();
    for (const auto& [line, cell] : _dicStoryFilePos) {
        for (const Ref<UIPCStoryFileListStep>& step : cell->FileListStep) {
            for (const std::string& next : step->TablePCStory->StoryFile_Next) {
                // A next episode without a step on this chart gets no connector.
                if (const Ref<UIPCStoryFileListStep>* to = _dicStoryFile.Find(next)) DrawConnector(step, *to);
            }
        }
    }
}

// A connector is made of parts, and each part is given the arrow and bar made before it. The order
// in which StoryConnector lists them therefore matters; both are null for the first part.
void Panel_PcStoryListDatail::DrawConnector(const Ref<UIPCStoryFileListStep>& from,
                                            const Ref<UIPCStoryFileListStep>& to) {
    const Table_PCStory& a = *from->TablePCStory;
    const Table_PCStory& b = *to->TablePCStory;
    Ref<Widget> arrow;
    Ref<Widget> bar;
    for (const ConnectorPart& part :
         StoryConnector(a.StoryFileLinePos, a.StoryFileRowPos, b.StoryFileLinePos, b.StoryFileRowPos)) {
        const Ref<Object> made = Hooks().AddTemplate(UIStoryFileStepArrow::kTemplate, _goScrollView);
        // Later parts may rest on this one, so the rest of the connector is given up too.
        if (!made) return;
        made->Get<UIStoryFileStepArrow>()->Set(part, from->GetBg(), to->GetBg(), arrow, bar);
        const Ref<Widget> widget = made->Get<Widget>();
        if (part.piece == ConnectorPiece::Arrow) arrow = widget;
        if (part.piece == ConnectorPiece::Bar) bar = widget;
        // Connectors hang under _goScrollView and not under the table, so clearing the table's
        // children does not remove them. RefreshStory destroys them from this list.
        _listArrow.push_back(made);
    }
}

void Panel_PcStoryListDatail::SelectStep(const Shared<Table_PCStory>& story) {
    _lblStory->SetText(story->StoryFileDesc);
    _lblFileNo->SetText(Format("File {0:00}", story->StoryFileNo));
    _lblFileName->SetText(story->StoryFileName);
    const bool completed = StoryScreens::Store().IsSuccessStory(story->StoryNo);
    for (const Ref<Label>& label : _lblBtnStart)
        label->SetText(Localization::Get(completed ? kWatchAgainText : kWatchText));
    // A new selection may ask the server again. It has to be cleared before Condition, which tests
    // it.
    _askedForSelection = false;
    Condition(story);
    _selectStepStory = story;
}

void Panel_PcStoryListDatail::Condition(const Shared<Table_PCStory>& story) {
    if (!story) return;
    DataManager& store = StoryScreens::Store();
    _listStoryPossible = StoryScreens::FillConditions(_tableCondition, *story, true);
    const bool inProgress = store.IsStoryIng(story->StoryNo);
    const bool completed = store.IsSuccessStory(story->StoryNo);
    // An episode without conditions counts as possible, since all_of is true for an empty list.
    const bool possible = std::ranges::all_of(_listStoryPossible, [](bool met) { return met; });
    // Begins the episode on the server as soon as it is selected and all its conditions are met.
    // The flag is set before sending because the reply calls Condition again, which must not send
    // a second request.
    if (!inProgress && !completed && possible && !_askedForSelection) {
        _askedForSelection = true;
        ShowWaitMessage(true, false);
        store.SendStoryGet({story});
    }
    if (inProgress && !completed && !_askedForSelection) {
        // Sends the completion itself when the end condition already holds.
        if (store.IsDlgCompleteCheck(story)) {
            _askedForSelection = true;
            ShowWaitMessage(true, false);
        }
    }
    // Both buttons start hidden, so an episode neither begun nor finished shows none.
    _goEnterDungeon->SetActive(false);
    _goStory->SetActive(false);
    _gridStory->RepositionNow = true;
    // An empty DgStageOpen opens no stage, as "0" does.
    const bool opens = OpensStage(*story);
    // A finished episode offers the story and, if it opens one, the stage. One in progress offers
    // the stage only after its story has been read.
    if (completed) {
        _goEnterDungeon->SetActive(opens);
        _goStory->SetActive(true);
    } else if (inProgress) {
        _goStory->SetActive(true);
        if (store.IsPCStoryRead(story->StoryNo)) _goEnterDungeon->SetActive(opens);
    }
}

// The wait message goes first, so a refused request does not leave it up. The steps stay where
// they are and only change their state; Condition then shows the story button for an episode now
// in progress. _askedForSelection is still set, so this pass sends nothing.
void Panel_PcStoryListDatail::HandlePacketStoryGet(W2C_STORY_GET& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    for (const auto& [key, step] : _dicStoryFile) step->StoryState();
    Condition(_selectStepStory);
}

// On success the whole chart is rebuilt, which also brings the percentage up to date.
void Panel_PcStoryListDatail::HandlePacketStoryComplete(W2C_STORY_COMPLETE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode == 0) RefreshStory();
}

// Selection returns to the story the screen was opened with, not to the step chosen last.
void Panel_PcStoryListDatail::RefreshStory() {
    if (_selectStoryFile.empty()) return;
    // BuildChart reuses a line it finds in this map and keeps the first step stored for a key, so
    // both maps must be empty before the old objects are replaced.
    _dicStoryFilePos.clear();
    _dicStoryFile.clear();
    for (const Ref<Object>& piece : _listArrow) {
        if (piece) piece->DestroyNow();
    }
    _listArrow.clear();
    ShowCompletion();
    _tableStoryList->GetObject()->DestroyChildren();
    BuildChart(_mainPcStory);
}

Ref<UIPCStoryFileListStep> Panel_PcStoryListDatail::StepOf(std::string_view key) const {
    const Ref<UIPCStoryFileListStep>* step = _dicStoryFile.Find(key);
    return step ? *step : nullptr;
}

// A finished episode is played as a replay and one in progress as the current story. Any other
// returns before the screen closes. The row is held in a local copy because it is still needed
// after OnBack.
void Panel_PcStoryListDatail::OnBtnStoryStart() {
    const Shared<Table_PCStory> story = _selectStepStory;
    if (!story) return;
    const DataManager& store = StoryScreens::Store();
    GameManager& game = *GameManager::Instance();
    if (store.IsSuccessStory(story->StoryNo)) {
        game.ReplayPCStory = story;
    } else if (!store.IsStoryIng(story->StoryNo)) {
        return;
    }
    // The lodging reopens the list after the story; closing here opens none.
    _closing = true;
    OnBack();
    game.CurrentPCStory = story;
    game.CutsceneIndex = story->StartStoryDialog;
    game.CutsceneName = std::string(kLodgingScene);
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::SceneChange{.sceneName = std::string(kStoryScene), .isHistory = true, .isAsync = false});
}

void Panel_PcStoryListDatail::OnBtnStoryBattleEnter() {
    if (!_selectStepStory || !OpensStage(*_selectStepStory)) return;
    GameManager& game = *GameManager::Instance();
    // The squad screen opens only if the key finds a stage. The chart itself is not closed here.
    game.MapStage = StoryScreens::Store().GetTableChapterStage(_selectStepStory->DgStageOpen);
    if (!game.MapStage) return;
    const Ref<Object> sortie = StoryScreens::OpenPushed(Panel_SquadSelect::kTemplate);
    if (sortie) sortie->Get<Panel_SquadSelect>()->SetMapStage(game.MapStage);
}

void Panel_PcStoryListDatail::OpenList() {
    const Ref<Object> list = Hooks().AddTemplate(Panel_EachStory::kTemplate, FirstUIRootObject());
    if (!list) return;
    KeyListener::Instance()->AddPopupObj(list);
    // Passes on the story this chart was opened with, whichever step was selected since.
    list->Get<Panel_EachStory>()->SetPcSelectStory(_mainPcStory);
}

// Setting _closing first keeps OnEscBack from opening a list of its own, so this call opens the
// only one.
void Panel_PcStoryListDatail::OnBtnStoryView() {
    _closing = true;
    OnBack();
    OpenList();
}

// Backing out returns to the list, unless another way of closing has set _closing or a replay is
// pending in GameManager. Setting _closing afterwards keeps a repeated call from opening a second
// list.
void Panel_PcStoryListDatail::OnEscBack(Callback<> closed) {
    if (!_closing && !GameManager::Instance()->ReplayPCStory) OpenList();
    _closing = true;
    Panel_Base::OnEscBack(std::move(closed));
}

// Negative steps move up: this passes -120, OnBtnScrollDown 120.
void Panel_PcStoryListDatail::OnBtnScrollUp() {
    ScrollStoryList(_scrollView, -kScrollStep);
}

void Panel_PcStoryListDatail::OnBtnScrollDown() {
    ScrollStoryList(_scrollView, kScrollStep);
}

void Panel_PcStoryListDatail::OnBtnScrollFirst() {
    ScrollStoryListToEnd(_scrollView, false);
}

void Panel_PcStoryListDatail::OnBtnScrollLast() {
    ScrollStoryListToEnd(_scrollView, true);
}

// Takes the title from the episode's file name, where SetStory uses the story's name. The
// conditions are those of the file's opening episode and stay as they were if the cell has none; a
// cell without a row changes nothing.
void Panel_PcStoryListDatail::OnBtnDetailStory(const Ref<UIPCStoryList>& cell) {
    const Shared<Table_PCStory>& row = cell->PCStory;
    if (!row) return;
    _lblStoryTitle->SetText(row->StoryFileName);
    _lblStory->SetText(row->StoryFileDesc);
    _lblFileNo->SetText(Format("File {0:00}", row->StoryFileNo));
    if (const Shared<Table_PCStory> opening = cell->GetStartStory()) Condition(opening);
}

}  // namespace corvane
