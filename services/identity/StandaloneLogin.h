#pragma once

#include <string>

#include "services/identity/PlatformLogin.h"

namespace TesmaroSystem {

// Desktop emulation of a sign-in: answers after `artificialDelay` game seconds and fails with
// the chance `artificialErrorChance`. Each identity mode keeps its own user id in the stored
// settings.
class StandaloneLogin : public PlatformLogin {
public:
    static constexpr const char* UserIdPrefsKey = "STANDALONE_LOGIN_USER_ID";

    float artificialDelay = 0.5f;
    float artificialErrorChance = 0.0f;

    std::string UserId() override;
    bool IsLoggedIn() override { return isLoggedIn; }
    // Signs out; the one connection watch starts with the first call and goes on.
    void Initialize() override;
    void LogIn() override;
    void LogOut() override { isLoggedIn = false; }

private:
    Engine::Routine StartWatchingConnection();
    Engine::Routine StartLoggingIn();
    static std::string MakeUserId(bool guest);

    bool isLoggedIn = false;
    Engine::RoutineHandle connectionWatch;
};

}  // namespace TesmaroSystem
