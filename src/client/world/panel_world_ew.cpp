/*
 * Draws the endless-war ladder and the list of a stage's wave rewards. Panel_WorldEW::Start takes
 * the current stage and the clear info from the data store, then fills a reuse grid with one
 * record per stage; the grid's UIWorldEW cells draw those records and pass a press back through
 * the callback the record carries, which opens the sortie screen. Panel_EWReward works the same
 * way with UIEWReward cells, but it must be given its stage and clear info before its Start runs.
 * Records carry the state to draw, because a cell is reused for different rows.
 */
#include "client/world/panel_world_ew.h"

#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/panel_squad_select_ew.h"
#include "client/world/world_ui.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIWorldEW);
REGISTER_COMPONENT(UIEWReward);
REGISTER_COMPONENT(Panel_EWReward);
REGISTER_COMPONENT(Panel_WorldEW);

namespace {

constexpr std::string_view kBackdrop = "3D_worldmap_A1_1";
constexpr std::string_view kFlowTextTemplate = "FlowTextEW";

// The table keeps the stage number as text. Text that is no number gives 0 instead of an error, so
// the cell can still be drawn.
int StageNumber(const Table_MapStageEW& stage) {
    return TryParse<int>(stage.StageIdxString).value_or(0);
}

// A consumable's picture and its name for a touch held on it.
void ShowItem(const Ref<Image>& icon, const Table_ItemConsumable& item) {
    WorldUi::SetSprite(icon, item.ImgName);
    WorldUi::SetTooltip(icon->GetObject(), item.ItemName);
}

}  // namespace

void UIWorldEW::Describe(Binder<UIWorldEW>& b) {
    b.FIELD(_txBoss).FIELD(_txBg).FIELD(_lblStageName).FIELD(_lblStageBattlePower).FIELD(_sprFirstReward);
    b.FIELD(_lblFirstRewardCount).FIELD(_lblLockNeedStage).FIELD(_goState).METHOD(OnBtnSelect);
}

// A record of another type makes the cast return null: the cell then keeps what it last drew, and
// a press on it does nothing.
void UIWorldEW::UpdateData(const ReuseCellRecord& record) {
    _cell = std::dynamic_pointer_cast<ItemCellWorldEWData>(record);
    if (_cell) SetStageEW();
}

void UIWorldEW::SetStageEW() {
    for (const Ref<Object>& state : _goState) state->SetActive(false);
    // The numeric value of the state picks the object to show, so _goState has to follow the order
    // of WolrdEWState. A value without an object leaves them all hidden; a negative one would turn
    // into a huge size_t and fail the same test.
    const auto state = static_cast<size_t>(_cell->state);
    if (state < _goState.size()) _goState[state]->SetActive(true);
    const Table_MapStageEW& stage = *_cell->stageEW;
    WorldUi::SetSprite(_txBoss, stage.BossMonster_Img);
    WorldUi::SetTexture(_txBg, BundleNames::EndlessBackground, stage.StagePreview_Img);
    const int number = StageNumber(stage);
    _lblStageName->SetText(Localization::Format("1032", number));
    _lblStageBattlePower->SetText(Localization::Format("1162", stage.BattlePower));
    // A locked stage names the one before it: stage 5 has 5 in its title and 4 here.
    _lblLockNeedStage->SetText(Localization::Format("1163", number - 1));
    // A reused cell never keeps another stage's first-clear reward.
    _sprFirstReward->GetObject()->SetActive(false);
    _lblFirstRewardCount->SetText("");
    if (stage.Stage_FirstClear_Reward.empty()) return;
    const DataManager& store = WorldUi::Store();
    const Shared<Table_Reward> reward = store.GetTableReward(stage.Stage_FirstClear_Reward);
    // The cell has room for one reward, the first item with the first count. Both lists are tested
    // because front() on an empty vector is undefined.
    if (!reward || reward->ItemIndexString.empty() || reward->ItemCount.empty()) return;
    const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(reward->ItemIndexString.front());
    if (!item) return;
    _lblFirstRewardCount->SetText("x" + std::to_string(reward->ItemCount.front()));
    _sprFirstReward->GetObject()->SetActive(true);
    ShowItem(_sprFirstReward, *item);
}

void UIWorldEW::OnBtnSelect() {
    if (_cell) _cell->callback(_cell->stageEW);
}

// The record is shared and can outlive this cell, so the cell takes out the callback, and with it
// the panel pointer the callback captured.
void UIWorldEW::OnDestroy() {
    if (_cell) _cell->callback = nullptr;
}

void UIEWReward::Describe(Binder<UIEWReward>& b) {
    b.OPTIONAL(_colorClear).OPTIONAL(_colorNotClear).FIELD(_goClear).FIELD(_sprIcon).FIELD(_lblRewardTitle);
    b.FIELD(_lblRewardCount);
}

void UIEWReward::UpdateData(const ReuseCellRecord& record) {
    _cell = std::dynamic_pointer_cast<ItemCellEWRewardData>(record);
    if (_cell) SetRewardInfo();
}

// Sets the tint, the tick and the texts anew for every record, since a reused cell may have shown
// a completed step just before.
void UIEWReward::SetRewardInfo() {
    const Color tint = _cell->isComplete ? _colorClear : _colorNotClear;
    _lblRewardTitle->SetColor(tint);
    _lblRewardCount->SetColor(tint);
    _goClear->SetActive(_cell->isComplete);
    _lblRewardTitle->SetText(_cell->itemTitle);
    _lblRewardCount->SetText("X " + Common::ConvertCommaNumber(_cell->itemCount));
    if (_cell->tableConsumeable) ShowItem(_sprIcon, *_cell->tableConsumeable);
}

void Panel_EWReward::Describe(Binder<Panel_EWReward>& b) {
    b.FIELD(_reGridReward);
}

// Stores the two values and draws nothing. RefreshReward reads them from Start, so a call after
// Start would need a refresh of its own.
void Panel_EWReward::SetEWInfo(Shared<Table_MapStageEW> stage, Shared<EternityStageClearInfoResult> info) {
    _stageEW = std::move(stage);
    _clearInfo = std::move(info);
}

// The grid is initialised before RefreshReward puts records into it.
void Panel_EWReward::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    _reGridReward->InitData();
    RefreshReward();
}

// Takes a zero-based index and shows a wave number counted from 1: index 0 of stage 3 is formatted
// with 3 and 1. A stage number that does not parse gives an empty title.
std::string Panel_EWReward::GetRewardTitleMsg(int index) const {
    const std::optional<int> number = TryParse<int>(_stageEW->StageIdxString);
    return number ? Localization::Format("1030", *number, index + 1) : std::string();
}

void Panel_EWReward::RefreshReward() {
    _reGridReward->ClearItem(false);
    _reGridReward->ActiveInit();
    if (!_stageEW || !_clearInfo) return;
    const DataManager& store = WorldUi::Store();
    const int steps = static_cast<int>(_stageEW->EWWaveLV.size());
    // The last wave counts as progress in this stage while the cleared flag is not 1, or once the
    // whole ladder is done. Otherwise the record tells of a stage already finished, and the
    // current one starts with 0 waves done.
    const int done = store.IsEWStageAllClear() || _clearInfo->IsClear != 1 ? _clearInfo->LastEternityStageWave : 0;
    const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(_stageEW->Reward_Consumable);
    if (!item) return;
    for (int i = 0; i < steps; ++i) {
        auto record = std::make_shared<ItemCellEWRewardData>();
        record->tableConsumeable = item;
        record->itemTitle = GetRewardTitleMsg(i);
        // WaveReward takes the wave number counted from 1, while the loop and the completed test
        // count from 0.
        record->itemCount = static_cast<int32_t>(_stageEW->WaveReward(i + 1));
        record->isComplete = i < done;
        _reGridReward->AddItem(record, false);
    }
    _reGridReward->UpdateAllCellData();
    // Scrolls to the first wave not yet done. With 10 waves and 4 done, records 0 to 3 are ticked
    // and the list opens at index 4, which is wave 5; with all 10 done it opens at the top.
    _reGridReward->SetPostion(done < steps ? done : 0);
}

void Panel_WorldEW::Describe(Binder<Panel_WorldEW>& b) {
    b.FIELD(_reGridStageEW).FIELD(_goFlowText).FIELD(_sprMyEWReward).FIELD(_lblMyEWRewardCount);
    b.FIELD(_lblEWRemainTime).FIELD(_lblEWCurrentArea).FIELD(_goReward).FIELD(_goEmptyReward);
    b.FIELD(_lblEWCurrentReward).FIELD(_sprEWCurrentReward).METHOD(OnBtnRewardView).METHOD(OnBtnBack);
}

// Loads the data first, then the backdrop, then the texts and the grid. SetMapStage and
// SetCurrentEWInfo both dereference _currentStageEW, so they may run only after the null check
// below.
void Panel_WorldEW::Start() {
    Show(true, false, false);
    if (const Ref<Panel> own = GetObject()->Get<Panel>()) own->SetDepth(1);
    AddResources(false);
    DataManager& store = WorldUi::Store();
    _currentStageEW = store.GetTableEndlesswarStageChallengeCurrent();
    store.IsEternityStageNewRecord = false;
    // Without a current stage there is nothing to draw, so the screen closes itself before it
    // touches the backdrop or the grid.
    if (!_currentStageEW) return OnBack();
    _clearInfo = store.EternityStageClearInfoResult();
    // The backdrop's holder is looked up by name and created only when the scene has none, so a
    // holder already there is used again.
    if (!worldBg) worldBg = Object::FindNamed("worldBg");
    if (!worldBg) worldBg = Object::Create("worldBg");
    // Clears the earlier backdrop. The children go from last to first because each leaves the list
    // at once, which would shift the indices of those after it.
    for (int i = worldBg->ChildCount() - 1; i >= 0; --i) worldBg->Child(i)->DestroyNow();
    if (const Ref<Object> map = ResourceManager::LoadInstance(BundleNames::WorldMap, kBackdrop, worldBg, true)) {
        ResourceManager::SetLayer(map, worldBg->Layer());
    }
    _reGridStageEW->InitData();
    SetMapStage();
    SetCurrentEWInfo();
}

void Panel_WorldEW::OnDestroy() {
    Panel_Base::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
}

// Turns the stage number, counted from 1, into a grid index: stage 4 gives 3. A number below 1 or
// one that does not parse gives 0, so the index is never negative.
int Panel_WorldEW::GetCurrentStageIdx() const {
    const int number = TryParse<int>(_currentStageEW->StageIdxString).value_or(0);
    return number < 1 ? 0 : number - 1;
}

// Compares two zero-based places on the ladder. With current 3, index 2 is Complete, 3 is Ing and
// 4 is Lock; once every stage is cleared, index 3 is Complete as well.
WolrdEWState Panel_WorldEW::GetStageState(int current, int index) const {
    if (index < current) return WolrdEWState::Complete;
    if (index == current) return WorldUi::Store().IsEWStageAllClear() ? WolrdEWState::Complete : WolrdEWState::Ing;
    return WolrdEWState::Lock;
}

// Builds the grid anew. The position in the table is compared with an index made from the stage
// number, so the rows have to come in ladder order, numbered from 1 without gaps.
void Panel_WorldEW::SetMapStage() {
    _reGridStageEW->ClearItem(false);
    _reGridStageEW->ActiveInit();
    const int current = GetCurrentStageIdx();
    int index = 0;
    for (const Shared<Table_MapStageEW>& stage : WorldUi::Store().GetTableEWStage()) {
        auto record = std::make_shared<ItemCellWorldEWData>();
        record->stageEW = stage;
        record->state = GetStageState(current, index++);
        // The stage comes in as an argument instead of being captured, so the same lambda serves
        // every record. It captures this panel, which is why it goes through Bind.
        record->callback = Bind([this](Shared<Table_MapStageEW> chosen) { OpenSortie(std::move(chosen)); });
        _reGridStageEW->AddItem(record, false);
    }
    _reGridStageEW->UpdateAllCellData();
    _reGridStageEW->SetPostion(current);
}

void Panel_WorldEW::OpenSortie(Shared<Table_MapStageEW> stage) {
    if (const Ref<Panel_SquadSelectEW> sortie = WorldUi::OpenScreen<Panel_SquadSelectEW>()) {
        sortie->SetTableMapStageEW(std::move(stage));
    }
}

// Fills the texts around the grid. The stock shown is of the current stage's reward item, whereas
// SetMaxClearReward uses the item of the best stage reached, which can be another row.
void Panel_WorldEW::SetCurrentEWInfo() {
    const DataManager& store = WorldUi::Store();
    if (const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(_currentStageEW->Reward_Consumable)) {
        _lblMyEWRewardCount->SetText("x" + std::to_string(store.GetItemConsumableStackCount(item->Key)));
        ShowItem(_sprMyEWReward, *item);
    }
    _lblEWRemainTime->SetText(GetEWRemainTimeMsg());
    _lblEWCurrentArea->SetText(GetMaxClearAreaName());
    // The flow text is created once and its label kept; a later call only sets the text again and
    // adds no second object.
    if (!_lblFlowText) {
        if (const Ref<Object> flow = WorldUi::Open(kFlowTextTemplate, _goFlowText)) {
            _lblFlowText = flow->GetInChildren<Label>();
        }
    }
    if (_lblFlowText) _lblFlowText->SetText(Localization::Get(1178));
    SetMaxClearReward();
}

// Whole days left by the device's clock, the table's dates read as UTC; less than one shows its own text.
std::string Panel_WorldEW::GetEWRemainTimeMsg() const {
    if (!_clearInfo) return {};
    const Shared<Table_EWRewardDay> period = WorldUi::Store().GetTableEWRewardDay(_clearInfo->EternityStageDivisionKey);
    const std::optional<DateTime> end = period ? DateTime::Parse(period->EW_EndDay) : std::nullopt;
    // Missing clear info, a missing period row and an end date that cannot be parsed all end in an
    // empty label.
    if (!end) return {};
    const int days = (*end - Clock::Current().UtcNow()).Days();
    return days != 0 ? std::to_string(days) : Localization::Get(1033);
}

// Names the best result as stage and wave, for example 7 and 3. With no clear info, no matching
// stage row or an unreadable stage number, a fixed text stands in.
std::string Panel_WorldEW::GetMaxClearAreaName() const {
    const Shared<Table_MapStageEW> best =
        _clearInfo ? WorldUi::Store().GetTableEWStage(_clearInfo->LastEternityStageKey) : nullptr;
    const std::optional<int> number = best ? TryParse<int>(best->StageIdxString) : std::nullopt;
    if (!number) return Localization::Get(413);
    return Localization::Format("1156", *number, _clearInfo->LastEternityStageWave);
}

// Hides both objects first and then shows one of them: the empty notice when there is no best
// stage, the reward otherwise.
void Panel_WorldEW::SetMaxClearReward() {
    _goEmptyReward->SetActive(false);
    _goReward->SetActive(false);
    const DataManager& store = WorldUi::Store();
    const Shared<Table_MapStageEW> best =
        _clearInfo ? store.GetTableEWStage(_clearInfo->LastEternityStageKey) : nullptr;
    if (!best) return _goEmptyReward->SetActive(true);
    _goReward->SetActive(true);
    const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(best->Reward_Consumable);
    if (!item) return;
    // The amount belongs to the last wave cleared in the best stage; it is not a sum over the
    // waves.
    _lblEWCurrentReward->SetText("x" + std::to_string(best->WaveReward(_clearInfo->LastEternityStageWave)));
    ShowItem(_sprEWCurrentReward, *item);
}

void Panel_WorldEW::OnBtnRewardView() {
    if (const Ref<Panel_EWReward> rewards = WorldUi::OpenScreen<Panel_EWReward>()) {
        // The reward screen gets the same clear info object as this panel, not a fresh look into
        // the store.
        rewards->SetEWInfo(_currentStageEW, _clearInfo);
    }
}

void Panel_WorldEW::OnBtnBack() {
    ShowScene("Scene_Lobby");
}

}  // namespace corvane
