/*
 * Runs the squad choice of the sortie screen: a row of cells for the squads going into battle
 * above a grid of the player's squads. Start settles the stage, then builds the cells and rows,
 * whose callbacks lead back into this class. Choosing a row passes a chain of refusals before its
 * squad fills a cell, and a choice or removal sums the cost again. Cells and rows hold the same
 * squad records, and removal and rebuilding match them by record pointer. The cells are the only
 * store of the choice: ChosenSquadNumbers reads them when the enter button is pressed and again
 * when the battle login succeeds.
 */
#include "client/world/panel_squad_select.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/research_records.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/replies.h"
#include "client/world/panel_support_squad_setting.h"
#include "client/world/stage_preview.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_SquadSelect);

namespace {

constexpr int kSquadRows = 8;  // Const::MAX_SQUAD_LIST
constexpr std::string_view kCellTemplate = "UISquadSelect";
constexpr std::string_view kRowTemplate = "UISquadSelectSlot";
constexpr int kUnitRecoveryTab = 4;  // Panel_Workbench TAB_UNITRECOVERY
constexpr std::string_view kWorkbenchPanel = "Panel_Workbench";

// The refusals of a squad choice, by their text.
enum Refusal : int {
    kEmptySquad = 34,
    kDoubleMember = 102,
    kAlreadyChosen = 1179,
    kExploring = 279,
    kBeingRepaired = 280,
    kNeedsRepair = 281,
};

// The scene's controller, found when nothing has asked for it yet: a refusal that shows no box looks like a dead tap.
void SceneMessage(int text, MessageType type, Callback<> yes, int yesCaption = 0) {
    if (const Ref<SceneBase> scene = SceneBase::Instance()) {
        scene->ShowMessage(Localization::Get(text), yesCaption ? Localization::Get(yesCaption) : std::string(), type,
                           std::move(yes), nullptr, true);
    }
}

}  // namespace

// The header's kRepeatEnterCall spells OnBtnBattleEnter as text, so renaming that method means
// changing the constant along with this list.
void Panel_SquadSelect::Describe(Binder<Panel_SquadSelect>& b) {
    b.OPTIONAL(_panel).FIELD(_topTable).FIELD(_lblRequireResourceMetal).FIELD(_lblRequireResourceNutrient);
    b.FIELD(_lblRequireResourcePower).FIELD(_goRequireWrapper).FIELD(_friendSquad).FIELD(_lblReserarch);
    b.FIELD(_btnResearchTootip).FIELD(_toggleRepeatAutoBattle).FIELD(_toggleAutoBattle).FIELD(_grid);
    b.FIELD(_lblStageNumber).FIELD(_lblStageName).OPTIONAL(_lblMissionClearCondition).OPTIONAL(_goMissionClearText);
    b.OPTIONAL(_sprStageRewardDetailPc).OPTIONAL(_sprStageRewardDetailItem).FIELD(_widgetAuto).FIELD(_widgetRepeatAuto);
    b.FIELD(_goRepeat);
    b.METHOD(OnBtnEdit).METHOD(OnBtnBattleEnter).METHOD(OnBtnAutoBattle).METHOD(OnBtnRepeatAutoBattle);
    b.METHOD(OnBtnSquadCostTooltip).METHOD(EventPanelRefresh);
}

void Panel_SquadSelect::SetMapStage(Shared<Table_MapStage> stage) {
    _mapStage = std::move(stage);
    // Also clears an endless-war stage left from before, so that this battle never logs in as one.
    GameManager::Instance()->MapStageEW = nullptr;
    // A daily stage is paid for with a ticket, which OnBtnBattleEnter checks in place of the
    // resources, so the cost block is hidden. Nothing here shows it again if a stage of another
    // mode is set later.
    if (_mapStage && _mapStage->GameModeType == static_cast<int>(GAME_MODE::DAILY)) _goRequireWrapper->SetActive(false);
}

void Panel_SquadSelect::OnCreate() {
    // Nothing is spent before a squad is chosen: a sortie that opens with none (the Spire's) shows the cost as 0.
    for (const Ref<Label>& label : {_lblRequireResourceMetal, _lblRequireResourceNutrient, _lblRequireResourcePower}) {
        label->SetText("0");
    }
    // The reply naming a battle server comes through the web listener, the login and stage results
    // through the battle one. These handlers do nothing unless an entry is under way, so a late or
    // foreign reply leaves the screen alone.
    EventManager::StartListening(this, &Panel_SquadSelect::HandlePakcetBattleServer);
    EventManager::BattleStartListening(this, &Panel_SquadSelect::HandlePakcetLoginSuccess);
    EventManager::BattleStartListening(this, &Panel_SquadSelect::HandlePakcetStageFail);
    EventManager::BattleStartListening(this, &Panel_SquadSelect::HandlePakcetLoginFail);
    EventManager::BattleStartListening(this, &Panel_SquadSelect::HandlePakcetVersionFail);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::BattleRepeatAutoOff);
}

void Panel_SquadSelect::Start() {
    // Reopened after a battle, the screen takes the stage it was opened for from the app state.
    if (!_mapStage) SetMapStage(GameManager::Instance()->MapStage);
    // The rest of Start reads _mapStage without a check, so with no stage set beforehand and none
    // in the app state the screen goes back before building anything.
    if (!_mapStage) return OnBack();
    const DataManager& store = WorldUi::Store();
    if (store.GetResourceSearchInfo(RESEARCH_RESULT::AUTO_BATTLE)) {
        _widgetAuto->Alpha = 1;
        _widgetRepeatAuto->Alpha = 1;
    }
    if (_mapStage->GameModeType == static_cast<int>(GAME_MODE::PCSTORY)) {
        _goRepeat->SetActive(false);
        // The option is global and OnBtnBattleEnter reads it, so hiding the control alone would
        // leave a repeat that was switched on for an earlier stage in force here.
        GameOption::BattleRepeatAuto = false;
    }
    _lblReserarch->GetObject()->SetActive(false);
    if (_mapStage->FriendSquadAllowed == 0) {
        _friendSquad->GetObject()->SetActive(true);
        _friendSquad->SetUnLock();
        _friendSquad->SetFriendSquadInfo(nullptr);
        _friendSquad->CallBackSelect([this] {
            // The opened panel is kept in _supportSetting because OnFriendChosen has to close it
            // once a friend's squad has been picked.
            _supportSetting = WorldUi::Open(Panel_SupportSquadSetting::kTemplate, GetObject());
            if (const Ref<Panel_SupportSquadSetting> setting =
                    _supportSetting ? _supportSetting->Get<Panel_SupportSquadSetting>() : nullptr) {
                setting->SetFriend(Bind([this](Shared<FriendInfo> chosen) { OnFriendChosen(std::move(chosen)); }));
            }
            return true;
        });
        _friendSquad->CallBackRemove([this] { _friendSquad->SetFriendSquadInfo(nullptr); });
    } else {
        _friendSquad->GetObject()->SetActive(false);
    }
    Show(true, false, true);
    BackGroundClose();
    MakeTopCells(_mapStage->NumberOfSquad);
    MakeSquadRows("855");
    // The app state's stage goes before the one this screen was given, as in
    // ShowMissionsAndRewards, so the title, missions and rewards describe the same stage.
    const Shared<Table_MapStage>& stage =
        GameManager::Instance()->MapStage ? GameManager::Instance()->MapStage : _mapStage;
    _lblStageNumber->SetText(stage->StageIdxString);
    _lblStageName->SetText(stage->StageName);
    ShowMissionsAndRewards();
    StartOptions();
}

void Panel_SquadSelect::OnDestroy() {
    Panel_Base::OnDestroy();
    _topUIList.clear();
    _botUISlotList.clear();
    // Both registrations made in OnCreate were given this panel's pointer, so they must be
    // withdrawn here or a later reply or event would reach a destroyed object.
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

// Positions count from 1, so a count of 3 numbers the cells 1, 2 and 3. A cell whose template
// fails to open is skipped, which makes _topUIList shorter than count. With a count of zero the
// list stays empty and OnSquadRowSelect refuses every squad.
void Panel_SquadSelect::MakeTopCells(int count) {
    for (int i = 1; i <= count; ++i) {
        const Ref<Object> made = WorldUi::Open(kCellTemplate, _topTable->GetObject());
        if (!made) continue;
        const Ref<UISquadSelect> cell = made->Get<UISquadSelect>();
        cell->SetSquadUIPos(UISquadSelect::SQUADPOS::SQUADIN);
        cell->SetSquadInfo(nullptr, nullptr, i);
        cell->CallBackRemove([this, cell] { OnTopCellRemove(cell); });
        _topUIList.push_back(cell);
    }
    _topTable->Reposition();
}

void Panel_SquadSelect::MakeSquadRows(std::string lockTitle) {
    const Records<SquadInfo> squads = Common::GetSquadListForSquadSelect();
    for (int r = 0; r < kSquadRows; ++r) {
        const Ref<Object> made = WorldUi::Open(kRowTemplate, _grid->GetObject());
        if (!made) continue;
        const Ref<UISquadSelectSlot> row = made->Get<UISquadSelectSlot>();
        // All eight rows are made whatever the number of squads. With three squads, rows 0 to 2
        // get a record and rows 3 to 7 get null, while their squad numbers still run from 1 to 8.
        row->SetSquadInfo(static_cast<size_t>(r) < squads.size() ? squads[static_cast<size_t>(r)] : nullptr);
        row->SetSquadIndex(r + 1);
        row->CallBackSelect([this, row] { return OnSquadRowSelect(row); });
        row->CallBackRemove([this, row] { OnSquadRowRemove(row); });
        row->SetcallbackEdit([this, row] { OnSquadRowEdit(row); });
        // The title is copied into each callback, since the row may call it long after this method
        // has returned.
        row->SetcallbackLock([this, lockTitle] { OnSquadRowLock(lockTitle); });
        _botUISlotList.push_back(row);
    }
    _grid->Reposition();
}

void Panel_SquadSelect::ShowMissionsAndRewards() {
    // One of the two stages must be set, because the result is dereferenced below. Start ensures
    // this by leaving early when _mapStage is null.
    const Shared<Table_MapStage>& stage =
        GameManager::Instance()->MapStage ? GameManager::Instance()->MapStage : _mapStage;
    StagePreview::ShowMissions(*stage, _lblMissionClearCondition, _goMissionClearText);
    StagePreview::ShowRewards(stage->Key, _sprStageRewardDetailPc, _sprStageRewardDetailItem);
}

void Panel_SquadSelect::OnFriendChosen(Shared<FriendInfo> friendInfo) {
    _friendSquad->SetFriendSquadInfo(std::move(friendInfo));
    if (_supportSetting) {
        if (const Ref<Panel_Base> setting = _supportSetting->Get<Panel_Base>()) setting->OnBack();
    }
}

// Returns true only when the squad has gone into a cell; a refusal leaves the cells and the cost
// as they were. The order decides which message is seen when several apply: a squad both in need
// of repair and under repair gets the repair offer. An empty, exploring, damaged or repairing
// squad also ends repeat-auto, while a double member or a squad already chosen does not.
bool Panel_SquadSelect::OnSquadRowSelect(const Ref<UISquadSelectSlot>& row) {
    const Shared<SquadInfo>& squad = row->GetSquadInfo();
    if (!squad) return false;
    if (Common::GetSquadPersonCount(*squad) == 0) {
        ShowMessage(Localization::Get(kEmptySquad), MessageType::OK);
        RepeatAutoOff();
        return false;
    }
    if (row->IsFinding()) {
        SceneMessage(kExploring, MessageType::OK, nullptr);
        RepeatAutoOff();
        return false;
    }
    if (Common::IsNeedRecovery(*squad)) {
        RepeatAutoOff();
        // The index is copied because squad is a local name that is gone by the time the player
        // answers. It becomes the current squad only on a yes, just before the workbench opens.
        SceneMessage(kNeedsRepair, MessageType::YESNO, Bind([this, index = squad->SquadIndex] {
                         GameManager::Instance()->CurrentSquadIndex = index;
                         OpenWorkbenchRepair();
                     }),
                     303);
        return false;
    }
    if (Common::IsRecoveryIng(*squad)) {
        RepeatAutoOff();
        SceneMessage(kBeingRepaired, MessageType::OK, Bind([this, index = squad->SquadIndex] {
                         GameManager::Instance()->CurrentSquadIndex = index;
                         OpenWorkbenchRepair();
                     }));
        return false;
    }
    if (Common::IsCheckSquadDoubleMember(*squad)) {
        ShowMessage(Localization::Get(kDoubleMember), MessageType::OK);
        return false;
    }
    // Without this check one squad could fill two cells, and its number would be sent twice in the
    // stage entry.
    if (std::ranges::any_of(_topUIList, [&](const Ref<UISquadSelect>& cell) {
            return cell->GetSquadInfo() && cell->GetSquadInfo()->SquadIndex == squad->SquadIndex;
        })) {
        ShowMessage(Localization::Get(kAlreadyChosen), MessageType::OK);
        return false;
    }
    GameManager::Instance()->CurrentSquadIndex = squad->SquadIndex;
    // With no cells, the front() below would have nothing to refer to.
    if (_topUIList.empty()) return false;
    const auto free =
        std::ranges::find_if(_topUIList, [](const Ref<UISquadSelect>& cell) { return !cell->GetSquadInfo(); });
    // The first empty cell is taken, and when none is left the first cell is overwritten. With
    // squads 1 and 3 in two cells, choosing 5 gives 5 and 3.
    const Ref<UISquadSelect>& cell = free != _topUIList.end() ? *free : _topUIList.front();
    cell->SetSquadInfoSlot(row, squad, 0);
    if (const Shared<ClientPcInfo> leader = Common::GetLeaderPcInfo(*squad)) {
        const Shared<Table_CharSkin>& skin = leader->CurrentSkin();
        GameSoundManager::Instance()->PlayVoice(leader->Index, skin ? skin->PC2DModelID : std::string(),
                                                GlobalDefines::VOICETYPE::SALLY);
    }
    // Must follow the filling of the cell, since the sum is read from the cells. The call is
    // virtual, so a derived screen counts its cost its own way.
    CalcRequireResource();
    return true;
}

void Panel_SquadSelect::OnSquadRowRemove(const Ref<UISquadSelectSlot>& row) {
    for (const Ref<UISquadSelect>& cell : _topUIList) {
        // The null test matters: a row without a squad would otherwise equal each empty cell, null
        // against null.
        if (cell->GetSquadInfo() && cell->GetSquadInfo() == row->GetSquadInfo())
            cell->SetSquadInfo(nullptr, nullptr, 0);
    }
    CalcRequireResource();
}

// The cell is not cleared here. The row holding the same record is told to drop its selection, and
// the cells are emptied in OnSquadRowRemove, the removal callback given to that row. The early
// return keeps an empty cell from matching the first row that has no squad.
void Panel_SquadSelect::OnTopCellRemove(const Ref<UISquadSelect>& cell) {
    if (!cell->GetSquadInfo()) return;
    for (const Ref<UISquadSelectSlot>& row : _botUISlotList) {
        if (row->GetSquadInfo() == cell->GetSquadInfo()) return row->OnRemoveSelectPC();
    }
}

void Panel_SquadSelect::OnSquadRowEdit(const Ref<UISquadSelectSlot>& row) {
    // A row without a squad leaves the current squad index as it was, and the formation scene
    // still opens.
    if (row->GetSquadInfo()) GameManager::Instance()->CurrentSquadIndex = row->GetSquadInfo()->SquadIndex;
    OnBtnEdit();
}

void Panel_SquadSelect::OnBtnEdit() {
    ShowScene("Scene_Formation2");
}

// A squad slot is bought in the shop; the rows are made again when the shop closes.
void Panel_SquadSelect::OnSquadRowLock(const std::string& title) {
    ShowMessageBox(Localization::Get(252), Localization::Get(title), Localization::Get(169), MessageType::YESNO,
                   Bind([this] { Common::ShowShop(SHOP_CATEGORY::SLOT, Bind([this] { RefreshBotSquadInfo(); })); }),
                   nullptr);
}

// The sortie's wrecks go to the workbench's repair bays.
void Panel_SquadSelect::OpenWorkbenchRepair() {
    Common::ShowWorkBench(kUnitRecoveryTab);
}

// The rows made again after a purchase of a squad slot; the cells keep their squads and point at the new rows.
void Panel_SquadSelect::RefreshBotSquadInfo() {
    const Ref<Object> holder = _grid->GetObject();
    // Goes from the last child to the first, so that a child leaving the holder does not shift
    // those still to be visited.
    for (int i = holder->ChildCount() - 1; i >= 0; --i) holder->Child(i)->DestroyNow();
    // MakeSquadRows appends, so the list has to be emptied first or it would keep references to
    // the destroyed rows ahead of the new ones.
    _botUISlotList.clear();
    MakeSquadRows("251");
    for (const Ref<UISquadSelect>& cell : _topUIList) {
        if (!cell->GetSquadInfo()) continue;
        for (const Ref<UISquadSelectSlot>& row : _botUISlotList) {
            // Matching is by record pointer, so it depends on GetSquadListForSquadSelect handing
            // out the same records as before the purchase.
            if (row->GetSquadInfo() != cell->GetSquadInfo()) continue;
            cell->SetSquadInfoSlot(row, cell->GetSquadInfo(), 0);
            // The new row never went through OnSquadRowSelect, so its mark is switched on
            // directly. The squads have not changed, so the cost is not summed again.
            row->GoSelect()->SetActive(true);
        }
    }
    _grid->Reposition();
}

void Panel_SquadSelect::CalcRequireResource() {
    // The sums are passed by reference and built up over the chosen squads, so each count must
    // start from zero or earlier choices would be charged again. They are held as negative
    // numbers, which is why OnBtnBattleEnter negates them before comparing.
    _reqMetal = _reqNutrient = _reqPower = 0;
    for (const Ref<UISquadSelect>& cell : _topUIList) {
        if (cell->GetSquadInfo()) Common::GetRequireResource(*cell->GetSquadInfo(), _reqMetal, _reqNutrient, _reqPower);
    }
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    ShowCost(stage && stage->GameModeType == static_cast<int>(GAME_MODE::DAILY));
}

// For a daily stage the three amounts are left untouched, but the research line below is still
// brought up to date.
void Panel_SquadSelect::ShowCost(bool daily) {
    const DataManager& store = WorldUi::Store();
    if (!daily) {
        const auto line = [](const Ref<Label>& label, uint32_t held, int32_t sum) {
            // The sum is negative, so its negation is the amount needed: 300 held against a sum of
            // -500 tests 300 < 500 and shows -500 in red. Widening both sides to 64 bits keeps the
            // signed sum from being compared as unsigned.
            const bool short_ = static_cast<int64_t>(held) < -static_cast<int64_t>(sum);
            label->SetText((short_ ? Common::COLOR_RED : std::string()) + std::to_string(sum));
        };
        line(_lblRequireResourceMetal, store.Metal, _reqMetal);
        line(_lblRequireResourceNutrient, store.Nutrient, _reqNutrient);
        line(_lblRequireResourcePower, store.Power, _reqPower);
    }
    if (const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::SQUADCOST_DOWN)) {
        // The effect is stored as text holding a fraction, so "0.15" becomes 15 percent. Text that
        // does not parse counts as 0 and the line is still shown.
        const float share = TryParse<float>(research->EffectValue).value_or(0.0f) * 100.0f;
        _lblReserarch->SetText(Localization::Format("506", share) + "%");
        _lblReserarch->GetObject()->SetActive(true);
    } else {
        _lblReserarch->GetObject()->SetActive(false);
    }
}

void Panel_SquadSelect::OnBtnSquadCostTooltip(const Ref<Object>& go) {
    OnBtnResearchTooltip(go, "508", static_cast<int>(RESEARCH_RESULT::SQUADCOST_DOWN), 0);
}

void Panel_SquadSelect::EventPanelRefresh() {
    if (_panel) _panel->RebuildAll();
}

bool Panel_SquadSelect::IsStageCleared() const {
    // Looks at the app state's stage and not at _mapStage. With none set there, as on an
    // endless-war sortie, the stage counts as not cleared.
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    return stage && WorldUi::Store().GetStageClearInfo(std::string_view(stage->Key)) != nullptr;
}

// The numbers follow the order of the cells and empty cells leave no gap: squad 4, an empty cell
// and squad 2 give 4, 2. OnBtnBattleEnter refuses an empty list, and after the login the list is
// both sent to the battle server and kept as BattleSquadIndex.
std::vector<int32_t> Panel_SquadSelect::ChosenSquadNumbers() const {
    std::vector<int32_t> numbers;
    for (const Ref<UISquadSelect>& cell : _topUIList) {
        if (cell->GetSquadInfo()) numbers.push_back(cell->GetSquadIndex());
    }
    return numbers;
}

}  // namespace corvane
