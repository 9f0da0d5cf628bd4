// One equipment maker slot on the workbench: ready, making with a countdown against the server's clock, finished
// (a piece waits to be collected) or locked.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Label;
class Panel;
struct EquipMakingIngInfo;

class UIEquipMake : public Component {
public:
    static void Describe(Binder<UIEquipMake>& b);
    static constexpr std::string_view kTemplate = "UIEquipMake";

    // ShowOnly lights one of the first four; _goPerformanace is an optional binding that
    // accompanies the making state.
    Ref<Object> _goReady, _goMaking, _goComplate, _goLock, _goPerformanace;
    Refs<Label> _lblSlot;
    Ref<Label> _lblMakingTime, _lblMakingTime2;
    Refs<Panel> _clippingPanel;

    // SetEquipMake assigns all four, and must do so before a tap reaches the handlers below, which
    // call them directly.
    Callback<> callbackMaking, callbackInstComplate, callbackComplate, callbackLock;

    void SetEquipMake(uint8_t makerSlot, Callback<> making, Callback<> instComplate, Callback<> complate,
                      Callback<> lock);
    uint8_t GetMakerSlot() const { return _makerSlot; }

    // Does nothing when info is null, so the slot keeps its current state.
    void SetStatus(const Shared<EquipMakingIngInfo>& info);
    // Ignores its argument, so null is accepted here.
    void SetReady(const Shared<EquipMakingIngInfo>& info);
    void SetMaking(const Shared<EquipMakingIngInfo>& info);
    void SetComplate(const Shared<EquipMakingIngInfo>& info);
    void SetLock(const Shared<EquipMakingIngInfo>& info);

    void OnBtnMaking() { callbackMaking(); }
    void OnBtnInstanceComplate() { callbackInstComplate(); }
    void OnBtnComplate() { callbackComplate(); }
    void OnBtnLock() { callbackLock(); }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;

private:
    using MakingFunc = void (UIEquipMake::*)(const Shared<EquipMakingIngInfo>&);
    Routine CountDown();
    void ShowOnly(const Ref<Object>& state);

    // The record being counted down, null when the slot is ready. It is shared with the caller,
    // and CountDown changes its Status.
    Shared<EquipMakingIngInfo> _makingInfo;
    uint8_t _makerSlot = 0;
    // Indexed by Status and filled in OnCreate, which must therefore run before SetStatus.
    std::array<MakingFunc, 4> _makingFunc{};
};

}  // namespace corvane
