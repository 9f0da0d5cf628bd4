// Touch to start, the permission question and the sign-in choice.
#include "client/app/game_manager.h"
#include "client/app/service_managers.h"
#include "client/datastore/data_manager.h"
#include "client/title/panel_title.h"
#include "client/title/title_services.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr std::string_view kAuthTypePreference = "OPTION_AUTH_TYPE_LAST";
constexpr std::string_view kAuthDevicePreference = "OPTION_AUTH_DEVICE";
constexpr std::string_view kPermissionsRefused = "deniedPermissionAndDontAskAgain";
constexpr int kAskPermissions = 869;
constexpr int kGoogleSignInFailed = 848;

// Both permissions must be granted; a single missing one brings up the question in
// RequestPermission.
bool AllPermissionsGranted() {
    const Permissions& permissions = Services::GetPermissions();
    return permissions.IsGranted(Permission::SavePictures) && permissions.IsGranted(Permission::ShowNotifications);
}

// Written through at once, so the choice does not depend on a later save.
void StoreAuthType(AUTH_TYPE kind) {
    Preferences::Get().SetInt(kAuthTypePreference, static_cast<int32_t>(kind));
    Preferences::Get().Save();
}

}  // namespace

void Panel_Title::OnFinish() {
    RequestPermission();
}

// Each way through ends in ShowTouch, so a refusal never blocks the start. A No to the first
// message stores nothing, and the question comes back next time; only a refusal of the permission
// request itself sets the flag to 1, which skips the question from then on.
void Panel_Title::RequestPermission() {
    if (AllPermissionsGranted() || Preferences::Get().GetInt(kPermissionsRefused) == 1) return ShowTouch();
    ShowMessage(Localization::Get(kAskPermissions), MessageType::YESNO, Bind([this] {
                    Services::GetPermissions().Request(Permission::SavePictures, Bind([this](bool granted) {
                                                           if (!granted) {
                                                               Preferences::Get().SetInt(kPermissionsRefused, 1);
                                                               Preferences::Get().Save();
                                                           }
                                                           ShowTouch();
                                                       }));
                }),
                Bind(&Panel_Title::ShowTouch));
}

void Panel_Title::ShowTouch() {
    _lblTouch->SetActive(true);
    _goTouch->SetActive(true);
}

// The sign-in check runs before the touch controls are hidden. With a guest account the login has
// therefore already been invoked when the title object goes away.
void Panel_Title::OnBtnTouch() {
    GameManager::Instance()->OnStartResourceLoad();
    LastAuthTypeCheck();
    _goTitle->SetActive(false);
    _goTouch->SetActive(false);
    _lblTouch->SetActive(false);
}

// Repeats the sign-in kind held by the store without asking. The guest path reaches the login
// within this call, while the Google path only starts a request and goes on in OnGoogleSignIn.
void Panel_Title::LastAuthTypeCheck() {
    DataManager& store = TitleServices::Store();
    switch (store.mAuthType) {
        case AUTH_TYPE::DEVICE: return OnBtnGuestBind();
        case AUTH_TYPE::GOOGLE:
            ShowWaitMessage(true, false);
            _goLogin->SetActive(false);
            StoreAuthType(AUTH_TYPE::GOOGLE);
            GPGManager::Instance()->AccountGoolgeLogin(Bind(&Panel_Title::OnGoogleSignIn));
            return;
        default:
            // A kind that this device cannot sign in with counts as none: the player chooses again.
            _goLogin->SetActive(true);
    }
}

// The guest id comes from the preferences, with the device's own id as the fallback, and is
// written back so that later guest sign-ins find the same one. Name and email are cleared so that
// nothing from a previous account stays beside it. All this comes before InvokeLogin, so the login
// callback finds the store already filled.
void Panel_Title::OnBtnGuestBind() {
    DataManager& store = TitleServices::Store();
    store.mAuthType = AUTH_TYPE::DEVICE;
    store.auth_id = Preferences::Get().GetText(kAuthDevicePreference, TitleServices::DeviceId());
    store.auth_name.clear();
    store.auth_email.clear();
    Preferences::Get().SetText(kAuthDevicePreference, store.auth_id);
    StoreAuthType(AUTH_TYPE::DEVICE);
    InvokeLogin();
    _goLogin->SetActive(false);
}

// The player's own choice of Google. Unlike the repeat in LastAuthTypeCheck, it must set the
// store's kind itself and uses the other sign-in call; both answer through OnGoogleSignIn.
void Panel_Title::OnBtnGoogleBind() {
    ShowWaitMessage(true, false);
    TitleServices::Store().mAuthType = AUTH_TYPE::GOOGLE;
    _goLogin->SetActive(false);
    StoreAuthType(AUTH_TYPE::GOOGLE);
    GPGManager::Instance()->AccountGoolgeLoginSignIn(Bind(&Panel_Title::OnGoogleSignIn));
}

// Takes down the wait message that either Google path put up, whatever the result. After a failure
// the account is reset and the choice shown only once the player has closed the message.
void Panel_Title::OnGoogleSignIn(bool signedIn) {
    ShowWaitMessage(false, false);
    if (signedIn) return InvokeLogin();
    ShowMessage(Localization::Get(kGoogleSignInFailed), MessageType::OK, Bind([this] {
                    TitleServices::Store().InitAccount();
                    _goLogin->SetActive(true);
                }));
}

void Panel_Title::OnBtnLogin() {
    InvokeLogin();
}

// The callback is taken out of its member before it runs. One installed callback is thus used for
// one login, and a new one that the login installs while running is not wiped afterwards.
void Panel_Title::InvokeLogin() {
    const Callback<> login = std::move(callbackLogin);
    callbackLogin = nullptr;
    login();
}

// The Google test has to come before the kind is set to NONE, or the sign-out would never be
// called.
void Panel_Title::OnBtnAccountChange() {
    DataManager& store = TitleServices::Store();
    if (store.mAuthType == AUTH_TYPE::GOOGLE) GPGManager::Instance()->SignOut();
    store.mAuthType = AUTH_TYPE::NONE;
    _goLogin->SetActive(true);
    _btnAccountChange->SetActive(false);
    _goTitle->SetActive(false);
}

}  // namespace corvane
