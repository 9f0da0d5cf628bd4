// Coupons: a popup that takes a code and redeems it with the server, and the popup that lists what it granted, in
// the mail's reward lines. Closing that list hands new characters and equipment to the workbench's result screens.
#pragma once

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class ScrollView;
class Table;
class TextInput;
struct WebGiveRewardInfo;

class Panel_Coupon : public Panel_Base {
public:
    static void Describe(Binder<Panel_Coupon>& b);
    static constexpr std::string_view kTemplate = "Panel_Coupon";

    Ref<TextInput> _inputCoupon;

    void OnBtnSendCoupon();
    void Start() override;
    void OnDestroy() override;

private:
    void HandlePakcetUseCoupon(W2C_USE_COUPON& reply);
};

class Panel_CouponReward : public Panel_Base {
public:
    static void Describe(Binder<Panel_CouponReward>& b);
    static constexpr std::string_view kTemplate = "Panel_CouponReward";

    Ref<ScrollView> _scrollViewEtc, _scrollView;
    Ref<Table> _tableEtc, _table;
    Ref<Object> _goEtc, _goPcAndEquip;

    // Resources, cash, characters and items other than equipment, each with what came.
    void SetMailRewardEtc(const Shared<WebGiveRewardInfo>& reward);
    // Equipment, then characters.
    void SetMailRewardPcAndEquip(const Shared<WebGiveRewardInfo>& reward);
    const Shared<WebGiveRewardInfo>& Reward() const { return _webGiveReward; }

    void Start() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override { Panel_Base::OnBack(); }

private:
    Shared<WebGiveRewardInfo> _webGiveReward;
};

}  // namespace corvane
