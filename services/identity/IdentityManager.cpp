/*
 * Puts one front on the login, storage and achievements services, taken from either the guest or
 * the signed-in services object. Initialize picks the set and subscribes to its events, and the
 * other calls are then passed on to whichever services were found. A missing service is allowed:
 * calls that need it raise a failure event, return an empty answer or do nothing. Initialize can
 * run again to change sets, so subscriptions are removed before new ones are made.
 */
#include "services/identity/IdentityManager.h"

#include "services/identity/IdentitySwitcher.h"

namespace TesmaroSystem {

void IdentityManager::Awake() {
    Engine::DontDestroyOnLoad(&gameObject());
}

void IdentityManager::OnDestroy() {
    // Handlers are removed while this object is still whole, then the base records that the
    // instance is gone.
    UnregisterEvents();
    Singleton<IdentityManager>::OnDestroy();
}

void IdentityManager::InitializeAsAuthenticated() {
    isGuest = false;
    Initialize();
}

void IdentityManager::InitializeAsGuest() {
    isGuest = true;
    Initialize();
}

// Expects isGuest to be set already, which is why callers go through InitializeAsGuest or
// InitializeAsAuthenticated.
void IdentityManager::Initialize() {
    // The login left behind is no longer heard: its late "Disconnected" (from the switch's
    // log-out) or sign-in answers must not pass for the new login's.
    UnregisterLogin();
    identitySwitcher = GetComponent<IdentitySwitcher>();

    Engine::Log::Info("Android platform");
    // A missing services object leaves all three service references null, and the later calls test
    // for that.
    Engine::GameObject* services = isGuest ? androidGuestServices.Get() : androidServices.Get();
    platformLogin = services != nullptr ? services->GetComponent<PlatformLogin>() : nullptr;
    platformStorage = services != nullptr ? services->GetComponent<PlatformStorage>() : nullptr;
    platformAchievements =
        services != nullptr ? services->GetComponent<PlatformAchievements>() : nullptr;

    if (!platformLogin)
        Engine::Log::Error(kNoLoginService);
    if (!platformStorage)
        Engine::Log::Warning(kNoStorageService);
    if (!platformAchievements)
        Engine::Log::Warning("No platform achievements service.");

    // Runs before RegisterEvents, so an event the login raises inside its own Initialize does not
    // reach this manager.
    if (platformLogin)
        platformLogin->Initialize();
    // Set before any Load or Save of the new session, so guests and signed-in players can keep
    // their games under different names.
    if (platformStorage)
        platformStorage->fileName = isGuest ? guestFileName : fileName;

    // The references now point at the new set. Removing first keeps a storage or switcher that was
    // already in use from being subscribed twice.
    UnregisterEvents();
    RegisterEvents();
}

// Each Add needs its matching Remove in UnregisterEvents or UnregisterLogin, with the same
// handler. Otherwise a service that outlives this manager keeps a handler bound to it.
void IdentityManager::RegisterEvents() {
    if (PlatformLogin* login = platformLogin.Get()) {
        login->OnLogInSuccess.Add(this, &IdentityManager::PlatformLogin_OnLogInSuccess);
        login->OnLogInFail.Add(this, &IdentityManager::PlatformLogin_OnLogInFail);
        login->OnConnectionChange.Add(this, &IdentityManager::PlatformLogin_OnConnectionChange);
    }
    if (PlatformStorage* storage = platformStorage.Get()) {
        storage->OnGameLoadSuccess.Add(this, &IdentityManager::PlatformStorage_OnGameLoadSuccess);
        storage->OnGameLoadFail.Add(this, &IdentityManager::PlatformStorage_OnGameLoadFail);
        storage->OnGameSaveSuccess.Add(this, &IdentityManager::PlatformStorage_OnGameSaveSuccess);
        storage->OnGameSaveFail.Add(this, &IdentityManager::PlatformStorage_OnGameSaveFail);
        storage->OnEmptyGameLoad.Add(this, &IdentityManager::PlatformStorage_OnEmptyGameLoad);
    }
    if (IdentitySwitcher* switcher = identitySwitcher.Get()) {
        switcher->OnSwitchComplete.Add(this, &IdentityManager::IdentitySwitcher_OnSwitchComplete);
        switcher->OnSwitchFail.Add(this, &IdentityManager::IdentitySwitcher_OnSwitchFail);
    }
}

// Separate from UnregisterEvents because Initialize must drop the old login alone, while
// platformLogin still points to it.
void IdentityManager::UnregisterLogin() {
    if (PlatformLogin* login = platformLogin.Get()) {
        login->OnLogInSuccess.Remove(this, &IdentityManager::PlatformLogin_OnLogInSuccess);
        login->OnLogInFail.Remove(this, &IdentityManager::PlatformLogin_OnLogInFail);
        login->OnConnectionChange.Remove(this, &IdentityManager::PlatformLogin_OnConnectionChange);
    }
}

void IdentityManager::UnregisterEvents() {
    UnregisterLogin();
    if (PlatformStorage* storage = platformStorage.Get()) {
        storage->OnGameLoadSuccess.Remove(this,
                                          &IdentityManager::PlatformStorage_OnGameLoadSuccess);
        storage->OnGameLoadFail.Remove(this, &IdentityManager::PlatformStorage_OnGameLoadFail);
        storage->OnGameSaveSuccess.Remove(this,
                                          &IdentityManager::PlatformStorage_OnGameSaveSuccess);
        storage->OnGameSaveFail.Remove(this, &IdentityManager::PlatformStorage_OnGameSaveFail);
        storage->OnEmptyGameLoad.Remove(this, &IdentityManager::PlatformStorage_OnEmptyGameLoad);
    }
    if (IdentitySwitcher* switcher = identitySwitcher.Get()) {
        switcher->OnSwitchComplete.Remove(this,
                                          &IdentityManager::IdentitySwitcher_OnSwitchComplete);
        switcher->OnSwitchFail.Remove(this, &IdentityManager::IdentitySwitcher_OnSwitchFail);
    }
}

void IdentityManager::SwitchToAuthenticated(RecordType gameType) {
    // Looked up again, so a switch can be asked for before Initialize has run. The handlers for
    // its outcome are attached in RegisterEvents, not here.
    identitySwitcher = GetComponent<IdentitySwitcher>();
    if (IdentitySwitcher* switcher = identitySwitcher.Get())
        switcher->SwitchToAuthenticated(gameType);
}

std::string IdentityManager::UserId() {
    // Without a login service the id is an empty string, so an empty result does not raise a
    // failure.
    return platformLogin ? platformLogin->UserId() : std::string();
}

bool IdentityManager::IsLoggedIn() {
    return platformLogin && platformLogin->IsLoggedIn();
}

void IdentityManager::LogIn() {
    if (!platformLogin) {
        // The caller gets its answer through the same event as for a refused sign-in. LogOut
        // without a service stays silent.
        OnLogInFail(kNoLoginService);
        return;
    }
    platformLogin->LogIn();
}

void IdentityManager::LogOut() {
    if (platformLogin)
        platformLogin->LogOut();
}

// Shared by Load and Save, which pass their own failure event. The tests run in order and stop at
// the first failure: a signed-out player with no storage service hears only "Not logged in".
bool IdentityManager::CanStore(Engine::Event<const std::string&>& fail) {
    if (!platformLogin) {
        fail(kNoLoginService);
        return false;
    }
    if (!platformLogin->IsLoggedIn()) {
        fail("Not logged in");
        return false;
    }
    if (!platformStorage) {
        fail(kNoStorageService);
        return false;
    }
    return true;
}

void IdentityManager::Load(RecordType gameType) {
    // CanStore has checked platformStorage, so it can be used here without another test.
    if (CanStore(OnGameLoadFail))
        platformStorage->Load(gameType);
}

void IdentityManager::Save(const Record& game) {
    if (CanStore(OnGameSaveFail))
        platformStorage->Save(game);
}

void IdentityManager::ShowSavedGames() {
    // Unlike Load and Save, this raises no event when the player is signed out or storage is
    // missing.
    if (IsLoggedIn() && platformStorage)
        platformStorage->ShowSavedGames();
}

void IdentityManager::UnlockAchievement(const std::string& achievementId) {
    // Achievement calls do not test for a login here. They are dropped silently when there is no
    // achievements service.
    if (platformAchievements)
        platformAchievements->UnlockAchievement(achievementId);
}

void IdentityManager::UpdateAchievementProgress(const std::string& achievementId,
                                                std::int32_t steps, std::int32_t totalSteps) {
    if (platformAchievements)
        platformAchievements->UpdateAchievementProgress(achievementId, steps, totalSteps);
}

void IdentityManager::ShowAchievements() {
    if (platformAchievements)
        platformAchievements->ShowAchievements();
}

}  // namespace TesmaroSystem
