/*
 * Runs the guest-to-signed-in switch as a chain of event answers: guest load, sign-in, signed-in
 * load, choice. Each stage subscribes to the identity manager's events, starts one request and
 * unsubscribes when an answer comes. The guest game waits in a field until the signed-in game can
 * be compared with it. A failed guest load ends the switch before the mode changes; a failure
 * after that goes back to guest mode first.
 */
#include "services/identity/IdentitySwitcher.h"

#include "services/identity/IdentityManager.h"

namespace TesmaroSystem {

IdentityManager* IdentitySwitcher::Manager() const {
    return GetComponent<IdentityManager>();
}

// The manager must still be in guest mode here, because the first load reads from whichever mode
// is current. The type is kept for the second load, which starts in a later callback.
void IdentitySwitcher::SwitchToAuthenticated(RecordType type) {
    gameType = type;
    SubscribeGuestLoad();
    Manager()->Load(gameType);
}

void IdentitySwitcher::SubscribeGuestLoad() {
    // Removing first leaves one registration per handler when a switch starts again before the
    // last load has answered.
    UnsubscribeGuestLoad();
    IdentityManager* m = Manager();
    m->OnGameLoadSuccess.Add(this, &IdentitySwitcher::GuestLoad_OnGameLoadSuccess);
    m->OnGameLoadFail.Add(this, &IdentitySwitcher::GuestLoad_OnGameLoadFail);
    m->OnEmptyGameLoad.Add(this, &IdentitySwitcher::GuestLoad_OnEmptyGameLoad);
}

void IdentitySwitcher::UnsubscribeGuestLoad() {
    IdentityManager* m = Manager();
    m->OnGameLoadSuccess.Remove(this, &IdentitySwitcher::GuestLoad_OnGameLoadSuccess);
    m->OnGameLoadFail.Remove(this, &IdentitySwitcher::GuestLoad_OnGameLoadFail);
    m->OnEmptyGameLoad.Remove(this, &IdentitySwitcher::GuestLoad_OnEmptyGameLoad);
}

void IdentitySwitcher::SubscribeSignIn() {
    UnsubscribeSignIn();
    IdentityManager* m = Manager();
    m->OnLogInSuccess.Add(this, &IdentitySwitcher::SignIn_OnLogInSuccess);
    m->OnLogInFail.Add(this, &IdentitySwitcher::SignIn_OnLogInFail);
}

void IdentitySwitcher::UnsubscribeSignIn() {
    IdentityManager* m = Manager();
    m->OnLogInSuccess.Remove(this, &IdentitySwitcher::SignIn_OnLogInSuccess);
    m->OnLogInFail.Remove(this, &IdentitySwitcher::SignIn_OnLogInFail);
}

void IdentitySwitcher::SubscribeAuthenticatedLoad() {
    UnsubscribeAuthenticatedLoad();
    IdentityManager* m = Manager();
    m->OnGameLoadSuccess.Add(this, &IdentitySwitcher::AuthenticatedLoad_OnGameLoadSuccess);
    m->OnGameLoadFail.Add(this, &IdentitySwitcher::AuthenticatedLoad_OnGameLoadFail);
    m->OnEmptyGameLoad.Add(this, &IdentitySwitcher::AuthenticatedLoad_OnEmptyGameLoad);
}

void IdentitySwitcher::UnsubscribeAuthenticatedLoad() {
    IdentityManager* m = Manager();
    m->OnGameLoadSuccess.Remove(this, &IdentitySwitcher::AuthenticatedLoad_OnGameLoadSuccess);
    m->OnGameLoadFail.Remove(this, &IdentitySwitcher::AuthenticatedLoad_OnGameLoadFail);
    m->OnEmptyGameLoad.Remove(this, &IdentitySwitcher::AuthenticatedLoad_OnEmptyGameLoad);
}

void IdentitySwitcher::GuestLoad_OnGameLoadSuccess(const Record& game) {
    // Guest and signed-in loads answer through the same manager events, so a handler left here
    // would take the signed-in game for the guest's.
    UnsubscribeGuestLoad();
    guestGameIsEmpty = !game.HasValue();
    guestGame = game;
    MoveToAuthenticated();
}

void IdentitySwitcher::GuestLoad_OnEmptyGameLoad() {
    UnsubscribeGuestLoad();
    guestGameIsEmpty = true;
    guestGame = Record();
    MoveToAuthenticated();
}

void IdentitySwitcher::GuestLoad_OnGameLoadFail(const std::string& message) {
    UnsubscribeGuestLoad();
    OnSwitchFail("Guest load fail: " + message);
}

void IdentitySwitcher::MoveToAuthenticated() {
    IdentityManager* m = Manager();
    // The guest signs out before the mode changes, as platformLogin then refers to the signed-in
    // back end.
    if (m->platformLogin)
        m->platformLogin->LogOut();
    m->InitializeAsAuthenticated();
    // Subscribed before LogIn so that an answer raised inside the call is not lost.
    SubscribeSignIn();
    m->LogIn();
}

void IdentitySwitcher::SignIn_OnLogInSuccess() {
    UnsubscribeSignIn();
    SubscribeAuthenticatedLoad();
    Manager()->Load(gameType);
}

void IdentitySwitcher::SignIn_OnLogInFail(const std::string& message) {
    // Must come before the revert, whose guest sign-in would otherwise answer into this stage and
    // start a load.
    UnsubscribeSignIn();
    RevertToGuest();
    OnSwitchFail("Authenticated login fail: " + message);
}

void IdentitySwitcher::AuthenticatedLoad_OnGameLoadSuccess(const Record& game) {
    UnsubscribeAuthenticatedLoad();
    if (!game.HasValue()) {
        OnSwitchComplete(guestGameIsEmpty ? Record() : guestGame);
        return;
    }
    if (guestGameIsEmpty) {
        OnSwitchComplete(game);
        return;
    }
    const CalculateGameValue& worth = Manager()->calculateGameValue;
    if (!worth) {
        RevertToGuest();
        OnSwitchFail(kNoWorthFunction);
        return;
    }
    // A worth that is not a number loses to the guest game.
    const bool keepAuthenticated = worth(game) >= worth(guestGame);
    // A tie keeps the signed-in game: worths of 12 and 12 return it, while 12 against a guest
    // worth of 15 returns the guest game.
    OnSwitchComplete(keepAuthenticated ? game : guestGame);
}

void IdentitySwitcher::AuthenticatedLoad_OnEmptyGameLoad() {
    UnsubscribeAuthenticatedLoad();
    OnSwitchComplete(guestGameIsEmpty ? Record() : guestGame);
}

void IdentitySwitcher::AuthenticatedLoad_OnGameLoadFail(const std::string& message) {
    UnsubscribeAuthenticatedLoad();
    RevertToGuest();
    OnSwitchFail("Authenticated login fail: " + message);
}

// InitializeAsGuest selects the guest's back end, so the two platformLogin checks can see
// different logins.
void IdentitySwitcher::RevertToGuest() {
    IdentityManager* m = Manager();
    if (m->platformLogin)
        m->platformLogin->LogOut();
    m->InitializeAsGuest();
    if (m->platformLogin)
        m->platformLogin->LogIn();
}

}  // namespace TesmaroSystem
