/*
 * Runs the three repair dialogs: one starts a repair, one starts it and finishes it at once with a
 * kit, and one finishes a repair already under way. Each gets its character through
 * SetRecoveryData, works out the needs in Refresh and keeps them for its confirm button, which
 * checks them, sends a request and leaves the closing to the reply handler. RepairDialog holds the
 * shared part: listening, colouring and the shortage box. The store's IsNonStopRecovery flag
 * decides which of two open dialogs answers a reply that both of them hear.
 */
#include "client/world/repair_dialogs.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/repair_cost.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/repair_records.h"
#include "client/webapi/replies.h"
#include "client/world/sortie_checks.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MessageBox_Recovery);
REGISTER_COMPONENT(Panel_MessageBox_RecoveryNonStop);
REGISTER_COMPONENT(Panel_MessageBox_RecoverySpeed);

namespace {

constexpr int kRepairMessage = 276;
constexpr int kFastRepairMessage = 781;
constexpr int kNoFreeSlot = 575;
constexpr int kRepairDone = 709;
constexpr std::string_view kLeftTimeCall = "InvokeRecoveryLeftTime";

// Finds the first kit row of the table. The callers need its name and row for the message that a
// kit is lacking, not for the stock; null means the table has none.
Shared<Table_ItemConsumable> FastRepairKit() {
    for (const Shared<Table_ItemConsumable>& row : WorldUi::Store().GetTableItemConsumable()) {
        if (row->ItemSubType == static_cast<int32_t>(ITEM_SUB_TYPE::PC_RESTORE_FAST)) return row;
    }
    return nullptr;
}

// The figures of the character as the store holds it, with the account's repair research.
RepairInputs InputsFor(const ClientPcInfo& pc) {
    const DataManager& store = WorldUi::Store();
    // Stays empty without repair research. Research whose value does not parse counts as a
    // discount of 0, which leaves the amounts unchanged.
    std::optional<float> discount;
    if (const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::REPAIRCOST_DOWN)) {
        discount = TryParse<float>(research->EffectValue).value_or(0.0f);
    }
    const Shared<Table_PC>& row = pc.PCTable();
    // A character without a table row gets default inputs, so the dialog still opens.
    if (!row) return {};
    return RepairCosts::InputsOf(
        store, *row,
        {.grade = pc.Grade, .hp = pc.HP, .maxHp = pc.MaxHP, .criticallyDestroyed = pc.IsCriticalDestroyed()}, discount);
}

int32_t FastKits() {
    return WorldUi::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_RESTORE_FAST);
}

// The screen under the dialog: the scene's box when the dialog is gone.
void SceneBox(int text) {
    Hooks().ShowMessageBox({.message = Localization::Get(text), .type = MessageType::OK, .raiseToTop = true});
}

}  // namespace

// The shared start, which each dialog's own Start calls before adding its reply handlers.
void RepairDialog::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
}

void RepairDialog::OnDestroy() {
    Panel_Base::OnDestroy();
    // Both registrations hold this dialog, so they are removed here; otherwise a later event or
    // reply would reach a destroyed object. The dialogs' own reply handlers go with them.
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

void RepairDialog::OnEvent(CVEventSystem::Msg::Base& msg) {
    // The event can arrive before SetRecoveryData, and Refresh dereferences _pc. Afterwards each
    // change of resources recalculates the needs and their colours.
    if (msg.Type == CVEventSystem::eType::ResourceRefresh && _pc) Refresh();
}

// The labels and needs must come in the order metal, nutrient, power, because the loop matches
// them with the held amounts by index.
void RepairDialog::ShowNeeds(const std::array<Ref<Label>, 3>& labels, const std::array<int32_t, 3>& needs) {
    const DataManager& store = WorldUi::Store();
    const std::array<uint32_t, 3> held{store.Metal, store.Nutrient, store.Power};
    for (size_t r = 0; r < 3; ++r) {
        // Both sides widen to 64 bits, since a signed need compared with an unsigned stock would
        // be converted to unsigned. A need of 1200 against 1000 held turns red; an equal amount
        // does not.
        const bool short_ = needs[r] >= 0 && static_cast<int64_t>(needs[r]) > static_cast<int64_t>(held[r]);
        // The label itself stays white, so the red comes from the colour code in the text and goes
        // away at the next refresh once the stock is enough.
        labels[r]->SetColor(Color::White());
        labels[r]->SetText((short_ ? Common::COLOR_RED : std::string()) + Common::ConvertCommaNumber(needs[r]));
    }
}

void RepairDialog::ShowOwned() {
    const DataManager& store = WorldUi::Store();
    _lblMetal->SetText("/ " + store.ConvertMetal());
    _lblNutrient->SetText("/ " + store.ConvertNutrient());
    _lblPower->SetText("/ " + store.ConvertPower());
}

bool RepairDialog::Covers(const std::array<int32_t, 3>& needs) const {
    return SortieChecks::HoldsResources(needs[0], needs[1], needs[2]);
}

// Brings up the shortage box. With onScreenBelow set, the box is also moved out of this dialog,
// for callers that close it right afterwards.
void RepairDialog::ShowShortage(const std::array<int32_t, 3>& needs, bool onScreenBelow) {
    SortieChecks::IsCheckNeedResource(*this, needs[0], needs[1], needs[2], nullptr);
    // A dialog without a parent has nowhere to move the box, so the box then stays inside it.
    const Ref<Object> below = GetObject()->Parent();
    if (!onScreenBelow || !below) return;
    // The dialog is about to close: its box moves to what the dialog stands on, so that it stays.
    for (const Ref<Panel_MessageBox>& box : GetObject()->GetAllInChildren<Panel_MessageBox>(Search::All)) {
        box->GetObject()->SetParent(below);
    }
}

// No kit at all turns the item label red; the stock is written next to it either way.
void RepairDialog::ShowFastItem(const Ref<Label>& item, const Ref<Label>& amount) {
    const int32_t kits = FastKits();
    item->SetColor(kits != 0 ? Color::White() : Color::FromBytes(255, 74, 92));
    amount->SetText("/ " + Common::ConvertCommaNumber(kits));
}

void Panel_MessageBox_Recovery::Describe(Binder<Panel_MessageBox_Recovery>& b) {
    b.FIELD(_lblMessage).FIELD(_lblRequireMetal).FIELD(_lblRequireNutrient).FIELD(_lblRequirePower);
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_lblTime);
    b.METHOD(OnBtnRecoveryOk).METHOD(OnBtnRecoveryNonStop);
}

// The character must not be null, because Refresh reads it at once.
void Panel_MessageBox_Recovery::SetRecoveryData(Shared<ClientPcInfo> pc) {
    _pc = std::move(pc);
    Refresh();
}

void Panel_MessageBox_Recovery::Refresh() {
    const RepairCost cost = RepairCosts::Repair(InputsFor(*_pc));
    // Kept for OnBtnRecoveryOk, so the confirm button checks the same figures the player sees.
    metalNeed = cost.need[0];
    nutrientNeed = cost.need[1];
    powerNeed = cost.need[2];
    _lblMessage->SetText(Localization::Format(std::to_string(kRepairMessage), Common::GetPCName(*_pc)));
    _lblTime->SetText(Common::ConvertSecToTimeString(int64_t{cost.seconds}));
    ShowNeeds({_lblRequireMetal, _lblRequireNutrient, _lblRequirePower}, cost.need);
    ShowOwned();
}

void Panel_MessageBox_Recovery::Start() {
    RepairDialog::Start();
    EventManager::StartListening(this, &Panel_MessageBox_Recovery::HandlePakcetUnitRestoreAdd);
    EventManager::StartListening(this, &Panel_MessageBox_Recovery::HandlePakcetUnitRestoreUseItem);
}

// The dialog closes first and the message goes to the scene's box, so it does not vanish together
// with the dialog.
void Panel_MessageBox_Recovery::CloseWithNoSlot() {
    OnBack();
    SceneBox(kNoFreeSlot);
}

void Panel_MessageBox_Recovery::OnBtnRecoveryOk() {
    if (!_pc) return;
    // The slot is looked up at the moment of the press, as slots may have filled while the dialog
    // was open.
    const Shared<PCRestoreSlotInfo> slot = WorldUi::Store().GetRecoveryEmptySlot();
    if (!slot) return CloseWithNoSlot();
    const std::array<int32_t, 3> needs{metalNeed, nutrientNeed, powerNeed};
    if (Covers(needs)) {
        ShowWaitMessage(true, false);
        C2WPacket::Send_C2W_PCRESTORE_ADD(WorldUi::Token(), WorldUi::Wid(), _pc->PCId, slot->SlotNo, _pc->MaxHP);
        return;
    }
    // In the battle the dialog closes first, so the shortage shows on the screen below it.
    const bool inBattle = GameManager::Instance()->CurrentSceneType == eSceneType::BATTLESTAGE;
    ShowShortage(needs, inBattle);
    if (inBattle) OnBack();
}

// Sends nothing itself: it hands the free slot and the character to the second dialog, which opens
// while this one stays beneath it.
void Panel_MessageBox_Recovery::OnBtnRecoveryNonStop() {
    if (!_pc) return;
    const Shared<PCRestoreSlotInfo> slot = WorldUi::Store().GetRecoveryEmptySlot();
    if (!slot) return CloseWithNoSlot();
    if (const Ref<Panel_MessageBox_RecoveryNonStop> nonStop = WorldUi::OpenScreen<Panel_MessageBox_RecoveryNonStop>()) {
        nonStop->SetRecoveryData(slot, _pc);
    }
}

void Panel_MessageBox_Recovery::HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD&) {
    // During a finish-at-once the registration is only the first of two requests, and the dialog
    // above deals with it. Closing here would end this dialog before the kit was used.
    if (WorldUi::Store().IsNonStopRecovery) return;
    ShowWaitMessage(false, false);
    OnBack();
}

// The other half of the pair: this dialog closes on the kit reply only when the finish-at-once
// dialog was in charge.
void Panel_MessageBox_Recovery::HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM&) {
    if (WorldUi::Store().IsNonStopRecovery) OnBack();
}

void Panel_MessageBox_RecoveryNonStop::Describe(Binder<Panel_MessageBox_RecoveryNonStop>& b) {
    b.FIELD(_lblMessage).FIELD(_lblRecoveryMetal).FIELD(_lblRecoveryNut).FIELD(_lblRecoveryPower);
    b.FIELD(_lblFastMetal).FIELD(_lblFastNut).FIELD(_lblFastPower).FIELD(_lblMetal).FIELD(_lblNutrient);
    b.FIELD(_lblPower).FIELD(_lblFastItem).FIELD(_lblFastItemAmount).METHOD(OnBtnRecoveryOk);
}

void Panel_MessageBox_RecoveryNonStop::SetRecoveryData(Shared<PCRestoreSlotInfo> slot, Shared<ClientPcInfo> pc) {
    _pcRestore = std::move(slot);
    _pc = std::move(pc);
    Refresh();
}

void Panel_MessageBox_RecoveryNonStop::Refresh() {
    const RepairCosts::NonStop cost = RepairCosts::FinishAtOnce(InputsFor(*_pc));
    // The confirm button checks this total, repair and surcharge together, not the two parts
    // shown.
    _total = cost.total;
    _lblMessage->SetText(Localization::Format(std::to_string(kFastRepairMessage), Common::GetPCName(*_pc)));
    // The repair part is red when the whole, surcharge included, is more than the player holds.
    const DataManager& store = WorldUi::Store();
    const std::array<uint32_t, 3> held{store.Metal, store.Nutrient, store.Power};
    const std::array<Ref<Label>, 3> recovery{_lblRecoveryMetal, _lblRecoveryNut, _lblRecoveryPower};
    const std::array<Ref<Label>, 3> fast{_lblFastMetal, _lblFastNut, _lblFastPower};
    for (size_t r = 0; r < 3; ++r) {
        // With 112 for the repair and 75 on top, a stock of 150 would cover the repair but not the
        // 187, so the number turns red.
        const bool short_ = _total[r] >= 0 && static_cast<int64_t>(_total[r]) > static_cast<int64_t>(held[r]);
        recovery[r]->SetText((short_ ? Common::COLOR_RED : std::string()) +
                             Common::ConvertCommaNumber(cost.recovery[r]));
        fast[r]->SetText("+" + Common::ConvertCommaNumber(cost.fast[r]));
    }
    ShowOwned();
    ShowFastItem(_lblFastItem, _lblFastItemAmount);
}

void Panel_MessageBox_RecoveryNonStop::Start() {
    // Set before any reply can arrive, so that the recovery dialog underneath leaves the
    // registration reply alone. OnDestroy clears it again, however the dialog was closed.
    WorldUi::Store().IsNonStopRecovery = true;
    RepairDialog::Start();
    EventManager::StartListening(this, &Panel_MessageBox_RecoveryNonStop::HandlePakcetUnitRestoreAdd);
    EventManager::StartListening(this, &Panel_MessageBox_RecoveryNonStop::HandlePakcetUnitRestoreUseItem);
}

void Panel_MessageBox_RecoveryNonStop::OnDestroy() {
    RepairDialog::OnDestroy();
    WorldUi::Store().IsNonStopRecovery = false;
}

// Checks the kit first, then the resources, then the slot, and sends at most one request per
// press. A slot that does not hold the character yet is registered first, and the reply to that
// sends the kit.
void Panel_MessageBox_RecoveryNonStop::OnBtnRecoveryOk() {
    if (!_pc || !_pcRestore) return;
    if (FastKits() == 0) {
        if (const Shared<Table_ItemConsumable> kit = FastRepairKit()) {
            ShowLackMessage(kit->ItemName, Localization::Get(535), "", kit.get(), 1, nullptr, nullptr);
        }
        return;
    }
    if (!Covers(_total)) return ShowShortage(_total, false);
    if (!NeedsSlot()) return SendUseItem();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCRESTORE_ADD(WorldUi::Token(), WorldUi::Wid(), _pc->PCId, _pcRestore->SlotNo, _pc->MaxHP);
}

// True until the slot record carries this character's id. Once the registration reply has put such
// a record in place, another press after a failed kit request goes straight to the kit and does
// not register twice.
bool Panel_MessageBox_RecoveryNonStop::NeedsSlot() const {
    return _pcRestore->PCID != _pc->PCId;
}

// Takes the character's id from the slot record and not from _pc, so the slot must already be
// registered to the character.
void Panel_MessageBox_RecoveryNonStop::SendUseItem() {
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCRESTORE_USEITEM(WorldUi::Token(), WorldUi::Wid(), _pcRestore->PCID, _pcRestore->SlotNo,
                                          _pc->MaxHP);
}

// The link between the two requests. The wait message is taken down first in any case; an error
// ends the chain there and leaves the dialog open.
void Panel_MessageBox_RecoveryNonStop::HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Takes over the server's slot record, but only if it is for the slot asked for; otherwise the
    // record from SetRecoveryData stays in use.
    if (reply.result->RegInfo && reply.result->RegInfo->SlotNo == _pcRestore->SlotNo)
        _pcRestore = reply.result->RegInfo;
    SendUseItem();
}

void Panel_MessageBox_RecoveryNonStop::HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply) {
    ShowWaitMessage(false, false);
    // After an error the dialog stays open, so the player can press again.
    if (reply.result->ErrorCode == 0) OnBack();
}

void Panel_MessageBox_RecoverySpeed::Describe(Binder<Panel_MessageBox_RecoverySpeed>& b) {
    b.FIELD(_lblMessage).FIELD(_lblRequireMetal).FIELD(_lblRequireNutrient).FIELD(_lblRequirePower);
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_lblTime).FIELD(_lblFastItem);
    b.FIELD(_lblFastItemAmount).FIELD(_lblConfirm).METHOD(OnBtnRecoveryOk);
}

// Fills the dialog and then starts the countdown, which repeats every second and reads the slot
// stored here.
void Panel_MessageBox_RecoverySpeed::SetRecoveryData(Shared<PCRestoreSlotInfo> slot, Shared<ClientPcInfo> pc) {
    _pcRestore = std::move(slot);
    _pc = std::move(pc);
    Refresh();
    CallEvery(kLeftTimeCall, 0, 1.0f, [this] { InvokeRecoveryLeftTime(); });
}

void Panel_MessageBox_RecoverySpeed::Refresh() {
    // Only the surcharge is due here, since this dialog deals with a repair that already occupies
    // a slot.
    _need = RepairCosts::SpeedUp(InputsFor(*_pc));
    _lblMessage->SetText(Localization::Format(std::to_string(kFastRepairMessage), Common::GetPCName(*_pc)));
    ShowNeeds({_lblRequireMetal, _lblRequireNutrient, _lblRequirePower}, _need);
    ShowOwned();
    ShowFastItem(_lblFastItem, _lblFastItemAmount);
}

void Panel_MessageBox_RecoverySpeed::Start() {
    RepairDialog::Start();
    EventManager::StartListening(this, &Panel_MessageBox_RecoverySpeed::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &Panel_MessageBox_RecoverySpeed::HandlePakcetUnitRestoreUseItem);
}

void Panel_MessageBox_RecoverySpeed::InvokeRecoveryLeftTime() {
    // A slot with character id 0 holds no repair, so there is no time to count down.
    if (!_pcRestore || _pcRestore->PCID == 0) return;
    const uint64_t now = WorldUi::Now();
    // Tested before the subtraction because the times are unsigned: with an expiry of 100 and now
    // at 103, the difference would wrap to a huge number instead of -3.
    if (_pcRestore->ExpireDate < now) {
        _lblTime->SetText(Common::ConvertSecToTimeString(uint64_t{0}));
        _lblConfirm->SetText(Localization::Get(kRepairDone));
        return;
    }
    _lblTime->SetText(Common::ConvertSecToTimeString(_pcRestore->ExpireDate - now));
}

void Panel_MessageBox_RecoverySpeed::OnBtnRecoveryOk() {
    if (!_pc || !_pcRestore) return;
    const std::string& token = WorldUi::Token();
    // Comes before the kit and resource checks, so a repair whose time has run out is only
    // confirmed with the server and asks for no kit and no resources.
    if (WorldUi::Now() >= _pcRestore->ExpireDate) {
        ShowWaitMessage(true, false);
        C2WPacket::Send_C2W_PCRESTORE_CHECKSUCCESS(token, WorldUi::Wid(), _pcRestore->PCID, _pcRestore->SlotNo,
                                                   _pc->MaxHP);
        return;
    }
    if (FastKits() == 0) {
        if (const Shared<Table_ItemConsumable> kit = FastRepairKit()) {
            ShowLackMessage(kit->ItemName, Localization::Get(535), "", kit.get(), 1, nullptr, nullptr);
        }
        return;
    }
    // Reached only with time left and a kit in stock. The shortage box stays on this dialog, which
    // remains open.
    if (!Covers(_need)) return ShowShortage(_need, false);
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCRESTORE_USEITEM(token, WorldUi::Wid(), _pcRestore->PCID, _pcRestore->SlotNo, _pc->MaxHP);
}

void Panel_MessageBox_RecoverySpeed::HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS&) {
    OnBack();
}

void Panel_MessageBox_RecoverySpeed::HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM&) {
    OnBack();
}

}  // namespace corvane
