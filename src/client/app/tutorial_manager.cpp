/*
 * Leads the player through the rows of the tutorial table, with TutorialSqIndex naming the current
 * one. Screens ask to start or end a row by its guide group, and the request counts only if the
 * current row belongs to that group. Starting a row opens its dialogue, shows the guide panel and
 * broadcasts its start action; ending it advances, saves and advances, or waits for the next
 * start. A save tells the server where to resume, while the local index moves on without waiting
 * for the reply. A finished dialogue can also end its row, skip the battle lesson or complete the
 * tutorial.
 */
#include "client/app/tutorial_manager.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_requests.h"
#include "client/net/network.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/title/panel_tutorial_guide.h"
#include "client/title/title_services.h"
#include "client/ui/extend_button.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(TutorialManager);

namespace {

namespace Msg = CVEventSystem::Msg;
using CVEventSystem::Handler;

// The tutorial's notice on a battle button it keeps shut.
constexpr int kRefusedButtonText = 728;

enum class StartAction : int32_t { BattleBottomOff = 1, BattleBottomOn = 2, MissionStart = 3, BattleFree = 4 };
enum class EndAction : int32_t { Advance = 0, SaveAndAdvance = 1, Wait = 2 };

bool IsBattleGroup(int32_t guideType) {
    return guideType == static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1) ||
           guideType == static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_2) ||
           guideType == static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3);
}

bool IsGroup(const Shared<Table_Tutorial>& row, TUTORIAL_GUIDE_TYPE type) {
    return row && row->Guide_Type == static_cast<int32_t>(type);
}

DataManager& Store() {
    return TitleServices::Store();
}

}  // namespace

void TutorialManager::OnCreate() {
    EventManager::StartListening(this, &TutorialManager::HandlePakcetTutorialUpdateSqIndex);
}

void TutorialManager::OnDestroy() {
    SingleTon<TutorialManager>::OnDestroy();
    _guide = nullptr;
    EventManager::StopListening(this);
}

void TutorialManager::HandlePakcetTutorialUpdateSqIndex(W2C_TUTORIAL_UPDATE_SQIDX&) {
    // A refusal is the world-server client's to show, and the local index has already moved on; either way the
    // screen is given back, since the central error handling leaves the save's overlay up.
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
}

// Progress

Shared<Table_Tutorial> TutorialManager::RowOfGroup(TUTORIAL_GUIDE_TYPE type) const {
    // A skipped tutorial has no row to start or end, though GetTutorial() may still return one.
    if (_isSkip || !IsTutorial()) return nullptr;
    const Shared<Table_Tutorial> row = GetTutorial();
    return IsGroup(row, type) ? row : nullptr;
}

// The group is checked on the row that is current at the call. If that row is waiting,
// StartTutorial() first moves on, so the row it shows may belong to another group.
bool TutorialManager::CheckStartTutorial(TUTORIAL_GUIDE_TYPE type) {
    if (!RowOfGroup(type)) return false;
    StartTutorial();
    return true;
}

bool TutorialManager::CheckStartTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types) {
    for (const TUTORIAL_GUIDE_TYPE type : types) {
        if (RowOfGroup(type)) return CheckStartTutorial(type);
    }
    return false;
}

void TutorialManager::CheckEndTutorial(TUTORIAL_GUIDE_TYPE type) {
    if (const Shared<Table_Tutorial> row = RowOfGroup(type)) EndRow(*row, type);
}

// Compares with the row that was current at entry, so when ending it leads to a row of another
// listed group, that one is not ended in the same call.
void TutorialManager::CheckEndTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types) {
    const Shared<Table_Tutorial> current = GetTutorial();
    if (!current) return;
    for (const TUTORIAL_GUIDE_TYPE type : types) {
        if (current->Guide_Type == static_cast<int32_t>(type)) CheckEndTutorial(type);
    }
}

void TutorialManager::EndRow(const Table_Tutorial& row, TUTORIAL_GUIDE_TYPE type) {
    switch (static_cast<EndAction>(row.End_Action)) {
        case EndAction::Advance: return NextTutorial();
        case EndAction::SaveAndAdvance: SaveTutorialSqIndex(type); return NextTutorial();
        case EndAction::Wait:
            // The index stays where it is; the next StartTutorial() makes the pending advance.
            _isWait = true;
            if (_guide) _guide->SetWait(true);
            return;
    }
    // Any other end action keeps the row current.
}

void TutorialManager::StartTutorial() {
    // The pending advance comes first so that the row read below is the new one; if the tutorial
    // ended with it, there is no row left to start.
    if (_isWait) NextTutorial();
    _isWait = false;
    const Shared<Table_Tutorial> row = GetTutorial();
    if (!row) return;
    if (!row->Dialog_Group_Key.empty()) TutorialDialogStart();
    GuideUiStart();
    RunStartAction(*row);
}

void TutorialManager::RunStartAction(const Table_Tutorial& row) {
    switch (static_cast<StartAction>(row.Start_Action)) {
        case StartAction::BattleBottomOff: return Handler::Broadcast(Msg::BattleBottomOff{});
        case StartAction::BattleBottomOn: return Handler::Broadcast(Msg::BattleBottomOn{});
        case StartAction::MissionStart: return Handler::Broadcast(Msg::MissionStart{});
        case StartAction::BattleFree:
            Handler::Broadcast(Msg::BattleFree{});
            // From here RowOfGroup() returns null, so CheckStartTutorial() and CheckEndTutorial()
            // do nothing, while BattleOverwriteSave() still works.
            _isSkip = true;
            return;
    }
}

void TutorialManager::NextTutorial() {
    // Without this guard a call after the end would run TutorialComplete() and its callback again.
    if (!IsTutorial()) return;
    TutorialSqIndex = GetNextTutorialSqIndex();
    if (!IsTutorial()) TutorialComplete();
}

// Saves by group, not by row: what is sent is the NextIndex of the group's last row. With a group
// of rows 10, 11 and 12, where 12 leads to 20, a save at row 10 already sends 20. TutorialSqIndex
// is not changed here; callers move it themselves.
void TutorialManager::SaveTutorialSqIndex(TUTORIAL_GUIDE_TYPE type) {
    const Shared<Table_Tutorial> last = Store().GetTableTutorialByGroupLast(type);
    // A group without rows has nothing to save.
    if (!last) return LogWarning("The tutorial has no rows of group {}", static_cast<int>(type));
    _saveIndex = static_cast<uint64_t>(static_cast<int64_t>(last->NextIndex));
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
    C2WPacket::Send_C2W_TUTORIAL_UPDATE_SQIDX(Store().AccessToken, Store().WID, _saveIndex);
}

void TutorialManager::TutorialComplete() {
    TutorialSqIndex = TUTORIAL_END_INDEX;
    UnLoadSceneTutorial();
    if (_guide) {
        _guide->GetObject()->Destroy();
        _guide = nullptr;
    }
    // The callback runs with the index at the end and the guide gone, but before JustCompleteted
    // is set.
    if (callback) callback();
    JustCompleteted = true;
}

// Dialogues

void TutorialManager::TutorialDialogStart() {
    StartRoutine(coStartDialog(), "coStartDialog");
}

// Can run over several frames: a dialogue scene that is still loaded has to be gone before the
// next is added, or the two would stand side by side.
Routine TutorialManager::coStartDialog() {
    if (Scenes::IsLoaded(kDialogScene)) {
        const Shared<SceneLoad> unload = Scenes::UnloadAsync(kDialogScene);
        while (!unload->IsDone()) co_await NextFrame();
    }
    // Reset before loading, so that a choice from the previous dialogue cannot decide how this one
    // ends.
    _dialogEndAction = DIALOG_END_ACTION::NONE;
    _dialogRunning = true;
    Scenes::LoadAsync(kDialogScene, SceneMode::Additive);
}

// Takes effect when the conversation finishes. A value outside the range is ignored and the
// earlier action kept; __MAX__ itself is outside.
void TutorialManager::SetDialogEndAction(DIALOG_END_ACTION action) {
    if (action < DIALOG_END_ACTION::NONE || action >= DIALOG_END_ACTION::__MAX__) return;
    _dialogEndAction = action;
}

void TutorialManager::OnConversationFinished() {
    // A second finish notice for the same dialogue stops here, so its row cannot be ended twice.
    if (!_dialogRunning) return;
    _dialogRunning = false;
    switch (_dialogEndAction) {
        case DIALOG_END_ACTION::TUTORIAL_SKIP:
            _isSkip = true;
            TutorialSqIndex = SKIP_BATTLE_ROUND;
            Handler::Broadcast(Msg::TutorialDialogStop{});
            return Handler::Broadcast(Msg::BattleBottomOn{});
        case DIALOG_END_ACTION::TUTORIAL_COMPLETE:
            SaveTutorialSqIndex(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
            TutorialComplete();
            return Handler::Broadcast(Msg::LobbyActorShow{});
        default: return TutorialDialogEnd();
    }
}

// Ends the row as its table entry says and starts the next at once, so rows with dialogues can
// follow one another without a screen's help. A row with any other end action stays current.
void TutorialManager::TutorialDialogEnd() {
    Handler::Broadcast(Msg::TutorialDialogStop{});
    const Shared<Table_Tutorial> row = GetTutorial();
    if (!row || _isSkip || !IsTutorial()) return;
    switch (static_cast<EndAction>(row->End_Action)) {
        case EndAction::SaveAndAdvance: SaveTutorialSqIndex(static_cast<TUTORIAL_GUIDE_TYPE>(row->Guide_Type)); break;
        case EndAction::Advance: break;
        default: return;
    }
    NextTutorial();
    StartTutorial();
}

// Passes the rest of the current group, wherever in it the player stands. Say one battle group has
// rows 20 to 29 and the next 30 to 35, with one Stage_Key and each row leading to the following
// number: from row 22 the index jumps to 29, 30 is saved and made current, and the second pass
// jumps to 35, saves 36 and moves there.
void TutorialManager::BattleOverwriteSave() {
    const Shared<Table_Tutorial> row = GetTutorial();
    if (!row || !IsTutorial()) return;
    // A wait left set would make the next StartTutorial() pass over a row.
    _isWait = false;
    const auto group = static_cast<TUTORIAL_GUIDE_TYPE>(row->Guide_Type);
    const Shared<Table_Tutorial> last = Store().GetTableTutorialByGroupLast(group);
    if (!last) return;
    // NextTutorial() follows the current row's NextIndex, so the index must first stand on the
    // group's last row.
    TutorialSqIndex = static_cast<uint64_t>(static_cast<uint32_t>(last->Index));
    SaveTutorialSqIndex(group);
    NextTutorial();
    // A battle that carries more than one group (the first carries two) is won whole: a group of the same stage that
    // the win came before, as when the squad won on auto, is passed as well, so that the lesson after it follows.
    const Shared<Table_Tutorial> next = GetTutorial();
    if (next && IsBattleGroup(next->Guide_Type) && next->Guide_Type != row->Guide_Type && !row->Stage_Key.empty() &&
        next->Stage_Key == row->Stage_Key) {
        BattleOverwriteSave();
    }
}

// Moves only the local index; nothing is saved, and if the group has no rows the index stays as it
// was.
void TutorialManager::WorkBenchOverwrite() {
    if (const Shared<Table_Tutorial> last =
            Store().GetTableTutorialByGroupLast(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE))
        TutorialSqIndex = static_cast<uint64_t>(static_cast<uint32_t>(last->Index));
}

void TutorialManager::SetTutorialAllComplete() {
    GameOption::WaitingFast = true;
    SaveTutorialSqIndex(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
    Scenes::Load("Scene_Title");
}

void TutorialManager::UnLoadSceneTutorial() {
    if (Scenes::IsLoaded(kDialogScene)) Scenes::UnloadAsync(kDialogScene);
}

// The panel is created under the first UI root and reused while _guide holds it. If the template
// or a root is missing, the guide is left out and the next start tries again.
void TutorialManager::GuideUiStart() {
    if (!_guide) {
        const Shared<Template> prefab = ResourceManager::LoadUIPrefab(kGuideTemplate);
        const Ref<Object> root = FirstUIRootObject();
        if (!prefab || !root) return;
        _guide = prefab->Instantiate(root)->Get<Panel_TutorialGuide>();
        if (!_guide) return LogWarning("The tutorial guide's template has no guide panel");
    }
    _guide->UpdateUi();
}

void TutorialManager::GuideUiOff() {
    if (_guide) _guide->TutorialGuideUiShow(0);
}

// Queries

bool TutorialManager::IsTutorial(TUTORIAL_GUIDE_TYPE type) const {
    return IsGroup(GetTutorial(), type);
}

bool TutorialManager::IsTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types) const {
    const Shared<Table_Tutorial> row = GetTutorial();
    return std::ranges::any_of(types, [&](TUTORIAL_GUIDE_TYPE type) { return IsGroup(row, type); });
}

bool TutorialManager::IsBattleTutorial() const {
    const Shared<Table_Tutorial> row = GetTutorial();
    return row && IsBattleGroup(row->Guide_Type);
}

bool TutorialManager::IsDirectBattleStage3() const {
    return IsTutorial() && IsTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3);
}

bool TutorialManager::IsGuideRoundStart() const {
    if (!IsTutorial() || !IsTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1)) return false;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    return battle && battle->CurrentWaveNumber() == 1;
}

// Holds on exactly one row of the first battle, until the selected creature's skill is ready. With
// no battle or no selection it is true as well.
bool TutorialManager::IsBattleUiEffectShow() const {
    const Shared<Table_Tutorial> row = GetTutorial();
    if (!IsTutorial() || !IsGroup(row, TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1) || row->Index != STAGE1_UI_BOTTOM_SHOW) {
        return false;
    }
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<UIBattleCreature> selected = battle ? battle->SelectUICreature : nullptr;
    return !selected || !selected->IsReadySkill();
}

Shared<Table_Tutorial> TutorialManager::GetTutorial() const {
    if (!IsTutorial()) return nullptr;
    // The cast keeps the low 32 bits, so 4294967297 would look up row 1; an ended tutorial is
    // turned away before the lookup.
    return Store().GetTableTutorial(static_cast<int32_t>(static_cast<uint32_t>(TutorialSqIndex)));
}

Shared<Table_MapStage> TutorialManager::GetStage() const {
    const Shared<Table_Tutorial> row = GetTutorial();
    return row ? Store().GetTableChapterStage(row->Stage_Key) : nullptr;
}

Shared<Table_MapChapter> TutorialManager::GetChapter() const {
    const Shared<Table_MapStage> stage = GetStage();
    return stage ? Store().GetTableMapChapter(stage->ChapterIndex) : nullptr;
}

std::string TutorialManager::GetDialogName() const {
    const Shared<Table_Tutorial> row = GetTutorial();
    return row ? row->Dialog_Group_Key : std::string();
}

uint64_t TutorialManager::GetNextTutorialSqIndex() const {
    const Shared<Table_Tutorial> row = GetTutorial();
    // Widened through a signed type, so a NextIndex of -1 becomes 18446744073709551615. Index
    // values go through uint32_t instead, where -1 would become 4294967295.
    return row ? static_cast<uint64_t>(static_cast<int64_t>(row->NextIndex)) : TUTORIAL_END_INDEX;
}

uint64_t TutorialManager::GetStartIndexByGuideType(TUTORIAL_GUIDE_TYPE type) const {
    const Shared<Table_Tutorial> first = Store().GetTableTutorialByGroupFirst(type);
    return first ? static_cast<uint64_t>(static_cast<uint32_t>(first->Index)) : TUTORIAL_END_INDEX;
}

// Squad-editor gates

bool TutorialManager::SquadGate(int line, std::initializer_list<std::pair<int, int32_t>> allowed) const {
    // The current row decides which line may be used: a pair matches only if both its line and its
    // row index fit. Outside the SQUAD_EDIT group the answer is false for every line.
    const Shared<Table_Tutorial> row = GetTutorial();
    if (!IsGroup(row, TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)) return false;
    return std::ranges::any_of(allowed,
                               [&](const auto& pair) { return pair.first == line && pair.second == row->Index; });
}

bool TutorialManager::IsSquadEditEnablePick(int line) const {
    return SquadGate(line, {{4, SQUAD_EDIT_SELECT_1}, {5, SQUAD_EDIT_SELECT_2}, {4, SQUAD_EDIT_SELECT_3}});
}

bool TutorialManager::IsSquadEditEnableDrag(int line) const {
    return SquadGate(line, {{4, SQUAD_EDIT_MOVE_1}, {5, SQUAD_EDIT_MOVE_2}});
}

bool TutorialManager::IsSquadEditEnableDragEnd(int line) const {
    return SquadGate(line, {{3, SQUAD_EDIT_MOVE_1}, {4, SQUAD_EDIT_MOVE_2}});
}

bool TutorialManager::IsSquadEditEanbleAddChar(int line) const {
    return SquadGate(line, {{5, SQUAD_EDIT_ADD}});
}

// Battle support

void TutorialManager::SetTutorialBattle() {
    const Shared<Table_MapStage> stage = GetStage();
    const Shared<SquadInfo> squad = Store().GetMySquadInfo();
    // Without a battle to enter the player stays where they are rather than waiting for a stage that never comes.
    if (!stage || !squad) return LogWarning("The tutorial row {} names no battle to enter", TutorialSqIndex);
    const Ref<GameManager> app = GameManager::Instance();
    // Stage, chapter and squad are in place before the request goes out, and the request names the
    // same stage and squad.
    app->MapStage = stage;
    app->MapChapter = GetChapter();
    const std::vector<int32_t> squads{static_cast<int32_t>(squad->SquadIndex)};
    app->BattleSquadIndex = squads;
    Network::Instance()->SendBattle(
        C2S_ENTER_STAGE{.StageKeyString = stage->Key, .Difficulty = 1, .SelectedSquadNoList = squads});
    // Leaving the third tutorial battle goes to the lobby.
    if (IsTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3) && KeyListener::Instance()->SceneHistory().empty()) {
        KeyListener::Instance()->AddSceneObj("Scene_Lobby");
    }
}

// The two options are saved, so they stay off after the first battle until something sets them
// again.
void TutorialManager::SetTutorialPrefSetting() {
    if (!IsTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1)) return;
    GameOption::BattleAuto = false;
    GameOption::BattleConfirm = false;
    GameOption::SaveSetting();
}

void TutorialManager::SetDisableBattleBtn(const Ref<UIExtendButton>& button, const Ref<Label>& label) {
    if (!button) return;
    button->triggerType = ButtonTrigger::OnClickEnabled;
    button->SetEnabled(false);
    // The handler runs after this call has returned, so it keeps its own Ref and not the
    // parameter's reference; a missing label is tested for at click time.
    const Ref<Label> notice = label;
    button->onClickDisabled.Set(Unowned([notice] {
        if (!notice) return;
        notice->GetObject()->SetActive(true);
        notice->SetText(Localization::Get(kRefusedButtonText));
    }));
}

}  // namespace corvane
