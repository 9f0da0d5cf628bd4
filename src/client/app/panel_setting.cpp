/*
 * Carries settings both ways between the controls of an options screen and the global GameOption
 * values. Start shows the stored values without notifying, so filling the screen sets off no
 * handler; afterwards the handlers read the controls back, store and save. The defaults button
 * mostly switches toggles with notification and leaves the storing to their handlers. Linking and
 * withdrawing an account are asynchronous: a request goes out under the scene's wait overlay, and
 * the outcome comes back through listeners that Start registers and OnDestroy removes. A
 * successful withdrawal ends in LogOut, which tears down the account state and returns to the
 * title scene.
 */
#include "client/app/panel_setting.h"

#include <algorithm>
#include <optional>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/service_managers.h"
#include "client/app/sign_in_kind.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr uint8_t kGoogleMarket = 1;
constexpr float kVolumeStep = 0.01f;
constexpr std::string_view kCouponScreen = "Panel_Coupon";

// Keys into the localized texts. The numbers have to match the text data, so they must not be
// renumbered or sorted into a sequence.
enum TextKey {
    kGoogleLinked = 797,
    kGuestAccount = 711,
    kCustomerCentre = 817,
    kWithdrawFirst = 857,
    kWithdrawAgain = 858,
    kWithdrawTitle = 859,
};

// Null entries are passed over but still counted, so the result is a position in the list: null,
// off, on gives 2. With nothing on the result is empty, and the callers then leave the stored
// option as it was.
std::optional<int> FirstOn(const Panel_Setting::Toggles& toggles) {
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && toggles[i]->IsOn()) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Notifying, so that the toggle's own handler runs and saves.
void SwitchOn(const Panel_Setting::Toggles& toggles, size_t index, bool notify) {
    // An index past the end is ignored. That covers a negative option too, because the cast to
    // size_t at the call turns -1 into a huge number.
    if (index < toggles.size() && toggles[index]) toggles[index]->Set(true, notify);
}

// True switches on index 0 and false index 1. It stays silent because the value comes from the
// options and has no need to be saved again.
void ShowPair(const Panel_Setting::Toggles& pair, bool on) {
    SwitchOn(pair, on ? 0 : 1, false);
}

// The first toggle alone decides, whichever of the two was pressed: on stores true, off stores
// false. If it is absent, the option keeps its value and nothing is saved.
void TakePair(const Panel_Setting::Toggles& pair, bool& option) {
    if (pair.empty() || !pair[0]) return;
    option = pair[0]->IsOn();
    GameOption::SaveSetting();
}

// A switch knows two levels only. With the slider at 0.35, switching on stores 1 and switching off
// stores 0; the 0.35 is not remembered.
void TakeSwitch(const Panel_Setting::Toggles& sound, const Ref<Slider>& slider, float& volume) {
    if (sound.empty() || !sound[0]) return;
    volume = sound[0]->IsOn() ? 1.0f : 0.0f;
    // The sound manager is not called in this helper. TakeSlider does that, when the slider
    // reports its change.
    if (slider) slider->SetValue(volume);
    GameOption::SaveSetting();
}

// Shared by the three sounds; apply is the sound manager's method for the one concerned. Get() is
// there because ->* needs a plain pointer.
void TakeSlider(const Ref<Slider>& slider, float& volume, void (GameSoundManager::*apply)()) {
    if (!slider) return;
    // Stored before apply is called, since that call passes no level and has to find the new one
    // in the options.
    volume = slider->Value();
    (GameSoundManager::Instance().Get()->*apply)();
    GameOption::SaveSetting();
}

// The step is signed, so the up and down buttons share this. It leaves the option alone: the new
// level is stored once the slider's own handler runs.
void Nudge(const Ref<Slider>& slider, float by) {
    if (slider) slider->SetValue(slider->Value() + by);
}

// Looked up at each use instead of being kept, so a callback that runs after a wait reaches the
// controller of that moment.
Ref<SceneBase> Scene() {
    return SceneBase::Instance();
}

}  // namespace

REGISTER_COMPONENT(Panel_Setting);
REGISTER_COMPONENT(SilhouetteModeOption);

// A control or handler added to the class has to be listed here as well. Only the tab pages are
// optional: without them OnBtnClickTab still records the chosen tab but has no page to switch.
void Panel_Setting::Describe(Binder<Panel_Setting>& b) {
    b.FIELD(_toggleBattleSpeed).FIELD(_toggleTextSpeed).FIELD(_toggleStoryView).FIELD(_toggleMission);
    b.FIELD(_toggleCutin).FIELD(_toggleWound).FIELD(_toggleBgm).FIELD(_toggleSfx).FIELD(_toggleVoice);
    b.FIELD(_toggleNoticeAlram).FIELD(_toggleExplorationalram).FIELD(_toggleRestorealram);
    b.FIELD(_toggleResearchalram).FIELD(_toggleTextureQuality).FIELD(_sliderBgm).FIELD(_sliderSfx);
    b.FIELD(_sliderVoice).FIELD(_lblGoogle).FIELD(_goLogout).FIELD(_goGoogle).FIELD(_lblUID).FIELD(_goSettingInfo);
    b.FIELD(_lblSettingInfo).FIELD(_toggleTab).FIELD(_goWithDrawAccount).OPTIONAL(_goTabPages);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnClose).METHOD(OnBtnDefault).METHOD(OnToggleDefaultSet).METHOD(OnBtnBattleSpeed);
    b.METHOD(OnBtnTextSpeed).METHOD(OnBtnTextureQuality).METHOD(OnBtnStoryReview).METHOD(OnBtnMission);
    b.METHOD(OnBtnCutin).METHOD(OnBtnWound).METHOD(OnBtnBgmVolumeToggle).METHOD(OnBtnSfxVolumeToggle);
    b.METHOD(OnBtnVoiceVolumeToggle).METHOD(OnBtnBgmVolume).METHOD(OnBtnSfxVolume).METHOD(OnBtnVoiceVolume);
    b.METHOD(OnBtnBgmUp).METHOD(OnBtnBgmDown).METHOD(OnBtnSfxUp).METHOD(OnBtnSfxDown).METHOD(OnBtnVoiceUp);
    b.METHOD(OnBtnVoiceDown).METHOD(OnBtnNoticAlram).METHOD(OnBtnExAlram).METHOD(OnBtnRestoreAlram);
    b.METHOD(OnBtnResearchAlram).METHOD(OnBtnCoupon).METHOD(OnBtnCenter).METHOD(OnBtnFacebookBind);
    b.METHOD(OnBtnGoogleBind).METHOD(OnBtnLogout).METHOD(OnBtnWidthDrawAlAccount).METHOD(OnBtnSettingInfoOpen);
    b.METHOD(OnBtnSettingInfoClose);
}

void Panel_Setting::Start() {
    // Above whatever opened it, the battle screen included; the template brings its own dimmer.
    Show(true, false, false);
    // Puts this screen among the popups that the back key deals with.
    KeyListener::Instance()->AddPopupObj(GetObject());
    ShowGoogleLine();
    const std::string wid = std::to_string(Hooks().CurrentAccount().WID);
    for (const Ref<Label>& label : _lblUID) label->SetPlainText(wid);
    ShowStoredChoices();
    _goSettingInfo->SetActive(false);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::GoogleBindSuccess);
    // In the tutorial the tabs cannot be pressed and the account tab is the starting one. The flag
    // is cleared on all tabs first because OnToggleDefaultSet stops at the first toggle that
    // carries it.
    if (IsTutorialRunning()) {
        for (const Ref<Toggle>& tab : _toggleTab) {
            tab->StartsActive = false;
            tab->SetInteractable(false);
        }
        _toggleTab.at(static_cast<size_t>(TABTYPE::TAB_ACCOUNT))->StartsActive = true;
        _goWithDrawAccount->SetActive(false);
    }
    // The tab list must follow the order of TABTYPE and reach as far as TAB_COUPON_IOS, the sixth
    // name; at() throws on a shorter list.
    _toggleTab.at(static_cast<size_t>(TABTYPE::TAB_COUPON))->GetObject()->SetActive(true);
    _toggleTab.at(static_cast<size_t>(TABTYPE::TAB_COUPON_IOS))->GetObject()->SetActive(false);
    EventManager::StartListening(this, &Panel_Setting::HandlePakcetWithdrawalAccount);
}

void Panel_Setting::ShowStoredChoices() {
    // Corrects the option in memory as well as the display: with three toggles, a stored 7 becomes
    // 2. Nothing is saved at this point.
    GameOption::BattleSpeed = std::clamp(GameOption::BattleSpeed, 0, static_cast<int>(_toggleBattleSpeed.size()) - 1);
    SwitchOn(_toggleBattleSpeed, static_cast<size_t>(GameOption::BattleSpeed), false);
    SwitchOn(_toggleTextSpeed, static_cast<size_t>(GameOption::TextSpeed), false);
    // The first toggle stands for the lowest quality, so the base is subtracted here and added
    // again in OnBtnTextureQuality. A value outside the list switches no toggle on.
    SwitchOn(_toggleTextureQuality, static_cast<size_t>(GameOption::TextureQuality - GameOption::kTextureQualityLowest),
             false);
    ShowPair(_toggleStoryView, GameOption::StoryReview);
    ShowPair(_toggleMission, GameOption::MissionComplete);
    ShowPair(_toggleCutin, GameOption::CutinEffect);
    ShowPair(_toggleWound, GameOption::WoundEffect);
    ShowPair(_toggleNoticeAlram, GameOption::NoticeAlram);
    ShowPair(_toggleExplorationalram, GameOption::ExplorationAlram);
    ShowPair(_toggleRestorealram, GameOption::RestoreAlram);
    ShowPair(_toggleResearchalram, GameOption::ResearchAlram);
    // A switch shows on only at full volume.
    const std::pair<const Toggles*, float> switches[] = {{&_toggleBgm, GameOption::BgmVolume},
                                                         {&_toggleSfx, GameOption::SfxVolume},
                                                         {&_toggleVoice, GameOption::VoiceVolume}};
    for (const auto& [sound, volume] : switches) {
        // The exact comparison works because TakeSwitch stores exactly 1.0f. A stored 0.8 is
        // audible and still shows the switch as off.
        if (!sound->empty()) sound->front()->Set(volume == 1.0f, false);
    }
    // Silent, or the sliders' handlers would store and save the very values just read.
    _sliderBgm->SetValue(GameOption::BgmVolume, false);
    _sliderSfx->SetValue(GameOption::SfxVolume, false);
    _sliderVoice->SetValue(GameOption::VoiceVolume, false);
}

// Three cases. A Google account shows its address, the Google button and the logout button. A
// guest who can link sees the Google button without logout. A guest who cannot link sees neither
// button, only a text.
void Panel_Setting::ShowGoogleLine() {
    const AccountIdentity account = Hooks().CurrentAccount();
    const bool google = account.AuthType == static_cast<int32_t>(AUTH_TYPE::GOOGLE);
    // Where no account service can sign anyone in, the guest is not offered a link that could only fail.
    const bool linkable = GPGManager::IsOffered();
    _lblGoogle->SetPlainText(google     ? account.Email + " " + Localization::Get(kGoogleLinked)
                             : linkable ? Localization::Get(kGuestAccount)
                                        : Localization::Get("settings.guest.device"));
    // The button stays for an account that is already linked, because OnBtnGoogleBind then logs
    // out instead of linking.
    _goGoogle->SetActive(google || linkable);
    _goLogout->SetActive(google);
}

// Undoes both registrations made in Start. One left behind would deliver a later event or reply to
// a destroyed panel.
void Panel_Setting::OnDestroy() {
    Panel_Base::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

void Panel_Setting::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::GoogleBindSuccess) return;
    // The address is taken from the sign-in service here, not from CurrentAccount as in
    // ShowGoogleLine.
    _lblGoogle->SetPlainText(GPGManager::Instance()->GetEmail() + " " + Localization::Get(kGoogleLinked));
}

void Panel_Setting::OnBtnClickTab(Ref<Object> tab) {
    // The tab that was left reports too.
    const Ref<Toggle> toggle = tab ? tab->Get<Toggle>() : nullptr;
    // An object without a Toggle passes this test and is treated as chosen.
    if (!tab || (toggle && !toggle->IsOn())) return;
    for (size_t i = 0; i < _toggleTab.size(); ++i) {
        // Tabs are matched by object name, so the names must differ from one another; with two
        // alike the later index would win. If none matches, the current tab stays.
        if (_toggleTab[i]->GetObject()->Name() == tab->Name()) _eTabType = static_cast<TABTYPE>(i);
    }
    // Pages are paired with tabs by index alone, so both lists need the same order.
    for (size_t i = 0; i < _goTabPages.size(); ++i) _goTabPages[i]->SetActive(i == static_cast<size_t>(_eTabType));
    // A setting's explanation belongs to the page it explains.
    _goSettingInfo->SetActive(false);
}

void Panel_Setting::OnBtnClose() {
    GetObject()->Destroy();
}

// Resets the chosen tab only; the account and coupon tabs have nothing to reset. Texture quality
// is left as the player set it.
void Panel_Setting::OnBtnDefault() {
    switch (_eTabType) {
        case TABTYPE::TAB_GAMEOPTION:
            // Defaults are positions: the first battle speed, the second text speed, story review
            // off (second of its pair), and mission, cut-in and wound effects on (first of
            // theirs).
            SwitchOn(_toggleBattleSpeed, 0, true);
            SwitchOn(_toggleTextSpeed, 1, true);
            SwitchOn(_toggleStoryView, 1, true);
            for (const Toggles* pair : {&_toggleMission, &_toggleCutin, &_toggleWound}) SwitchOn(*pair, 0, true);
            break;
        case TABTYPE::TAB_SOUND:
            for (const Toggles* sound : {&_toggleBgm, &_toggleSfx, &_toggleVoice}) SwitchOn(*sound, 0, true);
            // Called directly so as not to depend on a switch reporting when it is already on.
            // Dragging a slider to 0.4 leaves its switch on, and this call still brings the volume
            // back to 1.
            OnBtnBgmVolumeToggle();
            OnBtnSfxVolumeToggle();
            OnBtnVoiceVolumeToggle();
            break;
        case TABTYPE::TAB_ALRAM:
            for (const Toggles* pair :
                 {&_toggleNoticeAlram, &_toggleExplorationalram, &_toggleRestorealram, &_toggleResearchalram}) {
                SwitchOn(*pair, 0, true);
            }
            break;
        default: break;
    }
}

// Switches on the first toggle under the group that is marked as starting active, with
// notification so that its handler follows. If none is marked, nothing changes.
void Panel_Setting::OnToggleDefaultSet(Ref<Object> group) {
    if (!group) return;
    for (const Ref<Toggle>& toggle : group->GetAllInChildren<Toggle>(Search::All)) {
        if (!toggle->StartsActive) continue;
        toggle->Set(true, true);
        return;
    }
}

void Panel_Setting::OnBtnBattleSpeed() {
    if (const std::optional<int> speed = FirstOn(_toggleBattleSpeed)) {
        GameOption::BattleSpeed = *speed;
        // Sent as well as stored, so that listeners can follow the new speed while the screen is
        // still open.
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::GameSpeed{.gameSpeedIndex = *speed});
    }
    GameOption::SaveSetting();
}

void Panel_Setting::OnBtnTextSpeed() {
    if (const std::optional<int> speed = FirstOn(_toggleTextSpeed)) GameOption::TextSpeed = *speed;
    GameOption::SaveSetting();
}

void Panel_Setting::OnBtnTextureQuality() {
    const std::optional<int> choice = FirstOn(_toggleTextureQuality);
    if (!choice) return;
    GameOption::TextureQuality = GameOption::kTextureQualityLowest + *choice;
    // The hook may be unset; the choice is then still stored and saved, just not applied here.
    if (GameOption::ApplyTextureQuality) GameOption::ApplyTextureQuality(GameOption::TextureQuality);
    GameOption::SaveSetting();
}

void Panel_Setting::OnBtnStoryReview() {
    TakePair(_toggleStoryView, GameOption::StoryReview);
}

void Panel_Setting::OnBtnMission() {
    TakePair(_toggleMission, GameOption::MissionComplete);
}

void Panel_Setting::OnBtnCutin() {
    TakePair(_toggleCutin, GameOption::CutinEffect);
}

void Panel_Setting::OnBtnWound() {
    TakePair(_toggleWound, GameOption::WoundEffect);
}

void Panel_Setting::OnBtnBgmVolumeToggle() {
    TakeSwitch(_toggleBgm, _sliderBgm, GameOption::BgmVolume);
}

void Panel_Setting::OnBtnSfxVolumeToggle() {
    TakeSwitch(_toggleSfx, _sliderSfx, GameOption::SfxVolume);
}

void Panel_Setting::OnBtnVoiceVolumeToggle() {
    TakeSwitch(_toggleVoice, _sliderVoice, GameOption::VoiceVolume);
}

void Panel_Setting::OnBtnBgmVolume() {
    TakeSlider(_sliderBgm, GameOption::BgmVolume, &GameSoundManager::ChangeMusicVolume);
}

void Panel_Setting::OnBtnSfxVolume() {
    TakeSlider(_sliderSfx, GameOption::SfxVolume, &GameSoundManager::ChangeEffectVolume);
}

void Panel_Setting::OnBtnVoiceVolume() {
    TakeSlider(_sliderVoice, GameOption::VoiceVolume, &GameSoundManager::ChangeVoiceVolume);
}

void Panel_Setting::OnBtnBgmUp() {
    Nudge(_sliderBgm, kVolumeStep);
}

void Panel_Setting::OnBtnBgmDown() {
    Nudge(_sliderBgm, -kVolumeStep);
}

void Panel_Setting::OnBtnSfxUp() {
    Nudge(_sliderSfx, kVolumeStep);
}

void Panel_Setting::OnBtnSfxDown() {
    Nudge(_sliderSfx, -kVolumeStep);
}

void Panel_Setting::OnBtnVoiceUp() {
    Nudge(_sliderVoice, kVolumeStep);
}

void Panel_Setting::OnBtnVoiceDown() {
    Nudge(_sliderVoice, -kVolumeStep);
}

void Panel_Setting::OnBtnNoticAlram() {
    TakePair(_toggleNoticeAlram, GameOption::NoticeAlram);
    // Has to come after TakePair: the call passes no value, so the new choice must already be in
    // the options.
    NotificationManager::Instance()->ChangeScribe();
}

void Panel_Setting::OnBtnExAlram() {
    TakePair(_toggleExplorationalram, GameOption::ExplorationAlram);
}

void Panel_Setting::OnBtnRestoreAlram() {
    TakePair(_toggleRestorealram, GameOption::RestoreAlram);
}

void Panel_Setting::OnBtnResearchAlram() {
    TakePair(_toggleResearchalram, GameOption::ResearchAlram);
}

void Panel_Setting::OnBtnCoupon() {
    if (Hooks().ShowFullInventory()) return;
    AddShellTemplate(kCouponScreen);
}

void Panel_Setting::OnBtnCenter() {
    Scene()->ShowMessage(Localization::Get(kCustomerCentre), {}, MessageType::OK);
}

void Panel_Setting::OnBtnFacebookBind() {
    NoFunc();
}

// One button with two roles: it links a guest account and logs out a Google one.
void Panel_Setting::OnBtnGoogleBind() {
    if (IsTutorialRunning()) return;
    const AccountIdentity account = Hooks().CurrentAccount();
    if (account.AuthType == static_cast<int32_t>(AUTH_TYPE::GOOGLE)) return LogOut();
    // Any other kind starts no sign-in, so it must leave no overlay behind.
    if (account.AuthType != static_cast<int32_t>(AUTH_TYPE::DEVICE)) return;
    Scene()->ShowWaitMessage(true);
    // The account is captured by value because the sign-in finishes after this method has
    // returned. The callback holds nothing of the panel, so it does not depend on the panel still
    // being open.
    GPGManager::Instance()->AccountGoogleBindBtn(Bind([account](bool signedIn) {
        if (!signedIn) {
            // A failed sign-in sends no request, so no reply could take the overlay down later. On
            // success it stays up while the link request is under way.
            Scene()->ShowWaitMessage(false);
            return;
        }
        const Ref<GPGManager> google = GPGManager::Instance();
        C2WPacket::Send_C2W_ACCOUNT_LINK(account.AccessToken, account.WID, GPGManager::GetUserId(),
                                         google->GetServerAuthCode(), kGoogleMarket);
    }));
}

void Panel_Setting::OnBtnLogout() {
    LogOut();
}

// Static, as it needs nothing from the panel. The account is reset and its state dropped before
// the title scene is loaded, so that scene does not start with the old account.
void Panel_Setting::LogOut() {
    Hooks().ResetAccount();
    GameOption::WaitingFast = true;
    Hooks().DropAccountState();
    if (const Ref<GameManager> game = GameManager::GetInstance()) game->GetObject()->Destroy();
    // Loaded directly, not through SceneBase::ShowScene, which would record the load on the
    // GameManager that has just been destroyed.
    Scenes::Load("Scene_Title");
}

// Withdrawal takes two confirmations: Yes here opens ConfirmWithdrawal, and Yes there calls
// Withdraw. Neither box gets a No callback, so declining either one sends nothing.
void Panel_Setting::OnBtnWidthDrawAlAccount() {
    Scene()->ShowMessageBox(Localization::Get(kWithdrawFirst), Localization::Get(kWithdrawTitle),
                            MessageType::WARNINGYESNO, Bind(&Panel_Setting::ConfirmWithdrawal));
}

void Panel_Setting::ConfirmWithdrawal() {
    Scene()->ShowMessageBox(Localization::Get(kWithdrawAgain), Localization::Get(kWithdrawTitle),
                            MessageType::WARNINGYESNO, Bind(&Panel_Setting::Withdraw));
}

// The overlay goes up before the request and is lowered by HandlePakcetWithdrawalAccount when the
// reply arrives.
void Panel_Setting::Withdraw() {
    Scene()->ShowWaitMessage(true);
    const AccountIdentity account = Hooks().CurrentAccount();
    C2WPacket::Send_C2W_WITHDRAWAL_ACCOUNT(account.AccessToken, account.WID);
}

void Panel_Setting::HandlePakcetWithdrawalAccount(W2C_WITHDRAWAL_ACCOUNT& reply) {
    // Every answer ends the wait; the world-server client has shown any error.
    Scene()->ShowWaitMessage(false);
    // Only error code 0 logs out; after any other answer the player stays signed in on this
    // screen.
    if (reply.result->ErrorCode == 0) LogOut();
}

// The pressed label itself carries the explanation. The box takes over its text and height but
// keeps its own x: a box at x 120 and a label at y -40 give (120, -40, 0).
void Panel_Setting::OnBtnSettingInfoOpen(Ref<Object> label) {
    const Ref<Label> help = label ? label->Get<Label>() : nullptr;
    if (!help) return;
    _lblSettingInfo->SetText(help->Text());
    const Vec3 at = _goSettingInfo->Position();
    _goSettingInfo->SetPosition({at.x, help->GetObject()->Position().y, 0});
    _goSettingInfo->SetActive(true);
}

void Panel_Setting::OnBtnSettingInfoClose() {
    _goSettingInfo->SetActive(false);
}

void SilhouetteModeOption::Describe(Binder<SilhouetteModeOption>& b) {
    b.FIELD(_toggle).METHOD(OnToogleChange);
}

void SilhouetteModeOption::Start() {
    _toggle->Set(GameOption::SilhouetteMode, false);
}

void SilhouetteModeOption::OnToogleChange() {
    // The toggle now reporting is preferred, with the bound one as fallback when there is none.
    const Toggle* changed = Toggle::Current();
    GameOption::SilhouetteMode = changed ? changed->IsOn() : _toggle->IsOn();
    GameOption::SaveSetting();
    // Sent last, because the message carries no value and listeners have to read the new mode from
    // the options.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SilhouetteMode{});
}

}  // namespace corvane
