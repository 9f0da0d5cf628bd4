/*
 * Builds the desktop services together and hands out references to them. StartDesktop fills one
 * shared holder, and everything but IsStarted reaches it through Get, so a call before the start
 * fails in one place. Another start destroys the earlier services, and references taken from them
 * must not be used afterwards. Attribution is only constructed here: its own Start is left to the
 * caller.
 */
#include "platform/services/services.h"

#include "platform/base/error.h"
#include "platform/services/device_id.h"

namespace corvane {
namespace {

struct Started {
    ServiceSettings settings;
    std::string deviceId;
    std::unique_ptr<SignIn> signIn;
    std::unique_ptr<Push> push;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<Permissions> permissions;
    std::unique_ptr<Gallery> gallery;
    std::unique_ptr<StorePage> storePage;
};

std::unique_ptr<Started>& Current() {
    static std::unique_ptr<Started> current;
    return current;
}

Started& Get() {
    Require(Current(), "The device's services have not started");
    return *Current();
}

}  // namespace

void Services::StartDesktop(const ServiceSettings& settings, const Path& dataFolder) {
    // The permission check and the gallery must be given the same folder, or the answer would be
    // about a place where no picture is written.
    const Path pictures = UserPicturesFolder() / "Corvane";
    // The new set is built in full before it replaces the old one, so an exception on the way
    // leaves the earlier services in place.
    Current() = std::make_unique<Started>(Started{
        .settings = settings,
        .deviceId = ReadOrMakeDeviceId(dataFolder / "device-id"),
        .signIn = std::make_unique<DesktopSignIn>(settings.SignInTestIdentity),
        .push = std::make_unique<DesktopPush>(),
        .notifications = std::make_unique<DesktopNotifications>(),
        .attribution = std::make_unique<DesktopAttribution>(),
        .permissions = std::make_unique<DesktopPermissions>(pictures),
        .gallery = std::make_unique<DesktopGallery>(pictures),
        .storePage = std::make_unique<DesktopStorePage>(),
    });
}

bool Services::IsStarted() {
    return Current() != nullptr;
}

SignIn& Services::GetSignIn() {
    return *Get().signIn;
}

Push& Services::GetPush() {
    return *Get().push;
}

LocalNotifications& Services::GetNotifications() {
    return *Get().notifications;
}

Attribution& Services::GetAttribution() {
    return *Get().attribution;
}

Permissions& Services::GetPermissions() {
    return *Get().permissions;
}

Gallery& Services::GetGallery() {
    return *Get().gallery;
}

StorePage& Services::GetStorePage() {
    return *Get().storePage;
}

const ServiceSettings& Services::Settings() {
    return Get().settings;
}

const std::string& Services::DeviceId() {
    return Get().deviceId;
}

}  // namespace corvane
