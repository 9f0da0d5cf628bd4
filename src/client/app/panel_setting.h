// The options screen: game, sound, notification, account and coupon tabs. Every control writes its option and
// saves at once; the account tab links the guest account to Google, logs out or withdraws.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Label;
class Slider;
class Toggle;

NAMED_ENUM(TABTYPE, int32_t, TAB_GAMEOPTION, TAB_SOUND, TAB_ALRAM, TAB_ACCOUNT, TAB_COUPON, TAB_COUPON_IOS, TAB_MAX);

class Panel_Setting : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Setting>& b);

    using Toggles = std::vector<Ref<Toggle>>;
    Toggles _toggleBattleSpeed;
    Toggles _toggleTextSpeed;
    // Pairs: the first turns the option on, the second off.
    Toggles _toggleStoryView, _toggleMission, _toggleCutin, _toggleWound;
    // The first of each is the sound's switch.
    Toggles _toggleBgm, _toggleSfx, _toggleVoice;
    Toggles _toggleNoticeAlram, _toggleExplorationalram, _toggleRestorealram, _toggleResearchalram;
    Toggles _toggleTextureQuality;
    Ref<Slider> _sliderBgm, _sliderSfx, _sliderVoice;
    Ref<Label> _lblGoogle;
    Ref<Object> _goLogout;
    Ref<Object> _goGoogle;
    std::vector<Ref<Label>> _lblUID;
    Ref<Object> _goSettingInfo;
    Ref<Label> _lblSettingInfo;
    Toggles _toggleTab;
    Ref<Object> _goWithDrawAccount;
    // The page of each tab, shown while its tab is chosen.
    std::vector<Ref<Object>> _goTabPages;
    TABTYPE _eTabType = TABTYPE::TAB_GAMEOPTION;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Tabs.
    void OnBtnClickTab(Ref<Object> tab);
    void OnBtnClose();
    void OnBtnDefault();
    void OnToggleDefaultSet(Ref<Object> group);
    // Game options.
    void OnBtnBattleSpeed();
    void OnBtnTextSpeed();
    void OnBtnTextureQuality();
    void OnBtnStoryReview();
    void OnBtnMission();
    void OnBtnCutin();
    void OnBtnWound();
    // Sound.
    void OnBtnBgmVolumeToggle();
    void OnBtnSfxVolumeToggle();
    void OnBtnVoiceVolumeToggle();
    void OnBtnBgmVolume();
    void OnBtnSfxVolume();
    void OnBtnVoiceVolume();
    void OnBtnBgmUp();
    void OnBtnBgmDown();
    void OnBtnSfxUp();
    void OnBtnSfxDown();
    void OnBtnVoiceUp();
    void OnBtnVoiceDown();
    // Notifications.
    void OnBtnNoticAlram();
    void OnBtnExAlram();
    void OnBtnRestoreAlram();
    void OnBtnResearchAlram();
    // Account and coupons.
    void OnBtnCoupon();
    void OnBtnCenter();
    void OnBtnFacebookBind();
    void OnBtnGoogleBind();
    void OnBtnLogout();
    void OnBtnWidthDrawAlAccount();
    void OnBtnSettingInfoOpen(Ref<Object> label);
    void OnBtnSettingInfoClose();
    void HandlePakcetWithdrawalAccount(W2C_WITHDRAWAL_ACCOUNT& reply);

private:
    void ShowStoredChoices();
    void ShowGoogleLine();
    void ConfirmWithdrawal();
    void Withdraw();
    static void LogOut();
};

// A switch for the story silhouettes that can sit on any screen.
class SilhouetteModeOption : public Component {
public:
    static void Describe(Binder<SilhouetteModeOption>& b);

    Ref<Toggle> _toggle;

    void Start() override;
    void OnToogleChange();
};

}  // namespace corvane
