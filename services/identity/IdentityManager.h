#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "services/Singleton.h"
#include "services/achievements/IAchievements.h"
#include "services/achievements/PlatformAchievements.h"
#include "services/identity/IIdentityLogin.h"
#include "services/identity/LoginStatus.h"
#include "services/identity/PlatformLogin.h"
#include "services/storage/IPersistentGame.h"
#include "services/storage/PlatformStorage.h"
#include "services/storage/RecordType.h"

namespace TesmaroSystem {

class IdentitySwitcher;

// The game's worth of a record; used by the switch to keep the better of two games.
using CalculateGameValue = std::function<float(const Record&)>;

// The one front of sign-in, saved games and achievements. In guest or signed-in mode it
// forwards every call to the back ends of that mode's services object and relays their events
// through its own, so callers subscribe once.
class IdentityManager : public Singleton<IdentityManager>,
                        public IIdentityLogin,
                        public IPersistentGame,
                        public IAchievements {
public:
    static constexpr const char* kFullTypeName = "TesmaroSystem.IdentityManager";

    Engine::Event<> OnLogInSuccess;
    Engine::Event<const std::string&> OnLogInFail;
    Engine::Event<LoginStatus> OnConnectionChange;
    Engine::Event<const Record&> OnGameLoadSuccess;
    Engine::Event<const std::string&> OnGameLoadFail;
    Engine::Event<> OnEmptyGameLoad;
    Engine::Event<> OnGameSaveSuccess;
    Engine::Event<const std::string&> OnGameSaveFail;
    Engine::Event<const Record&> OnSwitchComplete;
    Engine::Event<const std::string&> OnSwitchFail;

    CalculateGameValue calculateGameValue;

    // Storage file names of the signed-in and the guest mode.
    std::string fileName;
    std::string guestFileName;

    // Services objects: each carries a login, a storage and an achievements back end.
    Engine::Ref<Engine::GameObject> androidServices;
    Engine::Ref<Engine::GameObject> androidGuestServices;
    // For other platforms; never read.
    Engine::Ref<Engine::GameObject> iOSServices;
    Engine::Ref<Engine::GameObject> iOSGuestServices;
    Engine::Ref<Engine::GameObject> standaloneServices;
    Engine::Ref<Engine::GameObject> standaloneGuestServices;

    // Back ends of the current mode (empty until initialised or where the object has none).
    Engine::Ref<PlatformLogin> platformLogin;
    Engine::Ref<PlatformStorage> platformStorage;
    Engine::Ref<PlatformAchievements> platformAchievements;
    Engine::Ref<IdentitySwitcher> identitySwitcher;

    static constexpr const char* kNoLoginService = "No platform login service.";
    static constexpr const char* kNoStorageService = "No platform storage service.";

    bool IsGuest() const { return isGuest; }
    void InitializeAsAuthenticated();
    void InitializeAsGuest();
    // Moves to signed-in mode keeping the better game; see IdentitySwitcher.
    void SwitchToAuthenticated(RecordType gameType);

    std::string UserId() override;
    bool IsLoggedIn() override;
    void LogIn() override;
    void LogOut() override;

    void Load(RecordType gameType) override;
    void Save(const Record& game) override;
    template <XmlRecordType T>
    void Save(std::shared_ptr<T> game) {
        if (CanStore(OnGameSaveFail))
            platformStorage->Save(std::move(game));
    }
    template <XmlRecordType T>
    void Save(const T& game) {
        if (CanStore(OnGameSaveFail))
            platformStorage->Save(game);
    }
    void ShowSavedGames() override;

    void UnlockAchievement(const std::string& achievementId) override;
    void UpdateAchievementProgress(const std::string& achievementId, std::int32_t steps,
                                   std::int32_t totalSteps) override;
    void ShowAchievements() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Initialize();
    void RegisterEvents();
    void UnregisterEvents();
    void UnregisterLogin();
    // Whether a load or save can go to the storage; raises `fail` with the reason otherwise.
    bool CanStore(Engine::Event<const std::string&>& fail);

    void PlatformLogin_OnLogInSuccess() { OnLogInSuccess(); }
    void PlatformLogin_OnLogInFail(const std::string& message) { OnLogInFail(message); }
    void PlatformLogin_OnConnectionChange(LoginStatus status) { OnConnectionChange(status); }
    void PlatformStorage_OnGameLoadSuccess(const Record& game) { OnGameLoadSuccess(game); }
    void PlatformStorage_OnGameLoadFail(const std::string& message) { OnGameLoadFail(message); }
    void PlatformStorage_OnEmptyGameLoad() { OnEmptyGameLoad(); }
    void PlatformStorage_OnGameSaveSuccess() { OnGameSaveSuccess(); }
    void PlatformStorage_OnGameSaveFail(const std::string& message) { OnGameSaveFail(message); }
    void IdentitySwitcher_OnSwitchComplete(const Record& game) { OnSwitchComplete(game); }
    void IdentitySwitcher_OnSwitchFail(const std::string& message) { OnSwitchFail(message); }

    bool isGuest = false;
};

}  // namespace TesmaroSystem
