/*
 * Draws the preset slots as a scroll list of reused cells, turns presses on them into server
 * requests, and asks for a preset's name in a small panel of its own. RefreshPresetList builds one
 * record per slot from the data store; a cell draws its record and hands presses back as a slot
 * number through the record's callbacks. _currentPresetIndex is the choice made on screen, while
 * the store's CurrentPresetIndex is the slot in use, so the two can differ until the choice is
 * applied. Emptying or applying a slot raises the wait message, which the reply handlers take down
 * before they redraw or close.
 */
#include "client/lobby/panel_preset_setting.h"

#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_backdrop_view.h"
#include "client/lobby/lobby_store.h"
#include "client/lobby/panel_preset_inventory.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/table_store.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIPresetSetting);
REGISTER_COMPONENT(Panel_PresetSetting);
REGISTER_COMPONENT(Panel_PresetName);

namespace {

// Stands in when the tables have no row for the slot count.
constexpr int kDefaultSlots = 3;
constexpr int kEmptyTitleText = 293;
constexpr int kSlotNameText = 1226;
constexpr int kNameMissingText = 1239;
constexpr int kEmptyQuestionText = 1242;
// The MasterViewType stored when a preset is applied. Panel_Profile::OnBtnPopUpList compares with
// the same 1, so the two have to change together.
constexpr int kPresetView = 1;
// The width of a slot's background, in interface units.
constexpr float kSlotBackdropWidth = 400;

// A slot is empty either with no record at all or with a record whose PCID is 0. Draw dereferences
// the preset once this returns true, so the null test has to stay first.
bool IsFilled(const Shared<PresetInfo>& preset) {
    return preset && preset->PCID != 0;
}

}  // namespace

int PresetSlotCount() {
    const Shared<Table_GlobalValue> row = Common::Store().TableManager()._Table_GlobalValue.First(
        [](const Table_GlobalValue& value) { return value.Type == GLOBAL_VALUE_TYPE::PRESET_DEFAULT_COUNT; });
    // A value of 4.9 gives 4 slots. The default covers a missing row only: a row that holds 0
    // gives 0, and the list gets no records.
    return row ? static_cast<int>(std::trunc(row->Value)) : kDefaultSlots;
}

void UIPresetSetting::Describe(Binder<UIPresetSetting>& b) {
    b.FIELD(_sprPresetBg).FIELD(_sprPresetChar).FIELD(_lblPresetName).FIELD(_goSelect).FIELD(_goDelete).FIELD(_goUse);
    b.FIELD(_goEmpty);
    b.METHOD(OnBtnSelect).METHOD(OnBtnDelete).METHOD(OnBtnEdit);
}

void UIPresetSetting::UpdateData(const ReuseCellRecord& record) {
    // A record of another type is ignored, and the cell keeps the one it had.
    const auto cell = std::dynamic_pointer_cast<ItemCellPresetInfoData>(record);
    if (!cell) return;
    _cell = cell;
    Draw();
}

void UIPresetSetting::OnDestroy() {
    // Lets go of the record and its callbacks; the button handlers test _cell, so a press after
    // this does nothing.
    _cell = nullptr;
}

// A preset whose character has left the roster or whose background has no row still shows, with what remains, so
// that it can be edited or emptied.
void UIPresetSetting::Draw() {
    const DataManager& store = Common::Store();
    const int slot = _cell->PresetIndex;
    // Two separate marks: with slot 1 in use and slot 3 just pressed, slot 3 shows the selection
    // and slot 1 still shows the use mark.
    _goSelect->SetActive(_cell->isSelect);
    _goUse->SetActive(slot == store.CurrentPresetIndex());
    const bool filled = IsFilled(_cell->PresetInfo);
    // The slot in use can't be emptied from here, and an empty slot has nothing to delete.
    _goDelete->SetActive(slot != store.CurrentPresetIndex() && filled);
    // A cell may have drawn another slot before, so the portrait is hidden first and comes back
    // only when both the character and its skin are found.
    _sprPresetChar->GetObject()->SetActive(false);
    _goEmpty->SetActive(!filled);
    if (!filled) {
        // An empty slot gives the backdrop no row and is named by its number, so slot 2 puts 2
        // into the text.
        ShowLobbyBackdrop(_sprPresetBg, nullptr, kSlotBackdropWidth);
        for (const Ref<Label>& label : _lblPresetName) label->SetPlainText(Localization::Format(kSlotNameText, slot));
        return;
    }
    const PresetInfo& preset = *_cell->PresetInfo;
    ShowLobbyBackdrop(_sprPresetBg, store.GetTableLobbyBg(preset.BGKeyString).get(), kSlotBackdropWidth);
    const Shared<ClientPcInfo> pc = store.GetMyPCClient(preset.PCID);
    if (pc && pc->CurrentSkin()) {
        _sprPresetChar->GetObject()->SetActive(true);
        Common::ShowSprite(*_sprPresetChar, pc->CurrentSkin()->PCInvenIconID);
    }
    // The name is the player's own: shown as written.
    for (const Ref<Label>& label : _lblPresetName) label->SetPlainText(preset.PresetName);
}

void UIPresetSetting::OnBtnSelect() {
    if (_cell && _cell->callbackSelect) _cell->callbackSelect(_cell->PresetIndex);
}

void UIPresetSetting::OnBtnDelete() {
    if (_cell && _cell->callbackDelete) _cell->callbackDelete(_cell->PresetIndex);
}

void UIPresetSetting::OnBtnEdit() {
    if (_cell && _cell->callbackEdit) _cell->callbackEdit(_cell->PresetIndex);
}

void Panel_PresetSetting::Describe(Binder<Panel_PresetSetting>& b) {
    b.FIELD(_reUseGrid).FIELD(_toggleRandom).FIELD(_goBtnChange).METHOD(OnBtnPresetChange).METHOD(OnBack);
}

void Panel_PresetSetting::Start() {
    Panel_Base::Start();
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
    // The slot count and the starting choice are set here, and RefreshPresetList needs both, so
    // the order matters.
    CreatePresetList();
    RefreshPresetList();
    RefreshBtnInfo();
    EventManager::StartListening(this, &Panel_PresetSetting::HandlePakcetPresetUpdate);
    EventManager::StartListening(this, &Panel_PresetSetting::HandlePakcetPresetInitialize);
    EventManager::StartListening(this, &Panel_PresetSetting::HandlePakcetPresetCancel);
    EventManager::StartListening(this, &Panel_PresetSetting::HandlePakcetPresetChange);
}

void Panel_PresetSetting::OnDestroy() {
    Panel_Base::OnDestroy();
    // One call ends all four subscriptions made in Start, which are keyed by this panel.
    EventManager::StopListening(this);
}

void Panel_PresetSetting::CreatePresetList() {
    const Shared<Template> cell = ResourceManager::LoadUIPrefab(UIPresetSetting::kTemplate);
    Require(cell, "the preset slot template is missing");
    const Ref<Object> grid = _reUseGrid->GetObject();
    // The template and the parent are captured by value, because the grid keeps this factory for
    // cells it makes after the function has returned.
    _reUseGrid->InitData([cell, grid] { return cell->Instantiate(grid); });
    _presetCount = PresetSlotCount();
    _toggleRandom->Set(GameOption::PresetRandom, false);
    _currentPresetIndex = Common::Store().CurrentPresetIndex();
}

void Panel_PresetSetting::RefreshPresetList() {
    _reUseGrid->ClearItem(false);
    // The records are made anew below, so the old selected one must not be kept. The choice itself
    // survives in _currentPresetIndex and is marked again in the loop.
    _oldSelectCell = nullptr;
    for (int slot = 1; slot <= _presetCount; ++slot) {
        auto record = std::make_shared<ItemCellPresetInfoData>();
        record->PresetIndex = slot;
        record->PresetInfo = Common::Store().GetPresetInfo(slot);
        record->callbackSelect = Bind([this](int chosen) { SelectPreset(chosen); });
        record->callbackDelete = Bind([this](int chosen) { PresetInitialize(chosen); });
        record->callbackEdit = Bind([this](int chosen) { PresetEdit(chosen); });
        if (slot == _currentPresetIndex) {
            record->isSelect = true;
            _oldSelectCell = record;
        }
        _reUseGrid->AddItem(record, false);
    }
    RefreshBtnInfo();
    _reUseGrid->UpdateAllCellData();
    // Slots count from 1 and list positions from 0, so chosen slot 3 scrolls to position 2. If the
    // chosen number is outside the slots, no record is marked and the list goes to its top.
    _reUseGrid->SetPostion(_oldSelectCell ? _oldSelectCell->PresetIndex - 1 : 0);
}

void Panel_PresetSetting::SelectPreset(int slot) {
    // The old mark is cleared before the new one is set, so pressing the chosen slot again ends
    // with it still marked. Nothing is sent: the choice takes effect in OnBtnPresetChange.
    if (_oldSelectCell) {
        _oldSelectCell->isSelect = false;
        _reUseGrid->UpdateCellData(_oldSelectCell->Index());
    }
    for (const ReuseCellRecord& record : _reUseGrid->GetCellData()) {
        // The unchecked cast holds because RefreshPresetList puts only this record type into the
        // grid.
        const auto cell = std::static_pointer_cast<ItemCellPresetInfoData>(record);
        if (cell->PresetIndex != slot) continue;
        cell->isSelect = true;
        _oldSelectCell = cell;
        _reUseGrid->UpdateCellData(cell->Index());
    }
    _currentPresetIndex = slot;
    RefreshBtnInfo();
}

void Panel_PresetSetting::RefreshBtnInfo() {
    // An empty slot can be selected but not applied, so the button goes away with it.
    _goBtnChange->SetActive(IsFilled(Common::Store().GetPresetInfo(_currentPresetIndex)));
}

void Panel_PresetSetting::PresetInitialize(int slot) {
    ShowMessageBox(Localization::Get(kEmptyQuestionText), Localization::Get(kEmptyTitleText), "", MessageType::YESNO,
                   Bind([this, slot] {
                       // Runs on the answer, after this function has returned, hence the slot
                       // captured by value. HandlePakcetPresetInitialize ends the wait.
                       ShowWaitMessage(true, false);
                       C2WPacket::Send_C2W_PRESET_INITIALIZE(Common::Store().AccessToken, Common::Store().WID,
                                                             static_cast<uint8_t>(slot));
                   }),
                   nullptr);
}

void Panel_PresetSetting::PresetEdit(int slot) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(Panel_PresetInventory::kTemplate);
    Require(prefab, "the preset editor is missing");
    const Ref<Object> editor = prefab->Instantiate(FirstUIRootObject());
    // The slot number goes along separately because an empty slot may have no preset to read it
    // from.
    editor->Get<Panel_PresetInventory>()->SetPresetInfo(Common::Store().GetPresetInfo(slot), slot);
}

void Panel_PresetSetting::OnBtnPresetChange() {
    // The view type and the random switch are saved before any request, so they stand whatever the
    // server answers.
    GameOption::MasterViewType = kPresetView;
    GameOption::PresetRandom = _toggleRandom->IsOn();
    GameOption::SaveSetting();
    DataManager& store = LobbyStore();
    store.SetPresetRandom();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgChangeBtn{});
    // With the slot already in use there is no reply to wait for, so the broadcast and the closing
    // that HandlePakcetPresetChange would do happen here.
    if (store.CurrentPresetIndex() == _currentPresetIndex) {
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
        OnBack();
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PRESET_CHANGE(store.AccessToken, store.WID, static_cast<uint8_t>(_currentPresetIndex));
}

void Panel_PresetSetting::HandlePakcetPresetUpdate(W2C_PRESET_UPDATE& reply) {
    // As in the handlers below, the wait ends before the error check; otherwise a refused request
    // would leave the wait message up.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshPresetList();
}

void Panel_PresetSetting::HandlePakcetPresetInitialize(W2C_PRESET_INITIALIZE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshPresetList();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
}

void Panel_PresetSetting::HandlePakcetPresetCancel(W2C_PRESET_CANCEL& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // A cancelled preset also leaves the preset view, and the option is saved before listeners
    // hear of the update.
    GameOption::MasterViewType = 0;
    GameOption::SaveSetting();
    RefreshPresetList();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
}

void Panel_PresetSetting::HandlePakcetPresetChange(W2C_PRESET_CHANGE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // No redraw here, unlike the other handlers, since the panel closes next.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
    OnBack();
}

void Panel_PresetName::Describe(Binder<Panel_PresetName>& b) {
    b.FIELD(_inputPresetName).METHOD(OnBtnPresetNameChange).METHOD(OnBack);
}

void Panel_PresetName::SetCallBack(const std::string& name, Callback<void(const std::string&)> nameOk) {
    _inputPresetName->SetValue(name, false);
    _callbackNameOk = std::move(nameOk);
}

void Panel_PresetName::Start() {
    Panel_Base::Start();
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_PresetName::OnBtnPresetNameChange() {
    const std::string name = _inputPresetName->Value();
    // An empty name leaves the panel and its callback in place, so the player can type again.
    if (name.empty()) {
        ShowMessage(Localization::Get(kNameMissingText), MessageType::OK);
        return;
    }
    // The callback is taken out of the panel before OnBack closes it, and runs from the local copy
    // afterwards. That way the receiver can open a box of its own without this panel in front, and
    // a second press can't report the name twice.
    Callback<void(const std::string&)> nameOk = std::move(_callbackNameOk);
    _callbackNameOk = nullptr;
    OnBack();
    if (nameOk) nameOk(name);
}

}  // namespace corvane
