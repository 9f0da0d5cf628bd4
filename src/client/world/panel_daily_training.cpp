/*
 * Fills the daily training panel and its tab and reward widgets. Start builds the tabs of today's
 * stages; choosing a tab or a level leads to ChangeTabLevel, which writes the texts, keeps the
 * stage key and has RefreshReward rebuild the preview from it. The chosen stage and level live in
 * GameManager, so they outlast the panel, though going back clears the stage. Locks follow the
 * research records in the store, and tapping one offers the way to the lab. OnBtnStart checks the
 * tickets for the stage key before the sortie screen opens.
 */
#include "client/world/panel_daily_training.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/replies.h"
#include "client/world/panel_squad_select.h"
#include "client/world/world_ui.h"
#include "platform/base/text.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIDailyTrainingTab);
REGISTER_COMPONENT(UIDailyBattleReward);
REGISTER_COMPONENT(Panel_DailyTraining);

namespace {

constexpr int kTooFewTickets = 820;
constexpr int kLevelLocked = 558;

// The research that opens each level, and the question its lock asks.
constexpr RESEARCH_RESULT kLevelResearch[] = {RESEARCH_RESULT::DAILY_STAGE, RESEARCH_RESULT::INTERMEDIATE_DAILY,
                                              RESEARCH_RESULT::ADVANCED_DAILY, RESEARCH_RESULT::EXPERT_DAILY};

bool Researched(RESEARCH_RESULT result) {
    return WorldUi::Store().GetResourceSearchInfo(result) != nullptr;
}

}  // namespace

void UIDailyTrainingTab::Describe(Binder<UIDailyTrainingTab>& b) {
    b.FIELD(_toggle).OPTIONAL(_texIcon).FIELD(_lblName).FIELD(_lblWeekDay).METHOD(OnBtnSelect);
}

void UIDailyTrainingTab::SetDailyTabe(Shared<Table_DailyStage> stage, Callback<> select) {
    _tDailyStage = std::move(stage);
    callbackSelect = std::move(select);
    for (const Ref<Label>& label : _lblName) label->SetText(_tDailyStage->Daily_MainName);
    for (const Ref<Label>& label : _lblWeekDay) label->SetText(Common::GetDayString());
}

// Only marks the toggle to begin switched on. The panel runs callbackSelect itself right after, so
// the first stage is filled in without waiting for the toggle to report.
void UIDailyTrainingTab::SetFirst() {
    _toggle->StartsActive = true;
}

// The tabs form a group: the one turned off reports too, and only the one turned on chooses.
void UIDailyTrainingTab::OnBtnSelect() {
    if (_toggle && !_toggle->IsOn()) return;
    callbackSelect();
}

void UIDailyBattleReward::Describe(Binder<UIDailyBattleReward>& b) {
    b.FIELD(_sprIcon).FIELD(_lblCount);
}

// Zero means there is no amount to show and hides the label; a count of 5 shows it with "x 5". The
// label is switched both ways, so a widget can be filled again.
void UIDailyBattleReward::ShowCount(uint32_t count) {
    _lblCount->GetObject()->SetActive(count != 0);
    if (count != 0) _lblCount->SetText("x " + std::to_string(count));
}

void UIDailyBattleReward::SetDailyBattleRewardResource(const std::string& sprite, uint32_t count) {
    WorldUi::SetSprite(_sprIcon, sprite);
    ShowCount(count);
}

void UIDailyBattleReward::SetDailyBattleRewardItem(const ItemRow& item, uint32_t count) {
    WorldUi::SetSprite(_sprIcon, item.ImgName);
    WorldUi::SetTooltip(_sprIcon->GetObject(), item.ItemName);
    ShowCount(count);
}

void UIDailyBattleReward::SetDailyBattleRewardPc(const Table_PC& pc, uint32_t count) {
    WorldUi::SetSprite(_sprIcon, pc.PCInvenIconID);
    WorldUi::SetTooltip(_sprIcon->GetObject(), pc.Name);
    ShowCount(count);
}

void Panel_DailyTraining::Describe(Binder<Panel_DailyTraining>& b) {
    b.FIELD(_tbDailyTab).FIELD(_lblDailyName).FIELD(_lblTicket).FIELD(_tbReward).FIELD(_lblDesc).FIELD(_bg);
    b.FIELD(_Tabs).FIELD(_toogleTabLevel).FIELD(_lblRequirePower).FIELD(_goLevelLock).FIELD(_btnStart);
    b.FIELD(_lblCurTicket);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnStart).METHOD(OnBtnDailyLock).METHOD(OnBtnIntermediateDailyLock);
    b.METHOD(OnBtnAdvancedDailyLock).METHOD(OnBtnExpertDailyLock);
}

// The order matters: the list is sorted before its front is taken as the default, a remembered
// stage is checked before the tabs are compared with it, and ApplyLocks needs the finished list to
// decide on the start button.
void Panel_DailyTraining::Start() {
    AddResources(false);
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    GameManager& game = *GameManager::Instance();
    _listDailyStage = WorldUi::Store().GetTableDailyStage(Common::GetDay());
    std::ranges::stable_sort(_listDailyStage, {}, &Table_DailyStage::DailyMainUiPos);
    // A remembered stage that today does not offer gives way to today's first.
    if (game.MapDailyStage && std::ranges::find(_listDailyStage, game.MapDailyStage) == _listDailyStage.end()) {
        game.MapDailyStage = nullptr;
    }
    for (const Shared<Table_DailyStage>& row : _listDailyStage) {
        const Ref<Object> made = WorldUi::Open(UIDailyTrainingTab::kTemplate, _tbDailyTab->GetObject());
        if (!made) continue;
        const Ref<UIDailyTrainingTab> tab = made->Get<UIDailyTrainingTab>();
        // The callback holds its own copy of row, so it outlives the loop. It stores the stage in
        // GameManager before ChangeTabLevel reads it from there, and it asks for the level when
        // tapped, so switching stages keeps the level last picked.
        tab->SetDailyTabe(row, Bind([this, row] {
                              _tSelectDailyStage = row;
                              GameManager::Instance()->MapDailyStage = row;
                              ChangeTabLevel(GameManager::Instance()->MapDailyStageLevelTab);
                          }));
        // With nothing remembered the first row wins. Its callback fills MapDailyStage at once, so
        // for later rows the first half fails and the second matches only that same stage.
        if ((!game.MapDailyStage && row == _listDailyStage.front()) || row == game.MapDailyStage) {
            tab->SetFirst();
            tab->callbackSelect();
        }
    }
    _tbDailyTab->Reposition();
    ApplyLocks();
    EventManager::StartListening(this, &Panel_DailyTraining::HandlePakcetResearchUpdate);
    EventManager::StartListening(this, &Panel_DailyTraining::HandlePakcetResearchUseItem);
    _lblCurTicket->SetText(Common::ConvertCommaNumber(WorldUi::Store().TrainingTicket));
    // A remembered level outside the range is pulled in: 7 becomes 3 and -1 becomes 0.
    const int level = std::clamp(game.MapDailyStageLevelTab, 0, static_cast<int>(kLevels) - 1);
    for (size_t i = 0; i < _toogleTabLevel.size(); ++i) _toogleTabLevel[i]->StartsActive = static_cast<int>(i) == level;
    // Set directly, so that a report from the starting toggle finds no change in OnBtnClickTab and
    // does not load the level again.
    _eLevelTab = static_cast<TABTYPE>(level);
    // A day without stages has no row for ChangeTabLevel, which would return at once and leave the
    // old texts standing.
    if (_listDailyStage.empty()) return ShowEmpty();
    ChangeTabLevel(level);
}

void Panel_DailyTraining::ShowEmpty() {
    _lblDailyName->SetText("");
    _lblTicket->SetText("");
    _lblDesc->SetText("");
    _lblRequirePower->SetText("");
    _btnStart->SetInteractable(false);
}

void Panel_DailyTraining::ApplyLocks() {
    for (size_t i = 0; i < _goLevelLock.size(); ++i) {
        // A level stays locked until the store has its research. A lock beyond the four entries of
        // kLevelResearch stays on, and the index test must come first to keep the lookup inside
        // the array.
        _goLevelLock[i]->SetActive(i >= std::size(kLevelResearch) || !Researched(kLevelResearch[i]));
    }
    _btnStart->SetInteractable(Researched(RESEARCH_RESULT::DAILY_STAGE) && !_listDailyStage.empty());
}

void Panel_DailyTraining::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_DailyTraining::OnEvent(CVEventSystem::Msg::Base&) {}

// The remembered stage is dropped before the callback runs, so the next visit begins with the
// day's first tab. MapDailyStageLevelTab is left alone, so the level carries over.
void Panel_DailyTraining::OnBack() {
    Panel_Base::OnBack();
    GameManager::Instance()->MapDailyStage = nullptr;
    callbackOnBack();
}

void Panel_DailyTraining::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    GameManager::Instance()->MapDailyStage = nullptr;
    callbackOnBack();
}

// The position of the tab in _Tabs is the level: the third entry gives 2, which is TAB_LEVEL3. A
// null tab or one with an unknown name is ignored.
void Panel_DailyTraining::OnBtnClickTab(const Ref<Object>& tab) {
    if (!tab) return;
    const auto found =
        std::ranges::find_if(_Tabs, [&](const Ref<Object>& mine) { return mine->Name() == tab->Name(); });
    if (found == _Tabs.end()) return;
    const int level = static_cast<int>(found - _Tabs.begin());
    // The level turned off reports as well; only the one turned on is chosen.
    if (static_cast<size_t>(level) < _toogleTabLevel.size() && !_toogleTabLevel[level]->IsOn()) return;
    GameManager::Instance()->MapDailyStageLevelTab = level;
    // Compared before _eLevelTab is overwritten, or the change could not be seen.
    const bool changed = static_cast<TABTYPE>(level) != _eLevelTab;
    _eLevelTab = static_cast<TABTYPE>(level);
    if (changed) ChangeTabLevel(level);
}

// Shows one level of the stage held in GameManager and does nothing when none is held.
// _Daily_StageKey has to be set before RefreshReward, which looks up the stage by it; OnBtnStart
// later uses the same key, so preview and sortie agree.
void Panel_DailyTraining::ChangeTabLevel(int level) {
    const Shared<Table_DailyStage>& row = GameManager::Instance()->MapDailyStage;
    if (!row) return;
    // The tab callbacks pass the stored level as it is, so the range is enforced here too: a
    // stored 9 reads the columns of level 3.
    const DailyLevel columns = row->Levels().at(static_cast<size_t>(std::clamp(level, 0, 3)));
    _lblRequirePower->SetText(columns.RecommendedPower);
    _lblDailyName->SetText(row->Daily_MainName);
    _lblTicket->SetText(std::to_string(columns.TokenCost));
    std::string desc;
    // The table text parts its lines with &n: "Gold&nExp" becomes "- Gold", a blank line, "- Exp"
    // and another blank line.
    for (const std::string& piece : Split(columns.Desc, std::string_view("&n"))) desc += "- " + piece + "\n\n";
    _lblDesc->SetText(desc);
    WorldUi::SetTexture(_bg, BundleNames::Daily, row->DailyMainUiBG);
    _Daily_StageKey = std::string(columns.StageKey);
    RefreshReward();
}

void Panel_DailyTraining::RefreshReward() {
    const Ref<Object> list = _tbReward->GetObject();
    // Counting down keeps the indexes still to come valid while children leave the list.
    for (int i = list->ChildCount() - 1; i >= 0; --i) list->Child(i)->DestroyNow();
    const DataManager& store = WorldUi::Store();
    // An unknown key leaves both the stage and the view null. The old preview is already gone by
    // then, so the list stays empty.
    _tSelectMapStage = store.GetTableChapterStage(_Daily_StageKey);
    const Shared<Table_StageRewardView> view =
        _tSelectMapStage ? store.GetTableStageRewardView(_tSelectMapStage->Key) : nullptr;
    if (!view) return;
    for (const std::string& key : view->Reward_Char) {
        const Ref<Object> made = WorldUi::Open(UIDailyBattleReward::kTemplate, list);
        if (const Shared<Table_PC> pc = store.GetTablePC(key); made && pc) {
            made->Get<UIDailyBattleReward>()->SetDailyBattleRewardPc(*pc, 0);
        }
    }
    for (const std::string& key : view->Reward_Item) {
        const Ref<Object> made = WorldUi::Open(UIDailyBattleReward::kTemplate, list);
        if (!made) continue;
        // The view's item keys do not say which table they belong to, so equipment is tried first
        // and consumables second.
        Shared<ItemRow> item = store.GetTableItemEquip(key);
        if (!item) item = store.GetTableItemConsumable(key);
        if (item) made->Get<UIDailyBattleReward>()->SetDailyBattleRewardItem(*item, 0);
    }
    _tbReward->Reposition();
}

void Panel_DailyTraining::OnBtnStart() {
    GameManager& game = *GameManager::Instance();
    const Shared<Table_MapStage> stage = WorldUi::Store().GetTableChapterStage(_Daily_StageKey);
    // The ticket test comes before anything is stored, so a refusal leaves MapChapter and MapStage
    // as they were.
    if (!Common::IsCheckDailyTicket(stage.get())) {
        ShowMessage(Localization::Get(kTooFewTickets), MessageType::OK);
        return;
    }
    game.MapChapter = WorldUi::Store().GetTableMapChapter(uint8_t{1}, GAME_MODE::DAILY, nullptr);
    game.MapStage = stage;
    const Ref<Panel_SquadSelect> sortie = WorldUi::OpenScreen<Panel_SquadSelect>();
    if (!sortie) return;
    sortie->SetMapStage(game.MapStage);
    KeyListener::Instance()->AddPopupObj(sortie->GetObject());
}

// level indexes kLevelResearch directly, so it must be 0 to 3; the four lock handlers pass fixed
// values. If the research has no row, the question is asked with an empty name.
void Panel_DailyTraining::AskResearch(int level) {
    const RESEARCH_RESULT result = kLevelResearch[level];
    const Shared<Table_Research> research = WorldUi::Store().GetTableResearch(result);
    // Agreeing opens the lab with this research chosen. The callback holds just the enum value and
    // no pointer to the panel, so it does not need the panel to be open still when the answer
    // comes.
    ShowMessageBox(
        Localization::Format(std::to_string(kLevelLocked), research ? research->Research_Name : std::string()), "",
        Localization::Get(512), MessageType::YESNO, Bind([result] {
            if (const Ref<Panel_ResearchLab> lab = WorldUi::OpenScreen<Panel_ResearchLab>())
                lab->SetResearchDefault(result);
        }),
        nullptr);
}

void Panel_DailyTraining::OnBtnDailyLock() {
    AskResearch(0);
}

void Panel_DailyTraining::OnBtnIntermediateDailyLock() {
    AskResearch(1);
}

void Panel_DailyTraining::OnBtnAdvancedDailyLock() {
    AskResearch(2);
}

void Panel_DailyTraining::OnBtnExpertDailyLock() {
    AskResearch(3);
}

// The wait display is ended first, so a failed reply ends it too. After that the store is asked,
// not the reply, so the new research record has to be there before this handler runs.
void Panel_DailyTraining::HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0 || !Researched(RESEARCH_RESULT::DAILY_STAGE)) return;
    if (!_goLevelLock.empty()) _goLevelLock.front()->SetActive(false);
    _btnStart->SetInteractable(!_listDailyStage.empty());
}

void Panel_DailyTraining::HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0 || !Researched(RESEARCH_RESULT::DAILY_STAGE)) return;
    if (!_goLevelLock.empty()) _goLevelLock.front()->SetActive(false);
    _btnStart->SetInteractable(!_listDailyStage.empty());
}

}  // namespace corvane
