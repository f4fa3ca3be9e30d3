#pragma once

#include <string>

namespace TesmaroSystem {

// Signs the player in and out. Implementers also hold the events OnLogInSuccess (no arguments),
// OnLogInFail (message text) and OnConnectionChange (LoginStatus), subscribed directly.
class IIdentityLogin {
public:
    virtual ~IIdentityLogin() = default;
    virtual std::string UserId() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
};

}  // namespace TesmaroSystem
