/*
 * Runs one repair bay from a slot record that it shares with whoever handed it over.
 * SetPcRecoveryInfo stores the record and joins camera and picture through a render texture; until
 * then Refresh does nothing. Refresh reads the record and shows the bay as occupied, locked or
 * open. An occupied bay gets a set and a character, whose model a coroutine loads, and a countdown
 * that reads the clock every second. InitHospitalModel tears the set down and may do so while a
 * coroutine waits, so both coroutines test their own reference to the character after waiting.
 */
#include "client/workbench/ui_unit_recovery.h"

#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_special_position.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/records.h"
#include "client/workbench/model/repair_bay.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(UIUnitRecovery);

namespace {

// Refresh cancels the repeating call by this name before it schedules another, so the two places
// must agree or several countdowns would run at once.
constexpr std::string_view kCountdown = "InvokeRecoveryLeftTime";
constexpr float kCountdownSeconds = 1.0f;
// Where the repaired character walks to, out of the picture.
constexpr float kWalkOutX = 20.0f;
// The sleeper lies along the mattress, head to the monitor's side; once mended it stands on the floor before the bed.
constexpr Vec3 kSleeperPlace{1.1f, -0.95f, 1};
constexpr Vec3 kSleeperTurn{0, 0, 90};
constexpr Vec3 kStandingPlace{0, -2.1f, 0.5f};
// The sleeper fades in over its first seconds in the bay.
constexpr float kCharacterFadeIn = 10.0f;

bool IsAndroid(const Table_PC& row) {
    return row.ActorBodyType == static_cast<int32_t>(ACTOR_BODY_TYPE::ANDROID);
}

}  // namespace

void UIUnitRecovery::Describe(Binder<UIUnitRecovery>& b) {
    b.FIELD(_goLock).FIELD(_goEmpty).FIELD(_goIng).FIELD(_goInst).FIELD(_goFinish).FIELD(_btnFinish);
    b.FIELD(_golblRecoveryFinish).FIELD(_texPcIcon).FIELD(_sprGrade).FIELD(_lblLevel).FIELD(_lblName);
    b.FIELD(_lblLeftTime).FIELD(_hpSlider).FIELD(_cam).FIELD(_texModel).FIELD(_transModelWrapper);
    b.FIELD(_transModelParent).FIELD(_chrMoveSpeed).METHOD(OnBtnRecovery);
}

// Bay 0 stands at x = 0, bay 1 at 20000 and bay 2 at 40000. The index must differ between bays
// shown together, or their sets would stand in each other's picture.
void UIUnitRecovery::SetPcRecoveryInfo(int32_t index, Shared<PCRestoreSlotInfo> slot,
                                       Callback<void(const Ref<UIUnitRecovery>&)> onTap) {
    callback = std::move(onTap);
    rt = std::make_shared<RenderTexture>(kTextureWidth, kTextureHeight, "Repair bay");
    // The record is shared, so a change made to it elsewhere shows at the next Refresh or
    // countdown tick without another call here.
    _pcRestore = std::move(slot);
    _isRecoveryFinish = false;
    _goFinish->SetActive(false);
    _goInst->SetActive(false);
    _cam->TargetTexture = rt;
    _texModel->Art = rt;
    Vec3 place = _transModelWrapper->LocalPosition();
    place.x = static_cast<float>(index) * kSetSpacing;
    _transModelWrapper->SetLocalPosition(place);
    _transModelWrapper->SetParent(nullptr, false);
}

void UIUnitRecovery::OnDestroy() {
    // The walk-out tween calls ShowEmptySlot on this object when it completes, so it is cancelled
    // before the set goes.
    if (_chr) Tween::CancelAll(_chr->GetObject());
    if (_cam) _cam->TargetTexture = nullptr;
    rt = nullptr;
    // The set was detached from the view and would otherwise outlive it.
    if (_transModelWrapper) _transModelWrapper->Destroy();
    callback = nullptr;
}

void UIUnitRecovery::OnBtnRecovery() {
    callback(Ref<UIUnitRecovery>(this));
}

// With `tab` true the bay shows its present state at once, as Start asks; with false, a bay that
// has just been emptied plays the walk-out first.
void UIUnitRecovery::Refresh(bool tab) {
    CancelCall(kCountdown);
    if (!_pcRestore) return;
    const PCRestoreSlotInfo& slot = *_pcRestore;
    // The occupant decides before SlotState is looked at, so a bay with a character in it is not
    // shown as locked.
    if (slot.PCID != 0) {
        // This ends a walk-out that is still in its one-second wait. One that is already moving is
        // a tween, which InitHospitalModel cancels. Left alone, either would reach ShowEmptySlot
        // and clear the new occupant.
        StopRoutine("coRecoveryMove");
        InitHospitalModel();
        _recoveryPcInfo = Common::Store().GetMyPCClient(slot.PCID);
        // Without a client record there is no table row either: BuildSet then builds nothing, and
        // the countdown shows the repair as finished.
        _tablePC = _recoveryPcInfo ? _recoveryPcInfo->PCTable() : nullptr;
        CallEvery(kCountdown, 0, kCountdownSeconds, [this] { InvokeRecoveryLeftTime(); });
        _goIng->SetActive(true);
        _goEmpty->SetActive(false);
        _goLock->SetActive(false);
        _golblRecoveryFinish->SetActive(false);
        ShowOccupant();
        BuildSet();
        return;
    }
    if (slot.SlotState == 0) {
        _goIng->SetActive(false);
        _goEmpty->SetActive(false);
        _goLock->SetActive(true);
        _tablePC = nullptr;
        _recoveryPcInfo = nullptr;
        return;
    }
    _btnFinish->SetInteractable(false);
    _goFinish->SetActive(true);
    _goLock->SetActive(false);
    _goInst->SetActive(false);
    _hpSlider->SetValue(1.0f, false);
    // A repair confirmed while the bay showed its character: it gets up and walks out first.
    if (!tab && _chr) {
        // The bay keeps its occupied look for now; the tween at the end of the walk calls
        // ShowEmptySlot.
        StartRoutine(coRecoveryMove(), "coRecoveryMove");
        return;
    }
    ShowEmptySlot();
}

void UIUnitRecovery::ShowOccupant() {
    const PCRestoreSlotInfo& slot = *_pcRestore;
    if (_recoveryPcInfo) {
        const ClientPcInfo& pc = *_recoveryPcInfo;
        ShowCharacterFace(pc, _tablePC.get(), *_texPcIcon, *_lblName, *_lblLevel, _sprGrade.Get());
    }
    // This is the whole length of the repair, which the countdown replaces with what is left. With
    // RegDate 1000 and ExpireDate 4600 it is 3600 seconds; a tick at 1600 turns it into 3000.
    _lblLeftTime->SetText(Common::ConvertSecToTimeString(slot.ExpireDate - slot.RegDate));
    _btnFinish->SetInteractable(true);
}

// Bed and background are built only when missing, while the character is replaced on each call.
// Their models depend on the occupant's body type, so a change of occupant needs InitHospitalModel
// first, as Refresh does.
void UIUnitRecovery::BuildSet() {
    if (!_tablePC) return;
    const bool android = IsAndroid(*_tablePC);
    const int layer = _cam->GetObject()->Layer();
    if (!_goBed) {
        _goBed =
            ResourceManager::LoadHospital(android ? "Model_hospital_bed" : "Model_dron_fly_N", _transModelParent, true);
        _animatorBed = _goBed ? _goBed->GetInChildren<Animator>(Search::All) : nullptr;
    }
    if (!_goBG) {
        _goBG = ResourceManager::LoadHospital(android ? "Model_hospital_BG" : "Model_Machine_hospital_BG",
                                              _transModelParent, true);
        _animatorBG = _goBG ? _goBG->GetInChildren<Animator>(Search::All) : nullptr;
    }
    for (const Ref<Object>& part : {_goBed, _goBG}) {
        if (part) ResourceManager::SetLayer(part, layer);
    }
    if (_chr) _chr->GetObject()->Destroy();
    const Ref<Object> body = Object::Create("RepairCharacter", _transModelParent);
    body->SetLocalPosition(kSleeperPlace);
    body->SetLocalEulerAngles(kSleeperTurn);
    body->SetLocalScale(Vec3(1));
    ResourceManager::SetLayer(body, layer);
    _chr = body->Add<Character>();
    // A load begun for the previous body is stopped, so that only one runs at a time.
    StopRoutine("coLoadModel");
    StartRoutine(coLoadModel(), "coLoadModel");
}

// The sleeper's model comes on a later frame; a refresh on the way stops this and builds the set again.
Routine UIUnitRecovery::coLoadModel() {
    // _chr may be cleared or replaced during the wait, so the routine keeps the character it
    // started with and gives up if that one is gone.
    const Ref<Character> character = _chr;
    co_await character->InitCharacterFormation(_recoveryPcInfo, true, nullptr);
    if (!character) co_return;
    // BuildSet set the layer while the body was still empty; the parts that came with the model
    // need it too.
    ResourceManager::SetLayer(character->GetObject(), _cam->GetObject()->Layer());
    character->SetAlpha(0);
    character->FadeIn(kCharacterFadeIn);
    ResetTriggersBed();
    if (_animatorBed) _animatorBed->SetTrigger("anim_idle1");
    character->PlaySleep();
    const Ref<CreatureSpecialPosition>& points = character->SpecialPosition();
    const Ref<SortingGroup>& group = character->GetSortingGroup();
    if (points && group) group->SortingOrder = points->GetSleepSortingGroup();
}

void UIUnitRecovery::InvokeRecoveryLeftTime() {
    if (!_pcRestore || _pcRestore->PCID == 0) return;
    const PCRestoreSlotInfo& slot = *_pcRestore;
    const uint64_t now = Common::Store().GetDBTimestamp();
    // A missing character counts as finished as well, which keeps the HP lines below from reading
    // through a null record.
    if (RepairBay::IsOver(now, slot.ExpireDate) || !_recoveryPcInfo) {
        _goFinish->SetActive(true);
        _goInst->SetActive(false);
        _isRecoveryFinish = true;
        _lblLeftTime->SetText(Common::ConvertSecToTimeString(int64_t{0}));
        _hpSlider->SetValue(1.0f, false);
        return;
    }
    // `now` is unsigned, so a difference below zero would wrap to a huge time; the comparison
    // gives 0 instead. With ExpireDate 5000 and now 4940 the label shows 60 seconds.
    _lblLeftTime->SetText(Common::ConvertSecToTimeString(slot.ExpireDate > now ? slot.ExpireDate - now : 0));
    const float progress = RepairBay::Progress(now, slot.RegDate, slot.ExpireDate);
    _hpSlider->SetValue(RepairBay::HpFill(_recoveryPcInfo->HP, _recoveryPcInfo->MaxHP, progress), false);
    _goFinish->SetActive(false);
    _goInst->SetActive(true);
}

Routine UIUnitRecovery::coRecoveryMove() {
    _golblRecoveryFinish->SetActive(true);
    // A load that finished later would fade the character in again and put it back to sleep.
    StopRoutine("coLoadModel");
    const Ref<Character> character = _chr;
    if (character) {
        character->GetObject()->SetLocalEulerAngles(Vec3(0));
        character->GetObject()->SetLocalPosition(kStandingPlace);
        character->PlayAnimation(eAndroidAnimationType::idle01, true);
    }
    ResetTriggersBed();
    if (_animatorBed) _animatorBed->SetTrigger("anim_end");
    co_await Seconds(1.0f);
    if (!character) co_return;
    character->PlayAnimation(eAndroidAnimationType::move, true);
    // The walk starts at x = 0, where kStandingPlace put the character, and ends at 20. With the
    // default of 2 seconds that averages 10 units a second; a larger _chrMoveSpeed makes it
    // slower.
    Tween::MoveLocalX(character->GetObject(), kWalkOutX, _chrMoveSpeed).OnComplete(Bind([this] { ShowEmptySlot(); }));
}

void UIUnitRecovery::ShowEmptySlot() {
    _goIng->SetActive(false);
    _goEmpty->SetActive(true);
    ClearOccupant();
    InitHospitalModel();
    _golblRecoveryFinish->SetActive(false);
}

void UIUnitRecovery::ClearOccupant() {
    _tablePC = nullptr;
    _recoveryPcInfo = nullptr;
}

// The load and the tween are stopped before the objects they work on are destroyed. Clearing the
// references afterwards is what makes BuildSet load a new bed and background. It may be called
// when nothing has been built.
void UIUnitRecovery::InitHospitalModel() {
    StopRoutine("coLoadModel");
    if (_chr) {
        Tween::CancelAll(_chr->GetObject());
        _chr->GetObject()->Destroy();
    }
    if (_goBG) _goBG->Destroy();
    if (_goBed) _goBed->Destroy();
    _chr = nullptr;
    _goBG = _goBed = nullptr;
    _animatorBed = _animatorBG = nullptr;
}

// Clears triggers still pending from an earlier state, so callers reset first and then set the one
// they want.
void UIUnitRecovery::ResetTriggersBed() {
    if (_animatorBed) _animatorBed->ResetTriggers();
}

}  // namespace corvane
