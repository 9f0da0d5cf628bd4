// The equipment making tab: the workbench's eight equipment maker slots and what their buttons do.
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_android_create_result.h"
#include "client/workbench/panel_equipment_parts_creator.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_equip_make.h"
#include "client/workbench/workbench_store.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Builds one view per maker slot on the first refresh, binds four button callbacks to each, and
// afterwards feeds those views the making records held by the data store. A tap passes its checks
// and then opens a panel, asks a question or sends a packet. The reply handler closes the wait
// message, drops errors and updates the view of the slot the reply names. Views are stored in slot
// order, which is what lets a slot number serve as a list index.
constexpr int kOpenSlots = 2;
constexpr uint8_t kInventoryConsumables = 1;

// Indexing works because OnRefreshEquipMaking pushes views from slot 0 upwards. A slot past the
// end, or a reply handled before the tab was first shown, gives null, so callers test the result.
Ref<UIEquipMake> ViewOf(const std::vector<Ref<UIEquipMake>>& views, uint8_t slot) {
    return slot < views.size() ? views[slot] : nullptr;
}

}  // namespace

void Panel_Workbench::OnRefreshEquipMaking() {
    // Views are made once; without this test each refresh would add another full set to the table.
    if (_listEquipMake.empty()) {
        for (uint8_t slot = 0; slot < Const::MAKING_SLOT; ++slot) {
            const Ref<Object> made = AddShellTemplate(UIEquipMake::kTemplate, _tableMaking->GetObject());
            const Ref<UIEquipMake> view = made->Get<UIEquipMake>();
            _listEquipMake.push_back(view);
            // Slots 0 and 1 start ready and the rest start locked. This is just the starting look:
            // a slot with a record in the store gets its status in the loop further down.
            if (slot < kOpenSlots) {
                view->SetReady(nullptr);
            } else {
                view->SetLock(nullptr);
            }
            // The callbacks are, in order: start a making, rush it, collect it, and tap on a
            // locked slot. Each one captures its own view, so the handler can ask it for the slot
            // number.
            view->SetEquipMake(
                slot, Bind([this, view] { CallbackMaking(view); }), Bind([this, view] { CallbackInstComplate(view); }),
                Bind([this, view] { callbackComplate(view); }), Bind([this, view] { callbackLock(view); }));
        }
        _tableMaking->Reposition();
    }
    const DataManager& store = WorkbenchStore();
    for (const Ref<UIEquipMake>& view : _listEquipMake) {
        // A slot without a record keeps the look it already has.
        if (const Shared<EquipMakingIngInfo> info = store.GetEquipMakerIngInfo(view->GetMakerSlot()))
            view->SetStatus(info);
    }
    OnRefreshResource();
}

void Panel_Workbench::OnRefreshResource() {
    const DataManager& store = WorkbenchStore();
    // The counts stay in fields as well as labels because CallbackMaking hands _coreTicketCount to
    // the creator panel.
    _coreTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::EQUIP_MAKING);
    _instTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::FAST_MAKING);
    if (_lblCoreTicket) _lblCoreTicket->SetText(std::to_string(_coreTicketCount));
    if (_lblInstTicket) _lblInstTicket->SetText(std::to_string(_instTicketCount));
}

// Resources are checked first, then the inventory, and the creator opens when both let the tap
// through.
void Panel_Workbench::CallbackMaking(const Ref<UIEquipMake>& view) {
    const DataManager& store = WorkbenchStore();
    const uint32_t least = Const::MIN_EQUIPMAKER;
    // One short resource is enough to stop. With a minimum of 30, stocks of 500, 500 and 29 end
    // here.
    if (store.Metal < least || store.Nutrient < least || store.Power < least) {
        Common::IsCheckNeedResource(*this, least, least, least);
        return;
    }
    if (Common::IsCheckItemInven(*this, "")) return;
    const Ref<Object> made = AddShellTemplate(Panel_Equipment_parts_Creator::kTemplate, GetObject());
    if (made) made->Get<Panel_Equipment_parts_Creator>()->SetEquipment(view->GetMakerSlot(), _coreTicketCount);
}

void Panel_Workbench::CallbackInstComplate(const Ref<UIEquipMake>& view) {
    if (Common::IsCheckItemInven(*this, "")) return;
    // The slot number is copied out here because the packet is sent later, when the player answers
    // yes.
    const uint8_t slot = view->GetMakerSlot();
    AskRushOrder(Bind([slot](const DataManager& store, int32_t invenPos) {
        C2WPacket::Send_C2W_EQUIPMAKING_USEITEM(store.AccessToken, store.WID, slot, kInventoryConsumables, invenPos);
    }));
}

void Panel_Workbench::callbackComplate(const Ref<UIEquipMake>& view) {
    if (Common::IsCheckItemInven(*this, "")) return;
    const DataManager& store = WorkbenchStore();
    // The wait message goes up before the request and is taken down by
    // HandlePakcetEquipMakingResult, on success and on error alike.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_EQUIPMAKING_RESULT(store.AccessToken, store.WID, view->GetMakerSlot());
}

void Panel_Workbench::callbackLock(const Ref<UIEquipMake>&) {
    // The same refresh runs again after the shop, so a slot whose record has changed is redrawn.
    AskSlotShop(Bind([this] { OnRefreshEquipMaking(); }));
}

void Panel_Workbench::HandlerPacketEquipMakingCreate(W2C_EQUIPMAKING_CREATE& reply) {
    ShowWaitMessage(false, false);
    const EquipMakingCreateResult& result = *reply.result;
    if (result.ErrorCode != 0 || !result.IngInfo) return;
    if (const Ref<UIEquipMake> view = ViewOf(_listEquipMake, result.IngInfo->SlotNo)) {
        // The record comes from the store and not from the reply, so the store must already hold
        // the new making when this handler runs.
        view->SetMaking(Common::Store().GetEquipMakerIngInfo(result.IngInfo->SlotNo));
    }
    OnRefreshResource();
}

// A reply may come without a bundle: the slot is ready again all the same, and there is nothing to show.
void Panel_Workbench::ShowCollectedItem(uint8_t slot, const Shared<WebGiveRewardInfo>& reward) {
    // This comes before the reward test, so the slot is freed even when there is no item to show.
    if (const Ref<UIEquipMake> view = ViewOf(_listEquipMake, slot)) view->SetReady(nullptr);
    // The tests run left to right, each guarding the next: reward, then a non-empty list, then its
    // first entry, then that entry's info.
    if (!reward || reward->ItemRewardList.empty() || !reward->ItemRewardList.front() ||
        !reward->ItemRewardList.front()->Info)
        return;
    const Ref<Object> made = AddShellTemplate(Panel_EquipCreateResult::kTemplate);
    if (made) made->Get<Panel_EquipCreateResult>()->SetResultItem(reward->ItemRewardList.front()->Info);
    DataManager& store = WorkbenchStore();
    // The notice and the red dot share one answer, so they cannot disagree. With two finished
    // slots and one collected, both should stay on for the other.
    const bool stillFinished = store.IsCheckEquipMakerComplelte();
    if (_goEquipMakingNotice) _goEquipMakingNotice->SetActive(stillFinished);
    store.SetAlram(REDDOT::EQUIP_MAKING_DONE, stillFinished);
}

void Panel_Workbench::HandlePakcetEquipMakingResult(W2C_EQUIPMAKING_RESULT& reply) {
    ShowWaitMessage(false, false);
    const EquipMakingResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    ShowCollectedItem(result.SlotNo, result.RewardInfo);
}

void Panel_Workbench::HandlePakcetEquipMakingUseItem(W2C_EQUIPMAKING_USEITEM& reply) {
    ShowWaitMessage(false, false);
    const EquipMakingUseItemResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    ShowCollectedItem(result.SlotNo, result.RewardInfo);
    // A rush spends a ticket, so the counts are read again here; plain collecting in the handler
    // above leaves them alone.
    OnRefreshResource();
}

}  // namespace corvane
