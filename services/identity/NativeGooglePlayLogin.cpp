/*
 * Signs in and out through the platform's game services, whose callbacks raise the login events.
 * The account is read from the services on each query, so this class keeps no sign-in state of its
 * own.
 */
#include "services/identity/NativeGooglePlayLogin.h"

#include "platform/services/GameServices.h"

namespace TesmaroSystem {

using PlatformServices::GameServices;

std::string NativeGooglePlayLogin::UserId() {
    auto account = GameServices::LastSignedInAccount();
    return account ? account->id : std::string();
}

bool NativeGooglePlayLogin::IsLoggedIn() {
    return GameServices::LastSignedInAccount().has_value();
}

void NativeGooglePlayLogin::LogIn() {
    PlatformServices::SignInOptions options;
    options.requestId = true;
    options.requestEmail = true;
    options.requestProfile = true;
    Engine::Ref<NativeGooglePlayLogin> self(this);
    GameServices::SignIn(options, [self](bool success, const std::string& error) {
        // The callback can come after this component is gone, so it holds a Ref and tests it
        // first.
        if (!self)
            return;
        if (success) {
            // Log-in listeners hear of the success before connection listeners do; a failure
            // raises no connection change.
            self->OnLogInSuccess();
            self->OnConnectionChange(LoginStatus::Connected);
        } else {
            self->OnLogInFail("Login fail code: " + error);
        }
    });
}

void NativeGooglePlayLogin::LogOut() {
    Engine::Ref<NativeGooglePlayLogin> self(this);
    GameServices::SignOut(PlatformServices::SignInOptions{}, [self] {
        if (self)
            self->OnConnectionChange(LoginStatus::Disconnected);
    });
}

}  // namespace TesmaroSystem
