// The keys and identities that the outside services are started with: values of the build's settings file.
#pragma once

#include <string>

#include "platform/base/fields.h"

namespace corvane {

// An account that the desktop sign-in answers with, so that linking can be tried without the outside service.
struct TestIdentity {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string ServerAuthCode;
    FIELDS(UserId, DisplayName, Email, ServerAuthCode)
};

struct ServiceSettings {
    std::string SignInWebClientId;
    // Empty UserId: there is none, and the desktop reports sign-in as unavailable.
    TestIdentity SignInTestIdentity;
    std::string AttributionDeveloperKey;
    std::string AttributionAppId;
    std::string AttributionCallbackObject;
    // The game's page in the app store: the link that the store's own app takes, and the page on the web.
    std::string StoreAppLink;
    std::string StoreWebLink;
    // The players' community page, opened from a message box.
    std::string CommunityWebLink;
    FIELDS(SignInWebClientId, SignInTestIdentity, AttributionDeveloperKey, AttributionAppId, AttributionCallbackObject,
           StoreAppLink, StoreWebLink, CommunityWebLink)
};

}  // namespace corvane
