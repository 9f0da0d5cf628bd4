/*
 * The panel edits one lobby preset as a draft: a character, a background, a name and an index,
 * held in PCID, BGKeyString, PresetName and PresetIndex. SetPresetInfo fills the draft and has to
 * run before Start, which builds the two grids and marks the records that match it. Picking a cell
 * calls back into the panel, which moves the mark and changes the draft. Completing checks the
 * draft and sends it, and the panel closes when the server accepts it or when nothing had changed.
 * While open, it also listens for resource changes to renew the locks on the backgrounds.
 */
#include "client/lobby/panel_preset_inventory.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/toggle_manager.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_backdrop_view.h"
#include "client/lobby/panel_preset_setting.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIPresetInventoryBg);
REGISTER_COMPONENT(UIPresetInventoryPc);
REGISTER_COMPONENT(Panel_PresetInventory);

namespace {

constexpr int kSlotNameText = 1226;
constexpr int kNoCharacterText = 1237;
constexpr int kNoBackgroundText = 1238;
constexpr int kNotOwnedText = 1244;
constexpr int32_t kRefusedName = 5956;
// The widths of a background in the list and in the preview, in interface units.
constexpr float kListBackdropWidth = 400;
constexpr float kPreviewBackdropWidth = 800;

// The owned list is read again on each call and not cached here, so a new background counts as
// owned as soon as the store lists it.
bool IsOwned(std::string_view key) {
    const std::vector<std::string>& owned = Common::Store().HaveBgList();
    return std::ranges::find(owned, key) != owned.end();
}

// The grid receives a factory and not finished cells: the lambda holds the template and the parent
// object and makes one cell each time the grid calls it.
template <class Cell>
void MakeCells(const Ref<UIReuseGrid>& grid, std::string_view name) {
    const Shared<Template> cell = ResourceManager::LoadUIPrefab(name);
    Require(cell, "a cell template of the preset editor is missing");
    const Ref<Object> parent = grid->GetObject();
    grid->InitData([cell, parent] { return cell->Instantiate(parent); });
}

}  // namespace

void UIPresetInventoryBg::Describe(Binder<UIPresetInventoryBg>& b) {
    b.OPTIONAL(_colorSelect).OPTIONAL(_colorNonSelect).FIELD(_goLock).FIELD(_sprIcon).FIELD(_frame).FIELD(_lblName);
    b.METHOD(OnBtnSelect);
}

// The grid can hand the same cell one record after another, so lock, picture, frame colour and
// name are all set anew each time. A record of another type leaves the cell, and the record its
// button reports, as they were.
void UIPresetInventoryBg::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellPresetBgData>(record);
    if (!cell) return;
    _cell = cell;
    _goLock->SetActive(cell->isLock);
    ShowLobbyBackdrop(_sprIcon, cell->tableLobbyBg.get(), kListBackdropWidth);
    _frame->SetColor(cell->isSelect ? _colorSelect : _colorNonSelect);
    _lblName->SetPlainText(cell->tableLobbyBg->BG_Name);
}

void UIPresetInventoryBg::OnBtnSelect() {
    if (_cell && _cell->callback) _cell->callback(_cell->tableLobbyBg);
}

void UIPresetInventoryPc::Describe(Binder<UIPresetInventoryPc>& b) {
    b.FIELD(_sprPortrait).FIELD(_sprGrade).FIELD(_lblLevel).FIELD(_lblName).FIELD(_goSelect).METHOD(OnBtnSelect);
}

void UIPresetInventoryPc::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record);
    if (!cell) return;
    _cell = cell;
    // The record must carry a character, as it is read without a test; ToogleChange sets one on
    // each record it adds.
    const ClientPcInfo& pc = *cell->pcInfo;
    if (pc.CurrentSkin()) Common::ShowSprite(*_sprPortrait, pc.CurrentSkin()->PCInvenIconID);
    Common::ShowSprite(*_sprGrade, "Grade_Tag_" + std::to_string(pc.Grade));
    _lblLevel->SetPlainText("Lv. " + std::to_string(pc.Level));
    _lblName->SetPlainText(cell->GetName());
    _goSelect->SetActive(cell->IsSelect);
}

void UIPresetInventoryPc::OnBtnSelect() {
    if (_cell && _cell->callbackSelect) _cell->callbackSelect();
}

void Panel_PresetInventory::Describe(Binder<Panel_PresetInventory>& b) {
    b.FIELD(_reUseGridChar).FIELD(_reUseGridBg).FIELD(_goSortPanel).FIELD(_lblSort).FIELD(_goOrderChange);
    b.FIELD(_goCharSetting).FIELD(_goBgSetting).FIELD(_toggleChar).FIELD(_toggleBg).FIELD(_lblPresetName);
    b.FIELD(_lblBgName).FIELD(_lblBgDesc).FIELD(_txBg).FIELD(_goBtnShop);
    b.FIELD(_toggleGrade).FIELD(_toggleType).FIELD(_toggleRole).FIELD(_toggleSort);
    b.METHOD(OnTabChange).METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose).METHOD(OnBtnSortOrder).METHOD(OnSortChoice);
    b.METHOD(OnBtnShop).METHOD(OnBtnPresetNameChange).METHOD(OnBtnPresetComplete).METHOD(OnBack);
}

// A PCID of 0 marks an empty preset and is treated like no preset at all. Slot 3 then gets index
// 3, a name made from text 1226 and the number 3, and the default background, or an empty key when
// there is none. The slot has to fit in eight bits. The stored preset is kept beside the draft, so
// that completing can tell whether anything changed.
void Panel_PresetInventory::SetPresetInfo(Shared<corvane::PresetInfo> presetInfo, int slot) {
    _presetInfo = std::move(presetInfo);
    if (_presetInfo && _presetInfo->PCID != 0) {
        PCID = _presetInfo->PCID;
        PresetName = _presetInfo->PresetName;
        PresetIndex = _presetInfo->PresetIndex;
        BGKeyString = _presetInfo->BGKeyString;
    } else {
        PCID = 0;
        PresetName = Localization::Format(kSlotNameText, slot);
        PresetIndex = static_cast<uint8_t>(slot);
        const Shared<Table_LobbyBG> fallback = Common::Store().GetTableLobbyBgDefault();
        BGKeyString = fallback ? fallback->Key : std::string();
    }
    // This is the name the draft returns to when the server refuses a new one.
    _lastGoodName = PresetName;
}

void Panel_PresetInventory::Start() {
    Panel_Base::Start();
    Show(true, false, true);
    AddResources(false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // The order of these calls matters. CreatePC gives the grid its cells and the panel its
    // characters, SortInit restores the saved choices and sets the comparison, and ToogleChange
    // then fills the grid through the filters. CreateBg likewise has to come before RefreshBgList.
    CreatePC();
    OnFilterSetChange();
    SortInit();
    ToogleChange();
    CreateBg();
    RefreshBgList();
    RefreshPresetInfo();
    OnBtnCharSetting();
    EventManager::StartListening(this, &Panel_PresetInventory::HandlePakcetPresetUpdate);
    // Listening starts last, because OnEvent refills the background grid, which must have its
    // cells by then.
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
}

void Panel_PresetInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

// A background bought in the shop meanwhile loses its lock at once.
void Panel_PresetInventory::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) RefreshBgList();
}

void Panel_PresetInventory::SaveToggle() {
    ToggleManager::Instance().Char_Preset = GetToggleInfo();
    ToggleManager::Instance().SaveToggle();
}

void Panel_PresetInventory::OnBack() {
    // The filter and sort choices are stored before the base class starts to close the panel, on
    // this path and on the back key's.
    SaveToggle();
    Panel_Base::OnBack();
    if (_callbackBack) _callbackBack();
}

void Panel_PresetInventory::OnEscBack(Callback<> closed) {
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
    if (_callbackBack) _callbackBack();
}

void Panel_PresetInventory::CreatePC() {
    MakeCells<UIPresetInventoryPc>(_reUseGridChar, UIPresetInventoryPc::kTemplate);
    _listPc = Common::GetPresetEnablePcList();
}

void Panel_PresetInventory::SortInit() {
    _goSortPanel->SetActive(false);
    const CharToggleInfo info = ToggleManager::Instance().Char_Preset;
    _goOrderChange->SetActive(info.SortOrder != -1);
    SetToggleInfo(info);
    for (size_t i = 0; i < _toggleSort.size(); ++i) _toggleSort[i]->Set(static_cast<int>(i) == info.Sort, false);
    ApplySort(info.Sort);
}

// The index is brought into the range of the known orders: with four of them, 7 becomes 3 and -1
// becomes 0. There must be at least one order, since the upper bound would otherwise fall below
// the lower.
void Panel_PresetInventory::ApplySort(int sort) {
    const std::vector<CellOrder>& orders = CharSortFunc();
    _sort = std::clamp(sort, 0, static_cast<int>(orders.size()) - 1);
    const CellOrder order = orders[static_cast<size_t>(_sort)];
    // The order returns a negative, zero or positive number, and the grid wants a strict "comes
    // before". Equal records therefore give false both ways, as a sort requires. The order is
    // captured by value, so the comparison does not depend on this call's locals.
    _reUseGridChar->onCustomSort = [order](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        return order(*a, *b) < 0;
    };
    // The caption is taken from the chosen switch's own label. With no switch for this order, or
    // no label on it, the former caption stays.
    if (static_cast<size_t>(_sort) < _toggleSort.size()) {
        if (const Ref<Label> caption = _toggleSort[static_cast<size_t>(_sort)]->GetObject()->GetInChildren<Label>()) {
            _lblSort->SetPlainText(caption->Text());
        }
    }
    _reUseGridChar->UpdateAllCellData();
}

// The records are made anew from the full list at each call, so the old selected record is dropped
// first. When the filters hide the chosen character no record is marked, but PCID keeps it:
// filtering changes what is listed, not the draft.
void Panel_PresetInventory::ToogleChange() {
    _reUseGridChar->ClearItem(false);
    _oldSelectChar = nullptr;
    for (const Shared<ClientPcInfo>& pc : _listPc) {
        if (!IsFilerGrade(*pc) || !IsFilterActorClass(*pc) || !IsFilterRoleType(*pc) || !IsFilterMatType(*pc)) continue;
        auto record = std::make_shared<ItemCellInvenCharacter>();
        record->pcInfo = pc;
        record->callbackSelect = Bind([this, pc] { SelectCharacter(pc); });
        if (pc->PCId == PCID) {
            record->IsSelect = true;
            _oldSelectChar = record;
        }
        _reUseGridChar->AddItem(record, false);
    }
    _reUseGridChar->UpdateAllCellData();
    if (!_oldSelectChar) return;
    // The place is looked up in the grid after its update and not counted while adding, because
    // sorting can move the record: the fifth one added may end up first.
    const std::vector<ReuseCellRecord>& records = _reUseGridChar->GetCellData();
    const auto found = std::ranges::find_if(records, [&](const ReuseCellRecord& r) { return r->GetPCID() == PCID; });
    if (found != records.end()) _reUseGridChar->SetPostion(static_cast<int>(found - records.begin()));
}

// The old mark is cleared before the new one is set, so picking the same character again ends with
// it marked. Only the records whose mark changes are updated, which leaves the list's order and
// position alone.
void Panel_PresetInventory::SelectCharacter(const Shared<ClientPcInfo>& pc) {
    if (_oldSelectChar) {
        _oldSelectChar->IsSelect = false;
        _reUseGridChar->UpdateCellData(_oldSelectChar->Index());
    }
    for (const ReuseCellRecord& record : _reUseGridChar->GetCellData()) {
        if (record->GetPCID() != pc->PCId) continue;
        _oldSelectChar = std::static_pointer_cast<ItemCellInvenCharacter>(record);
        _oldSelectChar->IsSelect = true;
        _reUseGridChar->UpdateCellData(record->Index());
    }
    PCID = pc->PCId;
}

void Panel_PresetInventory::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void Panel_PresetInventory::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

void Panel_PresetInventory::OnBtnSortOrder() {
    int& invert = GameManager::Instance()->InvertSort;
    // The direction lives in the game manager and not in the panel, so a flip outlasts the panel.
    // A value of 1 becomes -1 and hides the mark, and the next press brings both back. The grid is
    // then updated to take up the new direction.
    invert = -invert;
    _goOrderChange->SetActive(invert != -1);
    _reUseGridChar->UpdateAllCellData();
}

// The sort switches report turning off too: only the one turned on sorts.
void Panel_PresetInventory::OnSortChoice(int sort) {
    // The range is tested first because the number goes on to index the switches.
    if (sort < 0 || static_cast<size_t>(sort) >= _toggleSort.size() || !_toggleSort[sort]->IsOn()) return;
    ApplySort(sort);
    _goSortPanel->SetActive(false);
}

void Panel_PresetInventory::CreateBg() {
    MakeCells<UIPresetInventoryBg>(_reUseGridBg, UIPresetInventoryBg::kTemplate);
}

// This runs at the start and again on each resource refresh, making all records anew from the
// table. The selection is found again by BGKeyString, so a choice not yet saved survives the
// refresh.
void Panel_PresetInventory::RefreshBgList() {
    _reUseGridBg->ClearItem(false);
    _oldSelectBg = nullptr;
    int selected = 0;
    for (const Shared<Table_LobbyBG>& row : Common::Store().GetTableLobbyBg()) {
        auto record = std::make_shared<ItemCellPresetBgData>();
        record->tableLobbyBg = row;
        record->isLock = !IsOwned(row->Key);
        record->callback = Bind([this](const Shared<Table_LobbyBG>& chosen) { SelectBackground(chosen); });
        if (row->Key == BGKeyString) {
            record->isSelect = true;
            _oldSelectBg = record;
            // The count is read before the record is added, so it equals the record's index: with
            // two records already in, the third gets 2. This holds while the background grid keeps
            // the order of adding, as no custom sort is set on it here. Without a match the list
            // goes to its start.
            selected = _reUseGridBg->MaxCellData();
        }
        _reUseGridBg->AddItem(record, false);
    }
    if (_oldSelectBg) RefreshBgInfo();
    _reUseGridBg->UpdateAllCellData();
    _reUseGridBg->SetPostion(selected);
}

// A locked background can be picked too: it shows in the preview with the shop button, and the
// check for ownership waits until the preset is completed.
void Panel_PresetInventory::SelectBackground(const Shared<Table_LobbyBG>& row) {
    if (_oldSelectBg) {
        _oldSelectBg->isSelect = false;
        _reUseGridBg->UpdateCellData(_oldSelectBg->Index());
    }
    for (const ReuseCellRecord& record : _reUseGridBg->GetCellData()) {
        const auto cell = std::static_pointer_cast<ItemCellPresetBgData>(record);
        // Rows are compared by pointer and not by key, which works because the callback hands back
        // the very row that the record holds.
        if (cell->tableLobbyBg != row) continue;
        cell->isSelect = true;
        _oldSelectBg = cell;
        _reUseGridBg->UpdateCellData(cell->Index());
    }
    BGKeyString = row->Key;
    RefreshBgInfo();
}

// The row is looked up by the draft's key and not taken from the grid. A key that the table does
// not know leaves the former name, description and picture in place.
void Panel_PresetInventory::RefreshBgInfo() {
    const Shared<Table_LobbyBG> row = Common::Store().GetTableLobbyBg(BGKeyString);
    if (!row) return;
    _lblBgName->SetPlainText(row->BG_Name);
    _lblBgDesc->SetPlainText(row->BG_Desc);
    ShowLobbyBackdrop(_txBg, row.get(), kPreviewBackdropWidth);
    _goBtnShop->SetActive(!IsOwned(row->Key));
}

void Panel_PresetInventory::RefreshPresetInfo() {
    // The preset's name is the player's own: shown as written.
    _lblPresetName->SetPlainText(PresetName);
}

// Changing tabs can report twice, once for the switch turned off and once for the one turned on. A
// switch acts only when it is on and its page is not yet showing, so the other report does
// nothing.
void Panel_PresetInventory::OnTabChange() {
    if (_toggleBg->IsOn() && !_goBgSetting->IsActiveSelf()) return OnBtnBgSetting();
    if (_toggleChar->IsOn() && !_goCharSetting->IsActiveSelf()) OnBtnCharSetting();
}

void Panel_PresetInventory::OnBtnCharSetting() {
    _toggleChar->Set(true, false);
    _goCharSetting->SetActive(true);
    _goBgSetting->SetActive(false);
}

void Panel_PresetInventory::OnBtnBgSetting() {
    // The background page stays shut until a character is chosen. The switch has already moved by
    // then, so it is set back to the character tab to agree with the page still showing.
    if (PCID == 0) {
        _toggleChar->Set(true, false);
        ShowMessage(Localization::Get(kNoCharacterText), MessageType::OK);
        return;
    }
    _toggleBg->Set(true, false);
    _goCharSetting->SetActive(false);
    _goBgSetting->SetActive(true);
}

void Panel_PresetInventory::OnBtnShop() {
    Common::ShowShop(SHOP_CATEGORY::BACKGROUND);
}

void Panel_PresetInventory::OnBtnPresetNameChange() {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(Panel_PresetName::kTemplate);
    Require(prefab, "the preset's name popup is missing");
    const Ref<Panel_PresetName> popup = prefab->Instantiate(GetObject())->Get<Panel_PresetName>();
    // Confirming a name also saves: the callback goes on to complete the preset, so the chosen
    // character and background are sent with it. If a check stops the save, the new name stays in
    // the draft and on the label.
    popup->SetCallBack(PresetName, Bind([this](const std::string& name) {
                           PresetName = name;
                           RefreshPresetInfo();
                           OnBtnPresetComplete();
                       }));
}

// True means that the draft should be sent. False covers two cases: a message told the player what
// is missing, or the draft equals the stored preset and the panel has already been closed here.
// The caller must therefore do nothing more on false.
bool Panel_PresetInventory::IsCheckPresetSetting() {
    if (PCID == 0) {
        ShowMessage(Localization::Get(kNoCharacterText), MessageType::OK);
        return false;
    }
    if (BGKeyString.empty()) {
        ShowMessage(Localization::Get(kNoBackgroundText), MessageType::OK);
        return false;
    }
    if (!IsOwned(BGKeyString)) {
        ShowMessage(Localization::Get(kNotOwnedText), MessageType::OK);
        return false;
    }
    // Without a stored preset there is nothing to compare with, so the draft is always sent. A
    // stored but empty one has a PCID of 0, while the draft's is not 0 by this point, so it counts
    // as changed.
    if (!_presetInfo) return true;
    const PresetInfo& stored = *_presetInfo;
    if (stored.PresetIndex != PresetIndex || stored.PresetName != PresetName || stored.PCID != PCID ||
        stored.BGKeyString != BGKeyString) {
        return true;
    }
    OnBack();
    return false;
}

void Panel_PresetInventory::OnBtnPresetComplete() {
    if (!IsCheckPresetSetting()) return;
    // A new object is sent and the stored preset is left as it was, so after a refusal the next
    // attempt is still compared with what was stored before.
    auto preset = MakeShared<corvane::PresetInfo>(corvane::PresetInfo{
        .PresetIndex = PresetIndex, .PresetName = PresetName, .PCID = PCID, .BGKeyString = BGKeyString});
    // The wait message goes up only after the checks, since the reply's handler is what takes it
    // down.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PRESET_UPDATE(Common::Store().AccessToken, Common::Store().WID, preset);
}

// Success closes the panel. Any error leaves it open with the chosen character and background
// still in the draft, so the player can change something and try again.
void Panel_PresetInventory::HandlePakcetPresetUpdate(W2C_PRESET_UPDATE& reply) {
    ShowWaitMessage(false, false);
    const int32_t error = reply.result->ErrorCode;
    if (error == 0) {
        OnBack();
        return;
    }
    // A refused name gives way to the one before it, in the label as in what the next save sends.
    if (error == kRefusedName) {
        // If the preset was "A" and "B" is refused, the draft goes back to "A". Renaming does not
        // touch _lastGoodName, so a second refused name returns to "A" as well.
        PresetName = _lastGoodName;
        RefreshPresetInfo();
    }
}

}  // namespace corvane
