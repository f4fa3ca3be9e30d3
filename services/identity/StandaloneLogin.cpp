/*
 * Emulates a sign-in with a delayed routine and the flag isLoggedIn, which a per-frame watch turns
 * into connection events. LogIn's routine raises its own answer directly, while the matching
 * connection change follows when the watch next runs. User ids are made on first use and then read
 * back from the stored settings.
 */
#include "services/identity/StandaloneLogin.h"

#include <fmt/format.h>

#include "services/identity/IdentityManager.h"

namespace TesmaroSystem {

void StandaloneLogin::Initialize() {
    isLoggedIn = false;
    // One watch per login: a second would report every change once more.
    if (!connectionWatch.Running())
        connectionWatch = StartRoutine(StartWatchingConnection());
}

Engine::Routine StandaloneLogin::StartWatchingConnection() {
    // Starts as signed out, so nothing is reported until the first sign-in. A change undone before
    // the next frame goes unreported.
    bool seenLoggedIn = false;
    for (;;) {
        if (isLoggedIn != seenLoggedIn) {
            seenLoggedIn = isLoggedIn;
            OnConnectionChange(seenLoggedIn ? LoginStatus::Connected : LoginStatus::Disconnected);
        }
        co_await Engine::NextFrame();
    }
}

void StandaloneLogin::LogIn() {
    StartRoutine(StartLoggingIn());
}

Engine::Routine StandaloneLogin::StartLoggingIn() {
    co_await Engine::WaitForSeconds(artificialDelay);
    if (Engine::Random::value() <= artificialErrorChance) {
        isLoggedIn = false;
        OnLogInFail("Artificial error");
    } else {
        // Set before the event so that a handler asking IsLoggedIn gets true.
        isLoggedIn = true;
        OnLogInSuccess();
    }
}

std::string StandaloneLogin::UserId() {
    IdentityManager* manager = IdentityManager::Instance();
    // Without a manager (after shutdown) the guest identity answers.
    const bool guest = manager == nullptr || manager->IsGuest();
    const std::string key = std::string(UserIdPrefsKey) + (guest ? "True" : "False");
    std::string id = Engine::StoredSettings::GetString(key);
    if (id.empty()) {
        id = MakeUserId(guest);
        Engine::StoredSettings::SetString(key, id);
        Engine::StoredSettings::Save();
    }
    return id;
}

std::string StandaloneLogin::MakeUserId(bool guest) {
    auto part = [] { return Engine::Random::Range(1000, 9999); };
    const int a = part(), b = part(), c = part(), d = part();
    // The last part marks the mode: 1234, 5678, 2345 and 6789 give user-1234-5678-2345-6789-1 for
    // a guest and a final 0 otherwise.
    return fmt::format("user-{0}-{1}-{2}-{3}-{4}", a, b, c, d, guest ? 1 : 0);
}

}  // namespace TesmaroSystem
