#pragma once

#include <string>

#include "services/identity/PlatformLogin.h"

namespace TesmaroSystem {

// Sign-in through the phone's game services. Signed in means an account has signed in on the
// device, also in an earlier run.
class NativeGooglePlayLogin : public PlatformLogin {
public:
    // The last signed-in account's id; empty when there is none.
    std::string UserId() override;
    bool IsLoggedIn() override;
    void Initialize() override {}
    void LogIn() override;
    void LogOut() override;
};

}  // namespace TesmaroSystem
