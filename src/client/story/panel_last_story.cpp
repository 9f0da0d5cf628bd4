/*
 * Fills a fixed set of stage slots from the chosen chapter and replays the cutscenes of cleared
 * stages. Start wraps each template object in a MapStage, then OnBtnChapter gives the slots their
 * stages and chooses one. A press on a slot and that automatic choice both run through
 * MapStage::OnBtnSelect to SelectStage, which fills the detail and enables the cutscene buttons.
 * PlayCutscene leaves the stage in GameManager, where the next Start and OnBtnChapter read it to
 * come back to the same place.
 */
#include "client/story/panel_last_story.h"

#include <algorithm>
#include <optional>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/story_screens.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/stage_rows.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_LastStory);

namespace {

constexpr int kClearFirstText = 32;
constexpr std::string_view kNoneClearedText = "story.replay.noneCleared";
constexpr Color kChosenName{1.0f, 0.745f, 0.27f, 1.0f};
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
constexpr std::string_view kLodgingScene = "Scene_Lodging";

// Both an empty index and "0" mean that the stage has no cutscene.
bool HasCutscene(const std::string& index) {
    return !index.empty() && index != "0";
}

}  // namespace

// A slot

void Panel_LastStory::MapStage::Init(const Ref<Object>& slot) {
    // Must run before the other methods, which use _goMain without a check. The lock, labels,
    // toggle and select image may each be missing from a template, so later code tests them.
    _goMain = slot;
    _goLock = slot->FindDescendant("Lock");
    if (_goLock) _goLock->SetActive(false);
    _lblName = slot->GetInChildren<Label>(Search::All);
    if (_lblName) {
        _lblName->SetEnabled(true);
        _lblName->SetColor(Color::White());
        _lblName->GetObject()->SetActive(false);
    }
    if (const Ref<Object> number = slot->FindDescendant("number")) {
        _lblNumber = number->Get<Label>();
        number->SetActive(false);
    }
    _goMain->SetActive(false);
    _toggle = slot->Get<Toggle>();
    if (const Ref<Object> select = slot->FindDescendant("select")) {
        // Hidden until the slot's toggle turns on and shows it.
        _select = select->Get<Image>();
        if (_select) _select->SetEnabled(false);
    }
}

// The lock object's own active flag is the only record of the locked state. A slot without a lock
// object therefore counts as open.
bool Panel_LastStory::MapStage::IsLocked() const {
    return _goLock && _goLock->IsActiveSelf();
}

// Reads the name and number from _tMapStage, so SetMapStage has to come first. Each part is set
// again in full, because the slot may have been locked in the chapter shown before.
void Panel_LastStory::MapStage::SetActive() {
    if (_goLock) _goLock->SetActive(false);
    if (_toggle) {
        _toggle->SetInteractable(true);
        // NonActive takes the checkmark away, so an opened slot has to get it back here.
        _toggle->Checkmark = _select;
    }
    if (_tMapStage && _lblName) {
        _lblName->SetText(_tMapStage->StageName);
        _lblName->GetObject()->SetActive(true);
    }
    if (_tMapStage && _lblNumber) {
        _lblNumber->SetText(_tMapStage->StageIdxString);
        _lblNumber->GetObject()->SetActive(true);
    }
    _goMain->SetActive(true);
}

// The name stays visible on a locked slot and its button still answers: OnBtnSelect uses the same
// name for its message.
void Panel_LastStory::MapStage::NonActive() {
    if (_toggle) {
        _toggle->SetInteractable(false);
        _toggle->Checkmark = nullptr;
    }
    _goMain->SetActive(true);
    if (_goLock) _goLock->SetActive(true);
    if (_lblNumber) _lblNumber->GetObject()->SetActive(false);
    if (_tMapStage && _lblName) {
        _lblName->SetText(_tMapStage->StageName);
        _lblName->GetObject()->SetActive(true);
    }
}

// Keeps the stage and the lock as they are; OnBtnChapter hides all slots and then shows again
// those that the new chapter fills.
void Panel_LastStory::MapStage::Hide() {
    _goMain->SetActive(false);
}

void Panel_LastStory::MapStage::OnBtnSelect(Panel_Base& screen) {
    if (callbackSelect && !IsLocked()) {
        callbackSelect(_tMapStage);
        return;
    }
    if (_tMapStage && !_tMapStage->StageName.empty() && IsLocked()) {
        screen.ShowMessage(Localization::Format(kClearFirstText, _tMapStage->StageName), MessageType::OK);
    }
}

// Turning off also takes the name back to white, while turning on leaves the colour to
// SelectStage.
void Panel_LastStory::MapStage::SetToggleActive(bool on) {
    if (_toggle) _toggle->Set(on, true);
    if (!on) SetNameColor(Color::White());
}

void Panel_LastStory::MapStage::SetNameColor(Color color) {
    if (_lblName) _lblName->SetColor(color);
}

// The screen

void Panel_LastStory::Describe(Binder<Panel_LastStory>& b) {
    b.FIELD(_mainStage).FIELD(_btnChapter).FIELD(_goChapterLock).OPTIONAL(_Toggles).FIELD(_btnOp).FIELD(_btnEn);
    b.FIELD(_lblStageName).FIELD(_lblDesc);
    b.METHOD(OnBtnChapter).METHOD(OnBtnStageSlot).METHOD(OnBtnOpening).METHOD(OnBtnEndging).METHOD(OnBack);
}

void Panel_LastStory::Start() {
    // Each chapter button carries its toggle, when the template lists none apart.
    if (_Toggles.empty()) {
        for (const Ref<Button>& button : _btnChapter) _Toggles.push_back(button->GetObject()->Get<Toggle>());
    }
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    for (size_t i = 0; i < _mainStage.size(); ++i) {
        MapStage& slot = _listMapStageUI.emplace_back();
        slot.Init(_mainStage[i]);
        // The callback keeps the index and not the slot's address, since a later emplace_back may
        // move the slots in memory.
        slot.SetCallback(Bind([this, i](const Shared<Table_MapStage>& stage) { SelectStage(i, stage); }));
        if (const Ref<Button> button = _mainStage[i]->Get<Button>()) {
            Common::AddonClickEvent(*this, *button, "OnBtnStageSlot", Common::MakeParameter(static_cast<int>(i)));
        }
    }
    GameManager& game = *GameManager::Instance();
    DataManager& store = StoryScreens::Store();
    int chapter = 1;
    if (game.GameMode == static_cast<int32_t>(GAME_MODE::EVENT)) {
        _gameMode = static_cast<int32_t>(GAME_MODE::EVENT);
    } else {
        _gameMode = static_cast<int32_t>(GAME_MODE::STORY);
        // PlayCutscene left this stage behind: one from story chapter 3 opens the screen on
        // chapter 3. With no story stage there, and in event mode, chapter 1 opens.
        if (game.MapStage && game.MapStage->GameModeType == static_cast<int32_t>(GAME_MODE::STORY)) {
            chapter = Common::GetChapterIndexfromStage(*game.MapStage);
        }
    }
    // Needs the slots and _gameMode, both set above.
    OnBtnChapter(chapter);
    // Chapters count from 1 and toggles from 0, so chapter 3 starts toggle 2. Chapter 0 has no
    // toggle and would give an index below the first.
    if (chapter != 0 && chapter <= static_cast<int>(_Toggles.size())) {
        for (const Ref<Toggle>& toggle : _Toggles) toggle->StartsActive = false;
        _Toggles[static_cast<size_t>(chapter - 1)]->StartsActive = true;
    }
    const GAME_MODE mode = static_cast<GAME_MODE>(_gameMode);
    const Records<ClientStageClearInfo> clears =
        mode == GAME_MODE::EVENT ? store.GetStageClearInfoOpenEvent(mode) : store.GetStageClearInfo(mode);
    const Shared<Table_EventChapter> event = mode == GAME_MODE::EVENT ? game.MapEventChapter : nullptr;
    const Records<Table_MapChapter> chapters = store.GetTableMapChapter(mode, event);
    for (size_t i = 0; i < chapters.size() && i < _goChapterLock.size(); ++i) {
        const Shared<Table_MapStage> needed = store.GetTableStageRequireOpenChapter(chapters[i]);
        // A chapter that requires no stage is open; otherwise the required stage's key must be
        // among the clears. Locks are only switched off here, so the others keep the state the
        // template gave them.
        const bool open = !needed || std::ranges::any_of(clears, [&](const Shared<ClientStageClearInfo>& clear) {
            return clear->StageKeyString == needed->Key;
        });
        if (open) _goChapterLock[i]->SetActive(false);
    }
    for (size_t i = 0; i < _btnChapter.size(); ++i) {
        Common::AddonClickEvent(*this, *_btnChapter[i], "OnBtnChapter", Common::MakeParameter(static_cast<int>(i + 1)));
    }
}

void Panel_LastStory::OnBtnChapter(int chapter) {
    GameManager& game = *GameManager::Instance();
    DataManager& store = StoryScreens::Store();
    const GAME_MODE mode = static_cast<GAME_MODE>(_gameMode);
    // A story chapter is looked up without the event that an earlier visit may have left.
    const Shared<Table_EventChapter> event = mode == GAME_MODE::EVENT ? game.MapEventChapter : nullptr;
    const Shared<Table_MapChapter> shown = store.GetTableMapChapter(static_cast<uint8_t>(chapter), mode, event);
    // Pressing the button of the chapter already shown keeps the chosen stage.
    if (shown == _mapChapter) return;
    _mapChapter = shown;
    for (MapStage& slot : _listMapStageUI) slot.Hide();
    _selectMapStage = nullptr;
    // Going back to -1 matters beyond the old slot's looks: SelectStage turns a toggle on only
    // while no slot is selected.
    if (_selectUI >= 0) {
        _listMapStageUI[static_cast<size_t>(_selectUI)].SetToggleActive(false);
        _selectUI = -1;
    }
    if (!_mapChapter) {
        ClearDetail();
        return;
    }
    // The stage just replayed stays chosen when the screen comes back on its chapter, so that its other story is
    // one tap away; otherwise the chapter's first cleared stage is.
    std::optional<size_t> first;
    std::optional<size_t> replayed;
    for (const Shared<Table_MapStage>& stage : store.GetTableChapterAllStage(_mapChapter, mode)) {
        // A stage beyond the template's slots has no place on the chart.
        if (stage->Stage_Pos < 1 || stage->Stage_Pos > static_cast<int>(_listMapStageUI.size())) continue;
        const size_t index = static_cast<size_t>(stage->Stage_Pos - 1);
        MapStage& slot = _listMapStageUI[index];
        slot.SetMapStage(stage);
        if (!store.GetStageClearInfo(stage->Key)) {
            slot.NonActive();
            continue;
        }
        slot.SetActive();
        // First in the order the store lists the stages, which need not be the lowest position.
        if (!first) first = index;
        if (game.MapStage && game.MapStage->Key == stage->Key) replayed = index;
    }
    if (const std::optional<size_t> chosen = replayed ? replayed : first) {
        // Goes the same way as a press, so the callback and the lock check apply here too. With
        // indexes 0 to 2 cleared and 2 just replayed, 2 is chosen; without a replay it is the
        // first one listed.
        _listMapStageUI[*chosen].OnBtnSelect(*this);
    } else {
        ClearDetail();
    }
}

void Panel_LastStory::ClearDetail() {
    // A chapter without a cleared stage has nothing to tell or play; the last chapter's stage would be misleading.
    _lblStageName->SetText("");
    _lblDesc->SetText(Localization::Get(kNoneClearedText));
    _btnOp->SetInteractable(false);
    _btnEn->SetInteractable(false);
}

void Panel_LastStory::OnBtnStageSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_listMapStageUI.size())) return;
    _listMapStageUI[static_cast<size_t>(slot)].OnBtnSelect(*this);
}

// The old slot's name must turn white before _selectUI changes, and amber comes last, so choosing
// the same slot again still ends in amber.
void Panel_LastStory::SelectStage(size_t slot, const Shared<Table_MapStage>& stage) {
    if (!stage) return;
    if (_selectUI >= 0) _listMapStageUI[static_cast<size_t>(_selectUI)].SetNameColor(Color::White());
    _lblDesc->SetText(stage->StageDesc);
    _lblStageName->SetText(stage->StageName);
    _selectMapStage = stage;
    // True only for the choice OnBtnChapter makes, just after it reset _selectUI. On later presses
    // the toggles are left alone.
    if (_selectUI < 0) _listMapStageUI[slot].SetToggleActive(true);
    _selectUI = static_cast<int>(slot);
    // The chosen stage's name is lit in amber under its ring.
    _listMapStageUI[slot].SetNameColor(kChosenName);
    _btnOp->SetInteractable(HasCutscene(stage->StartCutsceneIndex));
    _btnEn->SetInteractable(HasCutscene(stage->EndCutsceneIndex));
}

// The story scene gets its cutscene, its return scene and its stage through GameManager, so all
// three are set before the scene change is broadcast.
void Panel_LastStory::PlayCutscene(const std::string& cutscene) {
    if (!_selectMapStage) return;
    GameManager& game = *GameManager::Instance();
    game.CutsceneIndex = cutscene;
    game.CutsceneName = std::string(kLodgingScene);
    game.MapStage = _selectMapStage;
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::SceneChange{.sceneName = std::string(kStoryScene), .isHistory = false, .isAsync = false});
}

void Panel_LastStory::OnBtnOpening() {
    // PlayCutscene checks the stage as well, but its argument is read from the stage before that
    // call.
    if (_selectMapStage) PlayCutscene(_selectMapStage->StartCutsceneIndex);
}

void Panel_LastStory::OnBtnEndging() {
    if (_selectMapStage) PlayCutscene(_selectMapStage->EndCutsceneIndex);
}

}  // namespace corvane
