#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "services/storage/RecordType.h"

namespace TesmaroSystem {

class IdentityManager;

// Moves the identity manager on the same object from guest to signed-in mode and hands back
// the more valuable of the two stored games by the manager's calculateGameValue. A failed
// sign-in or signed-in load, or two games and no worth function to choose between them,
// returns the manager to guest mode. Storing the chosen game is the caller's work; when that
// fails, the caller returns to guest mode with RevertToGuest.
class IdentitySwitcher : public Engine::Component {
public:
    Engine::Event<const Record&> OnSwitchComplete;  // the chosen game, or null
    Engine::Event<const std::string&> OnSwitchFail;

    Record guestGame;
    bool guestGameIsEmpty = false;
    RecordType gameType;

    void SwitchToAuthenticated(RecordType type);
    // Logs out of the signed-in mode and signs in as the guest again (not awaited).
    void RevertToGuest();

    static constexpr const char* kNoWorthFunction =
        "No worth function to choose between the guest and the signed-in game";

private:
    IdentityManager* Manager() const;
    void SubscribeGuestLoad();
    void UnsubscribeGuestLoad();
    void SubscribeSignIn();
    void UnsubscribeSignIn();
    void SubscribeAuthenticatedLoad();
    void UnsubscribeAuthenticatedLoad();
    void MoveToAuthenticated();

    void GuestLoad_OnGameLoadSuccess(const Record& game);
    void GuestLoad_OnGameLoadFail(const std::string& message);
    void GuestLoad_OnEmptyGameLoad();
    void SignIn_OnLogInSuccess();
    void SignIn_OnLogInFail(const std::string& message);
    void AuthenticatedLoad_OnGameLoadSuccess(const Record& game);
    void AuthenticatedLoad_OnGameLoadFail(const std::string& message);
    void AuthenticatedLoad_OnEmptyGameLoad();
};

}  // namespace TesmaroSystem
