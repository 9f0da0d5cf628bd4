// The game's side of the outside services: Google sign-in with the user it hands over, push topics and reminders,
// and install attribution. Each exists once, from first use, across scene loads.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "client/app/singleton.h"

namespace corvane {

struct Table_Shop;
struct Table_ShopDesc;

class GPGManager : public SingleTon<GPGManager> {
public:
    // Silent sign-ins (the title's login, the lobby's account link) and ones that may show the service's dialog (the
    // title's and the settings' buttons). Each answers once, on the main thread: true with a signed-in user.
    void AccountGoolgeLogin(Callback<void(bool)> callback);
    void AccountGoolgeLoginSignIn(Callback<void(bool)> callback);
    void AccountGoogleBind(Callback<void(bool)> callback);
    void AccountGoogleBindBtn(Callback<void(bool)> callback);

    // False on a desktop without a test identity, where every sign-in would fail.
    static bool IsOffered();
    // Of the signed-in user; empty without one.
    static std::string GetUserId();
    std::string GetDisplayName() const;
    std::string GetEmail() const;
    std::string GetServerAuthCode() const;
    // Forgets the user, with the code that would link an account to it.
    void SignOut();
    void OnDisconnect();
    // Make the instance exist.
    void InitGPG() {}
    void Check() {}

private:
    void Begin(bool interactive, Callback<void(bool)> callback);
};

class NotificationManager : public SingleTon<NotificationManager> {
public:
    static constexpr std::array<std::string_view, 3> kTopics{"/topics/corvane_normal", "/topics/corvane_shutdown",
                                                             "/topics/corvane_event"};
    // Reminder ids: a repair slot's number, or this plus the squad index for an exploration.
    static constexpr int kExplorationIdBase = 1000;

    void Start() override;

    // Follows the notice alarm option: subscribed to every topic while it is on, to none while it is off.
    void ChangeScribe();
    void SetLocalNoti(int taskType, int time, std::string title, std::string desc);
    void CancelLocalNoti(int taskType);
};

class AppsFlyerManager : public SingleTon<AppsFlyerManager> {
public:
    void InitApps() {}
    // A shop product bought: one event named after the product, of quantity 1.
    static void TrackingInapp(const Table_Shop& row, const Table_ShopDesc& desc);
    void Start() override;
    void OnDestroy() override;
};

}  // namespace corvane
