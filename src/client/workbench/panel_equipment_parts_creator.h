// The equipment creator: the popup in which the player sets how much metal, nutrient and power (10 to 990 each) go
// into one ready equipment maker slot, on three digit wheels, or takes a recipe from the equipment making log, and
// sends the making. The amounts stay in the data store for the next opening.
#pragma once

#include <cstdint>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Button;
class CenterOnChild;
class Label;
class TweenPosition;

class Panel_Equipment_parts_Creator : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Equipment_parts_Creator>& b);
    static constexpr std::string_view kTemplate = "Panel_Equipment_parts_Creator";

    // Two labels a resource: its button's and the summary's.
    Refs<Label> _lblMetal, _lblNutrient, _lblPower;
    Ref<Object> _goMetalResourceMax, _goNutrientResourceMax, _goPowerResourceMax;
    Ref<CenterOnChild> _centerChild100digits, _centerChild10digits, _centerChild1digits;
    Refs<Object> _go100digits, _go10digits, _go1digits;
    Refs<Button> _btn100digits, _btn10digits, _btn1digits;
    Ref<Label> _lblCurMetal, _lblCurNutrient, _lblCurPower, _lblCurTicket;
    // Slides the window in as it opens, and out again before the back key closes it.
    Ref<TweenPosition> _twPos;

    void SetEquipment(uint8_t slot, int32_t coreTicketCount);
    void OnBtnMakingMetal() { ChooseResource(0); }
    void OnBtnMakingNutrient() { ChooseResource(1); }
    void OnBtnMakingPower() { ChooseResource(2); }
    void OnBtn100Digits(bool up) { Step(100, up); }
    void OnBtn10Digits(bool up) { Step(10, up); }
    void OnBtn1Digits(bool up) { Step(1, up); }
    void OnBtnMin();
    void OnBtnMax();
    void OnBtnMaking();
    void OnBtnLogEquipMaking();
    void EquipMakingCallBack();
    void ResourceRefresh();
    bool IsEnableEquipMaking();
    uint16_t Entered(int resource) const;
    int Chosen() const { return _resourecType; }

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnEscBack(Callback<> closed) override;

private:
    void ChooseResource(int resource);
    void Step(int step, bool up);
    void CalView(uint16_t amount, bool rightNow);
    void RefreshEnterResource();
    void ShowEntered();
    void SetMaxValue();
    void SetAmount(uint16_t amount);
    Routine BtnDelay();
    void HandlerPacketEquipMakingCreate(W2C_EQUIPMAKING_CREATE& reply);

    uint16_t _enterMetal = 10, _enterNutrient = 10, _enterPower = 10;
    int _resourecType = 0;
    uint8_t _makerSlot = 0;
    int32_t _coreTicketCount = 0;
    bool _isBtnDelay = false;
    bool _isSlidingOut = false;
};

}  // namespace corvane
