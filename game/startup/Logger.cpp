/*
 * Runs one sign-in at a time as a routine: it sets the identity mode, subscribes to both outcomes,
 * calls LogIn and waits. Either outcome handler first unsubscribes both, then updates the flags
 * and raises OnLogin. Clearing the in-progress flag is also what lets the waiting routine end.
 */
#include "game/startup/Logger.h"

#include "services/identity/IdentityManager.h"

using TesmaroSystem::IdentityManager;

void Logger::Login(bool cloudMode) {
    StartRoutine(StartLoggingIn(cloudMode));
}

Engine::Routine Logger::StartLoggingIn(bool cloudMode) {
    if (identityLoginInProgress)
        co_return;
    identityLoginInProgress = true;
    identity = IdentityManager::Instance();
    // The failure handler is called directly, so the caller still gets its OnLogin answer and the
    // in-progress flag is cleared.
    if (!identity) {
        IdentityManager_OnLogInFail("No identity manager");
        co_return;
    }
    if (cloudMode)
        identity->InitializeAsAuthenticated();
    else
        identity->InitializeAsGuest();
    // Subscribed before LogIn, so an outcome raised during that call is not missed.
    identity->OnLogInFail.Add(this, &Logger::IdentityManager_OnLogInFail);
    identity->OnLogInSuccess.Add(this, &Logger::IdentityManager_OnLogInSuccess);
    identity->LogIn();
    while (identityLoginInProgress)
        co_await Engine::NextFrame();
}

void Logger::Unsubscribe() {
    if (identity) {
        identity->OnLogInFail.Remove(this, &Logger::IdentityManager_OnLogInFail);
        identity->OnLogInSuccess.Remove(this, &Logger::IdentityManager_OnLogInSuccess);
    }
}

void Logger::IdentityManager_OnLogInFail(const std::string& message) {
    Unsubscribe();
    Engine::Log::InfoFormat("Could not log in to identity system: {0}", message);
    // Cleared before OnLogin, so a listener that calls Login again is not turned away.
    identityLoginInProgress = false;
    identityLoginSuccess = false;
    OnLogin(false);
}

void Logger::IdentityManager_OnLogInSuccess() {
    Unsubscribe();
    Engine::Log::InfoFormat("Logged to identity system. User identifier: {0}",
                            identity ? identity->UserId() : std::string());
    identityLoginInProgress = false;
    identityLoginSuccess = true;
    OnLogin(true);
}

void Logger::OnDestroy() {
    Unsubscribe();
}
