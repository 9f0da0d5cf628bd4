/*
 * Shows a chapter's stages as cells, keeps one of them selected and follows the explorations sent
 * to them. Start builds the cells once and registers for messages and server replies;
 * RefreshChapter then hands the stages out to the cells by position, opens those that may be
 * played and selects one through OnBtnStage. Replies find their cell by stage key through CellOf.
 * Cells are reused from one refresh to the next, so a hidden cell may still hold an earlier stage.
 * The chapter and stage in play are kept in GameManager, outside this panel.
 */
#include "client/world/panel_chapter.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/exploration_popups.h"
#include "client/world/ui_exploration_info.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Chapter);

namespace {

// A child named "stage_line_12" is the line that leads to position 12.
constexpr std::string_view kLinePrefix = "stage_line_";
constexpr int kDefaultPosition = 8;
constexpr Vec3 kClearCountPlace{0, -44, 0};
constexpr int kLockedStage = 32;
constexpr int kNoLongerExplorable = 1037;

using eType = CVEventSystem::eType;

// Counts the missions marked as done, which becomes the number of stars: marks of 1, 0 and 1 give
// 2.
int CountCleared(const StageClearInfo& record) {
    return static_cast<int>(std::ranges::count_if(
        record.MissionInfoList, [](const Shared<MissionInfo>& mission) { return mission->SuccessYN == 1; }));
}

// The lines under a face's "stage" child, by the stage position each leads to.
std::map<uint8_t, Ref<Object>> LinesOf(const Ref<Object>& face) {
    std::map<uint8_t, Ref<Object>> lines;
    const Ref<Object> holder = face ? face->FindDescendant("stage") : nullptr;
    if (!holder) return lines;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        const Ref<Object> line = holder->Child(i);
        const std::string_view name = line->Name();
        if (!name.starts_with(kLinePrefix)) continue;
        // The range is checked before the cast to one byte, where 264 would otherwise turn into 8
        // and pass for another position. Names without a number after the prefix are skipped.
        if (const auto to = TryParse<int>(name.substr(kLinePrefix.size())); to && *to >= 0 && *to <= 255) {
            lines[static_cast<uint8_t>(*to)] = line;
        }
    }
    return lines;
}

// Gives null when the cell has no child of that name, so a caller must test the result or rely on
// the cell's layout.
template <class T>
Ref<T> ChildOf(const Ref<Object>& cell, std::string_view name) {
    const Ref<Object> child = cell->FindDescendant(name);
    return child ? child->Get<T>() : nullptr;
}

}  // namespace

// Locking takes the selection mark away too, whereas SetunLock leaves the mark as it is.
void ChapterInfo::SetLock() {
    _goActivation->SetActive(false);
    _goLock->SetActive(true);
    _goSelect->SetActive(false);
}

void ChapterInfo::SetunLock() {
    _goLock->SetActive(false);
    _goActivation->SetActive(true);
}

void ChapterInfo::SetSelect(bool select) {
    _goSelect->SetActive(select);
}

// The lock picture's own active flag is the only record of the state, so switching _goLock
// directly also locks or unlocks the cell.
bool ChapterInfo::isUnlock() const {
    return !_goLock->IsActiveSelf();
}

// A locked cell shows no stars, so SetunLock has to come before this. A count of 2 lights the
// first two stars, and a count above the number of stars lights them all.
void ChapterInfo::SetRank(int count) {
    for (const Ref<Image>& star : _sprStageRank) star->GetObject()->SetActive(false);
    if (!isUnlock()) return;
    for (int i = 0; i < count && i < static_cast<int>(_sprStageRank.size()); ++i) {
        _sprStageRank[i]->GetObject()->SetActive(true);
    }
}

void ChapterInfo::ShowExploration() {
    if (_goExploration) _goExploration->SetActive(true);
}

void ChapterInfo::HideExploration() {
    if (_goExploration) _goExploration->SetActive(false);
}

void Panel_Chapter::Describe(Binder<Panel_Chapter>& b) {
    b.FIELD(_goChapters).FIELD(_lblMapTitleName).FIELD(_lblMapName).METHOD(OnBtnStage);
}

Shared<ChapterInfo> Panel_Chapter::BuildCell(const Ref<Object>& cell, int position) {
    auto info = MakeShared<ChapterInfo>();
    info->_goSelf = cell;
    info->_goExploration = cell->FindDescendant("Exploration");
    if (const Ref<Object> stars = cell->FindDescendant("rank_wrapper")) {
        info->_sprStageRank = stars->GetAllInChildren<Image>(Search::All);
    }
    // The space at the end is part of the name looked up; trimming it would search for a different
    // child.
    info->_goActivation = cell->FindDescendant("set_1_0_Activation ");
    info->_goLock = cell->FindDescendant("set_0_lock");
    info->_goSelect = cell->FindDescendant("set_1_1_select");
    // The lines are searched for under the two faces, so both faces must have been found by now.
    info->_dicUnLockLine = LinesOf(info->_goActivation);
    info->_dicLockLine = LinesOf(info->_goLock);
    info->_lblEnemyPower = ChildOf<Label>(cell, "enemy_power");
    info->_lblChapterNumber = {ChildOf<Label>(cell, "sprStageNumber_Acive"),
                               ChildOf<Label>(cell, "sprStageNumber_lock")};
    if (const Ref<Button> button = cell->GetInChildren<Button>(Search::All)) {
        // The cell's position is fixed into its click event, and OnBtnStage looks up the stage
        // standing there at the time of the tap.
        Common::AddonClickEvent(*this, *button, "OnBtnStage", Common::MakeParameter(position));
    }
    return info;
}

void Panel_Chapter::Start() {
    Show(true, false, false);
    // Index 0 holds an empty entry so that a position can serve as the index: _goChapters[0]
    // becomes cell 1. Loops over the cells therefore start at 1.
    _uiChapterInfo = {nullptr};
    _listMapStageInfo = {nullptr};
    for (size_t i = 0; i < _goChapters.size(); ++i) {
        Shared<ChapterInfo> cell = BuildCell(_goChapters[i], static_cast<int>(i) + 1);
        cell->_goSelf->SetActive(false);
        cell->SetLock();
        _uiChapterInfo.push_back(std::move(cell));
    }
    const GameManager& game = *GameManager::Instance();
    for (const Shared<Table_MapStage>& stage :
         WorldUi::Store().GetTableChapterAllStage(_tMapChapter, static_cast<GAME_MODE>(game.GameMode))) {
        _listMapStageInfo.push_back(stage);
        if (const Shared<ChapterInfo> cell = CellAt(stage->Stage_Pos)) {
            cell->_StageIndex = stage->Key;
            MakeExplorationWidget(*cell);
            cell->_goSelf->SetActive(true);
        }
    }
    if (_tMapChapter) RefreshChapter(Common::GetMapChapter(*_tMapChapter));
    // Sent after the refresh so that it carries the stage just chosen, or null if none was.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::UIChaterInfo{.chapterInfo = _uiCurrentStage});
    CVEventSystem::Handler::RegListner(this, eType::UIShowExploration);
    EventManager::StartListening(this, &Panel_Chapter::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Panel_Chapter::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Panel_Chapter::HandlePakcetExplorationCancel);
}

void Panel_Chapter::OnDestroy() {
    Panel_Base::OnDestroy();
    _uiChapterInfo.clear();
    // One call withdraws all three reply handlers that Start registered, as they are dropped by
    // their owner.
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

Shared<ChapterInfo> Panel_Chapter::CellAt(int position) const {
    // Entry 0 is the empty one, so position 0 is refused as well. With ten cells the list has
    // eleven entries, and positions 1 to 10 are valid.
    if (position < 1 || position >= static_cast<int>(_uiChapterInfo.size())) return nullptr;
    return _uiChapterInfo[static_cast<size_t>(position)];
}

// A hidden cell keeps the key of the stage it last showed, so a match does not prove that the cell
// is on view; RefreshChapter tests for that itself.
Shared<ChapterInfo> Panel_Chapter::CellOf(std::string_view stageKey) const {
    for (size_t i = 1; i < _uiChapterInfo.size(); ++i) {
        if (_uiChapterInfo[i]->_StageIndex == stageKey) return _uiChapterInfo[i];
    }
    return nullptr;
}

void Panel_Chapter::MakeExplorationWidget(ChapterInfo& cell) {
    // A cell gets its widget once and keeps it, so later calls return here, and RefreshChapter
    // points the widget at the new stage itself.
    if (cell._uiChapterStageFind || !cell._goExploration) return;
    const Ref<Object> widget = WorldUi::Open(UIExplorationInfo::kTemplate, cell._goExploration);
    if (!widget) return;
    cell._uiChapterStageFind = widget->Get<UIExplorationInfo>();
    cell._uiChapterStageFind->SetStage(cell._StageIndex);
    cell._uiChapterStageFind->SetPanelBase(Ref<Panel_Base>(this));
    cell._animator = cell._uiChapterStageFind->GetAnimator();
}

// Shows the line to the stage that must be cleared first and hides the others. If this stage needs
// the one at position 4, only "stage_line_4" is shown, on both faces. The cell's _mapStage must be
// set. The needed stage must already be on view, so in a refresh it has to come earlier in the
// stage list.
void Panel_Chapter::ShowStageLines(ChapterInfo& cell) {
    const std::string& opener = cell._mapStage->NeedClearStageIndex;
    for (auto* lines : {&cell._dicUnLockLine, &cell._dicLockLine}) {
        for (const auto& [to, line] : *lines) {
            const Shared<ChapterInfo> target = CellAt(to);
            line->SetActive(target && target->_goSelf->IsActiveSelf() && !opener.empty() &&
                            opener == target->_StageIndex);
        }
    }
}

void Panel_Chapter::RefreshChapter(uint8_t chapterNumber) {
    GameManager& game = *GameManager::Instance();
    const DataManager& store = WorldUi::Store();
    const auto mode = static_cast<GAME_MODE>(game.GameMode);
    const Shared<Table_MapChapter> chapter = store.GetTableMapChapter(chapterNumber, mode, game.MapEventChapter);
    // Stored before the test, so a chapter that is not found also empties MapChapter, while the
    // cells stay as they were.
    game.MapChapter = chapter;
    if (!chapter) return;
    _lblMapTitleName->SetText(chapter->ChapterString + ".");
    _lblMapName->SetText(chapter->ChapterName);
    for (size_t i = 1; i < _uiChapterInfo.size(); ++i) _uiChapterInfo[i]->_goSelf->SetActive(false);
    // Keeps only the empty entry at index 0, dropping the stages of the previous filling.
    _listMapStageInfo.resize(1);
    const Records<Table_MapStage> stages = store.GetTableChapterAllStage(chapter, mode);
    const Records<ClientStageClearInfo>& clears = store.GetStageClearInfo();
    _uiCurrentStage = nullptr;
    for (const Shared<Table_MapStage>& stage : stages) {
        const Shared<ChapterInfo> cell = CellAt(stage->Stage_Pos);
        if (!cell) continue;
        _listMapStageInfo.push_back(stage);
        cell->_Chapther = chapterNumber;
        cell->_StageIndex = stage->Key;
        MakeExplorationWidget(*cell);
        if (cell->_uiChapterStageFind) cell->_uiChapterStageFind->SetStage(stage->Key);
        cell->_lblEnemyPower->SetText("0");
        // Each cell starts locked, whatever it showed before. Below, three things can open it: no
        // stage is needed first, the needed stage is cleared, or the store reports it as unlocked
        // by a character's story.
        cell->SetLock();
        for (const Ref<Label>& number : cell->_lblChapterNumber) {
            if (number) number->SetText(stage->StageIdxString);
        }
        cell->_mapStage = stage;
        if (!store.GetTableChapterOpenNeedStage(stage->Key)) {
            _uiCurrentStage = cell;
            cell->SetunLock();
            cell->SetRank(0);
        }
        // An empty key means that no stage is needed, and must not count as a cleared one.
        const bool openerCleared = std::ranges::any_of(clears, [&](const Shared<ClientStageClearInfo>& clear) {
            return !stage->NeedClearStageIndex.empty() && clear->StageKeyString == stage->NeedClearStageIndex;
        });
        if (openerCleared) {
            cell->SetunLock();
            cell->SetRank(0);
            const auto stageMode = static_cast<GAME_MODE>(stage->GameModeType);
            // Later stages overwrite earlier ones, so the last one opened in list order becomes
            // the current stage. If stage 1 needs nothing and only stage 1 is cleared, stage 2
            // opens and takes over, while stage 3 stays locked. Stages of other modes open here
            // without taking over.
            if (stageMode == GAME_MODE::STORY || stageMode == GAME_MODE::EVENT) _uiCurrentStage = cell;
        }
        ShowStageLines(*cell);
        if (store.IsPcStoryStageUnLock(stage->Key)) {
            cell->SetunLock();
            cell->SetRank(0);
        }
        cell->_goSelf->SetActive(true);
    }
    if (clears.empty()) {
        // A new player: the chapter's first stage stands at position 8.
        if (const Shared<ChapterInfo> first = CellAt(kDefaultPosition)) {
            // OnBtnStage selects only an unlocked cell, so the lock has to go first.
            first->SetunLock();
            OnBtnStage(kDefaultPosition);
            first->SetRank(0);
        }
        return;
    }
    for (const Shared<ClientStageClearInfo>& clear : clears) {
        const Shared<ChapterInfo> cell = CellOf(clear->StageKeyString);
        // The clear records are not limited to this chapter. Those of other stages find no cell,
        // or only a hidden one that still holds their key.
        if (!cell || !cell->_goSelf->IsActiveSelf()) continue;
        cell->SetunLock();
        cell->SetRank(CountCleared(*clear));
        // For a cleared stage this label shows how often it was cleared, and the line after moves
        // it to the place for that number.
        cell->_lblEnemyPower->SetText(std::to_string(clear->ClearCount));
        cell->_lblEnemyPower->GetObject()->SetLocalPosition(kClearCountPlace);
    }
    // The stage kept in GameManager comes first, then the last one opened above, then the first in
    // the list. That last choice is unlocked by force, since OnBtnStage would otherwise refuse it.
    Shared<Table_MapStage> selected = game.MapStage;
    if (!selected && _uiCurrentStage) selected = _uiCurrentStage->_mapStage;
    if (!selected && stages.size() > 0) {
        _uiCurrentStage = CellAt(stages.front()->Stage_Pos);
        if (_uiCurrentStage) {
            _uiCurrentStage->SetunLock();
            _uiCurrentStage->SetRank(0);
        }
        selected = stages.front();
    }
    if (selected) OnBtnStage(selected->Stage_Pos);
    if (game.IsWorldExplorationView) ApplyExplorationView();
}

void Panel_Chapter::ApplyExplorationView() {
    for (size_t i = 1; i < _uiChapterInfo.size(); ++i) {
        const Shared<ChapterInfo>& cell = _uiChapterInfo[i];
        // Hidden cells may still hold a stage from an earlier refresh, so they are passed over.
        if (!cell->_goSelf->IsActiveSelf() || !cell->_mapStage) continue;
        if (cell->_mapStage->Search_Enable != 0) {
            cell->ShowExploration();
        } else {
            cell->HideExploration();
        }
    }
}

// Serves both a tap and the choice made by RefreshChapter. An unlocked cell becomes the current
// one and is announced to the listeners; a locked one leaves the selection alone.
void Panel_Chapter::OnBtnStage(int position) {
    const Shared<ChapterInfo> tapped = CellAt(position);
    if (!tapped || !tapped->_mapStage) return;
    const Shared<ChapterInfo> target = CellAt(tapped->_mapStage->Stage_Pos);
    if (!target) return;
    if (target->isUnlock()) {
        // The old mark is cleared before the new one is set, so tapping the selected cell again
        // leaves it selected.
        if (_uiCurrentStage) _uiCurrentStage->SetSelect(false);
        _uiCurrentStage = target;
        target->SetunLock();
        target->SetSelect(true);
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::UIChaterInfo{.chapterInfo = target});
        return;
    }
    // The dialog names the stage to clear first. If the store knows of none, the tap has no
    // effect.
    if (const Shared<Table_MapStage> opener = WorldUi::Store().GetTableChapterOpenNeedStage(target->_mapStage->Key)) {
        ShowDialog(Localization::Format(std::to_string(kLockedStage), opener->StageName), MessageType::OK, nullptr,
                   nullptr);
    }
}

void Panel_Chapter::OnEvent(CVEventSystem::Msg::Base& msg) {
    // The type is tested first because the cast below is valid only for this message.
    if (msg.Type != eType::UIShowExploration) return;
    const bool hide = static_cast<const CVEventSystem::Msg::UIShowExploration&>(msg).hide;
    for (size_t i = 1; i < _uiChapterInfo.size(); ++i) {
        const Shared<ChapterInfo>& cell = _uiChapterInfo[i];
        if (!cell->_mapStage || cell->_mapStage->Search_Enable != 1) continue;
        if (hide) {
            cell->HideExploration();
        } else {
            cell->ShowExploration();
        }
    }
}

void Panel_Chapter::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply) {
    // The wait message is taken down before the result is looked at, so that a refused request
    // does not leave it standing.
    ShowWaitMessage(false, false);
    const Shared<ExplorationInfo>& entered = reply.result->EnterInfo;
    if (reply.result->ErrorCode != 0 || !entered) return;
    if (const Shared<ChapterInfo> cell = CellOf(entered->StageKeyString)) {
        if (cell->_uiChapterStageFind) {
            // The widget gets the store's record of the exploration, while the cell keeps the one
            // from the reply.
            cell->_uiChapterStageFind->SetExplorationInfo(WorldUi::Store().GetExplorationInfo(entered->StageKeyString));
        }
        cell->_explorationInfo = entered;
    }
}

void Panel_Chapter::HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const Shared<ChapterInfo> cell = CellOf(reply.result->StageKeyString);
    if (cell && cell->_uiChapterStageFind) cell->_explorationInfo = nullptr;
}

void Panel_Chapter::HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const ExplorationRewardResult& result = *reply.result;
    const Shared<ChapterInfo> cell = CellOf(result.StageKeyString);
    if (cell && cell->_uiChapterStageFind) cell->_explorationInfo = nullptr;
    if (const Ref<Panel_ExplorationResult> popup = WorldUi::OpenScreen<Panel_ExplorationResult>()) {
        // The callback runs at a later button press, when the reply may be gone, so it takes
        // copies of the key and the squad number instead of a reference to the result.
        const std::string stageKey = result.StageKeyString;
        const uint32_t squad = result.SquadIndex;
        popup->SetExplorationResult(result, Bind([this, stageKey, squad] { ContinueExploration(stageKey, squad); }),
                                    nullptr);
    }
    // Sent even if the popup could not be opened, because the reward has been granted either way.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ResourceRefresh{});
}

// The same squad goes back to the same stage.
void Panel_Chapter::ContinueExploration(const std::string& stageKey, uint32_t squadIndex) {
    const Shared<Table_MapStage> stage = WorldUi::Store().GetTableChapterStage(stageKey);
    // The stage is looked up again at the press, and both a missing stage and one closed to
    // exploration end in the dialog without a request.
    if (!stage || stage->Search_Enable != 1) {
        ShowDialog(Localization::Get(kNoLongerExplorable), MessageType::OK, nullptr, nullptr);
        return;
    }
    // HandlePakcetExplorationEnter takes this wait message down again when the reply arrives.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_EXPLORATION_ENTER(WorldUi::Token(), WorldUi::Wid(), stageKey, static_cast<uint8_t>(squadIndex));
}

}  // namespace corvane
