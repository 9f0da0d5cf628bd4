/*
 * Keeps a resource's amount in step across the data store, the panel's own fields and the digit
 * wheels. Start loads the fields from the store; a step, min or max writes the store, turns the
 * wheels and then reads them back, so the wheels have the last word. The wheels show one resource
 * at a time, the one _resourecType names. Making first runs the checks, then sends the stored
 * amounts, and a successful reply closes the panel. The listeners registered in Start are removed
 * in OnDestroy.
 */
#include "client/workbench/panel_equipment_parts_creator.h"

#include <array>
#include <utility>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/making_rules.h"
#include "client/workbench/panel_making_log.h"
#include "client/workbench/workbench_store.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/center_on_child.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Equipment_parts_Creator);

namespace {

constexpr float kMinMaxDelaySeconds = 0.5f;
constexpr std::string_view kMaxMark = " [sub](MAX)";

// Resources are indexed 0 metal, 1 nutrient, 2 power throughout the panel; at() throws on any
// other index.
int64_t Held(int resource) {
    const DataManager& store = WorkbenchStore();
    const std::array<uint32_t, 3> held{store.Metal, store.Nutrient, store.Power};
    return held.at(static_cast<size_t>(resource));
}

// The digit a wheel shows: the label of its centred child.
int DigitOf(const Ref<CenterOnChild>& wheel) {
    // A wheel with nothing centred, or a child without label text, counts as 0. Otherwise the
    // first character is the digit: "7" gives '7' - '0' = 7.
    if (!wheel || !wheel->Centered()) return 0;
    const Ref<Label> label = wheel->Centered()->GetInChildren<Label>();
    return label && !label->Text().empty() ? label->Text().front() - '0' : 0;
}

}  // namespace

void Panel_Equipment_parts_Creator::Describe(Binder<Panel_Equipment_parts_Creator>& b) {
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_goMetalResourceMax).FIELD(_goNutrientResourceMax);
    b.FIELD(_goPowerResourceMax).FIELD(_centerChild100digits).FIELD(_centerChild10digits).FIELD(_centerChild1digits);
    b.FIELD(_go100digits).FIELD(_go10digits).FIELD(_go1digits).FIELD(_btn100digits).FIELD(_btn10digits);
    b.FIELD(_btn1digits).FIELD(_lblCurMetal).FIELD(_lblCurNutrient).FIELD(_lblCurPower).FIELD(_lblCurTicket);
    b.OPTIONAL(_twPos);
    b.METHOD(OnBtnMakingMetal).METHOD(OnBtnMakingNutrient).METHOD(OnBtnMakingPower).METHOD(OnBtnMin);
    b.METHOD(OnBtnMax).METHOD(OnBtnMaking).METHOD(OnBtnLogEquipMaking).METHOD(OnBack);
}

uint16_t Panel_Equipment_parts_Creator::Entered(int resource) const {
    const std::array<uint16_t, 3> entered{_enterMetal, _enterNutrient, _enterPower};
    return entered.at(static_cast<size_t>(resource));
}

// The ticket count is read from the store here, not taken from the caller.
void Panel_Equipment_parts_Creator::SetEquipment(uint8_t slot, int32_t) {
    _makerSlot = slot;
    _coreTicketCount = Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::EQUIP_MAKING);
    _lblCurTicket->SetText(std::to_string(_coreTicketCount));
}

void Panel_Equipment_parts_Creator::Start() {
    const std::array<uint16_t, 3>& kept = WorkbenchStore().EquipResource();
    _enterMetal = kept[0];
    _enterNutrient = kept[1];
    _enterPower = kept[2];
    KeyListener::Instance()->AddPopupObj(GetObject());
    Show(true, false, true);
    BackGroundClose();
    // The first button of a pair steps up and the second down; further ones stay unwired. The
    // handler copies step and up because it runs long after these locals are gone.
    const auto wire = [&](const Refs<Button>& pair, void (Panel_Equipment_parts_Creator::*step)(bool)) {
        for (size_t i = 0; i < pair.size() && i < 2; ++i) {
            const bool up = i == 0;
            pair[i]->Click.Set(Bind([this, step, up] { (this->*step)(up); }));
        }
    };
    wire(_btn100digits, &Panel_Equipment_parts_Creator::OnBtn100Digits);
    wire(_btn10digits, &Panel_Equipment_parts_Creator::OnBtn10Digits);
    wire(_btn1digits, &Panel_Equipment_parts_Creator::OnBtn1Digits);
    EventManager::StartListening(this, &Panel_Equipment_parts_Creator::HandlerPacketEquipMakingCreate);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    _resourecType = 0;
    // The wheels must stand on the stored metal amount before RefreshEnterResource below reads
    // them back, or whatever digits they held would overwrite that amount in the store.
    CalView(_enterMetal, true);
    ShowEntered();
    ResourceRefresh();
    RefreshEnterResource();
}

void Panel_Equipment_parts_Creator::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

// Without a tween the base closes at once. With one, the base's close waits until the window has
// slid out, and the flag makes a second back press during the slide do nothing.
void Panel_Equipment_parts_Creator::OnEscBack(Callback<> closed) {
    if (!_twPos) return Panel_Base::OnEscBack(std::move(closed));
    if (std::exchange(_isSlidingOut, true)) return;
    _twPos->Completed = Bind([this, closed] { Panel_Base::OnEscBack(closed); });
    _twPos->PlayReverse();
}

void Panel_Equipment_parts_Creator::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) ResourceRefresh();
}

void Panel_Equipment_parts_Creator::ResourceRefresh() {
    const DataManager& store = WorkbenchStore();
    _coreTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::EQUIP_MAKING);
    _lblCurTicket->SetText(std::to_string(_coreTicketCount));
    _lblCurMetal->SetText(Common::ConvertCommaNumber(store.Metal));
    _lblCurNutrient->SetText(Common::ConvertCommaNumber(store.Nutrient));
    _lblCurPower->SetText(Common::ConvertCommaNumber(store.Power));
}

void Panel_Equipment_parts_Creator::ShowEntered() {
    const std::array<const Refs<Label>*, 3> labels{&_lblMetal, &_lblNutrient, &_lblPower};
    for (int r = 0; r < 3; ++r) {
        for (const Ref<Label>& label : *labels[static_cast<size_t>(r)]) label->SetText(std::to_string(Entered(r)));
    }
}

void Panel_Equipment_parts_Creator::ChooseResource(int resource) {
    _resourecType = resource;
    // Jumps without gliding: the wheels now stand for another resource, whose amount itself has
    // not changed.
    CalView(Entered(resource), true);
}

void Panel_Equipment_parts_Creator::CalView(uint16_t amount, bool rightNow) {
    const auto center = [&](const Ref<CenterOnChild>& wheel, const Refs<Object>& digits, int digit) {
        // The digit is used as an index, so each list must hold its children in order from 0 up. A
        // digit with no child leaves that wheel where it is.
        if (static_cast<size_t>(digit) < digits.size()) wheel->CenterOn(digits[static_cast<size_t>(digit)], rightNow);
    };
    // For 347: 347 / 100 = 3, then 47 / 10 = 4, then 347 % 10 = 7.
    center(_centerChild100digits, _go100digits, amount / 100);
    center(_centerChild10digits, _go10digits, (amount % 100) / 10);
    center(_centerChild1digits, _go1digits, amount % 10);
}

// The wheels name the amount they are going to; it becomes the chosen resource's amount in the data store.
void Panel_Equipment_parts_Creator::RefreshEnterResource() {
    // Wheels at 3, 4 and 7 give 300 + 40 + 7 = 347. CalView must have run for the chosen resource
    // first, since this value replaces the stored one.
    const int value =
        100 * DigitOf(_centerChild100digits) + 10 * DigitOf(_centerChild10digits) + DigitOf(_centerChild1digits);
    std::array<uint16_t, 3>& kept = WorkbenchStore().EquipResource();
    kept.at(static_cast<size_t>(_resourecType)) = static_cast<uint16_t>(value);
    _enterMetal = kept[0];
    _enterNutrient = kept[1];
    _enterPower = kept[2];
    ShowEntered();
    SetMaxValue();
}

// Compares label texts, not amounts, so it has to follow ShowEntered, which writes the plain
// numbers and thereby also clears an earlier mark.
void Panel_Equipment_parts_Creator::SetMaxValue() {
    const std::string cap = std::to_string(MakingRules::kEquipMost);
    const std::array<std::pair<const Refs<Label>*, Ref<Object>>, 3> rows{{{&_lblMetal, _goMetalResourceMax},
                                                                          {&_lblNutrient, _goNutrientResourceMax},
                                                                          {&_lblPower, _goPowerResourceMax}}};
    for (const auto& [labels, mark] : rows) {
        if (labels->empty()) continue;
        mark->SetActive(labels->front()->Text() == cap);
        // The button's label keeps the bare number and gets a separate mark object; the summary's
        // label gets the mark as text. Once marked it no longer equals the cap, so a repeated call
        // does not add a second mark.
        if (labels->size() > 1 && (*labels)[1]->Text() == cap) (*labels)[1]->SetText(cap + std::string(kMaxMark));
    }
}

void Panel_Equipment_parts_Creator::SetAmount(uint16_t amount) {
    WorkbenchStore().EquipResource().at(static_cast<size_t>(_resourecType)) = amount;
    // The wheels glide, yet the next line reads them at once; this works because a wheel's centred
    // child is already the one it is heading for.
    CalView(amount, false);
    RefreshEnterResource();
}

// The down button of the tens passes -10. When the rules return no amount for the step, nothing
// changes, neither store nor wheels.
void Panel_Equipment_parts_Creator::Step(int step, bool up) {
    const std::optional<uint16_t> next =
        MakingRules::EquipStep(Entered(_resourecType), up ? step : -step, Held(_resourecType));
    if (next) SetAmount(*next);
}

// Min and Max share this flag, so pressing one also blocks the other for half a second. The digit
// buttons do not check it.
Routine Panel_Equipment_parts_Creator::BtnDelay() {
    _isBtnDelay = true;
    co_await RealSeconds(kMinMaxDelaySeconds);
    _isBtnDelay = false;
}

void Panel_Equipment_parts_Creator::OnBtnMin() {
    if (_isBtnDelay) return;
    StartRoutine(BtnDelay(), "BtnDelay");
    SetAmount(MakingRules::kEquipLeast);
}

void Panel_Equipment_parts_Creator::OnBtnMax() {
    if (_isBtnDelay) return;
    StartRoutine(BtnDelay(), "BtnDelay");
    // The most depends on how much of the chosen resource the player holds, not on the cap alone.
    SetAmount(MakingRules::EquipMost(Held(_resourecType)));
}

// The checks run in order, ticket, inventory, then resources, and the first that objects ends it.
// Each Common check returns true when it blocks the making. The ticket check is asked only when
// the count is 0, so _coreTicketCount must be current; ResourceRefresh keeps it so.
bool Panel_Equipment_parts_Creator::IsEnableEquipMaking() {
    if (_coreTicketCount == 0 && Common::IsCheckUseItem(this, ITEM_SUB_TYPE::EQUIP_MAKING)) return false;
    if (Common::IsCheckItemInven(*this, "")) return false;
    const std::array<uint16_t, 3>& kept = WorkbenchStore().EquipResource();
    return !Common::IsCheckNeedResource(*this, kept[0], kept[1], kept[2]);
}

void Panel_Equipment_parts_Creator::OnBtnMaking() {
    if (!IsEnableEquipMaking()) return;
    const DataManager& store = WorkbenchStore();
    const std::array<uint16_t, 3>& kept = WorkbenchStore().EquipResource();
    // Stays up until HandlerPacketEquipMakingCreate takes it down.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_EQUIPMAKING_CREATE(store.AccessToken, store.WID, _makerSlot, kept[0], kept[1], kept[2]);
}

void Panel_Equipment_parts_Creator::OnBtnLogEquipMaking() {
    if (TutorialManager::Instance()->IsTutorial()) return;
    const Ref<Object> log = AddShellTemplate(Panel_LogEquipMaking::kTemplate, GetObject());
    if (log) log->Get<Panel_LogEquipMaking>()->SetCallBackMaking(Bind([this] { EquipMakingCallBack(); }));
}

// Runs when the log calls back. The fields are taken from the store and the wheels set to match,
// without reading the wheels back, so the store's amounts stand. The panel then closes if the
// checks pass, and sends no request from here.
void Panel_Equipment_parts_Creator::EquipMakingCallBack() {
    const std::array<uint16_t, 3>& kept = WorkbenchStore().EquipResource();
    _enterMetal = kept[0];
    _enterNutrient = kept[1];
    _enterPower = kept[2];
    ShowEntered();
    CalView(Entered(_resourecType), true);
    SetMaxValue();
    if (IsEnableEquipMaking()) OnBack();
}

void Panel_Equipment_parts_Creator::HandlerPacketEquipMakingCreate(W2C_EQUIPMAKING_CREATE& reply) {
    // Lifted before the error check, so a failed making also frees the screen; the panel then
    // stays open with its amounts.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBack();
}

}  // namespace corvane
