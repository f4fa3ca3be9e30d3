#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "services/identity/FooPlayerData.h"
#include "services/storage/RecordType.h"

namespace TesmaroSystem {

class IdentityManager;

// The developer screen of the identity service: sign in and out, save and load a small test
// record, the platform's saved-games and achievements screens, and the guest-to-signed-in
// switch. Each indicator image is on while its request runs.
//
// While the screen lives the identity manager stores under test file names of their own, so a
// test record never lands where the player's saved game is kept.
class TesmaroIdentityTest : public Engine::Component {
public:
    // Prefixed to the manager's file names while the screen lives.
    static constexpr const char* kTestFilePrefix = "TesmaroIdentityTest.";

    Engine::Ref<Engine::Text> textToSave;  // the input field's text
    Engine::Ref<Engine::Text> textToLoad;
    Engine::Ref<Engine::Image> logInLed;
    Engine::Ref<Engine::Image> logOutLed;
    Engine::Ref<Engine::Image> saveLed;
    Engine::Ref<Engine::Image> loadLed;
    std::string backSceneName;
    bool logInAndLoadInprogress = false;

    void OnLogInClicked();
    void OnLogInAndLoadClicked();
    void OnLogOutClicked();
    void OnSaveClicked();
    void OnLoadClicked();
    void OnSavedGamesClicked();
    void OnAchievements();
    void OnUnlockAchievementClicked() {}
    void OnIncrementAchievementClicked() {}
    void OnBackClicked();
    void OnAdAndSaveClicked() {}
    void OnSwitchToAuthClicked();
    void LoadAfterLogin();

    // The worth of a test record: the characters of its fieldC.
    static float CalculateFooPlayerValue(const Record& playerData);

    void Awake() override;
    void OnDestroy() override;

    void OnLoggedIn();
    void OnLogInFailed(const std::string& message);
    void OnGameLoaded(const Record& game);
    void OnEmptyGameLoaded();
    void OnGameLoadFailed(const std::string& message);
    void OnSavedGameSaved();
    void OnSavedGameSaveFailed(const std::string& message);
    void OnSwitchCompleted(const Record& game);
    void OnSwitchFailed(const std::string& message);
    // Advert answers; nothing raises them.
    void OnAdFailed(const std::string& message);
    void OnAdCompleted();

private:
    static IdentityManager* Manager();
    static void Led(const Engine::Ref<Engine::Image>& led, bool on);
    void ShowLoaded(const std::string& text);
    void RemoveSwitchHandlers(IdentityManager& manager);
    void UseTestFiles(IdentityManager& manager);
    void RestoreFiles(IdentityManager& manager);

    bool usingTestFiles_ = false;
    std::string savedFileName_;
    std::string savedGuestFileName_;
};

}  // namespace TesmaroSystem
