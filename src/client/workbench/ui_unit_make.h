// One unit maker slot on the workbench: ready, making (its gate open, the making stage turning, a countdown against
// the server's clock), finished (a unit waits behind the gate) or locked. Each slot renders its own model stage with
// its own camera into a texture of its own, the stages standing far apart so that no camera sees another's.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Animator;
class Camera;
class Label;
class Panel;
class Picture;
class RenderTexture;
class UITween;
struct PCMakingIngInfo;

class UIUnitMake : public Component {
public:
    static void Describe(Binder<UIUnitMake>& b);
    static constexpr std::string_view kTemplate = "UIUnitMake";
    // The size of a slot's picture, and how far apart the slots' stages stand.
    static constexpr int kStageWidth = 878, kStageHeight = 204;
    static constexpr float kStageSpacing = 20000;
    static constexpr std::string_view kGateSound = "Product_unit";
    static constexpr std::string_view kStageTemplate = "Stage_UnitMake";

    Ref<Object> _goLock, _goComplate, _goMaking, _goMakeState, _goMake, _goInstNorma;
    Ref<Object> _goPerformanace, _goNotice;
    Refs<Label> _lblSlot;
    Ref<Label> _lblMakingTime, _lblMakingTime2;
    Ref<Panel> _clippingPanel;
    // The gate's doors.
    Refs<UITween> _twNormal;
    Ref<Camera> _cam;
    Ref<Object> _transModelWrapper, _transModel;
    Refs<Picture> _texBg;
    // One making animation, one result animator and one worker animator per MakingType.
    Refs<Object> _transMakeAnim;
    Refs<Animator> _makeAnimator, _makeWorkAnimator;

    Callback<> callbackMaking, callbackInstComplate, callbackComplate, callbackLock;

    void SetEquipMake(uint8_t slot, Callback<> making, Callback<> instComplate, Callback<> complate, Callback<> lock);
    uint8_t GetMakerSlot() const { return _makerSlot; }
    const Shared<PCMakingIngInfo>& UnitInfo() const { return _unitInfo; }
    void SetUnitInfo(Shared<PCMakingIngInfo> info) { _unitInfo = std::move(info); }
    bool HasStarted() const { return start; }

    void SetStatus(const Shared<PCMakingIngInfo>& info);
    void SetReady(const Shared<PCMakingIngInfo>& info);
    void SetMaking(const Shared<PCMakingIngInfo>& info);
    void SetComplate(const Shared<PCMakingIngInfo>& info);
    void SetLock(const Shared<PCMakingIngInfo>& info);
    void OpenGate();
    void CloseGate();

    void OnBtnMaking() { callbackMaking(); }
    void OnBtnInstanceComplate() { callbackInstComplate(); }
    void OnBtnComplate() { callbackComplate(); }
    void OnBtnLock() { callbackLock(); }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    using MakingFunc = void (UIUnitMake::*)(const Shared<PCMakingIngInfo>&);
    Routine CountDown();
    void BuildStage();
    void ShowMakeAnim(const PCMakingIngInfo& info);
    void ShowOnly(const Ref<Object>& state);

    Shared<PCMakingIngInfo> _unitInfo;
    uint8_t _makerSlot = 0;
    Shared<RenderTexture> rt;
    std::array<MakingFunc, 4> _makingFunc{};
    bool start = false;
};

}  // namespace corvane
