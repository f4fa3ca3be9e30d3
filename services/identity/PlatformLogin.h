#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "services/identity/IIdentityLogin.h"
#include "services/identity/LoginStatus.h"

namespace TesmaroSystem {

// Base of the login back ends.
class PlatformLogin : public Engine::Component, public IIdentityLogin {
public:
    Engine::Event<> OnLogInSuccess;
    Engine::Event<const std::string&> OnLogInFail;
    Engine::Event<LoginStatus> OnConnectionChange;

    // Run by the identity manager each time it selects this back end.
    virtual void Initialize() = 0;
};

}  // namespace TesmaroSystem
