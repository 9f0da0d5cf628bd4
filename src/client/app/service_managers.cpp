/*
 * Passes the game's requests on to the device's services for sign-in, push topics, reminders and
 * attribution. The four sign-in calls all run through Begin and differ in whether they are
 * interactive; the user's details are then read from the service, and no copy is kept here. Push
 * tokens reach attribution through a handler that AppsFlyerManager installs in Start and takes
 * away in OnDestroy.
 */
#include "client/app/service_managers.h"

#include "client/app/game_option.h"
#include "client/tables/model/reward_rows.h"
#include "platform/services/attribution.h"
#include "platform/services/local_notifications.h"
#include "platform/services/push.h"
#include "platform/services/services.h"
#include "platform/services/sign_in.h"

namespace corvane {
namespace {

// Asks the service anew on each call, so the getters follow a sign-in or a sign-out without any
// state to update here.
const std::optional<SignedInUser>& User() {
    return Services::GetSignIn().User();
}

}  // namespace

void GPGManager::Begin(bool interactive, Callback<void(bool)> callback) {
    // The service answers on the main thread, so the screens' callback runs where they live.
    Services::GetSignIn().Begin(interactive, Unowned([callback = std::move(callback)](SignInOutcome outcome) {
                                    // Both conditions must hold: a SignedIn outcome without a user
                                    // counts as a failure, so a caller told true has a user to
                                    // read at that moment.
                                    callback(outcome == SignInOutcome::SignedIn && User().has_value());
                                }));
}

bool GPGManager::IsOffered() {
    // The order matters: the sign-in service is not asked for until the services have started.
    return Services::IsStarted() && Services::GetSignIn().IsOffered();
}

void GPGManager::AccountGoolgeLogin(Callback<void(bool)> callback) {
    Begin(false, std::move(callback));
}

void GPGManager::AccountGoolgeLoginSignIn(Callback<void(bool)> callback) {
    Begin(true, std::move(callback));
}

void GPGManager::AccountGoogleBind(Callback<void(bool)> callback) {
    Begin(false, std::move(callback));
}

void GPGManager::AccountGoogleBindBtn(Callback<void(bool)> callback) {
    Begin(true, std::move(callback));
}

std::string GPGManager::GetUserId() {
    return User() ? User()->UserId : std::string();
}

std::string GPGManager::GetDisplayName() const {
    return User() ? User()->DisplayName : std::string();
}

std::string GPGManager::GetEmail() const {
    return User() ? User()->Email : std::string();
}

std::string GPGManager::GetServerAuthCode() const {
    return User() ? User()->ServerAuthCode : std::string();
}

void GPGManager::SignOut() {
    Services::GetSignIn().SignOut();
}

void GPGManager::OnDisconnect() {
    Services::GetSignIn().Disconnect();
}

void NotificationManager::Start() {
    // With the option off this only skips subscribing; dropping topics subscribed earlier is left
    // to ChangeScribe.
    if (!GameOption::NoticeAlram) return;
    for (std::string_view topic : kTopics) Services::GetPush().Subscribe(topic);
}

// Takes no argument but reads the option, so it must be called after the option has been changed.
void NotificationManager::ChangeScribe() {
    Push& push = Services::GetPush();
    for (std::string_view topic : kTopics) {
        if (GameOption::NoticeAlram) {
            push.Subscribe(topic);
        } else {
            push.Unsubscribe(topic);
        }
    }
}

// The same taskType later cancels the reminder. The exploration of squad index 2, for example,
// uses 1000 + 2 = 1002.
void NotificationManager::SetLocalNoti(int taskType, int time, std::string title, std::string desc) {
    Services::GetNotifications().Schedule(taskType, time, std::move(title), std::move(desc));
}

void NotificationManager::CancelLocalNoti(int taskType) {
    Services::GetNotifications().Cancel(taskType);
}

void AppsFlyerManager::Start() {
    // Attribution starts before the token handler is set, so no token is forwarded by it to a
    // service not yet started.
    Services::GetAttribution().Start(Services::Settings());
    // Every push token goes on for uninstall tracking.
    Services::GetPush().OnToken =
        Bind([](const std::string& token) { Services::GetAttribution().SetPushToken(token); });
}

// Attribution is a report on the side: without the device's services (a screen tried on its own) there is no one to
// tell, and the purchase goes on.
void AppsFlyerManager::TrackingInapp(const Table_Shop& /*row*/, const Table_ShopDesc& desc) {
    if (!Services::IsStarted()) return;
    Services::GetAttribution().TrackEvent(desc.ProductName, "af_quantity", "1");
}

void AppsFlyerManager::OnDestroy() {
    // This override hides the base's version, so it must call it for the registered instance to be
    // forgotten.
    SingleTon<AppsFlyerManager>::OnDestroy();
    Services::GetPush().OnToken = nullptr;
}

}  // namespace corvane
