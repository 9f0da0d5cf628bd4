// Signs the player in with an outside account, whose id and code the game sends to link its own account to it.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/services/service_settings.h"

namespace corvane {

struct SignedInUser {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string ServerAuthCode;
};

enum class SignInOutcome { SignedIn, Cancelled, Failed, Unavailable };

class SignIn {
public:
    virtual ~SignIn() = default;

    // Answers once, on the main thread and in a later frame. An interactive sign-in may show the service's dialog; a
    // silent one never does. Whatever the outcome, the user of an earlier sign-in is forgotten unless signed in again.
    virtual void Begin(bool interactive, Callback<void(SignInOutcome)> done) = 0;
    // Whether a sign-in can succeed here at all, so that screens offer it only then.
    virtual bool IsOffered() const = 0;
    // The user of the last successful sign-in, until a sign-out.
    virtual const std::optional<SignedInUser>& User() const = 0;
    virtual void SignOut() = 0;
    // Also withdraws the game's access to the account.
    virtual void Disconnect() = 0;
};

// A desktop has no account service of its own: it answers with the configured test identity, or that sign-in is
// unavailable.
class DesktopSignIn final : public SignIn {
public:
    explicit DesktopSignIn(const TestIdentity& identity);

    void Begin(bool interactive, Callback<void(SignInOutcome)> done) override;
    bool IsOffered() const override { return _identity.has_value(); }
    const std::optional<SignedInUser>& User() const override { return _user; }
    void SignOut() override { _user.reset(); }
    void Disconnect() override { _user.reset(); }

private:
    std::optional<SignedInUser> _identity;
    std::optional<SignedInUser> _user;
};

}  // namespace corvane
