/*
 * Runs one unit maker slot: its state, its gate, its countdown and the model stage rendered into
 * its picture. Start needs a record already set through SetUnitInfo or SetStatus; it then creates
 * the texture, moves the stage out of the interface tree, builds the animations and applies the
 * record's state. Later refreshes go through SetStatus, which picks a state method by Status. The
 * record is shared with its owner, and CountDown marks it finished when the end time passes.
 */
#include "client/workbench/ui_unit_make.h"

#include "client/app/game_sound_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/webapi/model/making_records.h"
#include "client/workbench/model/making_rules.h"
#include "client/workbench/workbench_store.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(UIUnitMake);

namespace {

constexpr uint8_t kMaking = 1, kFinished = 2;

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null for a type beyond the list, which covers optional bindings left empty and a stage
// that has not been built yet.
template <class T>
Ref<T> EntryOf(const Refs<T>& list, uint8_t type) {
    return type < list.size() ? list[type] : nullptr;
}

}  // namespace

void UIUnitMake::Describe(Binder<UIUnitMake>& b) {
    b.FIELD(_goLock).FIELD(_goComplate).FIELD(_goMaking).FIELD(_goMakeState).FIELD(_goMake).FIELD(_goInstNorma);
    b.OPTIONAL(_goPerformanace).OPTIONAL(_goNotice).FIELD(_lblSlot).FIELD(_lblMakingTime).FIELD(_lblMakingTime2);
    b.OPTIONAL(_clippingPanel).OPTIONAL(_twNormal).FIELD(_cam).FIELD(_transModelWrapper).FIELD(_transModel);
    b.FIELD(_texBg).OPTIONAL(_transMakeAnim).OPTIONAL(_makeAnimator).OPTIONAL(_makeWorkAnimator);
    b.METHOD(OnBtnMaking).METHOD(OnBtnInstanceComplate).METHOD(OnBtnComplate).METHOD(OnBtnLock);
}

void UIUnitMake::OnCreate() {
    // Ordered by Status: 0 ready, 1 making, 2 finished, 3 locked.
    _makingFunc = {&UIUnitMake::SetReady, &UIUnitMake::SetMaking, &UIUnitMake::SetComplate, &UIUnitMake::SetLock};
    // The time labels stay hidden until SetMaking shows them.
    SetActive(_lblMakingTime->GetObject(), false);
    SetActive(_lblMakingTime2->GetObject(), false);
}

void UIUnitMake::SetEquipMake(uint8_t slot, Callback<> making, Callback<> instComplate, Callback<> complate,
                              Callback<> lock) {
    _makerSlot = slot;
    callbackMaking = std::move(making);
    callbackInstComplate = std::move(instComplate);
    callbackComplate = std::move(complate);
    callbackLock = std::move(lock);
    for (const Ref<Label>& label : _lblSlot) label->SetText(std::to_string(slot + 1));
}

// Each slot's stage is drawn by its own camera, so the stages stand far apart and outside the interface's tree.
void UIUnitMake::Start() {
    const Ref<Panel> above = GetObject()->GetInParent<Panel>();
    if (_clippingPanel && above) _clippingPanel->SetDepth(above->Depth() + 1);
    // Without a record there is no slot number to place the stage by, so no stage is built and
    // HasStarted stays false.
    if (!_unitInfo) return;
    if (_unitInfo->Status == kMaking) {
        // A slot already making shows no doors; OpenGate and CloseGate switch them back on before
        // playing.
        for (const Ref<UITween>& tween : _twNormal) SetActive(tween->GetObject(), false);
    }
    // The camera draws into this texture and the slot's pictures display it.
    rt = std::make_shared<RenderTexture>(kStageWidth, kStageHeight, "UnitMakeStage");
    _cam->TargetTexture = rt;
    for (const Ref<Picture>& picture : _texBg) picture->Art = rt;
    const Vec3 at = _transModelWrapper->LocalPosition();
    // Slot 0 stands at x = 20000 and slot 2 at 60000, so even the first stage is clear of the
    // origin.
    _transModelWrapper->SetLocalPosition({_unitInfo->SlotNo * kStageSpacing + kStageSpacing, at.y, at.z});
    // Once detached, the stage no longer goes away with the slot, so OnDestroy has to remove it.
    _transModelWrapper->SetParent(nullptr, false);
    // Must precede the state call, which looks up animations in the lists filled here. A SetStatus
    // made before Start found them empty, so the state is applied again.
    BuildStage();
    (this->*_makingFunc.at(_unitInfo->Status % _makingFunc.size()))(_unitInfo);
    // Set last, so that a finished state applied during Start still counts as the first showing in
    // SetComplate.
    start = true;
}

// The stage is made in the world, where its camera can see it: the bay and one making animation per MakingType.
void UIUnitMake::BuildStage() {
    const Shared<Template> stage = Assets::Find<Template>(kStageTemplate);
    // Animations already present, whether bound or built, are kept rather than added twice.
    if (!stage || !_transMakeAnim.empty()) return;
    const Ref<Object> set = stage->Instantiate(_transModel);
    // The order gives the MakingType index: 0 special, 1 normal, 2 robot.
    for (const char* kind : {"anim_special", "anim_normal", "anim_robot"}) {
        const Ref<Object> anim = set->FindDescendant(kind);
        if (!anim) continue;
        _transMakeAnim.push_back(anim);
        const Ref<Object> frame = anim->FindDescendant("frame");
        const Ref<Object> arm = anim->FindDescendant("arm");
        // A null is stored when the part is absent, so both animator lists stay in step with the
        // animations.
        _makeAnimator.push_back(frame ? frame->Get<Animator>() : nullptr);
        _makeWorkAnimator.push_back(arm ? arm->Get<Animator>() : nullptr);
    }
}

void UIUnitMake::OnEnable() {
    // Showing the slot again starts a fresh countdown, which ends at once unless the record is
    // making.
    StopAllRoutines();
    StartRoutine(CountDown(), "CountDown");
}

void UIUnitMake::OnDestroy() {
    // The camera lets go of the texture before the slot drops its own reference.
    if (_cam) _cam->TargetTexture = nullptr;
    rt = nullptr;
    // Only a stage that Start detached is destroyed here; one still under the slot goes with the
    // slot.
    if (_transModelWrapper && !_transModelWrapper->IsUnder(GetObject())) _transModelWrapper->Destroy();
}

void UIUnitMake::SetStatus(const Shared<PCMakingIngInfo>& info) {
    // Stored even when null, which ends a running countdown but leaves the visuals as they are.
    _unitInfo = info;
    if (!info) return;
    (this->*_makingFunc.at(info->Status % _makingFunc.size()))(info);
}

// A slot shows one state at a time: what the others switched on goes off.
void UIUnitMake::ShowOnly(const Ref<Object>& state) {
    // _goMaking is not in this list, so the state methods switch it themselves.
    for (const Ref<Object>& shown : {_goLock, _goComplate, _goMake, _goInstNorma, _goMakeState}) {
        SetActive(shown, shown == state);
    }
}

void UIUnitMake::SetReady(const Shared<PCMakingIngInfo>&) {
    StopAllRoutines();
    _unitInfo = nullptr;
    ShowOnly(_goMake);
    SetActive(_goMaking, true);
    SetActive(_goPerformanace, false);
    SetActive(_lblMakingTime->GetObject(), false);
    SetActive(_lblMakingTime2->GetObject(), false);
    for (const Ref<Object>& anim : _transMakeAnim) SetActive(anim, false);
}

void UIUnitMake::ShowMakeAnim(const PCMakingIngInfo& info) {
    // All are switched off first, because the previous job may have had another MakingType.
    for (const Ref<Object>& anim : _transMakeAnim) SetActive(anim, false);
    const Ref<Object> anim = EntryOf(_transMakeAnim, info.MakingType);
    if (!anim) return;
    anim->SetActive(true);
    // Position and scale are reset after the move, so that they are relative to the new parent.
    anim->SetParent(_transModel, false);
    anim->SetLocalPosition(Vec3(0));
    anim->SetLocalScale(Vec3(1));
}

void UIUnitMake::SetMaking(const Shared<PCMakingIngInfo>& info) {
    SetActive(_goPerformanace, true);
    _unitInfo = info;
    ShowOnly(_goInstNorma);
    SetActive(_goMaking, true);
    // Has to follow ShowOnly, which has just switched this object off; making shows it together
    // with _goInstNorma.
    SetActive(_goMakeState, true);
    SetActive(_lblMakingTime->GetObject(), true);
    SetActive(_lblMakingTime2->GetObject(), true);
    // Keeps a repeated refresh from running two countdowns side by side.
    StopRoutine("CountDown");
    StartRoutine(CountDown(), "CountDown");
    if (info) ShowMakeAnim(*info);
}

void UIUnitMake::SetComplate(const Shared<PCMakingIngInfo>& info) {
    if (!info) return;
    // The matching animation is switched on before its animators receive their triggers below.
    ShowMakeAnim(*info);
    ShowOnly(_goComplate);
    SetActive(_goMaking, true);
    SetActive(_goPerformanace, false);
    SetActive(_lblMakingTime->GetObject(), false);
    SetActive(_lblMakingTime2->GetObject(), false);
    if (const Ref<Animator> result = EntryOf(_makeAnimator, info->MakingType)) {
        // A slot found finished on entry gets "anim_endloop"; one that finishes after Start gets
        // "anim_end".
        result->SetTrigger(start ? "anim_end" : "anim_endloop");
    }
    if (const Ref<Animator> worker = EntryOf(_makeWorkAnimator, info->MakingType)) worker->SetTrigger("anim_end");
    // Raises the red dot for finished units.
    WorkbenchStore().SetAlram(REDDOT::PC_MAKING_DONE, true);
}

void UIUnitMake::SetLock(const Shared<PCMakingIngInfo>&) {
    ShowOnly(_goLock);
    SetActive(_goMaking, false);
    SetActive(_goPerformanace, false);
}

void UIUnitMake::OpenGate() {
    for (const Ref<UITween>& tween : _twNormal) {
        // The doors may be inactive, since Start hides them for a slot that is making.
        tween->GetObject()->SetActive(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(std::string(kGateSound)));
}

void UIUnitMake::CloseGate() {
    for (const Ref<UITween>& tween : _twNormal) {
        tween->GetObject()->SetActive(true);
        // Puts the doors at the end of the opening movement, so the reverse play runs its full
        // length.
        tween->Sample(1, false);
        tween->PlayReverse();
    }
}

// Only a slot that is making counts down; the finished look comes with the next refresh of the tab, but the slot
// already reads as finished.
Routine UIUnitMake::CountDown() {
    while (_unitInfo && _unitInfo->Status == kMaking) {
        const DataManager& store = WorkbenchStore();
        const uint64_t now = store.GetDBTimestamp();
        if (MakingRules::IsFinished(_unitInfo->EndTime, now)) {
            // Ends the making state for all holders of the record. SetComplate is not called here,
            // so the red dot and the end triggers wait until the finished status is applied.
            _unitInfo->Status = kFinished;
            const Ref<TutorialManager> tutorial = TutorialManager::Instance();
            tutorial->SetSkip(true);
            tutorial->GuideUiOff();
            ShowOnly(_goComplate);
            SetActive(_lblMakingTime->GetObject(), false);
            SetActive(_lblMakingTime2->GetObject(), false);
            co_return;
        }
        // The finished check above must come first, as the unsigned difference would wrap once now
        // passes EndTime. With EndTime 5000 and now 4910, 90 seconds are formatted.
        _lblMakingTime->SetText(Common::ConvertSecToTimeString(_unitInfo->EndTime - now));
        _lblMakingTime2->SetText(Format("{0:00}", static_cast<int>(store.GetDBTimestampMil())));
        // Yields until the next frame, so the record is checked again each frame and a change of
        // Status ends the loop.
        co_await NextFrame();
    }
}

}  // namespace corvane
