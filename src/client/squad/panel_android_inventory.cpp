/*
 * The opener may choose a mode through SetCaptain or SetUnitEnchant before Start runs; otherwise
 * the picker edits the squad. Start takes the offered characters from the store, splits them
 * between fixed cells and _listInven, and restores the mode's saved filters and sort key; filter
 * changes then rebuild the grid from _listInven. A tap passes the checks of its cell kind and
 * reaches PickChain, which answers a callback and closes, or sends a squad request. In the latter
 * case the picker stays open until the server's reply closes it.
 */
#include "client/squad/panel_android_inventory.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_rules.h"
#include "client/squad/squad_tutorial.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/sort_order.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_AndroidInventory);

namespace {

// Means that no cell was chosen; _targetSlot starts with the same value.
constexpr uint8_t kNoSlot = 255;
// The captions of the sort keys, in key order.
constexpr std::string_view kSortCaptions[] = {"picker.sort.level",    "picker.sort.grade",   "picker.sort.favour",
                                              "picker.sort.hp",       "picker.sort.attack",  "picker.sort.defence",
                                              "picker.sort.accuracy", "picker.sort.evasion", "picker.sort.critical",
                                              "picker.sort.speed",    "picker.sort.time"};

// Gives an empty string for an id that isn't among the player's characters, 0 included. It is
// handed to the squad rules as their lookup for comparing members.
std::string KindOfPc(uint64_t pcId) {
    const Shared<ClientPcInfo> pc = Common::Store().GetMyPCClient(pcId);
    return pc ? pc->Index : std::string();
}

}  // namespace

Panel_AndroidInventory::Panel_AndroidInventory() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_AndroidInventory::Describe(Binder<Panel_AndroidInventory>& b) {
    b.FIELD(_lblAndroidCount).FIELD(_reUseGrid).FIELD(_starterSquadHave).FIELD(_costToggle).FIELD(_goSortPanel);
    b.FIELD(_lblSort).FIELD(_goOrderChange).FIELD(_inputFind).FIELD(_goBtnEnchatPointZeroHide);
    b.FIELD(_toggleEnchantPointZeroHide);
    b.FIELD(_toggleGrade).FIELD(_toggleType).FIELD(_toggleRole).FIELD(_toggleSort);
    b.METHOD(OnBtnCost).METHOD(OnBtnEnchantPointZeroView).METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose);
    b.METHOD(OnBtnSortOrder).METHOD(OnSort).METHOD(OnChangeFind).METHOD(OnBack);
}

// Call this before Start, which reads the mode to choose the offered list, the saved toggles and
// the look of the cells.
void Panel_AndroidInventory::SetCaptain(Callback<void(Shared<ClientPcInfo>)> callback) {
    callbackSelectCaptain = std::move(callback);
    _invenType = InvenType::RoomCaptain;
}

void Panel_AndroidInventory::SetUnitEnchant(Callback<void(Shared<PCInfo>)> callback) {
    callbackSelect = std::move(callback);
    _invenType = InvenType::EnchantTargetSelect;
}

// Returns a reference to the manager's own entry, not a copy, because SaveToggle assigns through
// it. Each mode has its own entry, so filters set for an enchant pick don't disturb squad editing.
CharToggleInfo& Panel_AndroidInventory::ModeToggles() const {
    ToggleManager& toggles = ToggleManager::Instance();
    switch (_invenType) {
        case InvenType::RoomCaptain: return toggles.Char_RoomCaptain;
        case InvenType::EnchantTargetSelect: return toggles.Char_EnchantTarget;
        case InvenType::SquadEdit: break;
    }
    return toggles.Char_SquadEdit;
}

// The order matters: the character lists must be filled before ToogleChange builds the grid from
// them, and the toggles and sort key must be restored before that build reads them.
void Panel_AndroidInventory::Start() {
    // Copied once, so the target cell stays the opener's choice even if the shared value changes
    // while the picker is open.
    _targetSlot = GameManager::Instance()->SelectPCSlot;
    if (_inputFind) _inputFind->GetObject()->SetActive(false);
    Show(true, false, true);
    OnFilterSetChange();
    AddResources(false);
    _goBtnEnchatPointZeroHide->SetActive(false);
    const DataManager& store = Common::Store();
    const bool enchant = _invenType == InvenType::EnchantTargetSelect;
    if (enchant) {
        _goBtnEnchatPointZeroHide->SetActive(true);
        _toggleEnchantPointZeroHide->Set(GameOption::MaxEnchantPcHide, false);
    }
    // The offered list depends on the mode: enchanting has its own query, while squad editing and
    // the captain choice share the other.
    FillStarterCells(enchant ? store.GetAllPcNotCoreNotMatNotCoreUnit()
                             : store.GetAllPcNotExplorationContainStarterSquadNotCore());
    _cellTemplate = ResourceManager::LoadUIPrefab("UIInvenSquad");
    // The grid calls this when it needs a cell, which is why the template is kept in a member.
    _reUseGrid->InitData([this] { return _cellTemplate->Instantiate(_reUseGrid->GetObject()); });
    // Counts all owned characters, not the ones that pass the filters: 42 owned with room for 60
    // reads "42 / 60" under any filter.
    _lblAndroidCount->SetText(std::to_string(store.GetAllPc().size()) + " / " +
                              std::to_string(store.GetInvenMaxCount(INVENTYPE::INVEN_PC)));
    EventManager::StartListening(this, &Panel_AndroidInventory::packetHandlerUnsetPcToSquad);
    EventManager::StartListening(this, &Panel_AndroidInventory::packetHandlerSetPcToSquad);
    _goSortPanel->SetActive(false);
    const CharToggleInfo& info = ModeToggles();
    _goOrderChange->SetActive(info.SortOrder != -1);
    SetToggleInfo(info);
    // Lights the one button whose index matches the saved key. A saved key outside the range
    // lights none, while ApplySort falls back to its default key.
    for (size_t i = 0; i < _toggleSort.size(); ++i) _toggleSort[i]->Set(static_cast<int>(i) == info.Sort, false);
    ApplySort(info.Sort);
    ToogleChange();
    SquadTutorial::Start(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
}

// Starter characters stand in the fixed cells, each in the first one still empty; with no cell left one is not
// shown at all.
void Panel_AndroidInventory::FillStarterCells(const Records<ClientPcInfo>& offered) {
    // Emptying comes first, because isEmpty is how the loop below finds a free cell. With three
    // cells and four starter characters the fourth goes into neither the cells nor _listInven.
    for (const Ref<UIInvenSquad>& cell : _starterSquadHave) cell->ShowEmpty();
    for (const Shared<ClientPcInfo>& pc : offered) {
        if (!Common::IsStarterSquad(*pc)) {
            _listInven.push_back(pc);
            continue;
        }
        for (const Ref<UIInvenSquad>& cell : _starterSquadHave) {
            if (!cell->isEmpty()) continue;
            // The handler holds its own shared pointer to the character, so the record lives as
            // long as the cell can be tapped.
            cell->SetSquadInfo(pc, Bind([this, pc] { OnPickFixedCell(pc); }));
            if (_invenType == InvenType::EnchantTargetSelect) cell->SetRemainEnchantPointView();
            // Holds filled cells only, so the cost switch later skips the empty ones.
            _starterListInven.push_back(cell);
            break;
        }
    }
}

// Clears the shared cell choice as well, so that the next picker doesn't inherit this one's
// target.
void Panel_AndroidInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
    GameManager::Instance()->SelectPCSlot = kNoSlot;
}

void Panel_AndroidInventory::OnEvent(CVEventSystem::Msg::Base&) {}

// Escape and the back button are separate ways out, and both store the toggles before the base
// class closes the panel.
void Panel_AndroidInventory::OnEscBack(Callback<> closed) {
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
}

void Panel_AndroidInventory::OnBack() {
    SaveToggle();
    Panel_Base::OnBack();
}

bool Panel_AndroidInventory::PassesFilters(const ClientPcInfo& pc) const {
    return IsFilerGrade(pc) && IsFilterActorClass(pc) && IsFilterRoleType(pc) && IsFilterMatType(pc);
}

// The flags are copied into the record when it is built. Later changes of the cost switch
// therefore have to be written into the existing records, as OnBtnCost does.
void Panel_AndroidInventory::AddRecord(const Shared<ClientPcInfo>& pc) {
    auto record = std::make_shared<ItemCellInvenCharacter>();
    record->pcInfo = pc;
    record->IsCostView = _costToggle && _costToggle->IsOn();
    record->IsRemainEnchantPointView = _invenType == InvenType::EnchantTargetSelect;
    record->IsCoreStateView = _invenType != InvenType::RoomCaptain;
    record->callbackSelect = Bind([this, pc] { OnPickListCell(pc); });
    _reUseGrid->AddItem(record, false);
}

// Rebuilds the grid from _listInven, which itself is never filtered, so loosening a filter brings
// characters back. The fixed starter cells are not affected. The hide switch counts in enchant
// mode alone.
void Panel_AndroidInventory::ToogleChange() {
    _reUseGrid->ClearItem(false);
    const bool hideSpent = _invenType == InvenType::EnchantTargetSelect && _toggleEnchantPointZeroHide->IsOn();
    for (const Shared<ClientPcInfo>& pc : _listInven) {
        if (!PassesFilters(*pc) || (hideSpent && RemainEnchantPoints(*pc) == 0)) continue;
        AddRecord(pc);
    }
    _reUseGrid->SetRepositionNow();
}

void Panel_AndroidInventory::OnChangeFind() {
    const std::string text = _inputFind ? _inputFind->Value() : std::string();
    if (text.empty()) return;
    _reUseGrid->ClearItem(true);
    for (const Shared<ClientPcInfo>& pc : _listInven) {
        // A plain substring search: case matters, and "an" matches both "Anan" and "Diana".
        if (PassesFilters(*pc) && Common::GetPCName(*pc).find(text) != std::string::npos) AddRecord(pc);
    }
    _reUseGrid->SetRepositionNow();
}

// The list has to be changed through its records and then redrawn with UpdateAllCellData, while
// the fixed cells are switched directly.
void Panel_AndroidInventory::OnBtnCost() {
    const bool on = _costToggle->IsOn();
    for (const ReuseCellRecord& record : _reUseGrid->GetCellData()) {
        if (const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record)) cell->IsCostView = on;
    }
    for (const Ref<UIInvenSquad>& cell : _starterListInven) {
        if (on) {
            cell->CostOn();
        } else {
            cell->CostOff();
        }
    }
    _reUseGrid->UpdateAllCellData();
}

// The choice is stored as a game option, which Start reads back the next time the picker opens for
// enchanting.
void Panel_AndroidInventory::OnBtnEnchantPointZeroView() {
    GameOption::MaxEnchantPcHide = _toggleEnchantPointZeroHide->IsOn();
    GameOption::SaveSetting();
    ToogleChange();
}

// An index outside the orders falls back to key 1, the grade: both -1 and 99 give 1. The limit
// comes from the number of orders, so each order needs a caption at the same index in
// kSortCaptions.
void Panel_AndroidInventory::ApplySort(int index) {
    const std::vector<CellOrder>& orders = CharSortFunc();
    const size_t key = index >= 0 && static_cast<size_t>(index) < orders.size() ? static_cast<size_t>(index) : 1;
    const CellOrder order = orders[key];
    _reUseGrid->onCustomSort = [order](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        // The order yields a negative number when a comes first. Testing for less than zero makes
        // equal records compare false both ways, as a sort's comparison must.
        return order(*a, *b) < 0;
    };
    _lblSort->SetText(Localization::Get(kSortCaptions[key]));
    _reUseGrid->SetRepositionNow();
}

// Closing the key list is done here and not in ApplySort, which Start also uses.
void Panel_AndroidInventory::OnSort(int index) {
    ApplySort(index);
    _goSortPanel->SetActive(false);
}

void Panel_AndroidInventory::OnBtnSortOrder() {
    FlipSortOrder(*_reUseGrid, *_goOrderChange);
}

void Panel_AndroidInventory::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void Panel_AndroidInventory::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

void Panel_AndroidInventory::ShowOk(int key) {
    ShowMessage(Localization::Get(key), MessageType::OK);
}

// Tapping the character already selected does nothing. The check that the master squad keeps a
// member applies here only in the squad scene, so list picks elsewhere go straight on.
void Panel_AndroidInventory::OnPickListCell(const Shared<ClientPcInfo>& pc) {
    if (GameManager::Instance()->SelectPCID == pc->PCId) return;
    if (Common::Store().IsMasterSquadOnlyOneMember(pc->PCId) &&
        GameManager::Instance()->CurrentSceneType == eSceneType::SQUADFORM)
        return ShowOk(811);
    PickChain(pc);
}

// Fixed cells go by the picker's mode instead of the scene. A character away exploring is refused
// for squad editing and as room captain, but can be picked as an enchant target.
void Panel_AndroidInventory::OnPickFixedCell(const Shared<ClientPcInfo>& pc) {
    if (GameManager::Instance()->SelectPCID == pc->PCId) return;
    const DataManager& store = Common::Store();
    if (_invenType == InvenType::SquadEdit) {
        if (store.IsExploration(pc->PCId)) return ShowOk(652);
        if (store.IsMasterSquadOnlyOneMember(pc->PCId)) return ShowOk(811);
    }
    if (_invenType == InvenType::RoomCaptain && store.IsExploration(pc->PCId)) return ShowOk(652);
    PickChain(pc);
}

// A waiting callback takes the pick, the captain's first; without one the pick goes into the
// squad.
void Panel_AndroidInventory::PickChain(const Shared<ClientPcInfo>& pc) {
    _SelectPCInfo = pc;
    if (callbackSelectCaptain) {
        // The callback is moved aside and cleared before it runs, so a pick made from inside the
        // answer can't call it a second time.
        const auto answer = callbackSelectCaptain;
        callbackSelectCaptain = nullptr;
        answer(pc);
        return OnBack();
    }
    if (callbackSelect) {
        const auto answer = callbackSelect;
        callbackSelect = nullptr;
        answer(pc);
        return OnBack();
    }
    OnBtnPCEquip();
}

// The checks run from rule to place: first duplicates, then a free cell, and only then the
// request. Any refusal leaves the picker open for another choice.
void Panel_AndroidInventory::OnBtnPCEquip() {
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> current = CurrentSquad();
    if (!_SelectPCInfo || !current) return;
    const uint64_t picked = _SelectPCInfo->PCId;
    // 0 means that nobody is replaced, which is also the result when the selected id is no longer
    // owned.
    const uint64_t replaced =
        store.GetMyPCClient(GameManager::Instance()->SelectPCID) ? GameManager::Instance()->SelectPCID : 0;
    const Shared<SquadInfo> other = store.GetSquadByPc(picked);
    const bool fromOther = other && other->SquadIndex != current->SquadIndex;
    // A pick that already stands in another squad touches both squads, so the duplicate rule is
    // checked on each of them. Within the current squad the first check is enough.
    if (IsCurrentSquadDoubleMember(*current, picked, replaced, KindOfPc) ||
        (fromOther && IsOtherSquadDoubleMember(*other, picked, replaced, KindOfPc)))
        return ShowOk(102);
    const int target = PickTargetSlot(*current, _targetSlot);
    // A full squad picked into without a chosen cell has nowhere to put the character.
    if (target < 0) return ShowOk(212);
    // The wait message stays up until one of the reply handlers below takes it down.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, picked, uint32_t{current->SquadIndex},
                                        static_cast<uint8_t>(target), PickLeaderFlag(*current, target, fromOther));
}

// Each mode's toggles go back into the manager's entry, but the manager's own SaveToggle is called
// for squad editing alone.
void Panel_AndroidInventory::SaveToggle() {
    CharToggleInfo info = GetToggleInfo();
    ModeToggles() = info;
    if (_invenType == InvenType::SquadEdit) ToggleManager::Instance().SaveToggle();
}

void Panel_AndroidInventory::packetHandlerSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply) {
    // Taken down before the error check, so a refused request leaves the picker open and usable.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
    SaveToggle();
    KeyListener::GetClass()->Call_BackBtnAction();
}

// Closes the picker like an accepted pick, but also clears the shared cell choice first and
// doesn't advance the tutorial.
void Panel_AndroidInventory::packetHandlerUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    GameManager::Instance()->SelectPCSlot = kNoSlot;
    SaveToggle();
    KeyListener::GetClass()->Call_BackBtnAction();
}

}  // namespace corvane
