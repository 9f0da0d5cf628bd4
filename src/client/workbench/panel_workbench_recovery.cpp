// The repair tab: the account's repair bays as a list of bay views, the count of occupied bays over the open ones,
// the fast-repair kits owned, and what a tap on a bay does in each of its states.
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_pc_warehouse.h"
#include "client/rules/common.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_unit_recovery.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/repair_dialogs.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Shows the repair bays from the data store's slot map and reacts to taps according to each bay's
// state. The first refresh creates the bay views and later ones redraw them, while two counters
// feed the occupied-over-open label. A tap leads to the speed-up dialog, a finish request, the
// shop, a notice or the unit picker. Replies from the server come back through RefreshHospital,
// which redraws one bay and the label.
constexpr int kNoWreckText = 250, kNoWreckTitle = 249, kBuyText = 252, kBuyTitle = 251, kBuyYes = 169;
// Repair check codes that the server counts as done.
constexpr int32_t kAlreadyMended = 603, kAlreadyEmptied = 604;

// An occupied bay counts as open whatever its state says, so the occupied count cannot pass the
// open count when both are taken from the same data.
bool HoldsOrOpen(const PCRestoreSlotInfo& slot) {
    return slot.PCID != 0 || slot.SlotState == 1;
}

}  // namespace

void Panel_Workbench::OnRefreshUnitRecovery(bool tab) {
    const DataManager& store = Common::Store();
    // A pointer to the store's own map is kept, not a copy, so later calls see its current content
    // without asking again.
    if (!restoreSlotInfo) restoreSlotInfo = &store.GEtPCRetoreSlotInfo();
    // Children under the table mean the views exist, so they are refreshed in place and the open
    // bays are counted afresh from zero.
    if (_tablePCRecovery && !_tablePCRecovery->GetObject()->Children().empty()) {
        _totalUnlockRoom = 0;
        for (const auto& [slotNo, slot] : *restoreSlotInfo) _totalUnlockRoom += HoldsOrOpen(*slot) ? 1 : 0;
        for (const Ref<UIUnitRecovery>& view : _listUnitRecovery) {
            if (view) view->Refresh(tab);
        }
    } else if (_tablePCRecovery) {
        // Views are numbered from 1 while list positions start at 0: three bays are numbered 1, 2
        // and 3 and stand at 0, 1 and 2. The number advances just for views that were really made.
        int32_t counter = 1;
        _totalUnlockRoom = 0;
        for (const auto& [slotNo, slot] : *restoreSlotInfo) {
            const Ref<Object> made = MakeFromTemplate(UIUnitRecovery::kTemplate, _tablePCRecovery->GetObject());
            const Ref<UIUnitRecovery> view = made ? made->Get<UIUnitRecovery>() : nullptr;
            if (!view) continue;
            view->SetPcRecoveryInfo(counter++, slot,
                                    Bind([this](const Ref<UIUnitRecovery>& tapped) { OnBtnRecovery(tapped); }));
            _listUnitRecovery.push_back(view);
            _totalUnlockRoom += HoldsOrOpen(*slot) ? 1 : 0;
        }
        // Laid out once, after the last child has been added.
        _tablePCRecovery->Reposition();
    }
    // This must follow the counting above, because the label it writes reads _totalUnlockRoom.
    RecoveryState();
    const Shared<ClientItemInfo> kits = store.GetItemConsumable(ITEM_SUB_TYPE::PC_RESTORE_FAST);
    // With no kit owned the store gives a null record, which is shown as 0.
    if (_lblInstTicketUnitRecovery) _lblInstTicketUnitRecovery->SetText(std::to_string(kits ? kits->StackCount : 0));
}

// Counts the occupied bays from zero on each call, so repeated calls do not add up. Two units in
// three open bays read "2/3".
void Panel_Workbench::RecoveryState() {
    _ingRecovery = 0;
    if (restoreSlotInfo) {
        for (const auto& [slotNo, slot] : *restoreSlotInfo) _ingRecovery += slot->PCID != 0 ? 1 : 0;
    }
    if (_lblUnitRecoveryRoomState) {
        _lblUnitRecoveryRoomState->SetText(std::to_string(_ingRecovery) + "/" + std::to_string(_totalUnlockRoom));
    }
}

// Redraws one bay after a reply. A slot number outside the list touches no view, but the label is
// still written.
void Panel_Workbench::RefreshHospital(int32_t slot) {
    // The views stand in the server's slot order, slot n at position n.
    if (slot >= 0 && static_cast<size_t>(slot) < _listUnitRecovery.size() && _listUnitRecovery[slot]) {
        _listUnitRecovery[slot]->Refresh(false);
    }
    RecoveryState();
}

// The order of the tests decides the outcome: an occupied bay first, then a locked one, then a
// free bay with nothing to repair, and last a free bay that opens the picker.
void Panel_Workbench::OnBtnRecovery(const Ref<UIUnitRecovery>& view) {
    if (!view || !view->PcResotre()) return;
    const Shared<PCRestoreSlotInfo> slot = view->PcResotre();
    const DataManager& store = Common::Store();
    // Occupancy is tested before SlotState, so a bay that holds a unit is treated as a repair and
    // does not lead to the shop.
    if (slot->PCID != 0) {
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(slot->PCID);
        if (!pc) return;
        // The repair still runs while the server time is below ExpireDate. With an expiry of 1000,
        // a tap at 999 offers the speed-up, and a tap at 1000 goes on to the finish request.
        if (store.GetDBTimestamp() < slot->ExpireDate) {
            const Ref<Panel_MessageBox_RecoverySpeed> speedUp = WorldUi::OpenScreen<Panel_MessageBox_RecoverySpeed>();
            if (speedUp) speedUp->SetRecoveryData(slot, pc);
            return;
        }
        // The wait message stays up until HandlePakcetUnitRestoreCheckSuccess closes it.
        ShowWaitMessage(true, false);
        C2WPacket::Send_C2W_PCRESTORE_CHECKSUCCESS(WorldUi::Token(), WorldUi::Wid(), slot->PCID, slot->SlotNo,
                                                   pc->MaxHP);
        return;
    }
    // State 0 on an empty bay means it has to be bought first. The shop gets a callback that
    // refreshes the whole tab, since the count of open bays may have changed.
    if (slot->SlotState == 0) {
        ShowMessageBox(
            Localization::Get(kBuyText), Localization::Get(kBuyTitle), Localization::Get(kBuyYes), MessageType::YESNO,
            Bind([this] { Common::ShowShop(SHOP_CATEGORY::SLOT, Bind([this] { OnRefreshUnitRecovery(true); })); }),
            nullptr);
        return;
    }
    // Without a unit in need of repair the picker would have nothing to offer, so a message is
    // shown instead.
    if (store.GetPCNeedRecovery().empty()) {
        ShowMessageBox(Localization::Get(kNoWreckText), Localization::Get(kNoWreckTitle), "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    OpenRepairPicker(slot->SlotNo);
}

void Panel_Workbench::OpenRepairPicker(uint8_t slotNo) {
    const Ref<Object> made = MakeFromTemplate(Panel_PcWarehouse::kTemplate, GetObject());
    if (const Ref<Panel_PcWarehouse> warehouse = made ? made->Get<Panel_PcWarehouse>() : nullptr) {
        // The picker is told the bay in advance, so that the unit chosen there can be matched to
        // it.
        warehouse->SetRecoveryTargetSlotNumber(slotNo);
    }
}

void Panel_Workbench::HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD& reply) {
    if (reply.result->ErrorCode != 0 || !reply.result->RegInfo) return;
    RefreshHospital(reply.result->RegInfo->SlotNo);
    // This handler just switches the notice off, once no unit needs repair; it does not switch it
    // on.
    if (_goRecoveryNotice && Common::Store().GetPCNeedRecovery().empty()) _goRecoveryNotice->SetActive(false);
}

void Panel_Workbench::HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshHospital(reply.result->SlotNo);
}

void Panel_Workbench::HandlePakcetUnitRestoreOpenSlot(W2C_PCRESTORE_OPENSLOT& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshHospital(reply.result->SlotNo);
}

void Panel_Workbench::HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS& reply) {
    ShowWaitMessage(false, false);
    const int32_t code = reply.result->ErrorCode;
    // The two extra codes pass as success because the bay's work is already done on the server and
    // the view has to catch up. Code 603 refreshes the bay, while an unlisted one such as 605
    // leaves it unchanged.
    if (code != 0 && code != kAlreadyMended && code != kAlreadyEmptied) return;
    RefreshHospital(reply.result->SlotNo);
}

}  // namespace corvane
