/*
 * Runs the world map: the chapter areas with their locks, the animated chart behind them, the
 * details of the selected stage and the exploration marks. OnCreate joins the bound widget lists
 * into one AreaState per area; Start then wires the buttons, works out the chapter to show, opens
 * the chapter panel and loads the chart. From there the screen reacts to events: UIChaterInfo
 * selects a stage, and exploration replies redraw the marks. The selected stage is shared through
 * GameManager, from which OnBtnEnter hands it to the sortie screen.
 */
#include "client/world/panel_world.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_tutorial.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/replies.h"
#include "client/world/panel_chapter.h"
#include "client/world/panel_squad_select.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_World);

namespace {

using eType = CVEventSystem::eType;

// The highest index with a trigger of its own; PlayAniamtion uses the default trigger for larger
// ones.
constexpr uint8_t kLastStageIndex = 22;
constexpr std::string_view kDefaultTrigger = "S_Default";
constexpr std::string_view kFlowText = "FlowText";
constexpr int kEnemyPowerUnknown = 36;
constexpr int kChapterNeedsStage = 189;

// Read from GameManager on each call, so it follows a change of mode.
GAME_MODE Mode() {
    return static_cast<GAME_MODE>(GameManager::Instance()->GameMode);
}

}  // namespace

// Puts the area in its closed look without touching the lock object. Start must call this before
// SetunLock, or an open chapter would turn grey again.
void AreaState::Init() {
    _lblAreaName->SetColor(Color::Grey());
    if (_goDiscovery) _goDiscovery->SetActive(false);
}

void AreaState::SetunLock() {
    _lblAreaName->SetColor(Color::White());
    _goLock->SetActive(false);
}

void AreaState::Hide() {
    _sprBg->GetObject()->SetActive(false);
}

void Panel_World::Describe(Binder<Panel_World>& b) {
    b.FIELD(_areaBg).FIELD(_areaName).OPTIONAL(_areaDiscovery).FIELD(_areaLock).OPTIONAL(_Toggles);
    b.FIELD(_sprRank).FIELD(_lblAttack).FIELD(_lblStageIndex).FIELD(_lblStageTitle).FIELD(_goExpOn).FIELD(_goExpOff);
    b.FIELD(_goSpeaker).FIELD(_goExploration).FIELD(_goExplorationComplete);
    b.FIELD(_sprStageReward).FIELD(_goStateDetailInfo).FIELD(_lblWinCondition).FIELD(_lblLostCondition);
    b.OPTIONAL(_lblMissionClearCondition).OPTIONAL(_goMissionClearText).OPTIONAL(_sprStageRewardDetailPc);
    b.OPTIONAL(_sprStageRewardDetailItem).FIELD(_spr4StarReward).FIELD(_sprClearReward).FIELD(_lbl4StartCashCount);
    b.FIELD(_goIsClearRewardCheck).FIELD(_goIs4StarRewardCheck);
    b.METHOD(OnBtnArea).METHOD(OnBtnLock).METHOD(OnBtnEnter).METHOD(OnBtnResourceView).METHOD(OnBtnBack);
    b.METHOD(OnBtnShowDetailInfo).METHOD(OnBtnHideDetailInfo);
}

void Panel_World::OnCreate() {
    AddResources(false);
    // The background list decides how many areas there are. Names and locks must be at least as
    // many, because at() throws on a missing entry, while a missing discovery mark becomes null
    // and is tested in Init.
    for (size_t i = 0; i < _areaBg.size(); ++i) {
        _AreaState.push_back(
            {_areaBg[i], _areaName.at(i), i < _areaDiscovery.size() ? _areaDiscovery[i] : nullptr, _areaLock.at(i)});
    }
}

Panel_World& Panel_World::SetTabType(TABTYPE tab) {
    _tabType = tab;
    // The one toggle whose position equals the tab starts active; a tab beyond the list leaves
    // them all inactive.
    for (size_t i = 0; i < _Toggles.size(); ++i) _Toggles[i]->StartsActive = i == static_cast<size_t>(tab);
    return *this;
}

void Panel_World::Start() {
    Show(true, false, false);
    if (const Ref<Panel> own = GetObject()->Get<Panel>()) own->SetDepth(1);
    CVEventSystem::Handler::RegListner(this, eType::UIChaterInfo);
    GameManager& game = *GameManager::Instance();
    const DataManager& store = WorldUi::Store();
    for (size_t i = 0; i < _AreaState.size(); ++i) {
        _AreaState[i].Init();
        // Areas are counted from 0 but chapters from 1, so the first area sends chapter 1 to
        // OnBtnArea and OnBtnLock.
        const int number = static_cast<int>(i) + 1;
        // An area button that already has a click action keeps it, so the handler is not added on
        // top. The lock button has no such test.
        if (const Ref<Button> button = _AreaState[i]._sprBg->GetObject()->Get<Button>();
            button && button->Click.IsEmpty()) {
            Common::AddonClickEvent(*this, *button, "OnBtnArea", Common::MakeParameter(number));
        }
        if (const Ref<Button> lock = _AreaState[i]._goLock->Get<Button>()) {
            Common::AddonClickEvent(*this, *lock, "OnBtnLock", Common::MakeParameter(number));
        }
    }
    const Records<Table_MapChapter> chapters = store.GetTableMapChapter(Mode(), game.MapEventChapter);
    // Event maps may have fewer chapters than the screen has areas: with three chapters and eight
    // areas, areas 3 to 7 are hidden.
    if (Mode() == GAME_MODE::EVENT) {
        for (size_t i = chapters.size(); i < _AreaState.size(); ++i) _AreaState[i].Hide();
    }
    // The furthest chapter that the successor of a cleared stage reaches.
    Shared<Table_MapChapter> current = chapters.empty() ? nullptr : chapters.front();
    uint8_t number = 1;
    // Because the comparison below is strict, the first chapter found with a given number is kept.
    // If cleared stages lead to chapters 3 and then 2, best goes from 1 to 3 and the second is
    // passed over.
    uint8_t best = 1;
    for (const Shared<ClientStageClearInfo>& clear : store.GetStageClearInfo()) {
        const Shared<Table_MapStage> stage = store.GetTableChapterStage(clear->StageKeyString);
        // A stage without a successor opens nothing further, and stages from other modes must not
        // move this map's progress.
        if (!stage || stage->NextStageIndex.empty() || stage->GameModeType != static_cast<int>(Mode())) continue;
        // With an event chapter set, only clears inside that chapter count.
        if (game.MapEventChapter && game.MapEventChapter->Key != stage->ChapterIndex) continue;
        const Shared<Table_MapStage> next = store.GetTableChapterStage(stage->NextStageIndex);
        const Shared<Table_MapChapter> nextChapter = next ? store.GetTableMapChapter(next->ChapterIndex) : nullptr;
        if (!nextChapter) continue;
        if (Common::GetMapChapter(*nextChapter) > best) {
            current = nextChapter;
            best = Common::GetMapChapter(*nextChapter);
        }
    }
    // With no chapters at all, current is null and number stays 1.
    if (current) number = Common::GetMapChapter(*current);
    for (size_t j = 0; j < chapters.size() && j < _AreaState.size(); ++j) {
        _AreaState[j]._lblAreaName->SetText(chapters[j]->ChapterName);
        const Shared<Table_MapStage> required = store.GetTableStageRequireOpenChapter(chapters[j]);
        // A chapter that requires no stage is open from the start; otherwise a clear record for
        // the required stage opens it.
        if (!required || store.GetStageClearInfo(std::string_view(required->Key))) _AreaState[j].SetunLock();
    }
    _panel_chapter = WorldUi::OpenScreen<Panel_Chapter>();
    // A stage still held in GameManager overrides the furthest chapter, so the map opens at the
    // chapter of that stage.
    if (game.MapStage) {
        number = Common::GetChapterIndexfromStage(*game.MapStage);
        current = game.MapChapter ? game.MapChapter : current;
    }
    // Tabs count from 0 and chapters from 1: chapter 1 gives tab 0, and high chapters all share
    // TAB_CHAPTERMAX.
    SetTabType(static_cast<TABTYPE>(std::min<int>(number - 1, static_cast<int>(TABTYPE::TAB_CHAPTERMAX))));
    if (_panel_chapter) _panel_chapter->SetChapterNumber(current);
    Init();
    ExplorationState();
    EventManager::StartListening(this, &Panel_World::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Panel_World::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Panel_World::HandlePakcetExplorationCancel);
    SquadTutorial::Start(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
    // The order of these calls matters. Loading the chart finds the animator and InitAnimNameList
    // fills the trigger names; PlayAniamtion does nothing without the first and falls back to the
    // default trigger without the second.
    ShowChapterBackground(number, Mode() == GAME_MODE::EVENT);
    InitAnimNameList();
    PlayAniamtion(number);
    _goStateDetailInfo->SetActive(false);
}

void Panel_World::OnDestroy() {
    Panel_Base::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
    // The flag lives in GameManager and would otherwise outlast this screen.
    GameManager::Instance()->IsWorldExplorationView = false;
}

void Panel_World::ShowChapterBackground(uint8_t chapterNumber, bool eventMap) {
    // An existing worldBg object is reused before a new one is created, so charts are loaded under
    // a single holder.
    if (!worldBg) worldBg = Object::FindNamed("worldBg");
    if (!worldBg) worldBg = Object::Create("worldBg");
    // Children are removed from the last to the first, so that the indexes still to be visited do
    // not shift.
    for (int i = worldBg->ChildCount() - 1; i >= 0; --i) worldBg->Child(i)->DestroyNow();
    // Chapter 3 gives 3D_worldmap_A3_1 on the normal map and 3D_worldmap_E3_1 on an event map.
    const std::string name = Format("3D_worldmap_{0}{1}_1", eventMap ? "E" : "A", chapterNumber);
    const Ref<Object> map = ResourceManager::LoadInstance(BundleNames::WorldMap, name, worldBg, true);
    // Only the camera behind the map's interface draws the chart.
    if (map) ResourceManager::SetLayer(map, worldBg->Layer());
    // The former animator went away with the old chart, so it is replaced even when loading fails.
    // Null is allowed: the animation methods test for it.
    _animator = map ? map->GetInChildren<Animator>(Search::All) : nullptr;
}

// Clears what belongs to one stage. OnEvent calls it before filling in the new stage, or stars
// from the previous one would stay lit.
void Panel_World::Init() {
    _lblAttack->SetText(Localization::Get(kEnemyPowerUnknown));
    for (const Ref<Image>& star : _sprRank) star->GetObject()->SetActive(false);
    SetStageRewardState();
}

void Panel_World::ExplorationState() {
    for (const Ref<Object>& mark : _goExploration) mark->SetActive(false);
    for (const Ref<Object>& mark : _goExplorationComplete) mark->SetActive(false);
    const uint64_t now = WorldUi::Now();
    const Records<ExplorationInfo>& explorations = WorldUi::Store().GetExplorationInfo();
    for (size_t i = 0; i < explorations.size() && i < _goExploration.size(); ++i) {
        // An exploration counts as complete with Status 1 or once its end time is reached, so an
        // end time equal to now is already complete. The plain mark is lit in both cases, and the
        // complete mark is added to it.
        if (explorations[i]->Status == 1 || explorations[i]->EndTime <= now)
            _goExplorationComplete.at(i)->SetActive(true);
        _goExploration[i]->SetActive(true);
    }
}

void Panel_World::InitAnimNameList() {
    _animNameList[0] = std::string(kDefaultTrigger);
    // Indexes are padded to two digits, so 7 gives S_07 and 22 gives S_22.
    for (uint8_t i = 1; i <= kLastStageIndex; ++i) _animNameList[i] = Format("S_{0:00}", i);
}

// An empty result means the index has no trigger; PlayAniamtion relies on this to choose the
// default.
std::string Panel_World::GetAnimName(uint8_t index) const {
    const auto found = _animNameList.find(index);
    return found == _animNameList.end() ? std::string() : found->second;
}

bool Panel_World::IsCurrentPlay(uint8_t index) const {
    // The state is compared with the trigger name, so the chart's animator must name its states
    // like its triggers.
    return _animator && _animator->CurrentState() == GetAnimName(index);
}

// Does nothing when the wanted animation already plays, so a repeated tap does not restart it.
// Index 40, for example, has no name and leads to S_Default, unless that is already playing.
void Panel_World::PlayAniamtion(uint8_t index) {
    if (!_animator || IsCurrentPlay(index)) return;
    std::string trigger = GetAnimName(index);
    if (trigger.empty()) {
        if (_animator->CurrentState() == kDefaultTrigger) return;
        trigger = kDefaultTrigger;
    }
    SetTrigger(trigger, false);
}

// The second argument has no effect.
void Panel_World::SetTrigger(const std::string& trigger, bool /*reset*/) {
    if (_animator) _animator->SetTrigger(trigger);
}

void Panel_World::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != eType::UIChaterInfo) return;
    // The type test above is what makes this cast valid.
    const Shared<ChapterInfo>& cell = static_cast<const CVEventSystem::Msg::UIChaterInfo&>(msg).chapterInfo;
    if (!cell) return;
    const DataManager& store = WorldUi::Store();
    const Shared<ClientStageClearInfo> clear = store.GetStageClearInfo(std::string_view(cell->_StageIndex));
    GameManager& game = *GameManager::Instance();
    game.MapStage = store.GetTableChapterStage(cell->_StageIndex);
    // The old details are cleared before the null test, so an unknown stage index leaves an empty
    // display and no selected stage.
    Init();
    if (!game.MapStage) return;
    const Table_MapStage& stage = *game.MapStage;
    if (clear) {
        // Stars show how many missions succeeded, not which ones: with the first and third won,
        // the first two stars light up.
        const auto won = std::ranges::count_if(
            clear->MissionInfoList, [](const Shared<MissionInfo>& mission) { return mission->SuccessYN == 1; });
        for (size_t i = 0; i < _sprRank.size() && static_cast<long>(i) < won; ++i)
            _sprRank[i]->GetObject()->SetActive(true);
    }
    _lblAttack->SetText(std::to_string(stage.BattlePower));
    _lblStageIndex->SetText("Stage." + stage.StageIdxString);
    _lblStageTitle->SetText(stage.StageName);
    // The text object is opened once and reused; if opening fails, the next stage event tries
    // again.
    if (!_lblSpeaker) {
        if (const Ref<Object> flow = WorldUi::Open(kFlowText, _goSpeaker)) _lblSpeaker = flow->GetInChildren<Label>();
    }
    if (_lblSpeaker) _lblSpeaker->SetText(stage.StageDesc);
    // The position is limited before it is narrowed to eight bits: 300 becomes 255, which has no
    // trigger and plays the default, instead of wrapping to 44. Negative values become 0, the
    // default trigger.
    PlayAniamtion(static_cast<uint8_t>(std::clamp(stage.Stage_Pos, 0, 255)));
    // An open detail view still shows the previous stage, so it is filled again.
    if (_goStateDetailInfo->IsActiveSelf()) OnBtnShowDetailInfo();
}

void Panel_World::OnBtnArea(int chapterNumber) {
    GameManager& game = *GameManager::Instance();
    const DataManager& store = WorldUi::Store();
    const auto number = static_cast<uint8_t>(chapterNumber);
    Shared<Table_MapChapter> chapter = store.GetTableMapChapter(number, Mode(), nullptr);
    // During an event the event's own chapter replaces the one looked up by number.
    if (game.MapEventChapter) chapter = store.GetTableMapChapter(game.MapEventChapter->Chapter_Key);
    // The chart has to be loaded before PlayAniamtion, because a new chart brings its own
    // animator.
    if (chapter != game.MapChapter) ShowChapterBackground(number, game.MapEventChapter != nullptr);
    PlayAniamtion(number);
    // The selected stage belonged to the chapter being left, so it is dropped along with its
    // details; the next stage event sets a new one.
    game.MapStage = nullptr;
    if (_panel_chapter) _panel_chapter->RefreshChapter(number);
    _goStateDetailInfo->SetActive(false);
}

void Panel_World::OnBtnLock(int chapterNumber) {
    const GameManager& game = *GameManager::Instance();
    const DataManager& store = WorldUi::Store();
    const Shared<Table_MapChapter> chapter =
        store.GetTableMapChapter(static_cast<uint8_t>(chapterNumber), Mode(), game.MapEventChapter);
    if (!chapter) return NoFunc();
    // A chapter that requires no stage gets no message.
    if (const Shared<Table_MapStage> required = store.GetTableStageRequireOpenChapter(chapter)) {
        ShowMessage(Localization::Format(std::to_string(kChapterNeedsStage), required->StageName), MessageType::OK);
    }
}

void Panel_World::OnBtnEnter() {
    const Ref<Panel_SquadSelect> sortie = WorldUi::OpenScreen<Panel_SquadSelect>();
    if (!sortie) return;
    // OnEvent put this stage into GameManager when the player selected it.
    sortie->SetMapStage(GameManager::Instance()->MapStage);
    KeyListener::Instance()->AddPopupObj(sortie->GetObject());
}

void Panel_World::OnBtnResourceView() {
    SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
    // The state is read before either mark changes, and the two marks are set to opposite values,
    // so exactly one is active even if they began alike.
    const bool wasOn = _goExpOn->IsActiveSelf();
    _goExpOff->SetActive(wasOn);
    _goExpOn->SetActive(!wasOn);
    GameManager::Instance()->IsWorldExplorationView = _goExpOn->IsActiveSelf();
    // Switching the view off makes _goExpOff active, so listeners receive hide as true.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::UIShowExploration{.hide = _goExpOff->IsActiveSelf()});
    _goStateDetailInfo->SetActive(false);
}

void Panel_World::OnBtnBack() {
    ShowScene("Scene_Lobby");
}

void Panel_World::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply) {
    // The marks are rebuilt from the store and not from the reply. On an error they stay as they
    // are, and the two handlers below work the same way.
    if (reply.result->ErrorCode == 0) ExplorationState();
}

void Panel_World::HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply) {
    if (reply.result->ErrorCode == 0) ExplorationState();
}

void Panel_World::HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply) {
    if (reply.result->ErrorCode == 0) ExplorationState();
}

}  // namespace corvane
