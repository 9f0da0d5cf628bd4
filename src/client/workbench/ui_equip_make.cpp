/*
 * Drives one equipment maker slot from the making record it is given. SetStatus picks a state
 * method by the record's Status, and that method switches the visible objects. While the slot is
 * making, the CountDown routine refreshes the time each frame and moves the slot to finished by
 * itself once the end time is reached.
 */
#include "client/workbench/ui_equip_make.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/webapi/model/making_records.h"
#include "client/workbench/model/making_rules.h"
#include "client/workbench/workbench_store.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(UIEquipMake);

namespace {

constexpr uint8_t kMaking = 1, kFinished = 2;

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UIEquipMake::Describe(Binder<UIEquipMake>& b) {
    b.FIELD(_goReady).FIELD(_goMaking).FIELD(_goComplate).FIELD(_goLock).OPTIONAL(_goPerformanace);
    b.FIELD(_lblSlot).FIELD(_lblMakingTime).FIELD(_lblMakingTime2).OPTIONAL(_clippingPanel);
    b.METHOD(OnBtnMaking).METHOD(OnBtnInstanceComplate).METHOD(OnBtnComplate).METHOD(OnBtnLock);
}

void UIEquipMake::OnCreate() {
    // The order must match the Status values: 0 ready, 1 making, 2 finished, 3 locked.
    _makingFunc = {&UIEquipMake::SetReady, &UIEquipMake::SetMaking, &UIEquipMake::SetComplate, &UIEquipMake::SetLock};
}

void UIEquipMake::Start() {
    const Ref<Panel> above = GetObject()->GetInParent<Panel>();
    for (const Ref<Panel>& panel : _clippingPanel) {
        // One above the enclosing panel, so the clipped content draws over it: a parent at depth 5
        // gives 6.
        if (above) panel->SetDepth(above->Depth() + 1);
    }
}

void UIEquipMake::OnEnable() {
    // Restarts the countdown whenever the slot is shown again; it ends at once if nothing is being
    // made.
    StopAllRoutines();
    StartRoutine(CountDown(), "CountDown");
}

void UIEquipMake::SetEquipMake(uint8_t makerSlot, Callback<> making, Callback<> instComplate, Callback<> complate,
                               Callback<> lock) {
    _makerSlot = makerSlot;
    // Slots count from 0 but are labelled from 1.
    for (const Ref<Label>& label : _lblSlot) label->SetText(std::to_string(makerSlot + 1));
    callbackMaking = std::move(making);
    callbackInstComplate = std::move(instComplate);
    callbackComplate = std::move(complate);
    callbackLock = std::move(lock);
}

void UIEquipMake::SetStatus(const Shared<EquipMakingIngInfo>& info) {
    // The modulo keeps the index inside the table: a Status of 5 would select entry 1.
    if (!info) return;
    (this->*_makingFunc.at(info->Status % _makingFunc.size()))(info);
}

// A slot shows one state at a time.
void UIEquipMake::ShowOnly(const Ref<Object>& state) {
    for (const Ref<Object>& shown : {_goReady, _goMaking, _goComplate, _goLock}) SetActive(shown, shown == state);
    SetActive(_goPerformanace, state == _goMaking);
}

void UIEquipMake::SetReady(const Shared<EquipMakingIngInfo>&) {
    StopRoutine("CountDown");
    // Dropping the record also makes the countdown's loop condition false.
    _makingInfo = nullptr;
    ShowOnly(_goReady);
}

void UIEquipMake::SetMaking(const Shared<EquipMakingIngInfo>& info) {
    ShowOnly(_goMaking);
    _makingInfo = info;
    // Stopped first so that only one countdown runs, even when a refresh repeats the making state.
    StopRoutine("CountDown");
    StartRoutine(CountDown(), "CountDown");
}

void UIEquipMake::SetComplate(const Shared<EquipMakingIngInfo>&) {
    ShowOnly(_goComplate);
    WorkbenchStore().SetAlram(REDDOT::EQUIP_MAKING_DONE, true);
}

void UIEquipMake::SetLock(const Shared<EquipMakingIngInfo>&) {
    ShowOnly(_goLock);
}

Routine UIEquipMake::CountDown() {
    while (_makingInfo && _makingInfo->Status == kMaking) {
        const DataManager& store = WorkbenchStore();
        const uint64_t now = store.GetDBTimestamp();
        if (MakingRules::IsFinished(_makingInfo->EndTime, now)) {
            // Written into the shared record, so its other holders see the slot as finished too.
            _makingInfo->Status = kFinished;
            SetComplate(_makingInfo);
            co_return;
        }
        // Reached only while unfinished, since the unsigned difference would wrap past the end
        // time. With EndTime 1000 and now 940, 60 seconds are formatted.
        _lblMakingTime->SetText(Common::ConvertSecToTimeString(_makingInfo->EndTime - now));
        _lblMakingTime2->SetText(Format("{0:00}", static_cast<int>(store.GetDBTimestampMil())));
        co_await NextFrame();
    }
}

}  // namespace corvane
