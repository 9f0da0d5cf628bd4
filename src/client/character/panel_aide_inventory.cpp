/*
 * Lists the candidates for lobby character in a reusable grid and turns a tap into a request to
 * the server. Start draws up _listPc once; ToogleChange then refills the grid from it through the
 * filters, while a new sort key only swaps the grid's comparison. OnSelect hands the confirm
 * screen an action that sends the request, and a reply without an error closes the list. The
 * filter and sort choices live in ToggleManager's Char_Master, read in Start and written back on
 * both ways out.
 */
#include "client/character/panel_aide_inventory.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/toggle_manager.h"
#include "client/character/character_screens.h"
#include "client/character/panel_aide_select.h"
#include "client/datastore/client_records.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/ui/sort_order.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"

namespace corvane {

REGISTER_COMPONENT(Panel_AideInventory);

Panel_AideInventory::Panel_AideInventory() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_AideInventory::Describe(Binder<Panel_AideInventory>& b) {
    b.FIELD(_reUseGrid).FIELD(_goSortPanel).FIELD(_lblSort).FIELD(_goOrderChange);
    b.FIELD(_toggleGrade).FIELD(_toggleType).FIELD(_toggleRole).FIELD(_toggleSort);
    b.METHOD(OnSortLevel).METHOD(OnSortGrade).METHOD(OnSortFavor).METHOD(OnSortHp).METHOD(OnSortAtt);
    b.METHOD(OnSortDef).METHOD(OnSortApply).METHOD(OnSortEvade).METHOD(OnSortCri).METHOD(OnSortActivePoint);
    b.METHOD(OnSortGetTime).METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose).METHOD(OnBtnSortOrder).METHOD(OnBack);
}

void Panel_AideInventory::Start() {
    Show(true, false, true);
    AddResources(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    character::MakeCells(_reUseGrid, "UIInvenSquad");
    _listPc = Common::GetMasterEnablePcList();
    EventManager::StartListening(this, &Panel_AideInventory::PacketHandlerSetMasterPc);
    OnFilterSetChange();
    _goSortPanel->SetActive(false);
    const CharToggleInfo info = ToggleManager::Instance().Char_Master;
    // A stored SortOrder of -1 hides the order mark; other values show it.
    _goOrderChange->SetActive(info.SortOrder != -1);
    SetToggleInfo(info);
    // The comparison is set before ToogleChange adds the first cells.
    ApplySort(info.Sort);
    // The sort button names the key the list opens with.
    const size_t shown =
        info.Sort >= 0 && static_cast<size_t>(info.Sort) < _toggleSort.size() ? static_cast<size_t>(info.Sort) : 0;
    // A stored key without a toggle falls back to the first, as ApplySort does with its orders:
    // with eleven toggles, a stored 12 shows the caption of toggle 0.
    if (!_toggleSort.empty()) {
        if (const Ref<Label> caption = _toggleSort[shown]->GetObject()->GetInChildren<Label>(Search::All)) {
            _lblSort->SetText(caption->Text());
        }
    }
    ToogleChange();
}

void Panel_AideInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_AideInventory::ToogleChange() {
    _reUseGrid->ClearItem(false);
    for (const Shared<ClientPcInfo>& pc : _listPc) {
        // A character must pass all four filters to get a cell.
        if (!IsFilerGrade(*pc) || !IsFilterActorClass(*pc) || !IsFilterRoleType(*pc) || !IsFilterMatType(*pc)) continue;
        auto record = std::make_shared<ItemCellInvenCharacter>();
        record->pcInfo = pc;
        record->callbackSelect = Bind([this, pc] { OnSelect(pc); });
        _reUseGrid->AddItem(record, false);
    }
    _reUseGrid->UpdateAllCellData();
}

void Panel_AideInventory::ApplySort(int index) {
    const std::vector<CellOrder>& orders = CharSortFunc();
    // An index out of range takes the first order, so CharSortFunc must hold at least one.
    const size_t key = index >= 0 && static_cast<size_t>(index) < orders.size() ? static_cast<size_t>(index) : 0;
    const CellOrder order = orders[key];
    // The order is copied into the closure, which outlives this call. It compares three ways, and
    // testing for below zero makes equal cells come out as "not before" in both directions, as a
    // sort needs.
    _reUseGrid->onCustomSort = [order](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        return order(*a, *b) < 0;
    };
    _reUseGrid->SetRepositionNow();
}

void Panel_AideInventory::Sort(int index, const Ref<Object>& label) {
    // The sort keys' group also reports the key it turns off: only the one turned on was chosen.
    const Ref<Object> key = label ? label->Parent() : nullptr;
    const Ref<Toggle> toggle = key ? key->Get<Toggle>() : nullptr;
    // Without a label, or without a toggle on its parent, the call counts as a choice and the sort
    // still applies.
    if (toggle && !toggle->IsOn()) return;
    ApplySort(index);
    if (const Ref<Label> caption = label ? label->Get<Label>() : nullptr) _lblSort->SetText(caption->Text());
    _goSortPanel->SetActive(false);
}

void Panel_AideInventory::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void Panel_AideInventory::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

void Panel_AideInventory::OnBtnSortOrder() {
    FlipSortOrder(*_reUseGrid, *_goOrderChange);
}

void Panel_AideInventory::OnSelect(const Shared<ClientPcInfo>& pc) {
    const Ref<Panel_AideSelect> confirm = character::OpenScript<Panel_AideSelect>(GetObject());
    if (!confirm) return;
    const Ref<Panel_AideSelect> shown = confirm;
    // This action may run only after a skin change has been answered, so it checks that the
    // confirm screen still exists before closing it. The wait message raised here is taken down by
    // PacketHandlerSetMasterPc.
    confirm->SetAideSelectDate(pc, Bind([this, shown, pc] {
                                   if (shown) shown->OnBack();
                                   ShowWaitMessage(true, false);
                                   const DataManager& store = Common::Store();
                                   C2WPacket::Send_C2W_SET_MASTER_PC(store.AccessToken, store.WID, pc->PCId);
                               }));
}

void Panel_AideInventory::PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply) {
    // The wait message goes first, so that after an error the list stays open and can be used
    // again.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBack();
}

void Panel_AideInventory::SaveToggle() {
    ToggleManager::Instance().Char_Master = GetToggleInfo();
    ToggleManager::Instance().SaveToggle();
}

void Panel_AideInventory::OnBack() {
    SaveToggle();
    Panel_Base::OnBack();
    // Runs from a local copy, after the base class has done its part of the closing.
    if (const auto back = _callbackBack) back();
}

// Escape takes this path instead of OnBack, so it must save the toggles and run the back callback
// itself.
void Panel_AideInventory::OnEscBack(Callback<> closed) {
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
    if (const auto back = _callbackBack) back();
}

}  // namespace corvane
