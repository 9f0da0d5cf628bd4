// The outside services of the device, each behind its interface, as the game reaches them.
#pragma once

#include <memory>
#include <string>

#include "platform/base/files.h"
#include "platform/services/attribution.h"
#include "platform/services/gallery.h"
#include "platform/services/local_notifications.h"
#include "platform/services/permissions.h"
#include "platform/services/push.h"
#include "platform/services/sign_in.h"
#include "platform/services/store_page.h"

namespace corvane {

class Services {
public:
    // The desktop back ends. The device id lives in `dataFolder`, pictures go to the user's pictures folder.
    static void StartDesktop(const ServiceSettings& settings, const Path& dataFolder);

    static bool IsStarted();
    // Each is a checked error before a start.
    static SignIn& GetSignIn();
    static Push& GetPush();
    static LocalNotifications& GetNotifications();
    static Attribution& GetAttribution();
    static Permissions& GetPermissions();
    static Gallery& GetGallery();
    static StorePage& GetStorePage();
    static const ServiceSettings& Settings();
    // A credential: never log or show it.
    static const std::string& DeviceId();
};

}  // namespace corvane
