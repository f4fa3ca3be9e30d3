#pragma once

#include <string>

#include "platform/engine/Engine.h"

namespace TesmaroSystem {
class IdentityManager;
}

// Signs the player in through the identity manager, as signed-in player in cloud mode and as
// guest otherwise; answers through OnLogin. The caller says which mode it runs in.
class Logger : public Engine::Component {
public:
    bool identityLoginInProgress = false;
    bool identityLoginSuccess = false;
    bool identityLoginLock = false;
    // True on success.
    Engine::Event<bool> OnLogin;

    bool LoginInProgress() const { return identityLoginInProgress; }
    bool LoginSuccess() const { return identityLoginSuccess; }

    // A call while a sign-in runs does nothing.
    void Login(bool cloudMode = false);

    void OnDestroy() override;

private:
    Engine::Routine StartLoggingIn(bool cloudMode);
    void Unsubscribe();
    void IdentityManager_OnLogInFail(const std::string& message);
    void IdentityManager_OnLogInSuccess();

    // The manager the handlers are on, so they come off the same one.
    Engine::Ref<TesmaroSystem::IdentityManager> identity;
};
