/*
 * Lists the player's characters for five jobs: browsing, choosing a core, recovery, disassembly
 * and upgrading. A setter such as SetEquipPc or SetDisassemble picks the mode in _invenType and
 * has to run before Start, which builds the panel from it. ToogleChange takes the mode's
 * characters from SourceCharacters, filters them and wraps them in grid records, whose taps come
 * back to OnTap. The result leaves as a callback, a server request or a further dialog, and
 * replies arrive through EventManager to close the panel or redraw it. The disassembly choice
 * lives in _listDisSelectedPc, apart from the records, so it outlasts a rebuilt list.
 */
#include "client/inventory/panel_pc_warehouse.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/toggle_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/core_fit.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/list_toggles.h"
#include "client/inventory/ui_inven_recovery.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/sort_order.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/repair_dialogs.h"
#include "platform/base/collation.h"
#include "platform/base/format.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_PcWarehouse);

namespace {

using Mode = Panel_PcWarehouse::WAREHOUSETYPE;

// Indexed like the functions of CharSortFunc, so a caption and its order must keep the same
// position. Position 1, the grade, is also the fallback in OnSort.
constexpr std::string_view kSortCaptions[kCharSortCount] = {
    "picker.sort.level",    "picker.sort.grade",   "picker.sort.favour",   "picker.sort.hp",
    "picker.sort.attack",   "picker.sort.defence", "picker.sort.accuracy", "picker.sort.evasion",
    "picker.sort.critical", "picker.sort.speed",   "picker.sort.time"};

// The texts of the questions and refusals.
enum Text : int {
    kDisassembleTip = 1220,
    kSelectionFull = 818,
    kPresetRefused = 1234,
    kDisassembleQuestion = 300,
    kDisassembleTitle = 293,
    kBonusSeparator = 982,
    kFitTitle = 335,
    kFitYes = 200,
    kFitNote = 195,
    kCoreUnitMessage = 967,
    kCoreUnitTitle = 966,
    kCoreUnitYes = 42,
    kCoreUnitNote = 968,
    kLinkMessage = 960,
    kLinkTitle = 969,
    kLinkPermanent = 962,
    kLinkLeave = 168,
    kLinkOnly = 963,
    kLinkNote = 961,
    kLockedRefused = 995,
    kLinkRefusedTitle = 983,
    kEquipmentQuestion = 965,
    kEquipmentYes = 574,
};

// Shares its name with the enum above. C++ lets the function hide the enum, so Text(kFitTitle) is
// a call with the enumerator converted to int.
std::string Text(int key) {
    return Localization::Get(key);
}

bool IsEnchantOnly(const ClientPcInfo& pc) {
    return pc.PCTable() && pc.PCTable()->Enchant_Exclusive == 1;
}

// Any nonzero value counts as a core unit; SourceCharacters tells the values 1 and 2 apart.
bool IsCoreUnit(const ClientPcInfo& pc) {
    return pc.PCTable() && pc.PCTable()->Is_CoreUnit != 0;
}

std::string TemplateName(const ClientPcInfo& pc) {
    return pc.PCTable() ? Localization::Resolve(pc.PCTable()->Name) : std::string();
}

// Candidates for a core of the target: the best fit first, then grade, level, name and id.
void SortByCoreValue(Records<ClientPcInfo>& candidates, const Table_PC& target) {
    const auto value = [&](const ClientPcInfo& pc) {
        return pc.PCTable() ? Common::GetCoreValue(target, pc.Grade, *pc.PCTable()) : 0.0f;
    };
    // Each key decides only when the ones before it are equal: a fit of 1.5 comes before 1.2
    // whatever the grades. Fit, grade and level run from high to low, name and id from low to
    // high. A character without a table row has fit 0, and the id settles the last ties so the
    // order stays the same between rebuilds.
    std::ranges::stable_sort(candidates, [&](const Shared<ClientPcInfo>& a, const Shared<ClientPcInfo>& b) {
        if (value(*a) != value(*b)) return value(*a) > value(*b);
        if (a->Grade != b->Grade) return a->Grade > b->Grade;
        if (a->Level != b->Level) return a->Level > b->Level;
        const int names = CompareText(Common::GetPCName(*a), Common::GetPCName(*b));
        if (names != 0) return names < 0;
        return a->PCId < b->PCId;
    });
}

}  // namespace

Panel_PcWarehouse::Panel_PcWarehouse() {
    isShow = true;
}

// _goEmpty is optional and tested before use, and _goTypeWrapper may hold fewer entries than there
// are modes, so Start checks its size.
void Panel_PcWarehouse::Describe(Binder<Panel_PcWarehouse>& b) {
    b.OPTIONAL(_goTypeWrapper).FIELD(_lblPcCount).FIELD(_reUseGrid).FIELD(_goLock).FIELD(_goUnLock);
    b.FIELD(_goDisAllSelect).FIELD(_goDetailView).FIELD(_costToggle).FIELD(_coreLinkToggle).FIELD(_goSortBtn);
    b.FIELD(_goSortPanel).FIELD(_lblSort).FIELD(_goOrderChange).FIELD(_lblTip).OPTIONAL(_goEmpty);
    b.FIELD(_toggleGrade).FIELD(_toggleType).FIELD(_toggleRole).OPTIONAL(_toggleMat).FIELD(_toggleSort);
    b.METHOD(OnBtnLock).METHOD(OnBtnUnLock).METHOD(OnBtnAllSelect).METHOD(OnBtnDecision).METHOD(OnBtnDetailGo);
    b.METHOD(OnBtnCost).METHOD(OnBtnCoreLink).METHOD(OnBtnSortOrder).METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose);
    b.METHOD(OnSort).METHOD(OnBack).METHOD(SetRecoveryTargetSlotNumber);
}

// The target is looked up once here. If the store does not know it, the candidates are listed
// without a ranking and AskCoreLink asks nothing. A nonzero corePcId also stops AskCoreLink.
void Panel_PcWarehouse::SetEquipPc(uint64_t targetPcId, uint8_t targetSlotNo, uint64_t corePcId) {
    _invenType = Mode::INVENTYPE_CORE;
    TargetPCID = targetPcId;
    TargetSlotNo = targetSlotNo;
    CorePCID = corePcId;
    _coreTargetPc = Common::Store().GetMyPCClient(targetPcId);
}

void Panel_PcWarehouse::SetRecoveryTargetSlotNumber(int slotNumber) {
    _invenType = Mode::INVENTYPE_RECOVERY;
    // Stored in eight bits, so the slot number has to lie between 0 and 255.
    _targetSlot = static_cast<uint8_t>(slotNumber);
}

void Panel_PcWarehouse::SetDisassemble(const Records<ClientPcInfo>& listSelectedPc,
                                       Callback<void(Records<ClientPcInfo>)> callback) {
    _invenType = Mode::INVENTYPE_DIASSEMBLE;
    callbackDisassemble = std::move(callback);
    // Adds to the current choice instead of replacing it. The characters handed in show as
    // selected because ToogleChange looks each one up in this list.
    _listDisSelectedPc.insert(_listDisSelectedPc.end(), listSelectedPc.begin(), listSelectedPc.end());
}

void Panel_PcWarehouse::SetCharUpGrade(Callback<void(Shared<ClientPcInfo>)> callback) {
    _invenType = Mode::INVENTYPE_CHARUPGRADE;
    callbackCharUpGrade = std::move(callback);
}

void Panel_PcWarehouse::Start() {
    // Has to come before ToogleChange, because SourceCharacters shows the core link toggle again
    // for the warehouse and upgrade modes.
    for (const Ref<Object>& hidden : {_goLock, _goUnLock, _goDetailView, _coreLinkToggle->GetObject()}) {
        hidden->SetActive(false);
    }
    for (const Ref<Object>& decoration : _goTypeWrapper) decoration->SetActive(false);
    // The mode's number is the index of its decoration; all are hidden first, so at most one stays
    // visible.
    const size_t mode = static_cast<size_t>(_invenType);
    if (mode < _goTypeWrapper.size()) _goTypeWrapper[mode]->SetActive(true);
    Show(true, false, true);
    OnFilterSetChange();
    AddResources(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    _cellTemplate = ResourceManager::LoadUIPrefab(UIInvenRecovery::kTemplate);
    _reUseGrid->InitData([this] { return _cellTemplate->Instantiate(_reUseGrid->GetObject()); });
    EventManager::StartListening(this, &Panel_PcWarehouse::HandlePakcetSetCoreSlot);
    EventManager::StartListening(this, &Panel_PcWarehouse::HandlePakcetPcLockChangeState);
    EventManager::StartListening(this, &Panel_PcWarehouse::HandlePakcetRecoveryAdd);
    EventManager::StartListening(this, &Panel_PcWarehouse::HandlePakcetRecoveryUseItem);
    EventManager::StartListening(this, &Panel_PcWarehouse::HandlePakcetSetSkin);
    const DataManager& store = Common::Store();
    const bool disassemble = _invenType == Mode::INVENTYPE_DIASSEMBLE;
    // Counts the mode's characters before the filters, so the figure does not shrink when a filter
    // is chosen. In disassembly it covers those that may be removed, in the other modes all
    // characters.
    const size_t count = disassemble ? store.GetAllPcEnableRemoveList().size() : store.GetAllPc().size();
    _goDisAllSelect->SetActive(disassemble);
    _lblPcCount->SetText(fmt::format("{} / {}", count, store.GetInvenMaxCount(INVENTYPE::INVEN_PC)));
    _lblTip->SetText(disassemble ? Text(kDisassembleTip) : std::string());
    // The grid's order has to be in place before ToogleChange fills and repositions it.
    SortInit();
    ToogleChange();
}

// Restores the saved toggles for disassembly and for the warehouse; the other modes start from a
// default CharToggleInfo. The value from UsableToggles is written back to the manager as well as
// used here.
void Panel_PcWarehouse::SortInit() {
    _goSortPanel->SetActive(false);
    ToggleManager& toggles = ToggleManager::Instance();
    CharToggleInfo info;
    if (_invenType == Mode::INVENTYPE_DIASSEMBLE)
        info = toggles.Char_Diassemble = UsableToggles(toggles.Char_Diassemble);
    if (_invenType == Mode::INVENTYPE_WAREHOUSE) info = toggles.Char_Lobby = UsableToggles(toggles.Char_Lobby);
    _goOrderChange->SetActive(info.SortOrder != -1);
    SetToggleInfo(info);
    for (size_t i = 0; i < _toggleSort.size(); ++i) _toggleSort[i]->Set(static_cast<int>(i) == info.Sort, false);
    if (_invenType == Mode::INVENTYPE_CORE) {
        // The core candidates keep their order of fit.
        _goSortBtn->SetActive(false);
        _reUseGrid->onCustomSort = nullptr;
        return;
    }
    OnSort(info.Sort);
}

void Panel_PcWarehouse::OnSort(int index) {
    if (_invenType == Mode::INVENTYPE_CORE) return;
    // A saved or bound index outside 0 to kCharSortCount - 1 falls back to 1: both -1 and
    // kCharSortCount sort by grade.
    const size_t key = index >= 0 && index < kCharSortCount ? static_cast<size_t>(index) : 1;
    const CellOrder order = CharSortFunc()[key];
    // CellOrder gives a negative number when the first cell comes first, while the grid wants a
    // yes or no. The order is captured by value because the grid calls this long after OnSort has
    // returned.
    _reUseGrid->onCustomSort = [order](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        return order(*a, *b) < 0;
    };
    _lblSort->SetText(Localization::Get(kSortCaptions[key]));
    _reUseGrid->SetRepositionNow();
    _goSortPanel->SetActive(false);
}

void Panel_PcWarehouse::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// Chooses the characters of the mode. Although const, it also shows and sets the core link toggle
// in the warehouse and upgrade modes.
Records<ClientPcInfo> Panel_PcWarehouse::SourceCharacters() const {
    const DataManager& store = Common::Store();
    switch (_invenType) {
        case Mode::INVENTYPE_CORE: {
            Records<ClientPcInfo> candidates =
                store.GetAllPcNotExplorationNotRecoveryNotSquadNotCoreNotStarterSquadNotHaveCoreNotMaster();
            // A character cannot be its own core, so the target leaves the candidates.
            const auto target = std::ranges::find_if(
                candidates, [&](const Shared<ClientPcInfo>& pc) { return pc->PCId == TargetPCID; });
            if (target != candidates.end()) candidates.erase(target);
            const Shared<Table_PC> row = _coreTargetPc ? _coreTargetPc->PCTable() : nullptr;
            if (!row) return candidates;
            // A target that starts at SS rank drops candidates whose Is_CoreUnit is 1, any other
            // target drops those with 2. Ordinary characters, with 0, stay in both cases.
            const int excluded = row->StartGrade == Const::CHARACTER_SS_RANK ? 1 : 2;
            std::erase_if(candidates, [&](const Shared<ClientPcInfo>& pc) {
                return pc->PCTable() && pc->PCTable()->Is_CoreUnit == excluded;
            });
            SortByCoreValue(candidates, *row);
            return candidates;
        }
        case Mode::INVENTYPE_RECOVERY: return store.GetPCNeedRecovery();
        case Mode::INVENTYPE_WAREHOUSE:
            _coreLinkToggle->GetObject()->SetActive(true);
            _coreLinkToggle->Set(GameOption::CoreLinkView, false);
            return GameOption::CoreLinkView ? store.GetAllPc() : store.GetAllPcNotCore();
        case Mode::INVENTYPE_DIASSEMBLE: return store.GetAllPcEnableRemoveList();
        // Leaves the switch for the shared tail below, which serves the upgrade mode.
        case Mode::INVENTYPE_CHARUPGRADE: break;
    }
    _coreLinkToggle->GetObject()->SetActive(true);
    _coreLinkToggle->Set(GameOption::CoreLinkView, false);
    return GameOption::CoreLinkView ? store.GetAllPcEnableCharUpGrade() : store.GetAllPcEnableCharUpGradeNotCore();
}

bool Panel_PcWarehouse::PassesFilters(const ClientPcInfo& pc) const {
    return IsFilerGrade(pc) && IsFilterActorClass(pc) && IsFilterRoleType(pc) && IsFilterMatType(pc);
}

// Compares ids, not pointers, so another object for the same character still counts as chosen.
bool Panel_PcWarehouse::IsDisassemblySelected(const ClientPcInfo& pc) const {
    return std::ranges::any_of(_listDisSelectedPc,
                               [&](const Shared<ClientPcInfo>& held) { return held->PCId == pc.PCId; });
}

// Rebuilds the list from scratch, at the start and whenever the core link view changes. The new
// records begin unselected, and only the disassembly mode gets its marks back, from
// _listDisSelectedPc.
void Panel_PcWarehouse::ToogleChange() {
    _reUseGrid->ClearItem(false);
    _listCurFilter.clear();
    const bool disassemble = _invenType == Mode::INVENTYPE_DIASSEMBLE;
    for (const Shared<ClientPcInfo>& pc : SourceCharacters()) {
        if (!PassesFilters(*pc)) continue;
        auto record = std::make_shared<ItemCellInvenCharacter>();
        record->pcInfo = pc;
        record->coreTargetPcInfo = _coreTargetPc;
        record->IsCostView = _costToggle->IsOn();
        record->IsMatTypeView = disassemble;
        record->IsCharUpGradeView = _invenType == Mode::INVENTYPE_CHARUPGRADE;
        record->IsCoreStateView = true;
        // The record owns the callbacks below; a strong capture would make it keep itself alive.
        const std::weak_ptr<ItemCellInvenCharacter> weak = record;
        record->callbackSelect = Bind([this, weak] {
            if (const Record held = weak.lock()) OnTap(held);
        });
        if (disassemble) {
            record->callbackDoubleClick = Bind([this, weak] {
                if (const Record held = weak.lock()) OnDoubleTap(held);
            });
            record->IsSelect = IsDisassemblySelected(*pc);
        }
        _listCurFilter.push_back(record);
        _reUseGrid->AddItem(record, false);
    }
    _reUseGrid->UpdateAllCellData();
    _reUseGrid->SetRepositionNow();
    if (_goEmpty) _goEmpty->SetActive(_listCurFilter.empty());
}

// Updates the selection marks first, then acts by mode. In disassembly a tap switches one
// character on or off; in the core, recovery and warehouse modes it moves a single selection.
void Panel_PcWarehouse::OnTap(const Record& record) {
    const Shared<ClientPcInfo> pc = record->pcInfo;
    if (_invenType == Mode::INVENTYPE_CHARUPGRADE) {
        if (callbackCharUpGrade) callbackCharUpGrade(pc);
        OnBack();
    }
    if (_invenType == Mode::INVENTYPE_DIASSEMBLE) {
        // The limit stops additions only: with the list full, a tap on a chosen character still
        // passes and takes it out.
        if (!record->IsSelect && _listDisSelectedPc.size() >= Const::MAX_PC_DISASSEMBLE_CLIENT) {
            ShowMessage(Text(kSelectionFull), MessageType::OK);
            return;
        }
        if (pc->IsPresetPc()) {
            ShowMessage(Text(kPresetRefused), MessageType::OK);
            return;
        }
        record->IsSelect = !record->IsSelect;
    } else if (_invenType != Mode::INVENTYPE_CHARUPGRADE) {
        // Clearing the old mark before setting the new one keeps the mark when the same record is
        // tapped twice.
        if (_oldSelect) _oldSelect->IsSelect = false;
        _oldSelect = record;
        record->IsSelect = true;
    }
    _SelectPCInfo = pc;
    RefreshLockButtons();
    _reUseGrid->UpdateAllCellData();
    if (_invenType == Mode::INVENTYPE_WAREHOUSE) {
        // The detail view is offered only for a character that is not exclusive to enchanting, not
        // a core unit and not serving as a core.
        _goDetailView->SetActive(!IsEnchantOnly(*pc) && !Common::Store().GetCorePc(pc->PCId) && !IsCoreUnit(*pc));
    }
    switch (_invenType) {
        case Mode::INVENTYPE_CORE: return AskCoreLink(pc);
        case Mode::INVENTYPE_DIASSEMBLE:
            // Brings the list in line with the mark flipped above. Membership is tested by id, so
            // a character enters at most once.
            if (IsDisassemblySelected(*pc)) {
                std::erase_if(_listDisSelectedPc,
                              [&](const Shared<ClientPcInfo>& held) { return held->PCId == pc->PCId; });
            } else {
                _listDisSelectedPc.push_back(pc);
            }
            return;
        case Mode::INVENTYPE_RECOVERY: {
            // The repair dialog is an interface template of the bundles, not one built into the app.
            const Shared<Template> dialog = PrefabLoader::GetPreLoadUI(Panel_MessageBox_Recovery::kTemplate);
            const Ref<Object> box = dialog ? dialog->Instantiate(FirstUIRootObject()) : nullptr;
            if (box) box->Get<Panel_MessageBox_Recovery>()->SetRecoveryData(pc);
            return;
        }
        case Mode::INVENTYPE_WAREHOUSE:
        case Mode::INVENTYPE_CHARUPGRADE: return;
    }
}

// Chooses the listed characters that share the tapped one's Index, leaving out those in a preset.
// With one place left and three unchosen copies, the first is added, the second brings the message
// and the loop ends; the first stays chosen.
void Panel_PcWarehouse::OnDoubleTap(const Record& tapped) {
    for (const Record& record : _listCurFilter) {
        if (record->pcInfo->Index != tapped->pcInfo->Index || record->pcInfo->IsPresetPc()) continue;
        if (!record->IsSelect && _listDisSelectedPc.size() >= Const::MAX_PC_DISASSEMBLE_CLIENT) {
            ShowMessage(Text(kSelectionFull), MessageType::OK);
            break;
        }
        record->IsSelect = true;
        _SelectPCInfo = record->pcInfo;
        // A record already chosen passes the limit test above, so this check keeps it from being
        // listed twice.
        if (!IsDisassemblySelected(*record->pcInfo)) _listDisSelectedPc.push_back(record->pcInfo);
    }
    RefreshLockButtons();
    _reUseGrid->UpdateAllCellData();
}

// Characters placed in a lobby preset cannot be taken apart, so select-all leaves them out as a tap does.
void Panel_PcWarehouse::OnBtnAllSelect() {
    // Walks the filtered list, so characters hidden by a filter are not added, while hidden ones
    // chosen earlier stay in the choice.
    for (const Record& record : _listCurFilter) {
        if (record->pcInfo->IsPresetPc()) continue;
        record->IsSelect = true;
        if (!IsDisassemblySelected(*record->pcInfo)) _listDisSelectedPc.push_back(record->pcInfo);
    }
    _reUseGrid->UpdateAllCellData();
}

void Panel_PcWarehouse::OnBtnDecision() {
    // One character of level 2 or more, or of A rank or higher, is enough to bring up the
    // question. A choice of only level 1 characters below A rank, or an empty choice, is handed
    // over at once.
    const bool precious = std::ranges::any_of(_listDisSelectedPc, [](const Shared<ClientPcInfo>& pc) {
        return pc->Level >= 2 || pc->Grade >= Const::CHARACTER_A_RANK;
    });
    if (!precious) return HandOverDisassembly();
    ShowMessage(Text(kDisassembleQuestion), Text(kDisassembleTitle), "", "", "", MessageType::YESNO,
                Bind([this] { HandOverDisassembly(); }), nullptr, nullptr);
}

void Panel_PcWarehouse::HandOverDisassembly() {
    // The callback is moved aside and cleared before it runs, so the choice is handed over at most
    // once even if this method is entered again.
    const auto answer = callbackDisassemble;
    callbackDisassemble = nullptr;
    if (answer) answer(_listDisSelectedPc);
    OnBack();
}

// Shows exactly one of the two objects. With nobody chosen it counts as not locked.
void Panel_PcWarehouse::RefreshLockButtons() {
    const bool locked = _SelectPCInfo && _SelectPCInfo->IsLock == 1;
    _goLock->SetActive(locked);
    _goUnLock->SetActive(!locked);
}

// Only sends the request and raises the wait message; HandlePakcetPcLockChangeState lowers it and
// refreshes the buttons.
void Panel_PcWarehouse::SendLock(uint8_t state) {
    if (!_SelectPCInfo) return;
    const DataManager& store = Common::Store();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCLOCK_CHANGE_STATE(store.AccessToken, store.WID, _SelectPCInfo->PCId, state);
}

void Panel_PcWarehouse::OnBtnLock() {
    SendLock(1);
}

void Panel_PcWarehouse::OnBtnUnLock() {
    SendLock(0);
}

// A character locked while chosen for taking apart leaves the choice: a locked one is never taken apart.
void Panel_PcWarehouse::HandlePakcetPcLockChangeState(const W2C_PCLOCK_CHANGE_STATE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // The choice and the record's mark are separate, so both have to be cleared; clearing the list
    // alone would leave the cell looking chosen.
    if (_invenType == Mode::INVENTYPE_DIASSEMBLE && reply.result->State == 1) {
        std::erase_if(_listDisSelectedPc,
                      [&](const Shared<ClientPcInfo>& pc) { return pc->PCId == reply.result->Pcid; });
        for (const Record& record : _listCurFilter) {
            if (record->pcInfo->PCId == reply.result->Pcid) record->IsSelect = false;
        }
    }
    RefreshLockButtons();
    _reUseGrid->UpdateAllCellData();
}

// The record screen sends a look chosen there as it closes, so the warehouse that it returns to may open before the
// reply: the cells then show the look the store now holds.
void Panel_PcWarehouse::HandlePakcetSetSkin(const W2C_SET_SKIN& reply) {
    if (reply.result->ErrorCode == 0) _reUseGrid->UpdateAllCellData();
}

void Panel_PcWarehouse::HandlePakcetSetCoreSlot(const W2C_SET_CORESLOT& reply) {
    ShowWaitMessage(false, false);
    // A refused request leaves the panel open, so the player can choose another core.
    if (reply.result->ErrorCode == 0) OnBack();
}

void Panel_PcWarehouse::HandlePakcetRecoveryAdd(const W2C_PCRESTORE_ADD& reply) {
    // During non-stop recovery this reply neither ends the wait nor closes the panel; the item
    // reply in the next handler closes it instead.
    if (Common::Store().IsNonStopRecovery) return;
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode == 0) OnBack();
}

void Panel_PcWarehouse::HandlePakcetRecoveryUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (Common::Store().IsNonStopRecovery && reply.result->ErrorCode == 0) OnBack();
}

// First question of the core link. Agreeing leads to AskCoreUnitLink for a core unit and to
// AskCharacterLink for any other character, and from there to SendCoreSlot.
void Panel_PcWarehouse::AskCoreLink(const Shared<ClientPcInfo>& core) {
    const DataManager& store = Common::Store();
    // No question is asked if the character already serves as a core, if the panel was opened with
    // a core id, or if either table row is missing. The rows are dereferenced right after this.
    if (store.GetCorePc(core->PCId) || CorePCID != 0 || !_coreTargetPc || !_coreTargetPc->PCTable() || !core->PCTable())
        return;
    const Table_PC& target = *_coreTargetPc->PCTable();
    const int fit = CoreFitPercent(Common::GetCoreValue(target, core->Grade, *core->PCTable()));
    const std::string bonus = CoreLinkBonusText(store, target, fit, Text(kBonusSeparator));
    // The box's title is plain text, so the fit's colour goes on the bonuses it brings.
    const std::string title = Format(Text(kFitTitle), std::to_string(fit));
    // With no bonus the message stays empty instead of holding a bare pair of colour codes.
    const std::string message = bonus.empty() ? bonus : CoreFitColour(fit) + bonus + Common::COLOR_END;
    OpenBox({.msg = message,
             .title = title,
             .yes = Text(kFitYes),
             .subMsg = Text(kFitNote),
             .msgMarkup = true,
             .type = MessageType::YESNO,
             .onYes = Bind([this, core] {
                 if (IsCoreUnit(*core)) return AskCoreUnitLink(core);
                 AskCharacterLink(core);
             })});
}

// A core unit is linked permanently or not at all: the only answer that sends anything passes 1.
void Panel_PcWarehouse::AskCoreUnitLink(const Shared<ClientPcInfo>& core) {
    const Ref<Panel_MessageBox> box = OpenBox({.msg = Format(Text(kCoreUnitMessage), TemplateName(*core)),
                                               .title = Text(kCoreUnitTitle),
                                               .yes = Text(kCoreUnitYes),
                                               .subMsg = Text(kCoreUnitNote),
                                               .type = MessageType::YESNO,
                                               .onYes = Bind([this, core] { SendCoreSlot(core, 1); })});
    box->ChangePositionOkToCancelBtn();
}

// Offers a permanent link, sent as 1, or a plain link, sent as 0. Lock and equipment are read
// once, when the box opens, and the answers use those values.
void Panel_PcWarehouse::AskCharacterLink(const Shared<ClientPcInfo>& core) {
    const bool locked = core->IsLock == 1;
    const bool equipped = !Common::IsEquipItemEmpty(*core);
    const Ref<Panel_MessageBox> box = OpenBox({.msg = Text(kLinkMessage),
                                               .title = Text(kLinkTitle),
                                               .yes = Text(kLinkPermanent),
                                               .no = Text(kLinkLeave),
                                               .ok = Text(kLinkOnly),
                                               .subMsg = Format(Text(kLinkNote), Common::GetPCName(*core)),
                                               .type = MessageType::YESNOOK,
                                               .onYes = Bind([this, core, locked, equipped] {
                                                   // The lock is tested before the equipment, so a
                                                   // character that is both locked and equipped gets
                                                   // the refusal, not the question about its equipment.
                                                   if (locked) {
                                                       ShowMessage(Text(kLockedRefused), Text(kLinkRefusedTitle), "",
                                                                   "", "", MessageType::OK, nullptr, nullptr, nullptr);
                                                   } else if (equipped) {
                                                       AskEquipment(core);
                                                   } else {
                                                       SendCoreSlot(core, 1);
                                                   }
                                               }),
                                               .onOk = Bind([this, core, equipped] {
                                                   // An equipped character is not linked in either way;
                                                   // the player is asked about the equipment first.
                                                   if (equipped) return AskEquipment(core);
                                                   SendCoreSlot(core, 0);
                                               })});
    box->ChangePositionOkToCancelBtn();
    // The greyed button still answers, with the reason.
    if (locked || equipped) box->SetDisableImgOkBtn();
}

void Panel_PcWarehouse::AskEquipment(const Shared<ClientPcInfo>& core) {
    ShowMessage(Text(kEquipmentQuestion), Text(kLinkRefusedTitle), Text(kEquipmentYes), "", "", MessageType::YESNO,
                Bind([this, core] {
                    // Closes the warehouse, which also saves its toggles, before the details scene
                    // opens. SelectPCID is set before ShowScene, so the scene can find the
                    // character when it starts.
                    OnBack();
                    GameManager::Instance()->SelectPCID = core->PCId;
                    ShowScene("Scene_CharacterDetails");
                }),
                nullptr, nullptr);
}

// Common end of the link dialogs. The panel stays open under the wait message until
// HandlePakcetSetCoreSlot gets the answer.
void Panel_PcWarehouse::SendCoreSlot(const Shared<ClientPcInfo>& core, uint8_t permanent) {
    const DataManager& store = Common::Store();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SET_CORESLOT(store.AccessToken, store.WID, TargetPCID, TargetSlotNo, core->PCId, permanent);
}

void Panel_PcWarehouse::OnBtnDetailGo() {
    if (!_SelectPCInfo) return;
    // This way out does not pass through OnBack, so the toggles are saved here.
    SaveToggle();
    GameManager::Instance()->SelectPCID = _SelectPCInfo->PCId;
    GameManager::Instance()->CharacterDetailOpeType = 1;
    ShowScene("Scene_CharacterDetails");
}

void Panel_PcWarehouse::OnBtnCost() {
    if (_reUseGrid->GetCellData().empty()) return;
    // Changes the flag on the existing records instead of rebuilding them, so the selection marks
    // stay.
    for (const Record& record : _listCurFilter) record->IsCostView = _costToggle->IsOn();
    _reUseGrid->UpdateAllCellData();
}

void Panel_PcWarehouse::OnBtnCoreLink() {
    // SourceCharacters reads the option, not the toggle, so it has to be stored before the list is
    // rebuilt.
    GameOption::CoreLinkView = _coreLinkToggle->IsOn();
    GameOption::SaveSetting();
    ToogleChange();
}

void Panel_PcWarehouse::OnBtnSortOrder() {
    FlipSortOrder(*_reUseGrid, *_goOrderChange);
}

void Panel_PcWarehouse::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void Panel_PcWarehouse::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

// Writes back the same two sets that SortInit restores. The core, recovery and upgrade modes store
// nothing, so their defaults do not overwrite a saved set.
void Panel_PcWarehouse::SaveToggle() {
    ToggleManager& toggles = ToggleManager::Instance();
    if (_invenType == Mode::INVENTYPE_DIASSEMBLE) {
        toggles.Char_Diassemble = GetToggleInfo();
        toggles.SaveToggle();
    } else if (_invenType == Mode::INVENTYPE_WAREHOUSE) {
        toggles.Char_Lobby = GetToggleInfo();
    }
}

// OnEscBack and OnBack are separate ways to close, so each saves the toggles before the base class
// closes the panel.
void Panel_PcWarehouse::OnEscBack(Callback<> closed) {
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
}

void Panel_PcWarehouse::OnBack() {
    SaveToggle();
    Panel_Base::OnBack();
}

}  // namespace corvane
