#pragma once

#include <string>

#include "services/identity/PlatformLogin.h"

namespace TesmaroSystem {

// Stub for the other phone platform: never signed in, a sign-in never answers.
class NativeGameCenterLogin : public PlatformLogin {
public:
    std::string UserId() override { return {}; }
    bool IsLoggedIn() override { return false; }
    void Initialize() override;
    void LogIn() override {}
    void LogOut() override;

private:
    Engine::Routine StartInitializing();
};

}  // namespace TesmaroSystem
