// The unit making tab: the workbench's eight unit maker slots and what their buttons do.
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_android_create_result.h"
#include "client/workbench/panel_character_creator.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_unit_make.h"
#include "client/workbench/workbench_store.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Runs the unit maker slots: the first refresh builds the views, later ones update their status,
// and each button's callback checks, asks or sends. Replies go through ShowStartedUnit or
// ShowCollectedUnit, which update the slot's view, its gate, the ticket counts, the result screen
// and the finished notice as needed. The rush question and the slot shop question also live here
// and serve the equipment tab too; each tab passes in its own action to run afterwards.
constexpr uint8_t kFinished = 2;
constexpr uint8_t kInventoryConsumables = 1;
constexpr int kRushQuestion = 180, kRushTitle = 172;
constexpr int kLockQuestion = 252, kLockTitle = 251, kLockYes = 169;

void ShowPlain(const Ref<Label>& label, int32_t count) {
    if (label) label->SetText(std::to_string(count));
}

}  // namespace

void Panel_Workbench::OnRefreshUnitMaking() {
    // The notice goes off first and is switched on again by a finished slot found below, so it
    // cannot outlive the last finished unit.
    if (_goUnitMakeNotice) _goUnitMakeNotice->SetActive(false);
    const DataManager& store = WorkbenchStore();
    if (_listUnitMake.empty()) {
        for (uint8_t slot = 0; slot < Const::MAKING_SLOT; ++slot) {
            const Ref<Object> made = AddShellTemplate(UIUnitMake::kTemplate, _tableUnitMaking->GetObject());
            const Ref<UIUnitMake> view = made->Get<UIUnitMake>();
            _listUnitMake.push_back(view);
            // The callbacks are given in the order start, rush, collect and locked. Each captures
            // its view, from which the slot number is read at the tap.
            view->SetEquipMake(slot, Bind([this, view] { CallbackUnitMaking(view); }),
                               Bind([this, view] { CallbackUnitInstComplate(view); }),
                               Bind([this, view] { callbackUnitComplate(view); }),
                               Bind([this, view] { callbackLock(view); }));
        }
        // A second pass, run once all the views exist. New views take their record through
        // SetUnitInfo, while later refreshes use SetStatus.
        for (const Ref<UIUnitMake>& view : _listUnitMake) {
            const Shared<PCMakingIngInfo> info = store.GetPCMakerIngInfo(view->GetMakerSlot());
            if (!info) continue;
            view->SetUnitInfo(info);
            if (info->Status == kFinished && _goUnitMakeNotice) _goUnitMakeNotice->SetActive(true);
        }
        _tableUnitMaking->Reposition();
        // Returns here so that the first call does not go on to the status pass meant for existing
        // views.
        return OnUnitRefreshResource();
    }
    for (const Ref<UIUnitMake>& view : _listUnitMake) {
        const Shared<PCMakingIngInfo> info = store.GetPCMakerIngInfo(view->GetMakerSlot());
        // A slot without a record is skipped and keeps its present look.
        if (!info) continue;
        view->SetStatus(info);
        if (info->Status == kFinished && _goUnitMakeNotice) _goUnitMakeNotice->SetActive(true);
    }
    OnUnitRefreshResource();
}

void Panel_Workbench::OnUnitRefreshResource() {
    const DataManager& store = WorkbenchStore();
    _androidTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_MAKING_ANDROID);
    _aiCoreTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_MAKING_ROBOT);
    // The same item as the equipment tab's rush count, kept in a field of its own because each tab
    // refreshes its own labels.
    _instTicketCount2 = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::FAST_MAKING);
    ShowPlain(_lblAndroidTicket, _androidTicketCount);
    ShowPlain(_lblAicoreTicket, _aiCoreTicketCount);
    ShowPlain(_lblInstTicketUnit, _instTicketCount2);
}

void Panel_Workbench::CallbackUnitMaking(const Ref<UIUnitMake>& view) {
    const DataManager& store = WorkbenchStore();
    const uint32_t least = Const::MIN_UNITMAKER;
    // All three resources are held to the same minimum. With a minimum of 30, a Power of 29 stops
    // the tap however much Metal there is.
    if (store.Metal < least || store.Nutrient < least || store.Power < least) {
        Common::IsCheckNeedResource(*this, least, least, least);
        return;
    }
    // This asks about room for units, where the equipment tab asks about items.
    if (Common::IsCheckPcInven(*this, "")) return;
    const Ref<Object> made = AddShellTemplate(Panel_Character_Creator::kTemplate);
    if (!made) return;
    // The robot ticket count goes before the android one, and swapping them would compile without
    // complaint. Both date from the last OnUnitRefreshResource.
    made->Get<Panel_Character_Creator>()->SetEquipment(view->GetMakerSlot(), _aiCoreTicketCount, _androidTicketCount);
}

void Panel_Workbench::CallbackUnitInstComplate(const Ref<UIUnitMake>& view) {
    if (Common::IsCheckPcInven(*this, "")) return;
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    // The end check runs before the start check, in the same order as in
    // HandlePakcetPCMakingUseItem.
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    const uint8_t slot = view->GetMakerSlot();
    // Runs when the player has said yes and a Rush Order is held. The slot was copied beforehand,
    // and the store and inventory position are handed in at that moment.
    AskRushOrder(Bind([slot](const DataManager& store, int32_t invenPos) {
        C2WPacket::Send_C2W_PCMAKING_USEITEM(store.AccessToken, store.WID, slot, kInventoryConsumables, invenPos);
    }));
}

void Panel_Workbench::callbackUnitComplate(const Ref<UIUnitMake>& view) {
    if (Common::IsCheckPcInven(*this, "")) return;
    const DataManager& store = WorkbenchStore();
    // Raised before sending; HandlePakcetPCMakingResult takes it down when the reply comes.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCMAKING_RESULT(store.AccessToken, store.WID, view->GetMakerSlot());
}

void Panel_Workbench::callbackLock(const Ref<UIUnitMake>&) {
    AskSlotShop(Bind([this] { OnRefreshUnitMaking(); }));
}

// The finish-now question of both making tabs: yes spends the Rush Order held, or says that none is.
void Panel_Workbench::AskRushOrder(Callback<void(const DataManager&, int32_t)> send) {
    const Shared<Table_ItemConsumable> rush = Common::Store().GetTableItemConsumable(ITEM_SUB_TYPE::FAST_MAKING);
    ShowMessageItemBox(Localization::Get(kRushQuestion), Localization::Get(kRushTitle), rush.get(), 1, "",
                       Bind([this, send] {
                           const DataManager& store = Common::Store();
                           // The stock is looked up when yes is tapped and not when the question
                           // opens, so the position sent is current and an order used up meanwhile
                           // is noticed.
                           const Shared<ClientItemInfo> held = store.GetItemConsumable(ITEM_SUB_TYPE::FAST_MAKING);
                           if (!held) {
                               Common::IsCheckUseItem(this, ITEM_SUB_TYPE::FAST_MAKING);
                               return;
                           }
                           ShowWaitMessage(true, false);
                           // Runs after the null test, because the position is read from the held
                           // record.
                           send(store, held->InvenPos);
                       }),
                       nullptr);
}

// A locked maker of either tab leads to the shop's slots; the tab reads its slots again when the shop closes.
void Panel_Workbench::AskSlotShop(Callback<> refresh) {
    // The refresh is passed on to the shop and not called here, so answering no leaves the tab
    // untouched.
    ShowMessageBox(Localization::Get(kLockQuestion), Localization::Get(kLockTitle), Localization::Get(kLockYes),
                   MessageType::YESNO, Bind([refresh] { Common::ShowShop(SHOP_CATEGORY::SLOT, refresh); }), nullptr);
}

namespace {

// The view of a slot, when the tab has made its views.
Ref<UIUnitMake> ViewOf(const std::vector<Ref<UIUnitMake>>& views, uint8_t slot) {
    // Searches by the slot number each view reports, so it does not depend on the order of the
    // list. It gives null before the tab was first shown.
    for (const Ref<UIUnitMake>& view : views) {
        if (view && view->GetMakerSlot() == slot) return view;
    }
    return nullptr;
}

}  // namespace

// A making accepted: the slot's view shows it and opens its gate.
void Panel_Workbench::ShowStartedUnit(const Shared<PCMakingIngInfo>& started) {
    if (!started) return;
    if (const Ref<UIUnitMake> view = ViewOf(_listUnitMake, started->SlotNo)) {
        // The reply supplies the slot number and the store supplies the record, so the store has
        // to be up to date before this runs.
        view->SetMaking(Common::Store().GetPCMakerIngInfo(started->SlotNo));
        view->OpenGate();
    }
    // Counts are refreshed even without a view for the slot, since they do not depend on one.
    OnUnitRefreshResource();
}

void Panel_Workbench::HandlePakcetPCMakingCreate(W2C_PCMAKING_CREATE& reply) {
    // Android and robot makings share the same display step; an error or a reply without a record
    // changes nothing on the tab.
    if (reply.result->ErrorCode == 0) ShowStartedUnit(reply.result->IngInfo);
}

void Panel_Workbench::HandlePakcetPCMakingRobotCreate(W2C_PCMAKING_ROBOT_CREATE& reply) {
    if (reply.result->ErrorCode == 0) ShowStartedUnit(reply.result->IngInfo);
}

// A collected or rushed unit: the slot is ready again and the new unit is shown.
void Panel_Workbench::ShowCollectedUnit(uint8_t slot, const Shared<WebGiveRewardInfo>& reward, bool rushed) {
    // The slot is freed before the reward is looked at, so a reply without a unit still leaves it
    // ready and its gate closed.
    if (const Ref<UIUnitMake> view = ViewOf(_listUnitMake, slot)) {
        view->SetReady(nullptr);
        view->CloseGate();
    }
    // Just a rush uses up a ticket, so plain collecting skips this.
    if (rushed) OnUnitRefreshResource();
    // A missing or empty reward skips the result screen alone; the notice below is updated either
    // way.
    if (reward && !reward->PCRewardList.empty() && reward->PCRewardList.front()) {
        const Ref<Object> made = AddShellTemplate(Panel_AndroidCreateResult::kTemplate);
        if (made) made->Get<Panel_AndroidCreateResult>()->SetResultPC(reward->PCRewardList.front());
    }
    DataManager& store = WorkbenchStore();
    // One answer drives both the notice and the red dot. If another slot is still finished, both
    // stay on after this unit is collected.
    const bool stillFinished = store.IsCheckPcMakerComplelte();
    if (_goUnitMakeNotice) _goUnitMakeNotice->SetActive(stillFinished);
    store.SetAlram(REDDOT::PC_MAKING_DONE, stillFinished);
}

void Panel_Workbench::HandlePakcetPCMakingResult(W2C_PCMAKING_RESULT& reply) {
    // Closed before the error test, so a refused request does not leave the wait message on the
    // screen.
    ShowWaitMessage(false, false);
    const PCMakingResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    ShowCollectedUnit(result.SlotNo, result.RewardInfo, false);
}

void Panel_Workbench::HandlePakcetPCMakingUseItem(W2C_PCMAKING_USEITEM& reply) {
    ShowWaitMessage(false, false);
    const PCMakingUseItemResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    // Passing true makes the ticket labels follow the Rush Order just spent.
    ShowCollectedUnit(result.SlotNo, result.RewardInfo, true);
}

}  // namespace corvane
