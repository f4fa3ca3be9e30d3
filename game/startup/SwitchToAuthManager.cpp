/*
 * Moves the player's game from guest to signed-in mode and back, keeping the stored mode in step
 * with the storage that holds the game. SwitchToAuth adds the handlers and starts the switch; a
 * completed switch hands over the chosen game and saves it, and the result of that save decides
 * which mode is remembered. Success, a failed switch and a failed save all end in
 * OnSwitchToAuthFinished. SignedOut takes a separate path: it logs in as guest and saves the
 * current game there.
 */
#include "game/startup/SwitchToAuthManager.h"

#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/IdentitySwitcher.h"

using TesmaroSystem::IdentityManager;
using TesmaroSystem::Record;

// Rates a saved game as one number: a million for each owned fighter, a million for each of their
// levels, plus the dragon souls. Three fighters at levels 2, 5 and 1 with 250 souls give 3,000,000
// + 250 + 8,000,000 = 11,000,250. A record without a SavedData rates 0.
float SwitchToAuthManager::WorthCalculator(const Record& data) {
    const SavedData* saved = data.As<SavedData>();
    if (saved == nullptr)
        return 0.0f;
    // The product is formed in double, because a 32-bit integer would overflow from 2148 on.
    const auto million = [](std::int32_t n) { return static_cast<float>(1000000.0 * n); };
    float worth = 0.0f;
    const std::size_t owned = saved->unlockedCharacters ? saved->unlockedCharacters->size() : 0;
    worth += million(static_cast<std::int32_t>(owned));
    worth += static_cast<float>(saved->dragonSouls);
    if (saved->unlockedCharacters)
        for (const UnlockedCharacter& character : *saved->unlockedCharacters)
            worth += million(character.level);
    return worth;
}

void SwitchToAuthManager::SwitchToAuth() {
    FollowSwitch();
    if (!identity) {
        Engine::Log::Info("Switch to authenticated fail: no identity manager");
        OnSwitchToAuthFinished();
        return;
    }
    // In place before the switch starts: a back end may answer inside the call.
    identity->calculateGameValue = &SwitchToAuthManager::WorthCalculator;
    identity->SwitchToAuthenticated(TesmaroSystem::RecordType::Of<SavedData>());
}

// Removing before adding leaves one handler of each kind when a switch is asked for again before
// the last one has answered.
void SwitchToAuthManager::FollowSwitch() {
    identity = IdentityManager::Instance();
    if (!identity)
        return;
    identity->OnSwitchComplete.Remove(this, &SwitchToAuthManager::IdentityManager_OnSwitchComplete);
    identity->OnSwitchFail.Remove(this, &SwitchToAuthManager::IdentityManager_OnSwitchFail);
    identity->OnSwitchComplete.Add(this, &SwitchToAuthManager::IdentityManager_OnSwitchComplete);
    identity->OnSwitchFail.Add(this, &SwitchToAuthManager::IdentityManager_OnSwitchFail);
}

void SwitchToAuthManager::SignedOut() {
    IdentityManager* manager = IdentityManager::Instance();
    if (manager == nullptr)
        return;
    // A player who is already a guest needs no new log-in, only the stored mode below.
    if (!manager->IsGuest()) {
        manager->InitializeAsGuest();
        // Goes on before LogIn, which may answer inside the call; the removal first keeps a
        // repeated sign-out from saving twice.
        manager->OnLogInSuccess.Remove(this,
                                       &SwitchToAuthManager::IdentityManager_OnGuestLogInSuccess);
        manager->OnLogInSuccess.Add(this,
                                    &SwitchToAuthManager::IdentityManager_OnGuestLogInSuccess);
        manager->LogIn();
    }
    Engine::StoredSettings::SetInt(kAuthModeKey, 0);
    Engine::StoredSettings::Save();
}

void SwitchToAuthManager::IdentityManager_OnGuestLogInSuccess() {
    IdentityManager* manager = IdentityManager::Instance();
    if (manager == nullptr)
        return;
    // Serves one log-in only; left on, it would also run at later sign-ins.
    manager->OnLogInSuccess.Remove(this, &SwitchToAuthManager::IdentityManager_OnGuestLogInSuccess);
    // Only while saving is still the guest's: a later switch stores the game its own way.
    if (GameManager* game = GameManager::Instance(); game != nullptr && manager->IsGuest())
        game->SaveGame();
}

void SwitchToAuthManager::SwitchToGuest() {
    if (IdentityManager* manager = IdentityManager::Instance())
        manager->calculateGameValue = &SwitchToAuthManager::WorthCalculator;
}

// Covers both the switch handlers and the save handlers, so each ending can call it whatever stage
// was reached. It works on the manager kept in `identity`, the one they were added to.
void SwitchToAuthManager::Unsubscribe() {
    if (!identity)
        return;
    identity->OnSwitchComplete.Remove(this, &SwitchToAuthManager::IdentityManager_OnSwitchComplete);
    identity->OnSwitchFail.Remove(this, &SwitchToAuthManager::IdentityManager_OnSwitchFail);
    identity->OnGameSaveSuccess.Remove(this,
                                       &SwitchToAuthManager::IdentityManager_OnGameSaveSuccess);
    identity->OnGameSaveFail.Remove(this, &SwitchToAuthManager::IdentityManager_OnGameSaveFail);
}

void SwitchToAuthManager::IdentityManager_OnSwitchComplete(const Record& game) {
    Unsubscribe();
    GameManager* gameManager = GameManager::Instance();
    // Takes the failed-save path, so the stored mode still returns to guest and the listener still
    // gets its answer.
    if (gameManager == nullptr || !identity)
        return IdentityManager_OnGameSaveFail("no game manager or identity manager");
    // When the record holds no SavedData, the game in memory stays, and that is the one saved
    // below.
    if (auto chosen = game.Share<SavedData>())
        gameManager->SetsavedData(chosen);
    // The mode is remembered only once the chosen game is stored in signed-in mode, so a
    // restart never opens an empty signed-in storage while the game sits in the guest one.
    identity->OnGameSaveSuccess.Add(this, &SwitchToAuthManager::IdentityManager_OnGameSaveSuccess);
    identity->OnGameSaveFail.Add(this, &SwitchToAuthManager::IdentityManager_OnGameSaveFail);
    try {
        // An exception from Save counts as a failed save, so the switch cannot end without an
        // answer.
        identity->Save(gameManager->SharedSavedData());
    } catch (const std::exception& e) {
        IdentityManager_OnGameSaveFail(e.what());
    }
}

void SwitchToAuthManager::IdentityManager_OnGameSaveSuccess() {
    Unsubscribe();
    // Written to the settings before the listener hears of it, so a listener already finds the new
    // mode stored.
    Engine::StoredSettings::SetInt(kAuthModeKey, 1);
    Engine::StoredSettings::Save();
    OnSwitchToAuthFinished();
}

// Reached from the save event, from an exception in Save, or directly when a manager is missing,
// which is why `identity` is checked below.
void SwitchToAuthManager::IdentityManager_OnGameSaveFail(const std::string& message) {
    Unsubscribe();
    Engine::Log::ErrorFormat(
        "Switch to authenticated: the chosen game was not saved, back to guest mode: {0}", message);
    // The rest of the run saves where the next start loads: the guest storage, as "authmode"
    // says.
    if (identity) {
        // The switcher reverts its own switch where there is one; otherwise the manager is set up
        // as guest directly.
        if (TesmaroSystem::IdentitySwitcher* switcher = identity->identitySwitcher.Get())
            switcher->RevertToGuest();
        else
            identity->InitializeAsGuest();
    }
    Engine::StoredSettings::SetInt(kAuthModeKey, 0);
    Engine::StoredSettings::Save();
    OnSwitchToAuthFinished();
}

// No game was handed over at this point, so the one in memory is untouched and there is no save to
// wait for.
void SwitchToAuthManager::IdentityManager_OnSwitchFail(const std::string& message) {
    Unsubscribe();
    Engine::StoredSettings::SetInt(kAuthModeKey, 0);
    Engine::StoredSettings::Save();
    Engine::Log::Info("Switch to authenticated fail: " + message);
    OnSwitchToAuthFinished();
}

void SwitchToAuthManager::OnDestroy() {
    Unsubscribe();
    // The guest log-in handler was added through Instance() and not through `identity`, so
    // Unsubscribe does not take it off.
    if (IdentityManager* manager = IdentityManager::Instance())
        manager->OnLogInSuccess.Remove(this,
                                       &SwitchToAuthManager::IdentityManager_OnGuestLogInSuccess);
    Singleton<SwitchToAuthManager>::OnDestroy();
}
