/*
 * Answers a sign-in from the configured identity, if there is one, and queues the outcome for a
 * later frame.
 */
#include "platform/services/sign_in.h"

#include "platform/base/log.h"
#include "platform/services/main_thread.h"

namespace corvane {

DesktopSignIn::DesktopSignIn(const TestIdentity& identity) {
    if (identity.UserId.empty()) return;
    _identity = SignedInUser{identity.UserId, identity.DisplayName, identity.Email, identity.ServerAuthCode};
}

void DesktopSignIn::Begin(bool, Callback<void(SignInOutcome)> done) {
    // The user changes before Begin returns, ahead of the callback; without an identity this
    // clears it.
    _user = _identity;
    if (!_identity) LogInfo("Account sign-in is unavailable on this desktop: no test identity is configured");
    const SignInOutcome outcome = _identity ? SignInOutcome::SignedIn : SignInOutcome::Unavailable;
    RunOnMainThread([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace corvane
